/*
 * Builds tweens over cameras, lights, materials, renderers, sounds, images and transforms, and
 * keeps the registered ones in two lists: breakable tweens, which UnInit kills, and no-break ones,
 * which it leaves until they are complete. A DO method wraps the target's value in accessors, or
 * asks TransformTweens, and registers the result through Breakable or AddTween; DOTimeScale alone
 * returns its tween unregistered. AddTween files the tween and hooks its completion, so that
 * OnCompleted later runs the caller's callback and takes the tween off its list. Both Kill methods
 * search those lists, so they reach registered tweens only.
 */
#include "ui/widgets/tween/ui_tween_manager.h"

#include <algorithm>

#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/audio/audio_source.h"
#include "engine/particles/trail_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/ui_transform.h"

using engine::Axis;
using engine::Punch;
using engine::Shake;
using engine::TransformTweens;
using engine::Tweened;
using engine::Tweens;
using engine::Weak;
using QVClient::QVLog;

namespace {

// Offset and tiling calls that give no property name use this one, copied into a std::string for
// the overloads that take a name.
constexpr std::string_view kMainTexture = "_MainTex";

/// A public field of a component or asset, as a value for tweens.
template <class Owner, class T>
Tweened<T> FieldOf(const engine::Ref<Owner>& owner, T Owner::* field) {
    // The accessors hold the owner weakly and so add no strong reference of their own; the owner
    // goes along separately as the first member. They use the lock unchecked and may run only
    // while the owner exists. T follows from the field: Camera::farPlane gives a Tweened of float,
    // Camera::backgroundColor one of Color.
    const Weak<Owner> weak(owner);
    return {engine::Ref<engine::Object>(owner), [weak, field] { return (*weak.Lock()).*field; },
            [weak, field](T value) { (*weak.Lock()).*field = value; }};
}

/// A named property of a material, through one of its pairs of accessors by name.
template <class T>
Tweened<T> PropertyOf(const engine::Ref<engine::Material>& material, std::string property,
                      T (engine::ShaderValues::*get)(std::string_view) const,
                      void (engine::ShaderValues::*set)(std::string_view, T)) {
    // The name is copied into both closures because they outlive this call. The getter and setter
    // belong to ShaderValues but are called on a Material, so they must be members a Material has,
    // and both must work on the same T, as GetFloat and SetFloat do.
    const Weak<engine::Material> weak(material);
    return {engine::Ref<engine::Object>(material), [weak, property, get] { return ((*weak.Lock()).*get)(property); },
            [weak, property, set](T value) { ((*weak.Lock()).*set)(property, value); }};
}

// Serves the DOColor and DOFade overloads that name a property; the ones without a name go through
// the material's MainColor accessors instead.
Tweened<engine::Color> ColorOf(const engine::Ref<engine::Material>& material, std::string property) {
    return PropertyOf<engine::Color>(material, std::move(property), &engine::ShaderValues::GetColor,
                                     &engine::ShaderValues::SetColor);
}

// Strength is per axis here. Snapping and duration are not part of a Shake, so callers pass those
// to TransformTweens on their own.
Shake ShakeOf(engine::Vec3 strength, int32_t vibrato, float randomness, bool fadeOut) {
    return {.strength = strength, .vibrato = vibrato, .randomness = randomness, .fadeOut = fadeOut};
}

// Spreads one number over three axes: 0.5 becomes (0.5, 0.5, 0.5). The single-number shakes and
// the uniform DOScale use it to reach their vector overloads.
engine::Vec3 Even(float value) {
    return {value, value, value};
}

}  // namespace

/// What a tween's completion needs to reach its registration.
struct UITweenManager::TweenEndRecord {
    // Weak because the record ends up inside this same tween's onComplete; a strong reference
    // there would make the tween own itself.
    Weak<Tween> tweener;
    OnTweenEnd onTweenEnd;
    // Remembers which list AddTween chose, so that OnCompleted removes the tween from that same
    // list.
    bool canBreak = true;
    // Weak so that a tween which outlives its manager neither keeps it alive nor reaches into a
    // destroyed one.
    Weak<UITweenManager> registry;
};

// Registers a tween and takes over its onComplete. Registering the same tween again moves it to
// the list canBreak now selects and replaces the handler, so only the latest onTweenEnd runs. A
// tween that already has an id keeps it; with lastId at 7, an unnumbered one becomes 8.
void UITweenManager::AddTween(int32_t /*goId*/, Ref<Tween> tweener, OnTweenEnd onTweenEnd, bool backward,
                              bool canBreak) {
    // A null tween is logged and not filed. Breakable still returns it, so the caller of a DO
    // method gets the null back.
    if (!tweener) {
        QVLog::Error("UITweenManager.AddTween: no tween to register");
        return;
    }
    // Scripts kill tweens by this number, so it must name one tween alone.
    if (tweener->Id() == Tween::kNoId) tweener->SetId(++lastId);
    // Takes the callback over by move, so onTweenEnd must not be used below this line.
    TweenEndRecord record{tweener, std::move(onTweenEnd), canBreak, Weak<UITweenManager>(Ref<UITweenManager>(this))};
    // A tween stands in one list, once, however often it is registered.
    Remove(mListTweeners, tweener) || Remove(mListNoBreakTweeners, tweener);
    (canBreak ? mListTweeners : mListNoBreakTweeners).push_back(tweener);
    if (backward) tweener->PlayBackwards();
    // The record is captured by value, since the local one is gone long before the tween
    // completes.
    tweener->onComplete = [record] { OnCompleted(record); };
}

// Works from the record alone, without a this pointer, because the manager may already be gone
// when the tween completes.
void UITweenManager::OnCompleted(const TweenEndRecord& record) {
    // Holding a strong reference from here on keeps the tween alive through the callback, even if
    // the callback drops the others.
    const Ref<Tween> tweener = record.tweener.Lock();
    if (!tweener) return;
    // The callback runs while the tween is still on its list, so a Kill made from inside it still
    // finds the tween. The removal below then finds nothing and does no harm.
    if (record.onTweenEnd) record.onTweenEnd();
    // The end callback may have ended the battle, or the registry with it.
    if (const Ref<UITweenManager> registry = record.registry.Lock()) {
        registry->Remove(record.canBreak ? registry->mListTweeners : registry->mListNoBreakTweeners, tweener);
    }
}

// Erases the first match and reports whether there was one. One match is enough, since AddTween
// never leaves a tween listed twice. Callers join two calls with ||, so the second list is
// searched only when the first had no match.
bool UITweenManager::Remove(std::vector<Ref<Tween>>& list, const Ref<Tween>& tweener) {
    const auto found = std::find(list.begin(), list.end(), tweener);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

// Null, and a tween that is on neither list, for instance one that completed and was removed, are
// ignored. The tween leaves its list before it is killed, so whatever the kill sets off no longer
// finds it there.
void UITweenManager::Kill(Ref<Tween> tweener) {
    if (!tweener) return;
    if (Remove(mListTweeners, tweener) || Remove(mListNoBreakTweeners, tweener)) tweener->Kill(false);
}

// Searches the breakable list first, then the no-break one, and stops at the first tween with this
// number. A number that is on neither list does nothing.
void UITweenManager::Kill(int32_t intId) {
    for (std::vector<Ref<Tween>>* list : {&mListTweeners, &mListNoBreakTweeners}) {
        const auto found =
            std::find_if(list->begin(), list->end(), [intId](const Ref<Tween>& t) { return t->Id() == intId; });
        if (found == list->end()) continue;
        // The reference is copied before the erase, which invalidates found and may drop the last
        // other reference to the tween that is killed next.
        const Ref<Tween> tweener = *found;
        list->erase(found);
        tweener->Kill(false);
        // Leaving at once also means that neither list is walked again after a kill that may have
        // changed it.
        return;
    }
}

// Forgets the breakable tweens without killing them. The no-break list is left as it is, so a
// tween that runs on from before can still be found by Kill and removed on completion.
void UITweenManager::Init() {
    mListTweeners.clear();
}

// Kills every breakable tween, but of the no-break ones only those that are already complete.
// No-break tweens still running stay registered and go on.
void UITweenManager::UnInit() {
    // Taken out first, so that whatever a kill sets off finds the list already empty.
    const std::vector<Ref<Tween>> breakable = std::exchange(mListTweeners, {});
    for (const Ref<Tween>& tweener : breakable) tweener->Kill(false);
    // The index moves on only past a tween that stays, because an erase shifts the next one into
    // the same place. With A running, B complete and C running, A stays at 0, B is erased at 1, C
    // slides to 1 and is checked there, and the loop ends at 2. The size is read anew on each
    // pass.
    for (size_t i = 0; i < mListNoBreakTweeners.size();) {
        // A copy rather than a reference into the vector, because the erase below would leave such
        // a reference pointing at another tween or past the end.
        const Ref<Tween> tweener = mListNoBreakTweeners[i];
        if (!tweener->IsComplete()) {
            ++i;
            continue;
        }
        mListNoBreakTweeners.erase(mListNoBreakTweeners.begin() + static_cast<ptrdiff_t>(i));
        tweener->Kill(false);
    }
}

void UITweenManager::InitOnBattleStart() {
    Init();
}

// A no-break tween that is still running therefore outlasts the end of the battle.
void UITweenManager::UnInitOnBattleEnd() {
    UnInit();
}

// Checks the tween once per end of frame. It finishes at once for null, and also when the tween
// stops being active without completing, so the waiting routine is not held up by it. Taking t by
// value lets the suspended coroutine hold its own reference.
engine::Routine UITweenManager::WaitForComplete(Ref<Tween> t) {
    while (t && t->IsActive() && !t->IsComplete()) co_yield QVClient::TimingMgr::WaitEndOfFrame();
}

// Waits until a tween that has played is back at its start. HasPlayed is needed because a fresh
// tween also stands at position 0 and would otherwise count as rewound. The added 1 keeps the
// factor above zero when no loop is complete: position 0.4 with 0 loops gives 0.4 and waits,
// position 0 gives 0 and ends.
engine::Routine UITweenManager::WaitForRewind(Ref<Tween> t) {
    while (t && t->IsActive() &&
           !(t->HasPlayed() && t->Position() * static_cast<float>(t->CompletedLoops() + 1) <= 0)) {
        co_yield QVClient::TimingMgr::WaitEndOfFrame();
    }
}

// Not a coroutine itself: the direction is read at the moment of the call, and the matching
// routine is returned. If the tween turns round afterwards, the wait already chosen stays in
// force.
engine::Routine UITweenManager::WaitForDone(Ref<Tween> t) {
    if (t && t->IsBackwards()) return WaitForRewind(std::move(t));
    return WaitForComplete(std::move(t));
}

// The common last step of the DO methods: registers the tween to play forwards and be breakable,
// then returns it so the caller can adjust it or wait on it. Callers who need another direction or
// the no-break list must go to AddTween.
engine::Ref<engine::Tween> UITweenManager::Breakable(Ref<Tween> tweener, OnTweenEnd onTweenEnd) {
    AddTween(0, tweener, std::move(onTweenEnd), false, true);
    return tweener;
}

// Cameras.

engine::Ref<engine::Tween> UITweenManager::DOAspect(Ref<engine::Camera> target, float endValue, float duration,
                                                    OnTweenEnd onTweenEnd) {
    // Aspect is reached through its getter and setter, so the accessor pair goes straight into
    // Tweened; FieldOf is for values that are plain public fields.
    return Breakable(
        Tweens::To(Tweened(target, &engine::Camera::Aspect, &engine::Camera::SetAspect), endValue, duration),
        std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOColor(Ref<engine::Camera> target, Color endValue, float duration,
                                                   OnTweenEnd onTweenEnd) {
    // The target is passed on by copy, as FieldOf takes it by reference and makes its own weak
    // one.
    return Breakable(Tweens::To(FieldOf(target, &engine::Camera::backgroundColor), endValue, duration),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOFarClipPlane(Ref<engine::Camera> target, float endValue, float duration,
                                                          OnTweenEnd onTweenEnd) {
    return Breakable(Tweens::To(FieldOf(target, &engine::Camera::farPlane), endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DONearClipPlane(Ref<engine::Camera> target, float endValue, float duration,
                                                           OnTweenEnd onTweenEnd) {
    return Breakable(Tweens::To(FieldOf(target, &engine::Camera::nearPlane), endValue, duration),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOFieldOfView(Ref<engine::Camera> target, float endValue, float duration,
                                                         OnTweenEnd onTweenEnd) {
    return Breakable(Tweens::To(FieldOf(target, &engine::Camera::fieldOfView), endValue, duration),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOOrthoSize(Ref<engine::Camera> target, float endValue, float duration,
                                                       OnTweenEnd onTweenEnd) {
    return Breakable(Tweens::To(FieldOf(target, &engine::Camera::orthographicSize), endValue, duration),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOPixelRect(Ref<engine::Camera> target, engine::Rect endValue,
                                                       float duration, OnTweenEnd onTweenEnd) {
    // The pixel rectangle goes through accessors, whereas DORect below writes the viewport field
    // directly. Both take a Rect, so the compiler will not catch a value meant for the other.
    return Breakable(
        Tweens::To(Tweened(target, &engine::Camera::GetPixelRect, &engine::Camera::SetPixelRect), endValue, duration),
        std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DORect(Ref<engine::Camera> target, engine::Rect endValue, float duration,
                                                  OnTweenEnd onTweenEnd) {
    return Breakable(Tweens::To(FieldOf(target, &engine::Camera::viewport), endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOShakePosition(Ref<engine::Camera> target, float duration,
                                                           OnTweenEnd onTweenEnd, float strength, int32_t vibrato,
                                                           float randomness, bool fadeOut) {
    // Even yields a Vec3 as the third value, where this overload expects the callback, so the call
    // resolves to the vector overload and not back to this one.
    return DOShakePosition(std::move(target), duration, Even(strength), std::move(onTweenEnd), vibrato, randomness,
                           fadeOut);
}

engine::Ref<engine::Tween> UITweenManager::DOShakePosition(Ref<engine::Camera> target, float duration, Vec3 strength,
                                                           OnTweenEnd onTweenEnd, int32_t vibrato, float randomness,
                                                           bool fadeOut) {
    // The camera has no shake of its own; its transform is what moves. The target is dereferenced
    // right here, so it must not be null even before the tween starts.
    return Breakable(TransformTweens::ShakePosition(target->GetTransform(),
                                                    ShakeOf(strength, vibrato, randomness, fadeOut), duration),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOShakeRotation(Ref<engine::Camera> target, float duration,
                                                           OnTweenEnd onTweenEnd, float strength, int32_t vibrato,
                                                           float randomness, bool fadeOut) {
    return DOShakeRotation(std::move(target), duration, Even(strength), std::move(onTweenEnd), vibrato, randomness,
                           fadeOut);
}

engine::Ref<engine::Tween> UITweenManager::DOShakeRotation(Ref<engine::Camera> target, float duration, Vec3 strength,
                                                           OnTweenEnd onTweenEnd, int32_t vibrato, float randomness,
                                                           bool fadeOut) {
    // Differs from the position shake only in the TransformTweens call. As there, the tween acts
    // on the camera's transform, so other tweens on that transform touch the same object.
    return Breakable(TransformTweens::ShakeRotation(target->GetTransform(),
                                                    ShakeOf(strength, vibrato, randomness, fadeOut), duration),
                     std::move(onTweenEnd));
}

// Lights.

engine::Ref<engine::Tween> UITweenManager::DOBlendableColor(Ref<engine::Light> target, Color endValue, float duration,
                                                            OnTweenEnd onTweenEnd) {
    // Tweens::By takes a change, not an end value, so the difference is worked out from the colour
    // at the time of the call. With red now at 0.2 and an end value of 0.8, the change in red is
    // 0.6. It stays fixed, even if the colour is altered before the tween moves.
    const Color change = endValue - target->color;
    return Breakable(Tweens::By(FieldOf(target, &engine::Light::color), change, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOColor(Ref<engine::Light> target, Color endValue, float duration,
                                                   OnTweenEnd onTweenEnd) {
    // Unlike the blendable form above, this hands over the end value itself, and the light is not
    // read at the time of the call.
    return Breakable(Tweens::To(FieldOf(target, &engine::Light::color), endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOIntensity(Ref<engine::Light> target, float endValue, float duration,
                                                       OnTweenEnd onTweenEnd) {
    return Breakable(Tweens::To(FieldOf(target, &engine::Light::intensity), endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOShadowStrength(Ref<engine::Light> target, float endValue, float duration,
                                                            OnTweenEnd onTweenEnd) {
    return Breakable(Tweens::To(FieldOf(target, &engine::Light::shadowStrength), endValue, duration),
                     std::move(onTweenEnd));
}

// Materials.

engine::Ref<engine::Tween> UITweenManager::DOBlendableColor(Ref<engine::Material> target, Color endValue,
                                                            float duration, OnTweenEnd onTweenEnd) {
    // As for lights, the change is measured once, at the call, so the material must not be null
    // here. A channel going from 1 to 0.25 gives -0.75; negative changes are normal.
    const Color change = endValue - target->MainColor();
    return Breakable(
        Tweens::By(Tweened(target, &engine::Material::MainColor, &engine::Material::SetMainColor), change, duration),
        std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOColor(Ref<engine::Material> target, Color endValue, float duration,
                                                   OnTweenEnd onTweenEnd) {
    return Breakable(
        Tweens::To(Tweened(target, &engine::Material::MainColor, &engine::Material::SetMainColor), endValue, duration),
        std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOColor(Ref<engine::Material> target, Color endValue, std::string property,
                                                   float duration, OnTweenEnd onTweenEnd) {
    // The property name comes before the duration in this overload and is moved on, as it is not
    // needed again here.
    return Breakable(Tweens::To(ColorOf(target, std::move(property)), endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOFade(Ref<engine::Material> target, float endValue, float duration,
                                                  OnTweenEnd onTweenEnd) {
    // Fade takes a colour accessor but a single float as its end value, while the To calls in this
    // file are given an end value of the accessor's own type.
    return Breakable(Tweens::Fade(Tweened(target, &engine::Material::MainColor, &engine::Material::SetMainColor),
                                  endValue, duration),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOFade(Ref<engine::Material> target, float endValue, std::string property,
                                                  float duration, OnTweenEnd onTweenEnd) {
    return Breakable(Tweens::Fade(ColorOf(target, std::move(property)), endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOFloat(Ref<engine::Material> target, float endValue, std::string property,
                                                   float duration, OnTweenEnd onTweenEnd) {
    // T is spelled out and must agree with the accessor pair: swapping in a getter or setter of
    // another type fails to compile.
    const auto value = PropertyOf<float>(target, std::move(property), &engine::ShaderValues::GetFloat,
                                         &engine::ShaderValues::SetFloat);
    return Breakable(Tweens::To(value, endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOOffset(Ref<engine::Material> target, Vec2 endValue, float duration,
                                                    OnTweenEnd onTweenEnd) {
    // The string in third place selects the overload with a property name, which does the work for
    // both.
    return DOOffset(std::move(target), endValue, std::string(kMainTexture), duration, std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOOffset(Ref<engine::Material> target, Vec2 endValue, std::string property,
                                                    float duration, OnTweenEnd onTweenEnd) {
    // The texture's offset is looked up under the texture property's own name, so the name given
    // here is that of a texture and not of a separate vector property.
    return Breakable(Tweens::To(PropertyOf<Vec2>(target, std::move(property), &engine::ShaderValues::GetTextureOffset,
                                                 &engine::ShaderValues::SetTextureOffset),
                                endValue, duration),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOTiling(Ref<engine::Material> target, Vec2 endValue, float duration,
                                                    OnTweenEnd onTweenEnd) {
    return DOTiling(std::move(target), endValue, std::string(kMainTexture), duration, std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOTiling(Ref<engine::Material> target, Vec2 endValue, std::string property,
                                                    float duration, OnTweenEnd onTweenEnd) {
    // Same shape as DOOffset, but over the texture scale accessors: the script-facing word is
    // tiling, the engine's is scale. Both tween a Vec2, so mixing up the pairs would still
    // compile.
    return Breakable(Tweens::To(PropertyOf<Vec2>(target, std::move(property), &engine::ShaderValues::GetTextureScale,
                                                 &engine::ShaderValues::SetTextureScale),
                                endValue, duration),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOVector(Ref<engine::Material> target, Vec4 endValue, std::string property,
                                                    float duration, OnTweenEnd onTweenEnd) {
    // This writes a whole Vec4 property by name; texture offset and scale have their own accessors
    // and methods above.
    const auto value = PropertyOf<Vec4>(target, std::move(property), &engine::ShaderValues::GetVector,
                                        &engine::ShaderValues::SetVector);
    return Breakable(Tweens::To(value, endValue, duration), std::move(onTweenEnd));
}

// Lines and trails.

engine::Ref<engine::Tween> UITweenManager::DOColor(Ref<engine::LineRenderer> target, ColorPair startValue,
                                                   ColorPair endValue, float duration, OnTweenEnd onTweenEnd) {
    // The closure is stored in the tween, so it holds the line weakly. The renderer must still
    // exist whenever the closure runs, since the lock is used unchecked.
    const Weak<engine::LineRenderer> line(target);
    // Both ends of the line follow one progress value. The starting colours come from the caller
    // and are not read from the renderer, so the line jumps to startValue if it showed something
    // else. At t = 0.25 a channel going from 0 to 1 stands at 0.25; being unclamped, t = 1.1 would
    // give 1.1.
    const auto show = [line, startValue, endValue](float t) {
        const Ref<engine::LineRenderer> renderer = line.Lock();
        renderer->startColor = Color::LerpUnclamped(startValue.start, endValue.start, t);
        renderer->endColor = Color::LerpUnclamped(startValue.end, endValue.end, t);
    };
    return Breakable(Tweens::Progress(target, show, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOResize(Ref<engine::TrailRenderer> target, float toStartWidth,
                                                    float toEndWidth, float duration, OnTweenEnd onTweenEnd) {
    const Weak<engine::TrailRenderer> trail(target);
    // The start widths sit behind a shared pointer so that all copies of the closure use the same
    // ones, and because a lambda that is not mutable can write through the pointer but not to a
    // captured value.
    const auto from = std::make_shared<std::optional<Vec2>>();
    // The widths to start from are read when the tween first moves, as every other tween does.
    const auto show = [trail, from, toStartWidth, toEndWidth](float t) {
        const Ref<engine::TrailRenderer> renderer = trail.Lock();
        // The inner optional is empty until the first call, which fills it. Later calls must not
        // read the widths again, as by then the renderer holds values this tween has written.
        if (!*from) *from = Vec2(renderer->startWidth, renderer->endWidth);
        // The first star reaches the optional, the second the Vec2 in it, with x for the start
        // width and y for the end width. From (2, 1) to (4, 0) at t = 0.5 the result is (3, 0.5).
        const Vec2 widths = Vec2::LerpUnclamped(**from, {toStartWidth, toEndWidth}, t);
        renderer->startWidth = widths.x;
        renderer->endWidth = widths.y;
    };
    return Breakable(Tweens::Progress(target, show, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOTime(Ref<engine::TrailRenderer> target, float endValue, float duration,
                                                  OnTweenEnd onTweenEnd) {
    return Breakable(Tweens::To(FieldOf(target, &engine::TrailRenderer::time), endValue, duration),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOFade(Ref<engine::AudioSource> target, float endValue, float duration,
                                                  OnTweenEnd onTweenEnd) {
    // Volume is a plain number, so this fade is an ordinary To on its accessors; Tweens::Fade is
    // used here for colours only.
    return Breakable(
        Tweens::To(Tweened(target, &engine::AudioSource::Volume, &engine::AudioSource::SetVolume), endValue, duration),
        std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOFillAmount(Ref<engine::Image> target, float endValue, float duration,
                                                        OnTweenEnd onTweenEnd) {
    // SetFillAmount is called for each step instead of writing a field, so whatever the image does
    // in its setter also happens while tweening.
    return Breakable(
        Tweens::To(Tweened(target, &engine::Image::FillAmount, &engine::Image::SetFillAmount), endValue, duration),
        std::move(onTweenEnd));
}

// Positions.

engine::Ref<engine::Tween> UITweenManager::DOMove(Ref<Transform> target, Vec3 endValue, float duration,
                                                  OnTweenEnd onTweenEnd, bool snapping) {
    // The argument order changes on the way: snapping is last in the public method, after the
    // callback, but directly follows the duration in TransformTweens.
    return Breakable(TransformTweens::Move(target, endValue, duration, snapping), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOLocalMove(Ref<Transform> target, Vec3 endValue, float duration,
                                                       OnTweenEnd onTweenEnd, bool snapping) {
    return Breakable(TransformTweens::MoveLocal(target, endValue, duration, snapping), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOMoveX(Ref<Transform> target, float endValue, float duration,
                                                   OnTweenEnd onTweenEnd, bool snapping) {
    // The end value is a single coordinate for the named axis. The X, Y and Z forms differ in the
    // Axis constant alone, so a change to one belongs in all three.
    return Breakable(TransformTweens::MoveAxis(target, Axis::X, endValue, duration, snapping), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOMoveY(Ref<Transform> target, float endValue, float duration,
                                                   OnTweenEnd onTweenEnd, bool snapping) {
    return Breakable(TransformTweens::MoveAxis(target, Axis::Y, endValue, duration, snapping), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOMoveZ(Ref<Transform> target, float endValue, float duration,
                                                   OnTweenEnd onTweenEnd, bool snapping) {
    return Breakable(TransformTweens::MoveAxis(target, Axis::Z, endValue, duration, snapping), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOLocalMoveX(Ref<Transform> target, float endValue, float duration,
                                                        OnTweenEnd onTweenEnd, bool snapping) {
    return Breakable(TransformTweens::MoveLocalAxis(target, Axis::X, endValue, duration, snapping),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOLocalMoveY(Ref<Transform> target, float endValue, float duration,
                                                        OnTweenEnd onTweenEnd, bool snapping, bool backward) {
    // The only DO method with a backward flag. It calls AddTween itself because Breakable always
    // registers a tween to play forwards. For such a tween WaitForDone is the fitting wait, since
    // it looks at the direction first.
    const Ref<Tween> tweener = TransformTweens::MoveLocalAxis(target, Axis::Y, endValue, duration, snapping);
    AddTween(0, tweener, std::move(onTweenEnd), backward, true);
    return tweener;
}

engine::Ref<engine::Tween> UITweenManager::DOLocalMoveZ(Ref<Transform> target, float endValue, float duration,
                                                        OnTweenEnd onTweenEnd, bool snapping) {
    return Breakable(TransformTweens::MoveLocalAxis(target, Axis::Z, endValue, duration, snapping),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOBlendableMoveBy(Ref<Transform> target, Vec3 byValue, float duration,
                                                             OnTweenEnd onTweenEnd, bool snapping) {
    // The value is already a change and is passed straight on, unlike the blendable colour
    // methods, which take an end value and subtract the current one.
    return Breakable(TransformTweens::MoveBy(target, byValue, duration, snapping), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOBlendableLocalMoveBy(Ref<Transform> target, Vec3 byValue, float duration,
                                                                  OnTweenEnd onTweenEnd, bool snapping) {
    return Breakable(TransformTweens::MoveLocalBy(target, byValue, duration, snapping), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOPunchPosition(Ref<Transform> target, Vec3 punch, float duration,
                                                           OnTweenEnd onTweenEnd, int32_t vibrato, float elasticity,
                                                           bool snapping) {
    // Punch is filled by position, so the order must stay punch, vibrato, elasticity.
    return Breakable(TransformTweens::PunchPosition(target, Punch{punch, vibrato, elasticity}, duration, snapping),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOShakePosition(Ref<Transform> target, float duration, OnTweenEnd onTweenEnd,
                                                           float strength, int32_t vibrato, float randomness,
                                                           bool snapping, bool fadeOut) {
    // Snapping and fadeOut are neighbouring bools in both overloads; swapping them would compile
    // without complaint. The camera version has no snapping at all.
    return DOShakePosition(std::move(target), duration, Even(strength), std::move(onTweenEnd), vibrato, randomness,
                           snapping, fadeOut);
}

engine::Ref<engine::Tween> UITweenManager::DOShakePosition(Ref<Transform> target, float duration, Vec3 strength,
                                                           OnTweenEnd onTweenEnd, int32_t vibrato, float randomness,
                                                           bool snapping, bool fadeOut) {
    // FadeOut travels inside the Shake, while snapping stays a separate last argument.
    return Breakable(
        TransformTweens::ShakePosition(target, ShakeOf(strength, vibrato, randomness, fadeOut), duration, snapping),
        std::move(onTweenEnd));
}

// Rotations.

engine::Ref<engine::Tween> UITweenManager::DORotate(Ref<Transform> target, Vec3 endValue, float duration,
                                                    OnTweenEnd onTweenEnd, engine::RotateMode mode) {
    // The rotation is given as three angles together with a mode; the quaternion forms below take
    // a finished rotation and so need no mode.
    return Breakable(TransformTweens::Rotate(target, endValue, duration, mode), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOLocalRotate(Ref<Transform> target, Vec3 endValue, float duration,
                                                         OnTweenEnd onTweenEnd, engine::RotateMode mode) {
    return Breakable(TransformTweens::RotateLocal(target, endValue, duration, mode), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DORotateQuaternion(Ref<Transform> target, Quat endValue, float duration,
                                                              OnTweenEnd onTweenEnd) {
    return Breakable(TransformTweens::RotateTo(target, endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOLocalRotateQuaternion(Ref<Transform> target, Quat endValue, float duration,
                                                                   OnTweenEnd onTweenEnd) {
    return Breakable(TransformTweens::RotateLocalTo(target, endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOBlendableRotateBy(Ref<Transform> target, Vec3 byValue, float duration,
                                                               OnTweenEnd onTweenEnd, engine::RotateMode mode) {
    // The angles are a change to the rotation, not a target, so the value from a DORotate call
    // cannot be reused here as it stands.
    return Breakable(TransformTweens::RotateBy(target, byValue, duration, mode), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOBlendableLocalRotateBy(Ref<Transform> target, Vec3 byValue, float duration,
                                                                    OnTweenEnd onTweenEnd, engine::RotateMode mode) {
    return Breakable(TransformTweens::RotateLocalBy(target, byValue, duration, mode), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOLookAt(Ref<Transform> target, Vec3 towards, float duration,
                                                    OnTweenEnd onTweenEnd, engine::TurnLimit axisConstraint,
                                                    std::optional<Vec3> up) {
    // Only a missing up falls back to Vec3::Up(); a vector that was passed is used as given,
    // whatever its length.
    return Breakable(TransformTweens::LookAt(target, towards, duration, axisConstraint, up.value_or(Vec3::Up())),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOPunchRotation(Ref<Transform> target, Vec3 punch, float duration,
                                                           OnTweenEnd onTweenEnd, int32_t vibrato, float elasticity) {
    // Rotation punches carry no snapping flag, unlike the position punch.
    return Breakable(TransformTweens::PunchRotation(target, Punch{punch, vibrato, elasticity}, duration),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOBlendablePunchRotation(Ref<Transform> target, Vec3 punch, float duration,
                                                                    OnTweenEnd onTweenEnd, int32_t vibrato,
                                                                    float elasticity) {
    // Uses PunchRotationBy where DOPunchRotation uses PunchRotation; the arguments are otherwise
    // the same, so this one call is the whole difference between the two.
    return Breakable(TransformTweens::PunchRotationBy(target, Punch{punch, vibrato, elasticity}, duration),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOShakeRotation(Ref<Transform> target, float duration, OnTweenEnd onTweenEnd,
                                                           float strength, int32_t vibrato, float randomness,
                                                           bool fadeOut) {
    // Only the strength is changed on the way, from one number to the same number on each axis;
    // vibrato, randomness and fadeOut are passed on as they came.
    return DOShakeRotation(std::move(target), duration, Even(strength), std::move(onTweenEnd), vibrato, randomness,
                           fadeOut);
}

engine::Ref<engine::Tween> UITweenManager::DOShakeRotation(Ref<Transform> target, float duration, Vec3 strength,
                                                           OnTweenEnd onTweenEnd, int32_t vibrato, float randomness,
                                                           bool fadeOut) {
    return Breakable(TransformTweens::ShakeRotation(target, ShakeOf(strength, vibrato, randomness, fadeOut), duration),
                     std::move(onTweenEnd));
}

// Scales.

engine::Ref<engine::Tween> UITweenManager::DOScale(Ref<Transform> target, Vec3 endValue, float duration,
                                                   OnTweenEnd onTweenEnd) {
    return Breakable(TransformTweens::Scale(target, endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOScale(Ref<Transform> target, float endValue, float duration,
                                                   OnTweenEnd onTweenEnd) {
    // A uniform scale of 2 becomes (2, 2, 2) and goes to the Vec3 overload, so there is one place
    // that builds and registers the tween.
    return DOScale(std::move(target), Even(endValue), duration, std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOScaleX(Ref<Transform> target, float endValue, float duration,
                                                    OnTweenEnd onTweenEnd) {
    // The other two axes are not mentioned to the tween, so use this rather than DOScale when they
    // must keep their own values.
    return Breakable(TransformTweens::ScaleAxis(target, Axis::X, endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOScaleY(Ref<Transform> target, float endValue, float duration,
                                                    OnTweenEnd onTweenEnd) {
    return Breakable(TransformTweens::ScaleAxis(target, Axis::Y, endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOScaleZ(Ref<Transform> target, float endValue, float duration,
                                                    OnTweenEnd onTweenEnd) {
    return Breakable(TransformTweens::ScaleAxis(target, Axis::Z, endValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOBlendableScaleBy(Ref<Transform> target, Vec3 byValue, float duration,
                                                              OnTweenEnd onTweenEnd) {
    // Takes an amount to scale by, whereas DOScale takes the scale to end at. Handing over an end
    // value gives a different size unless the two happen to agree.
    return Breakable(TransformTweens::ScaleBy(target, byValue, duration), std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOPunchScale(Ref<Transform> target, Vec3 punch, float duration,
                                                        OnTweenEnd onTweenEnd, int32_t vibrato, float elasticity) {
    return Breakable(TransformTweens::PunchScale(target, Punch{punch, vibrato, elasticity}, duration),
                     std::move(onTweenEnd));
}

engine::Ref<engine::Tween> UITweenManager::DOShakeScale(Ref<Transform> target, float duration, OnTweenEnd onTweenEnd,
                                                        float strength, int32_t vibrato, float randomness,
                                                        bool fadeOut) {
    // Registration happens once, in the vector overload; adding a Breakable here as well would
    // file the same tween a second time and replace its callback.
    return DOShakeScale(std::move(target), duration, Even(strength), std::move(onTweenEnd), vibrato, randomness,
                        fadeOut);
}

engine::Ref<engine::Tween> UITweenManager::DOShakeScale(Ref<Transform> target, float duration, Vec3 strength,
                                                        OnTweenEnd onTweenEnd, int32_t vibrato, float randomness,
                                                        bool fadeOut) {
    return Breakable(TransformTweens::ShakeScale(target, ShakeOf(strength, vibrato, randomness, fadeOut), duration),
                     std::move(onTweenEnd));
}

// The one DO method that lets its caller choose the no-break list. The tween is set up completely,
// with ease, clock and pause handling, before AddTween registers it.
engine::Ref<engine::Tween> UITweenManager::DOAnchorPos(Ref<engine::UiTransform> target, Vec3 endValue, float duration,
                                                       OnTweenEnd onTweenEnd, bool snapping, engine::Ease ease,
                                                       bool ignoreTimeScale, bool canBreak) {
    Tweened<Vec2> position(target, &engine::UiTransform::AnchoredPosition, &engine::UiTransform::SetAnchoredPosition);
    // Snapping wraps the accessor itself, so it must happen before the accessor is moved into the
    // tween on the next line.
    if (snapping) position = Tweens::Snapped(std::move(position));
    // An anchored position has two coordinates, so z is dropped: an end value of (10, 20, 5) moves
    // to (10, 20).
    const Ref<Tween> tweener = Tweens::To(std::move(position), Vec2(endValue.x, endValue.y), duration);
    tweener->SetEase(ease);
    // The real clock is set only on request; otherwise the tween keeps the clock it was created
    // with.
    if (ignoreTimeScale) tweener->SetClock(engine::TweenClock::Real);
    // It must not stay paused, whoever pauses it.
    tweener->onPause = [weak = Weak<Tween>(tweener)] {
        // The handler belongs to the tween it restarts, so it holds it weakly to avoid a cycle.
        // Code that needs to stop this tween has to kill it, as a pause is answered with Play.
        if (const Ref<Tween> paused = weak.Lock()) paused->Play();
    };
    // Passes canBreak through: with false, UnInit leaves the tween running and takes it off the
    // list only once it is complete.
    AddTween(0, tweener, std::move(onTweenEnd), false, canBreak);
    return tweener;
}

engine::Ref<engine::Tween> UITweenManager::DOTimeScale(Ref<Tween> target, float endValue, float duration,
                                                       OnTweenEnd /*onTweenEnd*/) {
    // The animated value is another tween's time scale, read and written through its accessors.
    // The result stands on neither list, so Kill and UnInit of this manager leave it alone, and
    // the caller has to manage it through the returned reference.
    return Tweens::To(Tweened(target, &Tween::TimeScale, &Tween::SetTimeScale), endValue, duration);
}
