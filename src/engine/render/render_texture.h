// A texture that is drawn into. The screen is one too (`Graphics::ScreenTarget`).
//
//   Ref<RenderTexture> half = RenderTexture::Borrow({source->Width() / 2, source->Height() / 2});
//   Graphics::Blit(source, half, blur);
//   RenderTexture::GiveBack(half);

#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace engine {

namespace gpu {
class Surface;
}

struct RenderTextureSpec {
    /// Each side is brought into 1..`Bitmap::kMaxSide`.
    int32_t width = 1;
    int32_t height = 1;
    /// Whether it has 24 bits of depth and 8 of stencil.
    bool depth = false;
    /// `Alpha` cannot be drawn into, and counts as `Rgba`.
    PixelFormat format = PixelFormat::Rgba;
    /// Above 1 for multisampling; the device uses as many as it can.
    int32_t samples = 1;

    bool operator==(const RenderTextureSpec& other) const = default;
};

class RenderTexture : public Texture {
public:
    explicit RenderTexture(RenderTextureSpec spec);
    ~RenderTexture() override;

    /// A texture from a pool, with whatever was last drawn into it. One that is not given back is simply freed.
    static Ref<RenderTexture> Borrow(RenderTextureSpec spec);
    /// Does nothing for a texture that is not on loan.
    static void GiveBack(Ref<RenderTexture> texture);

    int32_t Width() const override { return spec.width; }
    int32_t Height() const override { return spec.height; }
    RenderTextureSpec Spec() const { return spec; }

    /// Tells the device that what it holds will not be needed, which saves a tiled one from loading it.
    void DiscardContents();
    /// Frees the device's memory. It is taken again, cleared, when the texture is next used.
    void Release();

    /// As RGBA; all zero while drawing is off.
    NO_SCRIPT Bitmap ReadPixels();

    NO_SCRIPT gpu::Image* Resident() override;
    /// None if the device cannot make it. Only while drawing is on.
    NO_SCRIPT gpu::Surface* ResidentSurface();

protected:
    void OnUnload() override;

private:
    RenderTextureSpec spec;
    std::unique_ptr<gpu::Surface> surface;
    bool onLoan = false;
    bool refused = false;
};

}  // namespace engine
