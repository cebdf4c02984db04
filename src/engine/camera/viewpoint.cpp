/*
 * Keeps the list of enabled viewpoints, advances them each frame and picks the one that a brain
 * should show. Enabling appends to the list and disabling removes from it, so its order is what
 * settles ties in priority.
 */
#include "engine/camera/viewpoint.h"

#include "engine/camera/blend_list_camera.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

/// In the order of enabling.
Resettable<std::vector<Weak<Viewpoint>>> enabledViewpoints{ResetStage::Engine};

void AdvanceViewpoints() {
    // Goes by index and asks for the size each time, because a viewpoint enabled during the pass
    // may make the vector reallocate.
    for (size_t at = 0; at < enabledViewpoints->size(); ++at)
        Guarded([&] { (*enabledViewpoints)[at]->Advance(Clock::DeltaTime()); });
}

const FrameHook advancing{FramePhase::LateUpdate, &AdvanceViewpoints};

bool IsDirected(const Viewpoint& viewpoint) {
    const Ref<Transform> parent = viewpoint.GetTransform()->Parent();
    return parent && parent->GetComponent<BlendListCamera>();
}

}  // namespace

CameraPose CameraPose::Lerp(const CameraPose& from, const CameraPose& to, float t) {
    const auto blend = [&](float CameraLens::* value) { return Math::Lerp(from.lens.*value, to.lens.*value, t); };
    return {Vec3::Lerp(from.position, to.position, t),
            Quat::Slerp(from.rotation, to.rotation, t),
            {blend(&CameraLens::fieldOfView), blend(&CameraLens::orthographicSize), blend(&CameraLens::nearPlane),
             blend(&CameraLens::farPlane)}};
}

Ref<Viewpoint> Viewpoint::Foremost() {
    Ref<Viewpoint> foremost;
    for (const Weak<Viewpoint>& enabled : *enabledViewpoints) {
        const Ref<Viewpoint> rival = enabled.Lock();
        // With `>=`, the later of two equals wins. A directed viewpoint is passed over without
        // displacing the best so far, whatever its priority.
        if ((!foremost || rival->priority >= foremost->priority) && !IsDirected(*rival)) foremost = rival;
    }
    return foremost;
}

void Viewpoint::OnEnable() {
    enabledViewpoints->emplace_back(this);
}

void Viewpoint::OnDisable() {
    std::erase(*enabledViewpoints, this);
}

}  // namespace engine
