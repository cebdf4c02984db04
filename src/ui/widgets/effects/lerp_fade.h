// Fades the renderers that were active under its object when it was made, through their "_Cutoff" shader value (1
// shows all, 0 nothing), by a fade lerper that it advances one physics step each frame. Every fade ends on its end
// value: 1 after a fade-in, its target after a fade-out.
//
//   role->SetAlpha(0);
//   role->FadeIn(0, 0.5f);

#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class PropertyBlock;
class Renderer;
}  // namespace engine

namespace ZR::Framework {
class FadeLerper;
}

namespace ZR {

class LerpFade : public engine::Component {
public:
    /// The direction of the latest fade.
    bool isFadeOut = false;

    /// From `targetFade` up to 1; a fade-out under way turns back from where it is.
    void FadeIn(float targetFade, float duration);
    void FadeIn();
    /// From 1 down to `targetAlpha`.
    void FadeOut(float targetAlpha, float duration);
    void FadeOut();
    /// Skips the renderers that have been destroyed since.
    void SetAlpha(float alpha);

    void OnCreate() override;
    void OnUpdate() override;

protected:
    engine::Ref<Framework::FadeLerper> fade;

private:
    void OnFadeFinished(bool fadeIn);

    std::vector<engine::Ref<engine::Renderer>> renders;
    engine::Ref<engine::PropertyBlock> mpb;
    /// Whether the end value of the latest fade has been applied.
    bool isFinish = false;
};

}  // namespace ZR
