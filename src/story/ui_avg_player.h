// The development preview of stories: plays a story, or lays out a background group, by the id typed in, without
// login or Lua flow. `UICGCanvas` is the window that stands ready for inserted CG scenes.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "ui/windows/ui_controller.h"

namespace engine {
class Button;
class Camera;
class Label;
class Renderer;
class TextField;
class Toggle;
}  // namespace engine

namespace ZR {

class UIAVGPlayer : public Framework::UIController {
public:
    void OnInitUI() override;
    /// Does nothing.
    void OnEnableUI() override;
    /// Each physics step.
    void OnUpdateUI() override;

    void OnAVGToggle(bool isOpen);
    void OnAVGBGToggle(bool isOpen);
    void OnClick();
    void SetShader(Ref<engine::Renderer> renderer, std::string path);
    void SetRendererTexture(Ref<engine::Renderer> renderer, std::string path);
    void SetRenderQueue(Ref<engine::Renderer> renderer, int32_t queue);
    /// The end callback of a previewed story; does nothing.
    void OnEndPlay();

    /// The story id.
    AUTHORED Ref<engine::TextField> avgInput;
    /// The background group id.
    AUTHORED Ref<engine::TextField> avgbgInput;
    AUTHORED Ref<engine::Toggle> avgToggle;
    AUTHORED Ref<engine::Toggle> avgbgToggle;
    AUTHORED Ref<engine::Button> btn;
    NO_SCRIPT Ref<engine::Camera> uiCamera;
    /// Story mode, else background mode.
    NO_SCRIPT bool isAVGMode = true;
    /// The blueprint made by the last background preview.
    NO_SCRIPT Ref<SceneObject> storyBlueprint;
    NO_SCRIPT std::string propertyName = "_MainTex";
};

class UICGCanvas : public Framework::UIController {
public:
    void OnInitUI() override;
    /// Does nothing.
    void OnClick();

    Ref<engine::Label> text;
    Ref<engine::Button> skip;
};

}  // namespace ZR
