/*
 * Holds the pixels of a texture in main memory and brings the device's copy up to date on demand.
 * Each change to the pixels widens one rectangle, and Resident uploads that rectangle and empties
 * it. Reads and writes first pass RequireReadable or RequireBlock, which log a refusal. Once a
 * texture is made unreadable, its pixels are freed after the next upload.
 */
#include "engine/render/texture.h"

#include <cstring>
#include <utility>

#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/render/internal/device.h"
#include "engine/render/internal/shared_asset.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

Ref<Texture> MakePlain(std::string name, Color color) {
    Ref<PixelTexture> texture = Make<PixelTexture>(1, 1);
    texture->Fill(color);
    texture->SetName(std::move(name));
    return texture;
}

SharedAsset<Texture> white{[] { return MakePlain("White", Color::White()); }};
SharedAsset<Texture> black{[] { return MakePlain("Black", Color::Black()); }};
SharedAsset<Texture> clear{[] { return MakePlain("Clear", Color::Clear()); }};
SharedAsset<Texture> placeholder{[] { return MakePlain("Placeholder", {1, 0, 1}); }};

Bitmap RequirePixels(Bitmap pixels) {
    // Throws before a texture is built or resized, so neither goes on with an empty bitmap.
    if (pixels.Area().IsEmpty()) throw Error("A texture needs at least one pixel");
    return pixels;
}

}  // namespace

Vec2 Texture::Size() const {
    return {static_cast<float>(Width()), static_cast<float>(Height())};
}

Ref<Texture> Texture::White() {
    return white.Get();
}

Ref<Texture> Texture::Black() {
    return black.Get();
}

Ref<Texture> Texture::Clear() {
    return clear.Get();
}

Ref<Texture> Texture::Placeholder() {
    return placeholder.Get();
}

PixelTexture::PixelTexture(int32_t width, int32_t height, PixelFormat format, bool mipmaps)
    : PixelTexture(Bitmap(width, height, format), mipmaps) {}

// The parameter has been moved from, so the sides and format are read from the member, which is
// declared and thus initialised first. They are stored apart from the pixels and still answer when
// those are freed.
PixelTexture::PixelTexture(Bitmap bitmap, bool mipmaps)
    : pixels(RequirePixels(std::move(bitmap))),
      width(pixels.Width()),
      height(pixels.Height()),
      format(pixels.GetFormat()),
      mipmaps(mipmaps) {}

PixelTexture::~PixelTexture() = default;

void PixelTexture::MakeUnreadable() {
    readable = false;
    // With the device open the upload and the release happen now; otherwise the next call of
    // Resident does both.
    if (gpu::IsOpen()) Resident();
}

const Bitmap& PixelTexture::Pixels() const {
    static const Bitmap none;
    return readable ? pixels : none;
}

Color PixelTexture::Pixel(int32_t x, int32_t y) const {
    return RequireReadable() ? pixels.Pixel(x, y) : Color::Clear();
}

void PixelTexture::SetPixel(int32_t x, int32_t y, Color color) {
    const PixelRect pixel{x, y, 1, 1};
    if (!RequireBlock(pixel)) return;
    pixels.SetPixel(x, y, color);
    // One rectangle covers all changes: pixels set in two opposite corners cause the whole area to
    // be uploaded.
    changed = PixelRect::Union(changed, pixel);
}

void PixelTexture::Fill(Color color) {
    if (!RequireReadable()) return;
    pixels.Fill(color);
    changed = pixels.Area();
}

bool PixelTexture::Write(PixelRect block, ByteView rows) {
    if (!RequireBlock(block)) return false;
    const size_t rowSize = static_cast<size_t>(block.width) * BytesPerPixel(format);
    // Rows must be tightly packed: a block of 4 x 3 at 2 bytes per pixel takes exactly 24 bytes.
    if (rows.size() != rowSize * block.height) {
        Log::Error("Texture \"{0}\": {1} bytes are not {2} x {3} pixels", Name(), rows.size(), block.width,
                   block.height);
        return false;
    }
    // An empty block counts as success, and no row address is asked for.
    if (block.IsEmpty()) return true;
    for (int32_t row = 0; row < block.height; ++row) {
        std::memcpy(pixels.At(block.x, block.y + row), rows.data() + row * rowSize, rowSize);
    }
    changed = PixelRect::Union(changed, block);
    return true;
}

bool PixelTexture::CopyFrom(Ref<PixelTexture> source, PixelRect block, int32_t x, int32_t y) {
    const PixelRect place{x, y, block.width, block.height};
    // Both ends are checked before anything is marked or copied, so a refused copy leaves this
    // texture as it was.
    if (!source->RequireBlock(block) || !RequireBlock(place)) return false;
    changed = PixelRect::Union(changed, place);
    return pixels.Copy(source->pixels, block, x, y);
}

void PixelTexture::ReadFrom(Ref<RenderTexture> source) {
    if (!RequireReadable()) return;
    const Bitmap drawn = (source.Identity() ? source : Graphics::ActiveTarget())->ReadPixels();
    // Reading a 100 x 50 target into a 64 x 64 texture copies 64 x 50 pixels and leaves the rest
    // alone.
    const PixelRect shared = PixelRect::Intersection(drawn.Area(), pixels.Area());
    pixels.Copy(drawn, shared, 0, 0);
    changed = PixelRect::Union(changed, shared);
}

void PixelTexture::Resize(int32_t newWidth, int32_t newHeight) {
    // This line may throw, and it comes first so that a failed resize changes nothing.
    pixels = RequirePixels(Bitmap(newWidth, newHeight, format));
    width = newWidth;
    height = newHeight;
    readable = true;
    // A size that the device refused says nothing about the new one, so creation may be tried
    // again.
    refused = false;
    changed = {};
    // The old sprite's rectangle has the old size, so the next AsSprite makes another.
    sprite = nullptr;
    image.reset();
}

Bytes PixelTexture::EncodePng() const {
    return RequireReadable() ? pixels.EncodePng() : Bytes();
}

Bytes PixelTexture::EncodeJpeg(int32_t quality) const {
    return RequireReadable() ? pixels.EncodeJpeg(quality) : Bytes();
}

Ref<Sprite> PixelTexture::AsSprite() {
    if (sprite) return sprite.Lock();
    // The member is a weak reference, so this local one keeps the sprite alive until the caller
    // has it.
    Ref<Sprite> made = Make<Sprite>(this, Rect({}, Size()), spriteShape);
    made->SetName(Name());
    sprite = made;
    return made;
}

std::vector<Ref<Asset>> PixelTexture::Parts() {
    return {AsSprite()};
}

gpu::Image* PixelTexture::Resident() {
    if (!gpu::IsUsable(image)) {
        // Without pixels there is nothing to fill a new image from, as when an unreadable texture
        // has freed them or after an unload.
        if (refused || pixels.Area().IsEmpty()) return nullptr;
        try {
            image = std::make_unique<gpu::Image>(width, height, format, mipmaps);
        } catch (const Error& error) {
            Log::Error("Texture \"{0}\" cannot be drawn: {1}", Name(), error.what());
            // Stops the attempt and its log entry from being repeated on each draw; Resize lifts
            // it.
            refused = true;
            return nullptr;
        }
        // A new image holds none of the pixels yet, so the whole area is due, whatever was marked
        // before.
        changed = pixels.Area();
    }
    if (!changed.IsEmpty()) image->Upload(pixels, std::exchange(changed, {}));
    // Must follow the upload, which reads these pixels.
    if (!readable) pixels = {};
    return image.get();
}

void PixelTexture::OnUnload() {
    readable = false;
    pixels = {};
    image.reset();
}

bool PixelTexture::RequireReadable() const {
    if (!readable) Log::Error("Texture \"{0}\" is not readable", Name());
    return readable;
}

bool PixelTexture::RequireBlock(PixelRect block) const {
    if (!RequireReadable()) return false;
    if (pixels.Holds(block)) return true;
    Log::Error("Texture \"{0}\" of {1} x {2} has no block {3}", Name(), width, height, block.ToRect());
    return false;
}

}  // namespace engine
