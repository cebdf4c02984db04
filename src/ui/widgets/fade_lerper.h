// A value that fades between two levels over a fixed time. A fade started against a running one reverses it from
// where it is.
//
//   lerper->FadeOut();
//   lerper->UpdateFade(Clock::FixedDeltaTime());   // each step; `fade` is the value to show

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace ZR::Framework {

class FadeLerper : public Component {
public:
    using OnFadeEvent = Delegate<void(bool fadeIn)>;

    static constexpr float DEF_TARGET_FADE = 0.3f;
    static constexpr float DEF_START_FADE = 0.56f;

    /// With `EnableTick`, steps by the frame time.
    void OnUpdate() override;

    void FadeIn();
    void FadeOut();
    /// Changes the direction only, not the running fade.
    void SetFadeIn(bool value);
    bool IsFading() const;
    void UpdateFade(float delta);
    /// Not clamped.
    static float Lerp(float a, float b, float t);

    AUTHORED float targetFade = 0.3f;
    AUTHORED float startFade = 1;
    AUTHORED float FADE_DURATION = 1;
    AUTHORED float lerpScale = 1;
    AUTHORED bool EnableTick = false;
    float fade = 1;
    bool fadeIn = false;
    /// Negative while idle.
    float fadeElapsedTime = -1;
    OnFadeEvent onFadeStart;
    OnFadeEvent onFadeFinished;
};

}  // namespace ZR::Framework
