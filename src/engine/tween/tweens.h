// Tweens of any value that can be read and written, and the commands that go to many tweens at once.
//
//   Tweens::To(Tweened(image, &Image::FillAmount, &Image::SetFillAmount), 1.f, 0.5f);
//
//   Tweened<float> power{material, [=] { return material->GetFloat("_Power"); },
//                        [=](float value) { material->SetFloat("_Power", value); }};
//   Tweens::To(power, 0.f, 2)->SetDelay(1);
//
// A tween lets go of its getter, setter and callbacks once it is killed, so these may hold a `Ref` to its owner.

#pragma once

#include <type_traits>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace engine {

/// A value for tweens to change. `T` is `float`, `Vec2`, `Vec3`, `Vec4`, `Color`, `Rect` or `Quat`.
template <class T>
struct NO_SCRIPT Tweened {
    /// `target` may be none, for a tween that dies with nothing.
    Tweened(Ref<Object> target, Delegate<T()> get, Delegate<void(T)> set)
        : target(std::move(target)), get(std::move(get)), set(std::move(set)) {}

    /// An object's property. The tween does not keep the object alive.
    template <class Owner, class Getter, class Setter>
        requires std::is_member_function_pointer_v<Getter>
    Tweened(const Ref<Owner>& owner, Getter getter, Setter setter)
        : target(&*owner),
          get([weak = Weak(owner), getter]() -> T { return (*weak.Lock().*getter)(); }),
          set(Bind(owner, setter)) {}

    Ref<Object> target;
    Delegate<T()> get;
    Delegate<void(T)> set;
};

template <class Owner, class Base, class T, class Setter>
Tweened(const Ref<Owner>&, T (Base::*)() const, Setter) -> Tweened<std::remove_cvref_t<T>>;

/// A swing out by `reach` and back, again and again and ever less, that ends where it began.
struct Punch {
    AUTHORED Vec3 reach;
    /// Swings in a second.
    AUTHORED int32_t vibrato = 10;
    /// From 0 to 1: how far it swings past its start to the other side.
    AUTHORED float elasticity = 1;
};

/// Jerks in random directions that end where they began.
struct Shake {
    /// The farthest it goes along each axis.
    AUTHORED Vec3 strength{1, 1, 1};
    /// Jerks in a second.
    AUTHORED int32_t vibrato = 10;
    /// By how many degrees each jerk may stray from going straight back.
    AUTHORED float randomness = 90;
    AUTHORED bool fadeOut = true;
};

class Tweens {
public:
    /// A `Quat` turns the short way round.
    template <class T>
    static Ref<Tween> To(Tweened<T> value, std::type_identity_t<T> end, float duration);

    /// Adds to the value bit by bit, so that several such tweens, and other code, can change it at the same time. Not
    /// for a `Rect` or a `Quat`.
    template <class T>
    static Ref<Tween> By(Tweened<T> value, std::type_identity_t<T> change, float duration);

    /// Of a colour's alpha alone.
    NO_SCRIPT static Ref<Tween> Fade(Tweened<Color> color, float alpha, float duration);

    /// Calls `show` with the eased progress, for what is no single value.
    static Ref<Tween> Progress(Ref<Object> target, Delegate<void(float)> show, float duration);

    NO_SCRIPT static Ref<Tween> Jolt(Tweened<Vec3> value, const Punch& punch, float duration);
    NO_SCRIPT static Ref<Tween> Jolt(Tweened<Vec3> value, const Shake& shake, float duration);

    /// The same value, but rounded to whole numbers whenever it is written.
    NO_SCRIPT static Tweened<Vec2> Snapped(Tweened<Vec2> value);
    NO_SCRIPT static Tweened<Vec3> Snapped(Tweened<Vec3> value);

    // These reach living tweens, oldest first, but not those inside a sequence.
    static std::vector<Ref<Tween>> All();
    static std::vector<Ref<Tween>> Of(Ref<Object> target);
    static void CompleteAllOf(Ref<Object> target, bool withCallbacks);
    static void KillAllOf(Ref<Object> target);
    static void KillAll();
};

}  // namespace engine
