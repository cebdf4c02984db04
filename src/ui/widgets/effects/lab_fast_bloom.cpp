/*
 * Draws a bloom with an optional mask, which a second camera renders with a replacement shader
 * just before the effect runs. Enabling builds the mask and disabling frees its texture, while the
 * camera is kept for the next enabling and goes with the component. Each frame first rebuilds the
 * mask if the screen size differs from `mScreenRes`, then sets the material, reduces the picture,
 * blurs it and combines the two. The debug switches end this chain early or show the blurred
 * texture alone.
 */
#include "ui/widgets/effects/lab_fast_bloom.h"

#include "core/log/qv_log.h"
#include "engine/os/screen.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/widgets/effects/fast_bloom_enable.h"

namespace ZR {

using namespace engine;

namespace {

enum Pass : int32_t { kCombine = 0, kDownSample = 1, kBlurVertical = 2, kBlurHorizontal = 3 };

}  // namespace

void Lab_FastBloom::callOnStart() {
    bloomMaskPropId = Shader::PropertyId("_BloomMaskRT");
    // White is bound globally at first, so the shader has a mask to read even when `useMask` is
    // off.
    Graphics::Globals()->SetTexture(bloomMaskPropId, Texture::White());
    bloomMaskReplaceShader = Shader::Find("Hidden/PostEffect/BloomReplace");
    if (!bloomMaskReplaceShader) QVClient::QVLog::Error("Find bloomMaskReplaceShader Failed!!");
    // Adds the component that follows the player's bloom setting, unless the object already has
    // one.
    if (!GetComponent<FastBloomEnable>()) GetSceneObject()->AddComponent<FastBloomEnable>();
}

void Lab_FastBloom::callOnEnable() {
    BuildMask();
}

void Lab_FastBloom::callOnDisable() {
    TearDownMask();
}

void Lab_FastBloom::callOnDestroy() {
    if (renderMaskCamera) renderMaskCamera->GetSceneObject()->Destroy();
    renderMaskCamera = nullptr;
}

void Lab_FastBloom::BuildMask() {
    if (!useMask) return;
    if (!renderMaskCamera) {
        const Ref<SceneObject> holder = SceneObject::Create("_BloomMaskCam", GetSceneObject());
        holder->GetTransform()->SetLocalPosition({0, 0, 0});
        holder->GetTransform()->SetLocalRotation(Quat::Identity());
        renderMaskCamera = holder->AddComponent<Camera>();
        // It renders only when the effect asks it to.
        renderMaskCamera->SetEnabled(false);
    }
    // The mask is as large as half of what the effect's camera draws into.
    if (const Ref<Camera> camera = currentCamera()) {
        renderMaskCamera->CopyFrom(camera);
    } else {
        renderMaskCamera->target = nullptr;
    }
    // Set after the copy, so that the effect camera's own background and clear mode do not stay in
    // force; the target is replaced below for the same reason.
    renderMaskCamera->backgroundColor = Color::Black();
    renderMaskCamera->clearMode = ClearMode::Color;
    if (bloomMaskRT) bloomMaskRT->Release();
    // For a camera of 1920 by 1080 the mask has 960 by 540 pixels, in a single channel.
    bloomMaskRT = Make<RenderTexture>(RenderTextureSpec{renderMaskCamera->PixelWidth() / 2,
                                                        renderMaskCamera->PixelHeight() / 2, true, PixelFormat::Red});
    // Before the start the mask's id is not known yet; the first frame builds the mask again.
    if (bloomMaskPropId) Graphics::Globals()->SetTexture(bloomMaskPropId, bloomMaskRT);
    renderMaskCamera->target = bloomMaskRT;
    mScreenRes = {static_cast<float>(renderMaskCamera->PixelWidth()),
                  static_cast<float>(renderMaskCamera->PixelHeight())};
}

void Lab_FastBloom::TearDownMask() {
    // The camera lets go of the texture before it is destroyed, so it is not left pointing at a
    // dead target.
    if (renderMaskCamera) renderMaskCamera->target = nullptr;
    if (bloomMaskRT) bloomMaskRT->DestroyNow();
    bloomMaskRT = nullptr;
}

void Lab_FastBloom::OnProcessImage(Ref<RenderTexture> source, Ref<RenderTexture> destination) {
    if (Screen::Size() != mScreenRes) {
        TearDownMask();
        BuildMask();
    }
    // Without its replacement shader the mask camera would draw the scene's own colours into it.
    if (renderMaskCamera && bloomMaskReplaceShader) renderMaskCamera->RenderWithShader(bloomMaskReplaceShader);

    const Ref<Material> mat = PostEffectMat();
    // Low resolution works at a quarter of the picture's size instead of half, and the blur size
    // is halved to match.
    const float widthMod = resolution == Resolution::Low ? 0.5f : 1.0f;
    if (mat) {
        mat->SetColor("_BloomTint", bloomTint);
        // Holds the blur size, an unused 0, the threshold and the intensity, in that order. The
        // blur loop writes the whole vector again but changes only the first value.
        mat->SetVector("_Parameter", {blurSize * widthMod, 0, threshhold, intensity});
        mat->SetKeyword("VIGNETTING_ON", enableVignetting);
        mat->SetKeyword("VIGNETTING_OFF", !enableVignetting);
        if (enableVignetting) mat->SetFloat("_VignettingIntensity", vignettingIntensity);
    }
    source->filter = TextureFilter::Linear;
    // The mask and the reduced picture are shown before the working textures are borrowed, so
    // these early returns have nothing to give back.
    if (showMask && bloomMaskRT) {
        Graphics::Blit(bloomMaskRT, destination);
        return;
    }
    if (showDownSample) {
        Graphics::Blit(source, destination, mat, kDownSample);
        return;
    }

    const int32_t divider = resolution == Resolution::Low ? 4 : 2;
    // A picture of 1920 by 1080 is worked on at 480 by 270 in low resolution and at 960 by 540
    // otherwise.
    const RenderTextureSpec working{source->Width() / divider, source->Height() / divider, false,
                                    source->Spec().format};
    const Ref<RenderTexture> a = RenderTexture::Borrow(working);
    const Ref<RenderTexture> b = RenderTexture::Borrow(working);
    a->filter = b->filter = TextureFilter::Linear;
    Graphics::Blit(source, a, mat, kDownSample);
    for (int32_t i = 0; i < blurIterations; ++i) {
        // With a blur size of 3 in low resolution, the rounds use 1.5, 2.5, 3.5 and so on.
        if (mat) mat->SetVector("_Parameter", {blurSize * widthMod + static_cast<float>(i), 0, threshhold, intensity});
        // The next draw replaces the old pixels, so they need not be kept. Each round ends in `a`,
        // which also holds the reduced picture if there are no rounds.
        b->DiscardContents();
        Graphics::Blit(a, b, mat, kBlurVertical);
        a->DiscardContents();
        Graphics::Blit(b, a, mat, kBlurHorizontal);
    }
    if (showBloom || Preview) {
        Graphics::Blit(a, destination);
    } else {
        if (mat) mat->SetTexture("_Bloom", a);
        Graphics::Blit(source, destination, mat, kCombine);
        // Replaces the size that `BuildMask` took from the mask camera, so the next frame rebuilds
        // the mask only if the screen has changed. The debug views do not reach this line.
        mScreenRes = Screen::Size();
    }
    RenderTexture::GiveBack(a);
    RenderTexture::GiveBack(b);
}

}  // namespace ZR
