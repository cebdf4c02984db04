/*
 * Draws the camera picture through one material for each effect, with PostEffectsBase supplying
 * that material. Apart from the card mask, the authored values are written again for each picture,
 * so a change shows in the next one. The mask is set from outside through SetAlphaMask and stays
 * in the material.
 */
#include "ui/widgets/effects/simple_effects.h"

#include "core/log/qv_log.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"

namespace ZR {

using namespace engine;

void RadialBlur::OnProcessImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) {
    // Without its material the picture passes unchanged.
    const Ref<Material> mat = PostEffectMat();
    if (mat) {
        mat->SetFloat("_SampleDist", SampleDist);
        mat->SetFloat("_SampleStrength", SampleStrength);
    }
    Graphics::Blit(source, destination, mat);
}

void ColorFadeInOut::OnProcessImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) {
    const Ref<Material> mat = PostEffectMat();
    if (mat) {
        mat->SetColor("_MainColor", TransitionColor);
        mat->SetFloat("_Value", Value);
    }
    Graphics::Blit(source, destination, mat);
}

void CardOfflineGenMod::OnStart() {
    alphaMaskID = Shader::PropertyId("_AlphaMask");
}

void CardOfflineGenMod::SetAlphaMask(int32_t frameType, int32_t showCost) {
    const std::vector<Ref<Texture>>& masks = showCost == 1 ? alphaMaskArray : alphaMaskNoCostArray;
    // The negative test comes before the cast to an unsigned type. With three masks, frame types 0
    // to 2 pass and 3 is refused.
    if (frameType < 0 || static_cast<size_t>(frameType) >= masks.size()) {
        QVClient::QVLog::Error("There is no card mask {0} among {1}", frameType, masks.size());
        return;
    }
    // Before the start the id is not known yet.
    const int32_t id = alphaMaskID ? alphaMaskID : Shader::PropertyId("_AlphaMask");
    // The mask is held by the material alone, and PostEffectsBase::OnDisable destroys that, so it
    // has to be set again after the effect has been disabled.
    if (const Ref<Material> mat = PostEffectMat()) mat->SetTexture(id, masks[frameType]);
}

void CardOfflineGenMod::OnProcessImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) {
    Graphics::Blit(source, destination, PostEffectMat());
}

void EdgeDetect::OnEnable() {
    if (const Ref<Camera> own = GetComponent<Camera>()) own->makesDepthNormals = true;
}

void EdgeDetect::OnProcessImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) {
    const Ref<Material> mat = PostEffectMat();
    // Without the material the picture is copied as it is.
    if (!mat) {
        Graphics::Blit(source, destination);
        return;
    }
    mat->SetFloat("_EdgeOnly", edgesOnly);
    mat->SetColor("_EdgeColor", edgeColor);
    // A width of 3 gives a distance of 1.5 texels.
    mat->SetFloat("_SampleDistance", sampleDistance * static_cast<float>(width));
    // The order matters: normals go in x, depth in y.
    mat->SetVector("_Sensitivity", {sensitivityNormals, sensitivityDepth, 0, 0});
    Graphics::Blit(source, destination, mat);
}

}  // namespace ZR
