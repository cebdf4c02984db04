#pragma once

#include <optional>

#include "engine/camera/viewpoint.h"
#include "engine/scene/transform.h"

namespace engine {

/// The view from its own object, which it can move after one target and turn towards another. A target with a
/// `TargetGroup` stands for that group's middle, and a `CameraNoise` beside this one shakes the view.
///
/// Dampings are the seconds in which it makes up nearly all of the way. It does not lag when it has just been enabled.
class VirtualCamera final : public Viewpoint {
public:
    AUTHORED CameraLens lens;

    AUTHORED Weak<Transform> follow;
    /// From the target to the camera. Without one, the camera stays where content or an animation puts it.
    AUTHORED std::optional<Vec3> followOffset;
    /// Whether the offset turns with the target.
    AUTHORED Axes followAxes = Axes::World;
    AUTHORED float followDamping = 0;

    AUTHORED Weak<Transform> lookAt;
    /// In the world.
    AUTHORED Vec3 lookAtOffset;
    AUTHORED float lookAtDamping = 0;
    /// The share of the view's height that a group which it looks at may fill before the view backs away; 0 for any.
    AUTHORED float groupFraming = 0;

    /// The lens's.
    float FieldOfView() const { return lens.fieldOfView; }
    void SetFieldOfView(float degrees) { lens.fieldOfView = degrees; }

    CameraPose Pose() const override;
    void Advance(float seconds) override;

    void OnEnable() override;

private:
    float CatchUp(float damping, float seconds) const;
    float DistanceToBackAway(Vec3 position) const;

    bool hasAdvanced = false;
};

}  // namespace engine
