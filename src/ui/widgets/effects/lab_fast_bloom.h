// A bloom for small devices: the bright part of the picture, taken down to a quarter or a half of its size and blurred,
// is added back tinted. With the mask on, only what a hidden camera draws bright into "_BloomMaskRT" through the
// replacement shader "Hidden/PostEffect/BloomReplace" blooms. A `FastBloomEnable` beside it follows the player's
// setting.

#pragma once

#include "ui/widgets/effects/post_effects_base.h"

namespace ZR {

class Lab_FastBloom : public PostEffectsBase, public engine::ImageEffect {
public:
    enum class Resolution : int32_t {
        Low = 0,  ///< a quarter of the picture, with half the spread
        High = 1,
    };

    AUTHORED float threshhold = 0.8f;
    AUTHORED float intensity = 1.5f;
    AUTHORED float blurSize = 0.01f;
    AUTHORED Resolution resolution = Resolution::Low;
    AUTHORED int32_t blurIterations = 1;
    AUTHORED engine::Color bloomTint = engine::Color::White();
    AUTHORED bool enableVignetting = false;
    AUTHORED float vignettingIntensity = 0;
    AUTHORED bool useMask = true;
    /// Shows the blurred bloom alone.
    AUTHORED bool showBloom = false;
    /// Shows what the first pass takes down alone.
    AUTHORED bool showDownSample = false;
    /// Shows the bloom mask in place of the picture.
    AUTHORED bool showMask = false;
    /// Previews the bloom: the blurred bloom alone, as `showBloom` shows it.
    AUTHORED bool Preview = false;

    void OnProcessImage(engine::Ref<engine::RenderTexture> source,
                        engine::Ref<engine::RenderTexture> destination) override;

protected:
    std::string shaderPath() const override { return "Hidden/FastBloom(lab)"; }
    void callOnEnable() override;
    void callOnDisable() override;
    void callOnStart() override;
    void callOnDestroy() override;

private:
    void BuildMask();
    void TearDownMask();

    int32_t bloomMaskPropId = 0;
    engine::Ref<engine::RenderTexture> bloomMaskRT;
    engine::Ref<engine::Shader> bloomMaskReplaceShader;
    engine::Ref<engine::Camera> renderMaskCamera;
};

}  // namespace ZR
