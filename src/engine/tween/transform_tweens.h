// Tweens of a transform's position, rotation and scale. The transform is their target.
//
//   TransformTweens::Move(card, slot->Position(), 0.3f)->SetEase(Ease::OutExpo);
//   TransformTweens::ShakePosition(camera, {.strength = {0.2f, 0.2f, 0}}, 0.5f);
//
// Those named "...By" add their change bit by bit, so several of them can run on one transform at the same time. With
// `snapping`, positions are rounded to whole numbers. Angles are Euler degrees.

#pragma once

#include "engine/tween/tweens.h"

namespace engine {

class Transform;

enum class Axis { X, Y, Z };

enum class RotateMode {
    Shortest,      ///< to those angles, the short way round
    Unwrapped,     ///< to those angles as they are given, so 720 is two turns from 0
    AddInWorld,    ///< by those angles, about the axes of the space that the tween works in
    AddInOwnAxes,  ///< by those angles, about the object's own axes
};

/// The one world axis about which a look-at may turn.
enum class TurnLimit { None, X, Y, Z };

class TransformTweens {
public:
    static Ref<Tween> Move(Ref<Transform> target, Vec3 end, float duration, bool snapping = false);
    static Ref<Tween> MoveLocal(Ref<Transform> target, Vec3 end, float duration, bool snapping = false);
    /// Leaves the other two axes to whoever else moves them.
    static Ref<Tween> MoveAxis(Ref<Transform> target, Axis axis, float end, float duration, bool snapping = false);
    static Ref<Tween> MoveLocalAxis(Ref<Transform> target, Axis axis, float end, float duration, bool snapping = false);
    static Ref<Tween> MoveBy(Ref<Transform> target, Vec3 change, float duration, bool snapping = false);
    static Ref<Tween> MoveLocalBy(Ref<Transform> target, Vec3 change, float duration, bool snapping = false);

    static Ref<Tween> Rotate(Ref<Transform> target, Vec3 angles, float duration,
                             RotateMode mode = RotateMode::Shortest);
    static Ref<Tween> RotateLocal(Ref<Transform> target, Vec3 angles, float duration,
                                  RotateMode mode = RotateMode::Shortest);
    static Ref<Tween> RotateTo(Ref<Transform> target, Quat end, float duration);
    static Ref<Tween> RotateLocalTo(Ref<Transform> target, Quat end, float duration);
    /// In the shortest mode, each angle is first brought within half a turn.
    static Ref<Tween> RotateBy(Ref<Transform> target, Vec3 angles, float duration,
                               RotateMode mode = RotateMode::Shortest);
    static Ref<Tween> RotateLocalBy(Ref<Transform> target, Vec3 angles, float duration,
                                    RotateMode mode = RotateMode::Shortest);
    /// Towards the point as seen from where the object is when the tween starts.
    static Ref<Tween> LookAt(Ref<Transform> target, Vec3 point, float duration, TurnLimit limit = TurnLimit::None,
                             Vec3 up = Vec3::Up());

    static Ref<Tween> Scale(Ref<Transform> target, Vec3 end, float duration);
    static Ref<Tween> ScaleAxis(Ref<Transform> target, Axis axis, float end, float duration);
    static Ref<Tween> ScaleBy(Ref<Transform> target, Vec3 change, float duration);

    // Punches and shakes work on the local pose.
    static Ref<Tween> PunchPosition(Ref<Transform> target, Punch punch, float duration, bool snapping = false);
    static Ref<Tween> PunchRotation(Ref<Transform> target, Punch punch, float duration);
    static Ref<Tween> PunchRotationBy(Ref<Transform> target, Punch punch, float duration);
    static Ref<Tween> PunchScale(Ref<Transform> target, Punch punch, float duration);
    static Ref<Tween> ShakePosition(Ref<Transform> target, Shake shake, float duration, bool snapping = false);
    static Ref<Tween> ShakeRotation(Ref<Transform> target, Shake shake, float duration);
    static Ref<Tween> ShakeScale(Ref<Transform> target, Shake shake, float duration);
};

}  // namespace engine
