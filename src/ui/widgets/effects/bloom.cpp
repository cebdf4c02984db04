/*
 * Runs the bloom as a chain of draws with one material: the bright parts go into a reduced
 * texture, are blurred back and forth between borrowed textures, and are combined with the source.
 * Without a material or a working size, the picture is copied through unchanged.
 */
#include "ui/widgets/effects/bloom.h"

#include <cmath>

#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"

namespace ZR {

using namespace engine;

namespace {

enum Pass : int32_t { kExtract = 0, kBlurVertical = 1, kBlurHorizontal = 2, kCombine = 3 };

Ref<RenderTexture> Borrow(int32_t width, int32_t height) {
    Ref<RenderTexture> texture = RenderTexture::Borrow({width, height});
    texture->filter = TextureFilter::Linear;
    return texture;
}

}  // namespace

void Bloom::OnProcessImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) {
    const Ref<Material> mat = PostEffectMat();
    if (!mat) {
        Graphics::Blit(source, destination);
        return;
    }
    // An intensity of 0 gives a factor of 0, and the default 0.73 gives about 1.08.
    mat->SetFloat("_BloomIntensity", std::exp(bloomIntensity) - 1);
    mat->SetFloat("_LuminanceThreshold", luminanceThreshold);
    // Whole division: 1920 by 1080 with 7 becomes 274 by 154. The test for a positive divisor also
    // prevents a division by zero.
    const int32_t width = downSample > 0 ? source->Width() / downSample : 0;
    const int32_t height = downSample > 0 ? source->Height() / downSample : 0;
    // Nothing fits into a working texture without pixels, so there is no bloom to add.
    if (width <= 0 || height <= 0) {
        Graphics::Blit(source, destination);
        return;
    }
    const float spread = blurSpread / static_cast<float>(downSample);

    Ref<RenderTexture> a = Borrow(width, height);
    Graphics::Blit(source, a, mat, kExtract);
    for (int32_t i = 0; i < iterations; ++i) {
        // The blur widens by one with each round: 8 / 7 gives about 1.14, then 2.14 and 3.14.
        mat->SetFloat("_BlurSize", spread + static_cast<float>(i));
        const Ref<RenderTexture> b = Borrow(width, height);
        Graphics::Blit(a, b, mat, kBlurVertical);
        // Given back as soon as it has been read, so the loop holds no more than two working
        // textures at once.
        RenderTexture::GiveBack(a);
        a = Borrow(width, height);
        Graphics::Blit(b, a, mat, kBlurHorizontal);
        RenderTexture::GiveBack(b);
    }
    mat->SetTexture("_Bloom", a);
    Graphics::Blit(Visual ? a : source, destination, mat, kCombine);
    RenderTexture::GiveBack(a);
}

}  // namespace ZR
