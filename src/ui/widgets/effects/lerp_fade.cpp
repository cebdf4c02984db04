/*
 * Drives one shader value on a set of renderers through a FadeLerper added to the same object. A
 * fade call writes levels, time and direction into the lerper; OnUpdate then steps it and hands
 * its value to SetAlpha. OnCreate has to run before the first fade call, because those calls use
 * the lerper without a check.
 */
#include "ui/widgets/effects/lerp_fade.h"

#include "engine/render/renderer.h"
#include "engine/render/shader_values.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "ui/widgets/fade_lerper.h"

namespace ZR {

using namespace engine;
using Framework::FadeLerper;

namespace {

constexpr float kDefaultTarget = 0.3f;
constexpr float kDefaultDuration = 1;

}  // namespace

void LerpFade::OnCreate() {
    fade = GetSceneObject()->AddComponent<FadeLerper>();
    fade->onFadeFinished = Bind(this, &LerpFade::OnFadeFinished);
    // With its own tick on, the lerper would step itself as well, and fades would end early.
    fade->EnableTick = false;
    mpb = Make<PropertyBlock>();
    renders = GetComponentsInChildren<Renderer>(false);
}

void LerpFade::FadeIn(float targetFade, float duration) {
    fade->targetFade = targetFade;
    fade->startFade = 1;
    fade->FADE_DURATION = duration;
    // Only an idle lerper takes the direction here. A running one must keep its old direction,
    // from which FadeLerper::FadeIn sees that it has to turn back.
    if (!fade->IsFading()) fade->SetFadeIn(true);
    fade->FadeIn();
    isFadeOut = false;
    isFinish = false;
}

void LerpFade::FadeIn() {
    FadeIn(kDefaultTarget, kDefaultDuration);
}

void LerpFade::FadeOut(float targetAlpha, float duration) {
    fade->targetFade = targetAlpha;
    fade->startFade = 1;
    fade->FADE_DURATION = duration;
    if (!fade->IsFading()) fade->SetFadeIn(false);
    fade->FadeOut();
    isFadeOut = true;
    isFinish = false;
}

void LerpFade::FadeOut() {
    FadeOut(kDefaultTarget, kDefaultDuration);
}

void LerpFade::SetAlpha(float alpha) {
    for (const Ref<Renderer>& renderer : renders) {
        if (!renderer) continue;
        mpb->Clear();
        mpb->SetFloat("_Cutoff", alpha);
        renderer->SetPropertyBlock(mpb);
    }
}

void LerpFade::OnUpdate() {
    if (!fade) return;
    fade->UpdateFade(Clock::FixedDeltaTime());
    if (fade->IsFading()) {
        SetAlpha(fade->fade);
    } else if (!isFinish) {
        // Before any fade the lerper rests at 1; after one, at the fade's end value.
        isFinish = true;
        SetAlpha(fade->fade);
    }
}

void LerpFade::OnFadeFinished(bool fadeIn) {
    // A fade-out's end value is applied within the step that ends it; a fade-in's waits for the
    // isFinish branch of OnUpdate.
    if (!fadeIn) SetAlpha(fade->fade);
}

}  // namespace ZR
