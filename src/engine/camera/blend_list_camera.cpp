#include "engine/camera/blend_list_camera.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace engine {

CameraPose BlendListCamera::Pose() const {
    std::optional<CameraPose> pose;
    // Lists that have changed places in the tree may be showing one another.
    if (!std::exchange(posing, true)) {
        pose = blender.Pose();
        posing = false;
    }
    return pose.value_or(CameraPose{GetTransform()->Position(), GetTransform()->Rotation()});
}

void BlendListCamera::Advance(float seconds) {
    // At most one round, since its steps may take no time.
    for (size_t taken = 0; taken < steps.size() && holdLeft <= seconds; ++taken) {
        if (nextStep >= steps.size() && !loop) break;
        const BlendListStep& step = steps[nextStep++ % steps.size()];
        if (!IsUsable(step)) continue;
        blender.Advance(holdLeft);
        seconds -= holdLeft;
        blender.BlendTo(step.camera.Lock(), step.blend);
        holdLeft = std::max(0.f, step.hold);
    }
    blender.Advance(seconds);
    holdLeft = std::max(0.f, holdLeft - seconds);
}

void BlendListCamera::OnEnable() {
    Viewpoint::OnEnable();
    blender = {};
    nextStep = 0;
    holdLeft = 0;
}

bool BlendListCamera::IsUsable(const BlendListStep& step) const {
    return step.camera && step.camera->GetTransform()->Parent() == GetTransform();
}

}  // namespace engine
