// The list-based updater's question with a yes and a no, built from "BeforeUpdate/ComfirmWindow" under the scene's
// canvas at its first showing. There is one box; showing it again replaces the texts and the answers.
//
//   UIConfirmBoxBeforeUpdated::Instance()->Show(title, question, Bind(this, &Screen::OnYes), nullptr, false);

#pragma once

#include <string>

#include "core/runtime/singleton_behavior.h"

namespace engine {
class Button;
class Canvas;
class Label;
}  // namespace engine

namespace ZR {

class UIConfirmBoxBeforeUpdated : public Framework::SingletonBehavior<UIConfirmBoxBeforeUpdated> {
public:
    using OnYes = Delegate<void()>;
    using OnCancel = Delegate<void()>;

    OnYes onYes;
    OnCancel onCancel;
    Ref<SceneObject> window;
    Ref<engine::Canvas> canvas;
    Ref<engine::Label> titleText;
    Ref<engine::Label> contentText;
    Ref<engine::Button> yesBtn;
    Ref<engine::Button> cancelBtn;

    /// `isUICommon` has no effect.
    void Show(std::string title, std::string content, OnYes onYes, OnCancel onCancel, bool isUICommon);
    /// Without answers.
    void Show(std::string title, std::string content, bool isUICommon);
    void Hide();
    /// Builds the window under the canvas of the scene, unless it is there. A scene without a canvas or a missing
    /// template is logged, and the box stays unbuilt.
    void Init();
    void OnYesBtn();
    void OnCancelBtn();
};

}  // namespace ZR
