/*
 * Builds tweens out of a getter and a setter. Each maker hands `MakeMotion` a function that
 * captures what the motion starts from and returns a second one, which writes the value for a
 * given progress. `To` and the jolts work from a fixed start, while `By` and `Fade` read the
 * current value at each step. The commands for many tweens all start from the list that
 * `TweenList` gives.
 */
#include "engine/tween/tweens.h"

#include "engine/tween/motion.h"
#include "engine/tween/tween_list.h"

namespace engine {
namespace {

using detail::JoltPath;
using detail::MakeMotion;

template <class T>
T Blend(T from, T to, float progress) {
    // Progress is not clamped, so an ease may overshoot: from 0 to 10, a progress of 1.2 gives 12.
    return from + (to - from) * progress;
}

Rect Blend(Rect from, Rect to, float progress) {
    return {Blend(from.Min(), to.Min(), progress), Blend(from.Size(), to.Size(), progress)};
}

// Unclamped for the same reason as above, so a rotation can swing past its end too.
Quat Blend(Quat from, Quat to, float progress) {
    return Quat::SlerpUnclamped(from, to, progress);
}

Ref<Tween> Follow(Tweened<Vec3> value, JoltPath path, float duration) {
    Ref<Tween> tween = MakeMotion(value.target, duration, [get = value.get, set = value.set, path = std::move(path)] {
        // The path is an offset from the value read here, so whatever else writes the value during
        // the jolt is overwritten at the next step.
        return [set, path, start = get()](float progress) { set(start + path.At(progress)); };
    });
    tween->SetEase(Ease::Linear);
    return tween;
}

template <class T>
Tweened<T> Rounded(Tweened<T> value) {
    // Only the setter is wrapped; the getter still returns what the owner holds. The loop treats
    // `T` as packed floats, two for a `Vec2` and three for a `Vec3`.
    value.set = [set = value.set](T exact) {
        for (size_t axis = 0; axis < sizeof(T) / sizeof(float); ++axis) exact[axis] = Math::Round(exact[axis]);
        set(exact);
    };
    return value;
}

}  // namespace

template <class T>
Ref<Tween> Tweens::To(Tweened<T> value, std::type_identity_t<T> end, float duration) {
    return MakeMotion(value.target, duration, [get = value.get, set = value.set, end] {
        // The end is written as it was given, so that callers may compare with it.
        return [set, start = get(), end](float progress) { set(progress == 1 ? end : Blend(start, end, progress)); };
    });
}

template <class T>
Ref<Tween> Tweens::By(Tweened<T> value, std::type_identity_t<T> change, float duration) {
    return MakeMotion(value.target, duration, [get = value.get, set = value.set, change] {
        // `shown` is the progress already added, so each step adds only the difference. With a
        // change of 10, progress 0.25 and then 0.75 add 2.5 and 5; going back to 0 takes 7.5 away
        // again.
        return [get, set, change, shown = 0.f](float progress) mutable {
            set(get() + change * (progress - std::exchange(shown, progress)));
        };
    });
}

// The template bodies are in this source file, so callers elsewhere can link only to the types
// listed here. A new value type needs its own line.
template Ref<Tween> Tweens::To(Tweened<float>, float, float);
template Ref<Tween> Tweens::To(Tweened<Vec2>, Vec2, float);
template Ref<Tween> Tweens::To(Tweened<Vec3>, Vec3, float);
template Ref<Tween> Tweens::To(Tweened<Vec4>, Vec4, float);
template Ref<Tween> Tweens::To(Tweened<Color>, Color, float);
template Ref<Tween> Tweens::To(Tweened<Rect>, Rect, float);
template Ref<Tween> Tweens::To(Tweened<Quat>, Quat, float);
template Ref<Tween> Tweens::By(Tweened<float>, float, float);
template Ref<Tween> Tweens::By(Tweened<Vec2>, Vec2, float);
template Ref<Tween> Tweens::By(Tweened<Vec3>, Vec3, float);
template Ref<Tween> Tweens::By(Tweened<Vec4>, Vec4, float);
template Ref<Tween> Tweens::By(Tweened<Color>, Color, float);

Ref<Tween> Tweens::Fade(Tweened<Color> color, float alpha, float duration) {
    // The colour is read again at every write, so another tween may change red, green and blue
    // meanwhile.
    return To<float>({color.target, [get = color.get] { return get().a; },
                      [get = color.get, set = color.set](float value) { set(get().WithAlpha(value)); }},
                     alpha, duration);
}

Ref<Tween> Tweens::Progress(Ref<Object> target, Delegate<void(float)> show, float duration) {
    return MakeMotion(std::move(target), duration, [show] { return show; });
}

Ref<Tween> Tweens::Jolt(Tweened<Vec3> value, const Punch& punch, float duration) {
    return Follow(std::move(value), {punch, duration}, duration);
}

Ref<Tween> Tweens::Jolt(Tweened<Vec3> value, const Shake& shake, float duration) {
    return Follow(std::move(value), {shake, duration}, duration);
}

Tweened<Vec2> Tweens::Snapped(Tweened<Vec2> value) {
    return Rounded(std::move(value));
}

Tweened<Vec3> Tweens::Snapped(Tweened<Vec3> value) {
    return Rounded(std::move(value));
}

std::vector<Ref<Tween>> Tweens::All() {
    return TweenList::Get().Living();
}

std::vector<Ref<Tween>> Tweens::Of(Ref<Object> target) {
    std::vector<Ref<Tween>> found = All();
    // No target finds nothing, rather than the tweens that were made without one.
    std::erase_if(found, [&](const Ref<Tween>& tween) { return !target || tween->Target() != target; });
    return found;
}

void Tweens::CompleteAllOf(Ref<Object> target, bool withCallbacks) {
    for (const auto& tween : Of(std::move(target))) tween->Complete(withCallbacks);
}

void Tweens::KillAllOf(Ref<Object> target) {
    // `Of` returns its own list, so killing a tween here does not disturb the loop.
    for (const auto& tween : Of(std::move(target))) tween->Kill();
}

void Tweens::KillAll() {
    for (const auto& tween : All()) tween->Kill();
}

}  // namespace engine
