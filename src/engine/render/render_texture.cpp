/*
 * Manages textures that are drawn into, with a pool for short-lived ones. `Borrow` takes a spare
 * of the same spec or makes a new texture, `GiveBack` returns it, and a hook in each frame drops
 * spares that have waited too long. The device surface is made on first use and again after a
 * release or once it is unusable.
 */
#include "engine/render/render_texture.h"

#include <algorithm>

#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/render/internal/device.h"
#include "engine/scene/frame.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

/// Effects that run only every few frames still find their textures in the pool.
constexpr int32_t kFramesInPool = 16;

struct Spare {
    Ref<RenderTexture> texture;
    int32_t sinceFrame;
};

Resettable<std::vector<Spare>> pool{ResetStage::Engine};

void DropUnusedSpares() {
    // A spare given back in frame 100 survives frame 116 and goes in frame 117.
    std::erase_if(*pool, [](const Spare& spare) { return Clock::FrameNumber() - spare.sinceFrame > kFramesInPool; });
}

const FrameHook trimPool{FramePhase::Destruction, &DropUnusedSpares};

// Brings equivalent requests to one form, so that they compare equal in the pool: 0 samples become
// 1, and a width of 0 becomes 1.
RenderTextureSpec Sound(RenderTextureSpec spec) {
    spec.width = Math::Clamp(spec.width, 1, Bitmap::kMaxSide);
    spec.height = Math::Clamp(spec.height, 1, Bitmap::kMaxSide);
    spec.samples = std::max(spec.samples, 1);
    if (spec.format == PixelFormat::Alpha) spec.format = PixelFormat::Rgba;
    return spec;
}

Ref<RenderTexture> TakeSpare(RenderTextureSpec spec) {
    // The latest first, so that textures which are no longer needed grow old.
    for (size_t at = pool->size(); at-- > 0;) {
        Ref<RenderTexture> texture = (*pool)[at].texture;
        if (!texture || texture->Spec() != spec) continue;
        // `texture` holds its own reference, so erasing the entry does not free it.
        pool->erase(pool->begin() + at);
        return texture;
    }
    return nullptr;
}

}  // namespace

RenderTexture::RenderTexture(RenderTextureSpec spec) : spec(Sound(spec)) {}

RenderTexture::~RenderTexture() = default;

Ref<RenderTexture> RenderTexture::Borrow(RenderTextureSpec spec) {
    Ref<RenderTexture> texture = TakeSpare(Sound(spec));
    if (!texture) texture = Make<RenderTexture>(spec);
    // The last borrower may have changed these.
    texture->filter = TextureFilter::Linear;
    texture->wrap = TextureWrap::Clamp;
    texture->onLoan = true;
    return texture;
}

void RenderTexture::GiveBack(Ref<RenderTexture> texture) {
    // The flag also stops a second return, which would put one texture in the pool twice and lend
    // it to two borrowers at once.
    if (!texture || !texture->onLoan) return;
    texture->onLoan = false;
    pool->push_back({std::move(texture), Clock::FrameNumber()});
}

void RenderTexture::DiscardContents() {
    if (gpu::IsUsable(surface)) surface->Discard();
}

void RenderTexture::Release() {
    surface.reset();
}

Bitmap RenderTexture::ReadPixels() {
    gpu::Surface* drawn = gpu::IsOpen() ? ResidentSurface() : nullptr;
    return drawn ? drawn->Read() : Bitmap(spec.width, spec.height);
}

gpu::Image* RenderTexture::Resident() {
    gpu::Surface* drawn = ResidentSurface();
    return drawn ? &drawn->Resolved() : nullptr;
}

gpu::Surface* RenderTexture::ResidentSurface() {
    if (gpu::IsUsable(surface)) return surface.get();
    if (refused || IsDestroyed()) return nullptr;
    try {
        surface = std::make_unique<gpu::Surface>(spec);
        return surface.get();
    } catch (const Error& error) {
        Log::Error("Render texture \"{0}\" cannot be made: {1}", Name(), error.what());
        // Keeps a failed creation from being tried and logged again at every use. `Release` does
        // not reset it.
        refused = true;
        return nullptr;
    }
}

void RenderTexture::OnUnload() {
    Release();
}

}  // namespace engine
