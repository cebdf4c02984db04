// The list-based updater's notice with one button, built from "BeforeUpdate/MessageWindow" under the scene's canvas
// at its first showing. There is one box; showing it again replaces the texts and the callback.
//
//   UIMessageBoxBeforeUpdated::Instance()->Show(title, notice, Bind(this, &Screen::Retry));

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/singleton_behavior.h"

namespace engine {
class Button;
class Canvas;
class Label;
}  // namespace engine

namespace ZR {

class UIMessageBoxBeforeUpdated : public Framework::SingletonBehavior<UIMessageBoxBeforeUpdated> {
public:
    using OnYes = Delegate<void()>;

    OnYes onYes;
    Ref<SceneObject> window;
    Ref<engine::Canvas> canvas;
    Ref<engine::Label> titleText;
    Ref<engine::Label> contentText;
    Ref<engine::Button> yesBtn;

    void Show(std::string title, std::string content, OnYes onYes);
    /// Without a callback.
    void Show(std::string title, std::string content);
    /// Does nothing before the first showing.
    void Hide();
    /// As the confirmation box's.
    void Init();
    /// Runs the callback, then hides the box, unless the callback has shown it again.
    void OnYesBtn();

private:
    /// Counts the showings, so that the button sees whether its callback showed the box anew.
    int64_t showings = 0;
};

}  // namespace ZR
