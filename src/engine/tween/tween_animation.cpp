/*
 * Builds and replays one tween from the settings stored in a component. What is changed is read
 * and written as up to four numbers, so that `MakeChange` needs a single path for positions,
 * rotations, scales and plain fields; punches and shakes go to `TransformTweens` instead. `origin`
 * keeps the numbers found at the first showing, and `NumbersAt` works out each frame from them.
 * Mistakes in the settings are thrown as errors below `Build`, which logs them and returns.
 */
#include "engine/tween/tween_animation.h"

#include "engine/fields/field_handle.h"
#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/transform_tweens.h"

namespace engine {
namespace {

constexpr size_t kMostNumbers = 4;

Vec4 Pack(Vec3 vector) {
    return {vector, 0};
}

Vec4 Pack(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

Quat AsRotation(Vec4 numbers) {
    return {numbers.x, numbers.y, numbers.z, numbers.w};
}

template <class T>
Tweened<Vec4> Packed(Tweened<T> value) {
    return {value.target, [get = value.get] { return Pack(get()); },
            [set = value.set](Vec4 numbers) {
                if constexpr (std::is_same_v<T, Quat>) {
                    set(AsRotation(numbers));
                } else {
                    set(numbers.XYZ());
                }
            }};
}

Tweened<Vec4> FieldsOf(const Ref<Component>& component, const std::vector<std::string>& paths) {
    if (!component || paths.empty() || paths.size() > kMostNumbers) {
        throw Error("it needs a component and one to four fields");
    }
    std::vector<FieldHandle> handles;
    for (const std::string& path : paths) {
        handles.push_back(FieldHandle::Resolve(component, path));
        if (!handles.back().IsNumber()) throw Error(Format("the field \"{0}\" is not a number", path));
    }
    const auto get = [handles] {
        Vec4 numbers;
        for (int i = 0; i < std::ssize(handles); ++i) numbers[i] = static_cast<float>(handles[i].Number().value_or(0));
        return numbers;
    };
    const auto set = [handles](Vec4 numbers) {
        for (int i = 0; i < std::ssize(handles); ++i) handles[i].SetNumber(numbers[i]);
        handles.front().NotifyOwner();
    };
    return {component, get, set};
}

}  // namespace

void TweenAnimation::OnCreate() {
    // A `Restart` before this may have built the tween, and it then plays on even without
    // `autoPlay`.
    if (tween) return;
    Build();
    if (tween && !autoPlay) tween->Pause();
}

void TweenAnimation::OnDestroy() {
    if (tween) tween->Kill();
}

void TweenAnimation::Restart(bool includeDelay) {
    if (IsUnloading()) return;
    // A tween that was killed on completing ignores commands, so a new one is built to play it
    // again.
    if (!tween || !tween->IsActive()) Build();
    if (!tween) return;
    tween->SetAutoKill(autoKill);
    tween->Restart(includeDelay);
}

void TweenAnimation::Complete() {
    if (tween) tween->Complete();
}

void TweenAnimation::Build() {
    try {
        tween = MakeJolt();
        if (!tween) tween = MakeChange();
    } catch (const Error& error) {
        Log::Error("The tween animation of \"{0}\" is broken: {1}", GetSceneObject()->Path(), error.what());
        // `MakeJolt` has put null into `tween` by the time `MakeChange` can throw, which is why
        // the callers test it after building.
        return;
    }
    tween->SetDelay(delay);
    tween->SetLoops(loops, loopKind);
    tween->SetClock(unscaledTime ? TweenClock::Real : TweenClock::Game);
    tween->SetId(id);
    tween->SetAutoKill(autoKill);
}

// None for the other kinds.
Ref<Tween> TweenAnimation::MakeJolt() const {
    const Punch punch{Goal().XYZ(), vibrato, elasticity};
    const Shake shake{Goal().XYZ(), vibrato, randomness};
    switch (kind) {
        case TweenKind::PunchPosition: return TransformTweens::PunchPosition(GetTransform(), punch, duration);
        case TweenKind::PunchRotation: return TransformTweens::PunchRotation(GetTransform(), punch, duration);
        case TweenKind::PunchScale: return TransformTweens::PunchScale(GetTransform(), punch, duration);
        case TweenKind::ShakePosition: return TransformTweens::ShakePosition(GetTransform(), shake, duration);
        case TweenKind::ShakeRotation: return TransformTweens::ShakeRotation(GetTransform(), shake, duration);
        case TweenKind::ShakeScale: return TransformTweens::ShakeScale(GetTransform(), shake, duration);
        default: return nullptr;
    }
}

Ref<Tween> TweenAnimation::MakeChange() {
    const Tweened<Vec4> numbers = Numbers();
    // The component holds the tween and the tween holds this function, so a strong reference would
    // keep both alive in a circle.
    const auto show = [self = Weak(this), get = numbers.get, set = numbers.set](float progress) {
        if (!self) return;
        // Read once and kept for tweens built later, so a relative change does not pile up: from 5
        // by 2, a replay again runs from 5 to 7 and not on to 9.
        if (!self->origin) self->origin = get();
        set(self->NumbersAt(self->from ? 1 - progress : progress));
    };
    // With `from`, the object has to stand at the goal right away, not only after the delay.
    // Without it, a known origin means that an earlier tween has run, and the object is put back
    // there.
    if (from || origin) show(0);
    Ref<Tween> change = Tweens::Progress(numbers.target, show, duration);
    change->SetEase(ease);
    // Has to follow `SetEase`, which removes the curve. An empty curve leaves the ease in force.
    change->SetEaseCurve(easeCurve);
    return change;
}

Tweened<Vec4> TweenAnimation::Numbers() const {
    const Ref<Transform> pose = GetTransform();
    switch (kind) {
        case TweenKind::Move: return Packed(Tweened(pose, &Transform::Position, &Transform::SetPosition));
        case TweenKind::MoveLocal:
            return Packed(Tweened(pose, &Transform::LocalPosition, &Transform::SetLocalPosition));
        case TweenKind::Rotate: return Packed(Tweened(pose, &Transform::Rotation, &Transform::SetRotation));
        case TweenKind::RotateLocal:
            return Packed(Tweened(pose, &Transform::LocalRotation, &Transform::SetLocalRotation));
        case TweenKind::Scale: return Packed(Tweened(pose, &Transform::LocalScale, &Transform::SetLocalScale));
        case TweenKind::Fields: return FieldsOf(component.Lock(), fields);
        default: throw Error(Format("there is no kind {0}", kind));
    }
}

Vec4 TweenAnimation::Goal() const {
    Vec4 goal;
    for (size_t i = 0; i < std::min(value.size(), kMostNumbers); ++i) goal[static_cast<int>(i)] = value[i];
    return goal;
}

Vec4 TweenAnimation::NumbersAt(float progress) const {
    if (kind != TweenKind::Rotate && kind != TweenKind::RotateLocal) {
        return Vec4::LerpUnclamped(*origin, relative ? *origin + Goal() : Goal(), progress);
    }
    const Quat start = AsRotation(*origin);
    if (!relative) return Pack(Quat::SlerpUnclamped(start, Quat::FromEuler(Goal().XYZ()), progress));
    // The angles are scaled before they become a rotation, so a change of 720 degrees is at 180
    // after a quarter of the way and makes two full turns.
    const Quat turn = Quat::FromEuler(Goal().XYZ() * progress);
    // On the left the turn is about the axes of the world, on the right about the object's own.
    return Pack(kind == TweenKind::Rotate ? turn * start : start * turn);
}

}  // namespace engine
