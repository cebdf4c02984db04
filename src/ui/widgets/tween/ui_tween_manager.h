// The game's register of the tweens that it starts, so that the end of a battle can stop what belongs to the battle.
//
//   UITweenManager::Ins()->DOLocalMove(card, slot, 0.3f, Bind(card, &HandCard::Settle));
//   co_yield UITweenManager::WaitForComplete(tween);
//
// Every tween started here is breakable, and is stopped at battle end, except an anchored move that asks otherwise.
// A tween leaves its list when it completes (after its end callback), when it is killed here, or at battle start and
// end. Each tween that comes without an id gets one of its own, so that scripts can kill it by that number.

#pragma once

#include <optional>
#include <vector>

#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/rect.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "engine/tween/transform_tweens.h"

namespace engine {
// The header names these targets only inside Ref parameters, so forward declarations are enough;
// code that touches a target's members includes that class's own header.
class AudioSource;
class Camera;
class Image;
class Light;
class LineRenderer;
class Material;
class TrailRenderer;
class UiTransform;
}  // namespace engine

/// The colours at a line's two ends.
struct ColorPair {
    // A pair built without values is white at both ends, and one that sets only the start still
    // ends in white.
    engine::Color start = engine::Color::White();
    engine::Color end = engine::Color::White();
};

// The starts differ in target and value but share one shape: they take the target, the goal, the
// duration in seconds and an optional end callback, and hand back the tween for waiting or
// killing. Registration splits on canBreak into two lists, and that choice decides what the end of
// a battle does to a tween. Tweens started directly on the engine are unknown here, so neither
// Kill nor the battle hooks reach them.
class UITweenManager : public QVClient::QVSingleton<UITweenManager>, public QVClient::IBattleInitFunc {
public:
    using OnTweenEnd = engine::Delegate<void()>;
    using Tween = engine::Tween;
    // The class stands in the global namespace, so the engine names used in its signatures are
    // brought in as member aliases.
    template <class T>
    using Ref = engine::Ref<T>;
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;
    using Vec4 = engine::Vec4;
    using Color = engine::Color;
    using Quat = engine::Quat;
    using Transform = engine::Transform;

    /// `goId` is accepted for the callers' sake and not kept.
    void AddTween(int32_t goId, Ref<Tween> tweener, OnTweenEnd onTweenEnd, bool backward, bool canBreak);
    /// Stops a registered tween without its end callback. One that is not registered is left alone.
    void Kill(Ref<Tween> tweener);
    /// The first registered tween with the id, breakable ones first.
    void Kill(int32_t intId);

    /// Forgets the breakable tweens, which play on.
    void Init() override;
    /// Stops every breakable tween, and forgets the no-break ones that have completed.
    void UnInit() override;
    // A tween that should play on past the battle must be registered with canBreak false. AddTween
    // takes that flag from its caller, while in DOAnchorPos it defaults to false.
    void InitOnBattleStart() override;
    void UnInitOnBattleEnd() override;

    // The waits are static and take the tween itself, so a routine can wait without going through
    // Ins().
    static engine::Routine WaitForComplete(Ref<Tween> t);
    // A tween played backwards finishes at its starting value, so this is the wait that fits it.
    // DOLocalMoveY with backward set starts such a tween.
    static engine::Routine WaitForRewind(Ref<Tween> t);
    /// `WaitForRewind` for a tween that plays backwards, else `WaitForComplete`.
    static engine::Routine WaitForDone(Ref<Tween> t);

    // Cameras.
    Ref<Tween> DOAspect(Ref<engine::Camera> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    // DOColor is overloaded for cameras, lights, materials and line renderers, and the type of the
    // target's Ref picks the one that runs.
    Ref<Tween> DOColor(Ref<engine::Camera> target, Color endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    // The far plane must stay beyond the near one at every moment, not only at the end values. At
    // even speed, a near plane going from 1 to 50 in 0.1 s overtakes a far plane going from 40 to
    // 100 in 1 s, which has then reached only 46.
    Ref<Tween> DOFarClipPlane(Ref<engine::Camera> target, float endValue, float duration,
                              OnTweenEnd onTweenEnd = nullptr);
    // When both planes move, equal durations and easing keep their order, provided that it holds
    // at the start and at the end.
    Ref<Tween> DONearClipPlane(Ref<engine::Camera> target, float endValue, float duration,
                               OnTweenEnd onTweenEnd = nullptr);
    // The angle shapes a perspective view only; DOOrthoSize is the counterpart for an orthographic
    // camera.
    Ref<Tween> DOFieldOfView(Ref<engine::Camera> target, float endValue, float duration,
                             OnTweenEnd onTweenEnd = nullptr);
    // Has no visible effect while the camera projects in perspective.
    Ref<Tween> DOOrthoSize(Ref<engine::Camera> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    // Takes the same Rect type as DORect, so the compiler cannot tell a rectangle in pixels from
    // one meant for the other method.
    Ref<Tween> DOPixelRect(Ref<engine::Camera> target, engine::Rect endValue, float duration,
                           OnTweenEnd onTweenEnd = nullptr);
    // Not interchangeable with DOPixelRect, although the two signatures are the same.
    Ref<Tween> DORect(Ref<engine::Camera> target, engine::Rect endValue, float duration,
                      OnTweenEnd onTweenEnd = nullptr);
    // The callback comes before the strength here, so a caller who wants another strength must
    // pass a callback or nullptr first, as in DOShakePosition(camera, 0.5f, nullptr, 5).
    Ref<Tween> DOShakePosition(Ref<engine::Camera> target, float duration, OnTweenEnd onTweenEnd = nullptr,
                               float strength = 3, int32_t vibrato = 10, float randomness = 90, bool fadeOut = true);
    // The strength is given per axis, stands before the callback and has no default. A call with
    // only a target and a duration therefore goes to the overload above.
    Ref<Tween> DOShakePosition(Ref<engine::Camera> target, float duration, Vec3 strength,
                               OnTweenEnd onTweenEnd = nullptr, int32_t vibrato = 10, float randomness = 90,
                               bool fadeOut = true);
    // The default strength is 90, against 3 for the camera's position shake, because it measures
    // an angle and not a distance.
    Ref<Tween> DOShakeRotation(Ref<engine::Camera> target, float duration, OnTweenEnd onTweenEnd = nullptr,
                               float strength = 90, int32_t vibrato = 10, float randomness = 90, bool fadeOut = true);
    // As with the position shake, the vector moves in front of the callback; switching from the
    // single number to the vector means reordering the arguments.
    Ref<Tween> DOShakeRotation(Ref<engine::Camera> target, float duration, Vec3 strength,
                               OnTweenEnd onTweenEnd = nullptr, int32_t vibrato = 10, float randomness = 90,
                               bool fadeOut = true);

    // Lights.
    Ref<Tween> DOBlendableColor(Ref<engine::Light> target, Color endValue, float duration,
                                OnTweenEnd onTweenEnd = nullptr);
    // Takes the same arguments as DOBlendableColor for lights, so exchanging one for the other
    // compiles without any change at the call.
    Ref<Tween> DOColor(Ref<engine::Light> target, Color endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    // The value and the duration are both floats, with the value first; swapped arguments still
    // compile.
    Ref<Tween> DOIntensity(Ref<engine::Light> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    // Tweens the strength of the shadows alone; the brightness of the light belongs to
    // DOIntensity.
    Ref<Tween> DOShadowStrength(Ref<engine::Light> target, float endValue, float duration,
                                OnTweenEnd onTweenEnd = nullptr);

    // Materials. Without a property, the main colour and the main texture.
    Ref<Tween> DOBlendableColor(Ref<engine::Material> target, Color endValue, float duration,
                                OnTweenEnd onTweenEnd = nullptr);
    // Reaches the main colour only; a material with several colours needs the overload that names
    // the property.
    Ref<Tween> DOColor(Ref<engine::Material> target, Color endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    // The property stands between the end value and the duration. DOColor(material, red, 0.3f) and
    // DOColor(material, red, name, 0.3f) thus differ at the third argument, which selects the
    // overload.
    Ref<Tween> DOColor(Ref<engine::Material> target, Color endValue, std::string property, float duration,
                       OnTweenEnd onTweenEnd = nullptr);
    // DOFade also exists for audio sources, where the same float is a volume; the target's type
    // decides.
    Ref<Tween> DOFade(Ref<engine::Material> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    // Use this where the value to fade is not in the main colour.
    Ref<Tween> DOFade(Ref<engine::Material> target, float endValue, std::string property, float duration,
                      OnTweenEnd onTweenEnd = nullptr);
    // A property name is required, since a material has no main float to fall back on as it has a
    // main colour and texture.
    Ref<Tween> DOFloat(Ref<engine::Material> target, float endValue, std::string property, float duration,
                       OnTweenEnd onTweenEnd = nullptr);
    // The offset shifts the texture while the tiling repeats it, and both are Vec2, so only the
    // method's name tells them apart.
    Ref<Tween> DOOffset(Ref<engine::Material> target, Vec2 endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    // The property names the texture whose offset moves, not a separate offset value.
    Ref<Tween> DOOffset(Ref<engine::Material> target, Vec2 endValue, std::string property, float duration,
                        OnTweenEnd onTweenEnd = nullptr);
    // A tiling of (1, 1) shows the texture once across the surface's unit UV range, and (2, 1)
    // shows it twice along u.
    Ref<Tween> DOTiling(Ref<engine::Material> target, Vec2 endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    // Tweening the tiling and the offset of one texture takes two tweens, each with the same
    // property name.
    Ref<Tween> DOTiling(Ref<engine::Material> target, Vec2 endValue, std::string property, float duration,
                        OnTweenEnd onTweenEnd = nullptr);
    // Like DOFloat it has no form without a property; all four components are given together.
    Ref<Tween> DOVector(Ref<engine::Material> target, Vec4 endValue, std::string property, float duration,
                        OnTweenEnd onTweenEnd = nullptr);

    // Lines and trails.
    Ref<Tween> DOColor(Ref<engine::LineRenderer> target, ColorPair startValue, ColorPair endValue, float duration,
                       OnTweenEnd onTweenEnd = nullptr);
    // Three floats follow one another: start width, end width, duration. DOResize(trail, 0.5f, 0,
    // 0.3f) narrows the tail end to nothing within 0.3 s, and a changed order still compiles.
    Ref<Tween> DOResize(Ref<engine::TrailRenderer> target, float toStartWidth, float toEndWidth, float duration,
                        OnTweenEnd onTweenEnd = nullptr);
    // Two times meet here: endValue is the trail's own time setting, and duration is how long the
    // change to it takes.
    Ref<Tween> DOTime(Ref<engine::TrailRenderer> target, float endValue, float duration,
                      OnTweenEnd onTweenEnd = nullptr);

    /// Of the volume.
    Ref<Tween> DOFade(Ref<engine::AudioSource> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    // The end value is an absolute fill, not an amount to add to the present one.
    Ref<Tween> DOFillAmount(Ref<engine::Image> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr);

    // Positions.
    Ref<Tween> DOMove(Ref<Transform> target, Vec3 endValue, float duration, OnTweenEnd onTweenEnd = nullptr,
                      bool snapping = false);
    // The end is measured in the parent's space. Under an unrotated, unscaled parent at x = 100, a
    // local end of x = 10 lies at world x = 110, where DOMove would go to world x = 10.
    Ref<Tween> DOLocalMove(Ref<Transform> target, Vec3 endValue, float duration, OnTweenEnd onTweenEnd = nullptr,
                           bool snapping = false);
    // The single-axis forms take one float, so the caller need not know the other two coordinates.
    Ref<Tween> DOMoveX(Ref<Transform> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr,
                       bool snapping = false);
    Ref<Tween> DOMoveY(Ref<Transform> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr,
                       bool snapping = false);
    Ref<Tween> DOMoveZ(Ref<Transform> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr,
                       bool snapping = false);
    // X is relative to the parent, as in DOLocalMove.
    Ref<Tween> DOLocalMoveX(Ref<Transform> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr,
                            bool snapping = false);
    /// With `backward`, it is registered and then played backwards.
    Ref<Tween> DOLocalMoveY(Ref<Transform> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr,
                            bool snapping = false, bool backward = false);
    // Unlike DOLocalMoveY it has no backward switch, so the two are not interchangeable where a
    // move is played in reverse.
    Ref<Tween> DOLocalMoveZ(Ref<Transform> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr,
                            bool snapping = false);
    // Takes an offset and not a destination: from x = 2, a byValue of x = 3 leads to x = 5.
    Ref<Tween> DOBlendableMoveBy(Ref<Transform> target, Vec3 byValue, float duration, OnTweenEnd onTweenEnd = nullptr,
                                 bool snapping = false);
    // The offset is counted along the parent's axes, so it turns and scales with the parent.
    Ref<Tween> DOBlendableLocalMoveBy(Ref<Transform> target, Vec3 byValue, float duration,
                                      OnTweenEnd onTweenEnd = nullptr, bool snapping = false);
    // The punch vector comes before the duration, whereas the shakes put the duration first.
    Ref<Tween> DOPunchPosition(Ref<Transform> target, Vec3 punch, float duration, OnTweenEnd onTweenEnd = nullptr,
                               int32_t vibrato = 10, float elasticity = 1, bool snapping = false);
    // Here snapping stands between randomness and fadeOut. A seventh argument of false switches
    // off the fade on the camera's overload, but on this one it sets snapping and leaves fadeOut
    // true.
    Ref<Tween> DOShakePosition(Ref<Transform> target, float duration, OnTweenEnd onTweenEnd = nullptr,
                               float strength = 1, int32_t vibrato = 10, float randomness = 90, bool snapping = false,
                               bool fadeOut = true);
    // Keeps the same order of snapping and fadeOut as the overload above, with the vector in front
    // of the callback.
    Ref<Tween> DOShakePosition(Ref<Transform> target, float duration, Vec3 strength, OnTweenEnd onTweenEnd = nullptr,
                               int32_t vibrato = 10, float randomness = 90, bool snapping = false, bool fadeOut = true);

    // Rotations, in Euler degrees.
    Ref<Tween> DORotate(Ref<Transform> target, Vec3 endValue, float duration, OnTweenEnd onTweenEnd = nullptr,
                        engine::RotateMode mode = engine::RotateMode::Shortest);
    // The angles are relative to the parent, so turning the parent turns the result with it.
    Ref<Tween> DOLocalRotate(Ref<Transform> target, Vec3 endValue, float duration, OnTweenEnd onTweenEnd = nullptr,
                             engine::RotateMode mode = engine::RotateMode::Shortest);
    // There is no RotateMode, because a quaternion holds an orientation and not a number of turns:
    // 10 and 370 degrees about one axis give the same rotation.
    Ref<Tween> DORotateQuaternion(Ref<Transform> target, Quat endValue, float duration,
                                  OnTweenEnd onTweenEnd = nullptr);
    Ref<Tween> DOLocalRotateQuaternion(Ref<Transform> target, Quat endValue, float duration,
                                       OnTweenEnd onTweenEnd = nullptr);
    // The angles are a change to the rotation, not the rotation to end at.
    Ref<Tween> DOBlendableRotateBy(Ref<Transform> target, Vec3 byValue, float duration, OnTweenEnd onTweenEnd = nullptr,
                                   engine::RotateMode mode = engine::RotateMode::Shortest);
    Ref<Tween> DOBlendableLocalRotateBy(Ref<Transform> target, Vec3 byValue, float duration,
                                        OnTweenEnd onTweenEnd = nullptr,
                                        engine::RotateMode mode = engine::RotateMode::Shortest);
    // An empty up records that the caller named no up direction, which stays distinct from passing
    // a vector of zeros.
    Ref<Tween> DOLookAt(Ref<Transform> target, Vec3 towards, float duration, OnTweenEnd onTweenEnd = nullptr,
                        engine::TurnLimit axisConstraint = engine::TurnLimit::None,
                        std::optional<Vec3> up = std::nullopt);
    // Has no snapping argument, so elasticity is the last one, unlike in DOPunchPosition.
    Ref<Tween> DOPunchRotation(Ref<Transform> target, Vec3 punch, float duration, OnTweenEnd onTweenEnd = nullptr,
                               int32_t vibrato = 10, float elasticity = 1);
    Ref<Tween> DOBlendablePunchRotation(Ref<Transform> target, Vec3 punch, float duration,
                                        OnTweenEnd onTweenEnd = nullptr, int32_t vibrato = 10, float elasticity = 1);
    // Without a snapping argument, fadeOut follows randomness directly, as in the camera's shakes.
    Ref<Tween> DOShakeRotation(Ref<Transform> target, float duration, OnTweenEnd onTweenEnd = nullptr,
                               float strength = 90, int32_t vibrato = 10, float randomness = 90, bool fadeOut = true);
    Ref<Tween> DOShakeRotation(Ref<Transform> target, float duration, Vec3 strength, OnTweenEnd onTweenEnd = nullptr,
                               int32_t vibrato = 10, float randomness = 90, bool fadeOut = true);

    // Scales.
    Ref<Tween> DOScale(Ref<Transform> target, Vec3 endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    // Takes a single number where the overload above takes one per axis; the type of the second
    // argument chooses between them.
    Ref<Tween> DOScale(Ref<Transform> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    Ref<Tween> DOScaleX(Ref<Transform> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    Ref<Tween> DOScaleY(Ref<Transform> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    Ref<Tween> DOScaleZ(Ref<Transform> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    // Takes a change of scale, so a vector meant as a final scale belongs in DOScale.
    Ref<Tween> DOBlendableScaleBy(Ref<Transform> target, Vec3 byValue, float duration, OnTweenEnd onTweenEnd = nullptr);
    Ref<Tween> DOPunchScale(Ref<Transform> target, Vec3 punch, float duration, OnTweenEnd onTweenEnd = nullptr,
                            int32_t vibrato = 10, float elasticity = 1);
    // Strength defaults to 1 and follows the callback, as in the other shakes that take a single
    // number.
    Ref<Tween> DOShakeScale(Ref<Transform> target, float duration, OnTweenEnd onTweenEnd = nullptr, float strength = 1,
                            int32_t vibrato = 10, float randomness = 90, bool fadeOut = true);
    Ref<Tween> DOShakeScale(Ref<Transform> target, float duration, Vec3 strength, OnTweenEnd onTweenEnd = nullptr,
                            int32_t vibrato = 10, float randomness = 90, bool fadeOut = true);

    /// To (x, y) of the end; z is dropped. A pause resumes it at once. The one start that may make a no-break tween.
    Ref<Tween> DOAnchorPos(Ref<engine::UiTransform> target, Vec3 endValue, float duration,
                           OnTweenEnd onTweenEnd = nullptr, bool snapping = false,
                           engine::Ease ease = engine::Ease::Linear, bool ignoreTimeScale = true,
                           bool canBreak = false);

    /// Of another tween's time scale. It is not registered, and the end callback is ignored.
    Ref<Tween> DOTimeScale(Ref<Tween> target, float endValue, float duration, OnTweenEnd onTweenEnd = nullptr);

private:
    // Only declared here. OnCompleted takes it by reference, so the incomplete type is enough and
    // its fields can change without affecting those who include this header.
    struct TweenEndRecord;

    /// Registers a breakable tween, and hands it back.
    Ref<Tween> Breakable(Ref<Tween> tweener, OnTweenEnd onTweenEnd);
    // Static, so it has no instance of its own and works from what the record carries. The end
    // callback runs before the tween leaves its list, so code in that callback still finds the
    // tween registered.
    static void OnCompleted(const TweenEndRecord& record);
    // The list is a parameter, so one routine serves both. Erasing from a vector invalidates
    // iterators from that point on, so a caller must not be walking the same list.
    bool Remove(std::vector<Ref<Tween>>& list, const Ref<Tween>& tweener);

    // Holds the breakable tweens. Kill by id looks here first, so on equal ids the breakable tween
    // is the one stopped.
    std::vector<Ref<Tween>> mListTweeners;
    // UnInit drops only the completed entries from this list, so a running one remains registered
    // and can still be killed.
    std::vector<Ref<Tween>> mListNoBreakTweeners;
    /// The ids handed out; never reused, so that a stale id from a script kills nothing.
    int32_t lastId = 0;
};
