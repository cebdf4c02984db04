#include "story/ui_avg_player.h"

#include "core/log/unbuilt.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"

namespace ZR {

void UIAVGPlayer::OnInitUI() {
    UNBUILT();
}

void UIAVGPlayer::OnEnableUI() {}

void UIAVGPlayer::OnUpdateUI() {
    UNBUILT();
}

void UIAVGPlayer::OnAVGToggle(bool /*isOpen*/) {
    UNBUILT();
}

void UIAVGPlayer::OnAVGBGToggle(bool /*isOpen*/) {
    UNBUILT();
}

void UIAVGPlayer::OnClick() {
    UNBUILT();
}

void UIAVGPlayer::SetShader(Ref<engine::Renderer> /*renderer*/, std::string /*path*/) {
    UNBUILT();
}

void UIAVGPlayer::SetRendererTexture(Ref<engine::Renderer> /*renderer*/, std::string /*path*/) {
    UNBUILT();
}

void UIAVGPlayer::SetRenderQueue(Ref<engine::Renderer> /*renderer*/, int32_t /*queue*/) {
    UNBUILT();
}

void UIAVGPlayer::OnEndPlay() {}

void UICGCanvas::OnInitUI() {
    UNBUILT();
}

void UICGCanvas::OnClick() {}

}  // namespace ZR
