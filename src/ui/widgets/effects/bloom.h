// A gaussian bloom: what is brighter than the threshold, taken down by `downSample` and blurred, is added back to the
// picture.

#pragma once

#include "ui/widgets/effects/post_effects_base.h"

namespace ZR {

class Bloom : public PostEffectsBase, public engine::ImageEffect {
public:
    AUTHORED int32_t iterations = 3;
    AUTHORED float blurSpread = 8;
    /// The working size is the picture's divided by this; with 0, or a picture smaller than it, nothing blooms.
    AUTHORED int32_t downSample = 7;
    AUTHORED float luminanceThreshold = 0.8f;
    /// The bloom is added e to this power, minus 1, times.
    AUTHORED float bloomIntensity = 0.73f;
    /// Shows the bloom alone, the final pass drawing from it in place of the picture.
    AUTHORED bool Visual = false;

    void OnProcessImage(engine::Ref<engine::RenderTexture> source,
                        engine::Ref<engine::RenderTexture> destination) override;

protected:
    std::string shaderPath() const override { return "Hidden/Bloom"; }
};

}  // namespace ZR
