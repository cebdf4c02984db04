/*
 * Turns requests to move, turn, scale, punch or shake a transform into tweens. Most begin as a
 * `Tweened` value, a target with a getter and a setter, and may pass through a wrapper that
 * narrows it to one axis, rounds it or makes it relative, before `Tweens` plays it. The relative
 * wrappers let the tween run from zero and apply what it shows either as steps on the live pose or
 * on top of a remembered one. Their setters rely on state kept between calls, so each tween needs
 * a wrapper of its own.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/scene/transform.h"
#include "engine/tween/motion.h"

namespace engine {
namespace {

using detail::MakeMotion;

Tweened<Vec3> WorldPosition(const Ref<Transform>& target) {
    return {target, &Transform::Position, &Transform::SetPosition};
}

Tweened<Vec3> LocalPosition(const Ref<Transform>& target) {
    return {target, &Transform::LocalPosition, &Transform::SetLocalPosition};
}

Tweened<Quat> WorldRotation(const Ref<Transform>& target) {
    return {target, &Transform::Rotation, &Transform::SetRotation};
}

Tweened<Quat> LocalRotation(const Ref<Transform>& target) {
    return {target, &Transform::LocalRotation, &Transform::SetLocalRotation};
}

Tweened<Vec3> LocalScale(const Ref<Transform>& target) {
    return {target, &Transform::LocalScale, &Transform::SetLocalScale};
}

Tweened<Vec3> SnappedIf(bool snapping, Tweened<Vec3> value) {
    return snapping ? Tweens::Snapped(std::move(value)) : value;
}

// Reads the whole vector again at each write and replaces one number in it, so a tween of X and
// another of Y can run side by side. Writing back a vector remembered from the start would undo
// the other's work.
Tweened<float> OneAxis(const Tweened<Vec3>& value, Axis axis, bool snapping) {
    const int index = static_cast<int>(axis);
    return {value.target, [get = value.get, index] { return get()[index]; },
            [get = value.get, set = value.set, index, snapping](float number) {
                Vec3 whole = get();
                whole[index] = snapping ? Math::Round(number) : number;
                set(whole);
            }};
}

// Rounding the position itself would swallow every step shorter than a half, so it is the way so far that is rounded.
Ref<Tween> Shift(const Tweened<Vec3>& position, Vec3 change, float duration, bool snapping) {
    // `shown` is the part of the way already added, so each call adds just the difference. Offsets
    // 2 and then 5 add 2 and then 3; if something else moves the object by 10 in between, it ends
    // 15 further on.
    const auto shiftTo = [get = position.get, set = position.set, shown = Vec3()](Vec3 offset) mutable {
        set(get() + (offset - std::exchange(shown, offset)));
    };
    return Tweens::To(SnappedIf(snapping, {position.target, [] { return Vec3(); }, shiftTo}), change, duration);
}

/// Angles that start at zero and turn the object further as they change, whatever else turns it meanwhile.
Tweened<Vec3> BlendedTurn(const Tweened<Quat>& rotation, bool aboutOwnAxes) {
    return {rotation.target, [] { return Vec3(); },
            [get = rotation.get, set = rotation.set, aboutOwnAxes, shown = Quat()](Vec3 angles) mutable {
                const Quat turn = Quat::FromEuler(angles);
                // The undo has to stand right beside the turn that it cancels, as rotations do not
                // commute. About its own axes the object is at R * old, and R * old * undo * turn
                // leaves R * turn; otherwise it is at old * R, and the products go on the left.
                const Quat undo = std::exchange(shown, turn).Inverse();
                set(aboutOwnAxes ? get() * undo * turn : turn * undo * get());
            }};
}

/// Angles that start at zero and turn the object away from the rotation that it has when they are first read.
Tweened<Vec3> AddedTurn(const Tweened<Quat>& rotation, bool aboutOwnAxes) {
    // Getter and setter are separate functions, so they share the start through a pointer. The
    // getter must run before the first write, since it is what fills the start in; a further read
    // would take a new one.
    const auto start = std::make_shared<Quat>();
    return {rotation.target,
            [get = rotation.get, start] {
                *start = get();
                return Vec3();
            },
            [set = rotation.set, start, aboutOwnAxes](Vec3 angles) {
                set(aboutOwnAxes ? *start * Quat::FromEuler(angles) : Quat::FromEuler(angles) * *start);
            }};
}

Ref<Tween> Turn(const Tweened<Quat>& rotation, Vec3 angles, float duration, RotateMode mode) {
    switch (mode) {
        case RotateMode::Unwrapped:
            // The angles are tweened as three plain numbers, so whole turns count: from 0 to 720,
            // a quarter of the way is 180. `Vec3` is spelled out because a template argument
            // cannot be deduced from a braced list.
            return Tweens::To<Vec3>({rotation.target, [get = rotation.get] { return get().ToEuler(); },
                                     [set = rotation.set](Vec3 degrees) { set(Quat::FromEuler(degrees)); }},
                                    angles, duration);
        case RotateMode::AddInWorld:
        case RotateMode::AddInOwnAxes:
            return Tweens::To(AddedTurn(rotation, mode == RotateMode::AddInOwnAxes), angles, duration);
        // As a rotation, 720 is the same as 0, so full turns are lost here and only the end pose
        // counts.
        default: return Tweens::To(rotation, Quat::FromEuler(angles), duration);
    }
}

Ref<Tween> TurnBy(const Tweened<Quat>& rotation, Vec3 angles, float duration, RotateMode mode) {
    if (mode == RotateMode::Shortest) {
        // 270 becomes -90 and 370 becomes 10.
        for (int axis = 0; axis < 3; ++axis) angles[axis] = Math::AngleBetween(0, angles[axis]);
    }
    return Tweens::To(BlendedTurn(rotation, mode == RotateMode::AddInOwnAxes), angles, duration);
}

}  // namespace

Ref<Tween> TransformTweens::Move(Ref<Transform> target, Vec3 end, float duration, bool snapping) {
    return Tweens::To(SnappedIf(snapping, WorldPosition(target)), end, duration);
}

Ref<Tween> TransformTweens::MoveLocal(Ref<Transform> target, Vec3 end, float duration, bool snapping) {
    return Tweens::To(SnappedIf(snapping, LocalPosition(target)), end, duration);
}

Ref<Tween> TransformTweens::MoveAxis(Ref<Transform> target, Axis axis, float end, float duration, bool snapping) {
    return Tweens::To(OneAxis(WorldPosition(target), axis, snapping), end, duration);
}

Ref<Tween> TransformTweens::MoveLocalAxis(Ref<Transform> target, Axis axis, float end, float duration, bool snapping) {
    return Tweens::To(OneAxis(LocalPosition(target), axis, snapping), end, duration);
}

Ref<Tween> TransformTweens::MoveBy(Ref<Transform> target, Vec3 change, float duration, bool snapping) {
    return Shift(WorldPosition(target), change, duration, snapping);
}

Ref<Tween> TransformTweens::MoveLocalBy(Ref<Transform> target, Vec3 change, float duration, bool snapping) {
    return Shift(LocalPosition(target), change, duration, snapping);
}

Ref<Tween> TransformTweens::Rotate(Ref<Transform> target, Vec3 angles, float duration, RotateMode mode) {
    return Turn(WorldRotation(target), angles, duration, mode);
}

Ref<Tween> TransformTweens::RotateLocal(Ref<Transform> target, Vec3 angles, float duration, RotateMode mode) {
    return Turn(LocalRotation(target), angles, duration, mode);
}

Ref<Tween> TransformTweens::RotateTo(Ref<Transform> target, Quat end, float duration) {
    return Tweens::To(WorldRotation(target), end, duration);
}

Ref<Tween> TransformTweens::RotateLocalTo(Ref<Transform> target, Quat end, float duration) {
    return Tweens::To(LocalRotation(target), end, duration);
}

Ref<Tween> TransformTweens::RotateBy(Ref<Transform> target, Vec3 angles, float duration, RotateMode mode) {
    return TurnBy(WorldRotation(target), angles, duration, mode);
}

Ref<Tween> TransformTweens::RotateLocalBy(Ref<Transform> target, Vec3 angles, float duration, RotateMode mode) {
    return TurnBy(LocalRotation(target), angles, duration, mode);
}

Ref<Tween> TransformTweens::LookAt(Ref<Transform> target, Vec3 point, float duration, TurnLimit limit, Vec3 up) {
    // The function runs when the tween first moves, so a delay leaves time for the object to move
    // or turn before the start is read. It holds the transform weakly, and so a waiting tween does
    // not keep the object alive.
    return MakeMotion(&*target, duration, [transform = Weak(target), point, limit, up] {
        Vec3 direction = point - transform->Position();
        // The limits follow `None` in the order of the axes: for `Y`, 2 - 1 gives index 1, so the
        // y part is dropped and the direction lies in the XZ plane.
        if (limit != TurnLimit::None) direction[static_cast<int>(limit) - static_cast<int>(TurnLimit::X)] = 0;
        const Quat start = transform->Rotation();
        // A point at the object's own position gives no direction to look in, so the rotation then
        // stays as it is.
        const Quat end = Vec3::Near(direction, {}) ? start : Quat::Looking(direction, up);
        return [=](float progress) { transform->SetRotation(Quat::SlerpUnclamped(start, end, progress)); };
    });
}

Ref<Tween> TransformTweens::Scale(Ref<Transform> target, Vec3 end, float duration) {
    return Tweens::To(LocalScale(target), end, duration);
}

Ref<Tween> TransformTweens::ScaleAxis(Ref<Transform> target, Axis axis, float end, float duration) {
    return Tweens::To(OneAxis(LocalScale(target), axis, false), end, duration);
}

Ref<Tween> TransformTweens::ScaleBy(Ref<Transform> target, Vec3 change, float duration) {
    return Tweens::By(LocalScale(target), change, duration);
}

Ref<Tween> TransformTweens::PunchPosition(Ref<Transform> target, Punch punch, float duration, bool snapping) {
    return Tweens::Jolt(SnappedIf(snapping, LocalPosition(target)), punch, duration);
}

Ref<Tween> TransformTweens::PunchRotation(Ref<Transform> target, Punch punch, float duration) {
    return Tweens::Jolt(AddedTurn(LocalRotation(target), true), punch, duration);
}

Ref<Tween> TransformTweens::PunchRotationBy(Ref<Transform> target, Punch punch, float duration) {
    // Unlike `PunchRotation`, which writes the starting rotation with the punch on top each time,
    // this applies only the difference, so turns made by others meanwhile are kept.
    return Tweens::Jolt(BlendedTurn(LocalRotation(target), true), punch, duration);
}

Ref<Tween> TransformTweens::PunchScale(Ref<Transform> target, Punch punch, float duration) {
    return Tweens::Jolt(LocalScale(target), punch, duration);
}

Ref<Tween> TransformTweens::ShakePosition(Ref<Transform> target, Shake shake, float duration, bool snapping) {
    return Tweens::Jolt(SnappedIf(snapping, LocalPosition(target)), shake, duration);
}

Ref<Tween> TransformTweens::ShakeRotation(Ref<Transform> target, Shake shake, float duration) {
    return Tweens::Jolt(AddedTurn(LocalRotation(target), true), shake, duration);
}

Ref<Tween> TransformTweens::ShakeScale(Ref<Transform> target, Shake shake, float duration) {
    return Tweens::Jolt(LocalScale(target), shake, duration);
}

}  // namespace engine
