/*
 * Moves and turns its object after its targets in `Advance`, and derives the view from that object
 * in `Pose`. Backing away and shaking affect just the returned pose, so they do not build up in
 * the transform from frame to frame.
 */
#include "engine/camera/virtual_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_noise.h"
#include "engine/camera/target_group.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// The share of the way that is left after the damping's time.
constexpr float kDampedRest = 0.01f;

Vec3 PlaceOf(const Weak<Transform>& target) {
    const Ref<TargetGroup> group = target->GetComponent<TargetGroup>();
    return group ? group->Center() : target->Position();
}

}  // namespace

CameraPose VirtualCamera::Pose() const {
    const Ref<Transform> transform = GetTransform();
    CameraPose pose{transform->Position(), transform->Rotation(), lens};
    pose.position -= transform->Forward() * DistanceToBackAway(pose.position);
    const Ref<CameraNoise> noise = GetComponent<CameraNoise>();
    return noise && noise->Enabled() ? noise->Shaken(pose) : pose;
}

void VirtualCamera::Advance(float seconds) {
    const Ref<Transform> transform = GetTransform();
    if (follow && followOffset) {
        const Vec3 offset = followAxes == Axes::Own ? follow->Rotation() * *followOffset : *followOffset;
        transform->SetPosition(
            Vec3::Lerp(transform->Position(), PlaceOf(follow) + offset, CatchUp(followDamping, seconds)));
    }
    // Measured from the position after following, so that the view aims from where the camera now
    // stands. A camera right on its target has no direction and keeps its rotation.
    const Vec3 sight = lookAt ? (PlaceOf(lookAt) + lookAtOffset - transform->Position()).Normalized() : Vec3::Zero();
    if (sight != Vec3::Zero())
        transform->SetRotation(
            Quat::Slerp(transform->Rotation(), Quat::Looking(sight), CatchUp(lookAtDamping, seconds)));
    if (const Ref<CameraNoise> noise = GetComponent<CameraNoise>(); noise && noise->Enabled()) noise->Advance(seconds);
    hasAdvanced = true;
}

void VirtualCamera::OnEnable() {
    Viewpoint::OnEnable();
    hasAdvanced = false;
}

float VirtualCamera::CatchUp(float damping, float seconds) const {
    // The rest shrinks by a power of time, so the pace does not depend on the frame rate: with
    // damping 1, half a second leaves 0.1, and two such steps leave 0.01, as one full second does.
    return hasAdvanced && damping > 0 ? 1 - std::pow(kDampedRest, seconds / damping) : 1;
}

float VirtualCamera::DistanceToBackAway(Vec3 position) const {
    const float halfAngle = Math::Clamp01(groupFraming) * lens.fieldOfView / 2 * Math::RadiansPerDegree;
    const Ref<TargetGroup> group = lookAt && halfAngle > 0 ? lookAt->GetComponent<TargetGroup>() : nullptr;
    if (!group) return 0;
    // A sphere fills a half angle at radius / sin(angle). With 30 degrees and radius 2 that is 4,
    // so a camera 3 away backs off by 1, and one 5 away stays.
    return std::max(group->Radius() / std::sin(halfAngle) - Vec3::Distance(position, group->Center()), 0.f);
}

}  // namespace engine
