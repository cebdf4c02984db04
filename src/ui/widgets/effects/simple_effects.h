// The camera image effects that draw the picture once through their shader: a radial blur, a fade to a colour, the
// card picture's mask, and an outline from the camera's depth and normals.

#pragma once

#include "ui/widgets/effects/post_effects_base.h"

namespace ZR {

class RadialBlur : public PostEffectsBase, public engine::ImageEffect {
public:
    AUTHORED float SampleDist = 1;
    AUTHORED float SampleStrength = 2.2f;

    void OnProcessImage(engine::Ref<engine::RenderTexture> source,
                        engine::Ref<engine::RenderTexture> destination) override;

protected:
    std::string shaderPath() const override { return "Hidden/RadialBlur"; }
};

class ColorFadeInOut : public PostEffectsBase, public engine::ImageEffect {
public:
    AUTHORED engine::Color TransitionColor = engine::Color::Black();
    /// 0 shows the picture, 1 the colour alone.
    AUTHORED float Value = 0;

    void OnProcessImage(engine::Ref<engine::RenderTexture> source,
                        engine::Ref<engine::RenderTexture> destination) override;

protected:
    std::string shaderPath() const override { return "Hidden/ColorFadeInOut"; }
};

class CardOfflineGenMod : public PostEffectsBase, public engine::ImageEffect {
public:
    AUTHORED std::vector<engine::Ref<engine::Texture>> alphaMaskArray;
    AUTHORED std::vector<engine::Ref<engine::Texture>> alphaMaskNoCostArray;

    /// A `showCost` of 1 takes the masks with the cost, any other value those without. A frame type that the list
    /// lacks is logged and sets nothing.
    void SetAlphaMask(int32_t frameType, int32_t showCost);

    /// Only looks up the mask's property: the support check does not run for this effect.
    void OnStart() override;
    void OnProcessImage(engine::Ref<engine::RenderTexture> source,
                        engine::Ref<engine::RenderTexture> destination) override;

protected:
    std::string shaderPath() const override { return "Hidden/CardOfflineGen"; }

private:
    int32_t alphaMaskID = 0;
};

class EdgeDetect : public PostEffectsBase, public engine::ImageEffect {
public:
    /// 0 draws the edges over the picture, 1 over white.
    AUTHORED float edgesOnly = 0;
    AUTHORED engine::Color edgeColor = engine::Color::Black();
    /// In texels, times the base distance of half a texel.
    AUTHORED int32_t width = 1;
    AUTHORED float sensitivityDepth = 1;
    AUTHORED float sensitivityNormals = 1;

    /// Only asks its camera for depth and normals: this effect holds no scope and no camera of its own.
    void OnEnable() override;
    void OnProcessImage(engine::Ref<engine::RenderTexture> source,
                        engine::Ref<engine::RenderTexture> destination) override;

protected:
    std::string shaderPath() const override { return "Hidden/EdgeDetect"; }

private:
    float sampleDistance = 0.5f;
};

}  // namespace ZR
