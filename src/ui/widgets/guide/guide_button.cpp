/*
 * Holds one target at a time and sends it the clicks that arrive here. Setting or clearing the
 * target also updates the mask, so the two change together. Disabling the UI drops the target.
 */
#include "ui/widgets/guide/guide_button.h"

#include "core/log/qv_log.h"
#include "engine/object/scope_exit.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/ui_events.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/widgets/image_ray_penetrate.h"

namespace ZR {

using QVClient::QVLog;

void GuideButton::SetTarget(int32_t targetID, bool autoClear) {
    const Ref<Transform> transform = QVClient::QVUIGoCacheMgr::Ins()->GetTransform(targetID);
    target = transform ? transform->GetSceneObject() : nullptr;
    isAutoClear = autoClear;
    ++targetsSet;
    UpdatePenetrate();
}

void GuideButton::ClearTarget() {
    target = nullptr;
    ++targetsSet;
    UpdatePenetrate();
}

void GuideButton::UpdatePenetrate() {
    if (!imageRayPenetrate) return;
    // The collider is looked up only at this moment, so one added to the target later leaves the
    // mask as it was.
    imageRayPenetrate->EnablePenetrate(!target || target->GetComponent<engine::Collider>());
}

void GuideButton::OnPointerClick(Ref<engine::PointerEvent> eventData) {
    if (!target) {
        QVLog::Error("[guide] cannt find bind target !");
        return;
    }
    if (forwarding) {
        QVLog::Error("[guide] the target {0} leads the click back to the guide", target->Name());
        return;
    }
    // The count is compared rather than the object, so a handler that sets the same object again
    // also keeps its target.
    const uint64_t clickedTarget = targetsSet;
    forwarding = true;
    // Resets the flag on every way out; left set, it would refuse all later clicks.
    const engine::ScopeExit done([this] { forwarding = false; });
    engine::UiEvents::Send(target, &engine::PointerClickHandler::OnPointerClick, eventData);
    // The click may have moved the tutorial on to its next target, which stays.
    if (isAutoClear && targetsSet == clickedTarget) ClearTarget();
}

void GuideButton::OnDisableUI() {
    UISubController::OnDisableUI();
    ClearTarget();
}

}  // namespace ZR
