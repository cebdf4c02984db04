/*
 * Moves a value between targetFade and startFade, with fadeElapsedTime as both the clock and the
 * idle mark. FadeIn and FadeOut only set the clock and the direction; UpdateFade does the work and
 * calls the listeners.
 */
#include "ui/widgets/fade_lerper.h"

#include "engine/time/clock.h"

namespace ZR::Framework {

void FadeLerper::OnUpdate() {
    if (EnableTick) UpdateFade(engine::Clock::DeltaTime());
}

bool FadeLerper::IsFading() const {
    return fadeElapsedTime >= 0;
}

void FadeLerper::FadeIn() {
    // Turning back mirrors the elapsed time, which keeps the value where it is: 0.25 s into a
    // fade-in of 1 s becomes 0.75 s into a fade-out, and from 0.3 to 1 both give 0.475.
    if (IsFading())
        fadeElapsedTime = fadeIn ? fadeElapsedTime : FADE_DURATION - fadeElapsedTime;
    else
        fadeElapsedTime = 0;
    fadeIn = true;
}

void FadeLerper::FadeOut() {
    if (IsFading())
        fadeElapsedTime = fadeIn ? FADE_DURATION - fadeElapsedTime : fadeElapsedTime;
    else
        fadeElapsedTime = 0;
    fadeIn = false;
}

void FadeLerper::SetFadeIn(bool value) {
    fadeIn = value;
}

float FadeLerper::Lerp(float a, float b, float t) {
    return b * t + (1 - t) * a;
}

void FadeLerper::UpdateFade(float delta) {
    if (fadeElapsedTime < 0) return;
    // Copies, so that a callback may change them.
    if (fadeElapsedTime == 0) {
        const OnFadeEvent started = onFadeStart;
        started(fadeIn);
    }
    fadeElapsedTime += delta;
    if (fadeElapsedTime >= FADE_DURATION) {
        // The lerper is idle before the listener runs, so a fade started there is kept.
        fadeElapsedTime = -1;
        fade = fadeIn ? startFade : targetFade;
        const OnFadeEvent finished = onFadeFinished;
        finished(fadeIn);
        return;
    }
    // A duration of 0 has already ended above, so it never divides here.
    const float t = fadeElapsedTime * lerpScale / FADE_DURATION;
    fade = fadeIn ? Lerp(targetFade, startFade, t) : Lerp(startFade, targetFade, t);
}

}  // namespace ZR::Framework
