/*
 * Turns `model` by horizontal drag and keeps the turn so far, in signed degrees, in
 * `cacheRotation`. `OnBeginDrag` decides from the playing clip whether the limit applies, `OnDrag`
 * tests and applies each movement, and `OnEndDrag` gives the buttons back.
 */
#include "ui/widgets/model_show/ui_girl_drag.h"

#include <array>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/math/quat.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/ui_event.h"

namespace ZR {
namespace {

/// Clips in which the character may turn without limit. The tests are case-sensitive.
constexpr std::array<std::string_view, 4> kFreeClips = {"idle", "Idle", "Normal", "normal"};

// Matches anywhere in the name: "idle_01" and "NormalTalk" pass, "IDLE" does not.
bool TurnsFreely(const std::string& clipName) {
    for (std::string_view word : kFreeClips) {
        if (clipName.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

void UIGirlDrag::OnCreate() {
    if (headBtn) headBtn->onClick += Bind(this, &UIGirlDrag::OnHeadBtn);
    if (bodyBtn) bodyBtn->onClick += Bind(this, &UIGirlDrag::OnBodyBtn);
}

void UIGirlDrag::SetButtonsEnabled(bool enabled) {
    if (headBtn) headBtn->SetEnabled(enabled);
    if (bodyBtn) bodyBtn->SetEnabled(enabled);
}

void UIGirlDrag::OnBeginDrag(Ref<engine::PointerEvent> /*event*/) {
    // The buttons stay off until `OnEndDrag`, so releasing a drag over one does not also reset the
    // model.
    SetButtonsEnabled(false);
    // Limited is the default, kept when there is no animator or clip. The choice holds for the
    // whole drag, even if the clip changes meanwhile.
    canDragMax = false;
    if (!animator) return;
    const std::vector<Ref<engine::AnimationClip>> clips = animator->CurrentClips(0);
    if (clips.empty() || !clips.front()) return;
    if (TurnsFreely(clips.front()->Name())) {
        cacheRotation = 0;
        canDragMax = true;
    }
}

void UIGirlDrag::OnDrag(Ref<engine::PointerEvent> event) {
    if (!model || dragRate <= 0) return;
    const float turn = event->delta.x / dragRate;
    const float step = std::fabs(turn);
    // This is the distance from zero on the side being dragged towards. With `range` 30,
    // `cacheRotation` 25 and a step of 10, a leftward drag gives 35 and is refused, while a
    // rightward one gives -15 and passes.
    const float wouldBe = event->delta.x < 0 ? cacheRotation + step : step - cacheRotation;
    // A step that would reach `range` is dropped whole, not shortened to fit.
    if (!canDragMax && !(wouldBe < range)) return;
    model->GetTransform()->Rotate({0, -turn, 0}, engine::Axes::Own);
    cacheRotation -= turn;
}

void UIGirlDrag::OnEndDrag(Ref<engine::PointerEvent> /*event*/) {
    SetButtonsEnabled(true);
}

void UIGirlDrag::ResetModel() {
    if (model) model->GetTransform()->SetLocalRotation(engine::Quat::Identity());
}

void UIGirlDrag::OnHeadBtn() {
    ResetModel();
}

void UIGirlDrag::OnBodyBtn() {
    ResetModel();
}

}  // namespace ZR
