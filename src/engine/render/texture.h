// Pictures that shaders sample. Texture coordinates and pixels both count from the bottom left.
//
//   Ref<PixelTexture> page = Make<PixelTexture>(512, 512);
//   page->CopyFrom(source->Load<PixelTexture>("cards/wolf.png"), {0, 0, 128, 128}, 64, 0);
//
// What has changed is uploaded when the texture is next drawn, and only that.

#pragma once

#include <memory>

#include "engine/render/bitmap.h"
#include "engine/scene/asset.h"

namespace engine {

namespace gpu {
class Image;
}
class RenderTexture;
class Sprite;

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat, Mirror };

class Texture : public Asset {
public:
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    Vec2 Size() const;

    // Shared textures of one pixel.
    static Ref<Texture> White();
    static Ref<Texture> Black();
    static Ref<Texture> Clear();
    /// What is drawn in place of a texture that is missing, broken or unloaded.
    static Ref<Texture> Placeholder();

    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;

    /// The device's copy, brought up to date; none if it cannot have one. Only while drawing is on.
    NO_SCRIPT virtual gpu::Image* Resident() = 0;
};

/// How a whole texture is shown when it is asked for as a sprite.
struct SpriteShape {
    /// As a fraction of the size.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    /// The edges that slicing does not stretch, in pixels: left, bottom, right, top.
    Vec4 border;
};

/// A texture whose pixels come from main memory. Whatever does not fit it is logged and changes nothing.
class PixelTexture : public Texture {
public:
    /// All bytes are zero. Throws `Error` for a side below 1 or above `Bitmap::kMaxSide`, as does `Resize`.
    PixelTexture(int32_t width, int32_t height, PixelFormat format = PixelFormat::Rgba, bool mipmaps = false);
    NO_SCRIPT explicit PixelTexture(Bitmap pixels, bool mipmaps = false);
    ~PixelTexture() override;

    int32_t Width() const override { return width; }
    int32_t Height() const override { return height; }
    PixelFormat GetFormat() const { return format; }

    /// Whether the pixels are kept in main memory, which reading, writing and encoding all need.
    bool IsReadable() const { return readable; }
    /// Frees that memory as soon as the device has its copy.
    void MakeUnreadable();

    /// Empty unless it is readable.
    NO_SCRIPT const Bitmap& Pixels() const;
    Color Pixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, Color color);
    void Fill(Color color);
    /// Replaces a block with rows in the texture's own format, the bottom one first and with no gaps between them.
    NO_SCRIPT bool Write(PixelRect block, ByteView rows);
    /// Copies a block of another readable texture to (x, y).
    bool CopyFrom(Ref<PixelTexture> source, PixelRect block, int32_t x, int32_t y);
    /// Copies as much as fits of what was drawn into the source, or into the active target without one.
    void ReadFrom(Ref<RenderTexture> source = nullptr);
    /// All bytes are zero afterwards, and it is readable.
    void Resize(int32_t width, int32_t height);

    Bytes EncodePng() const;
    Bytes EncodeJpeg(int32_t quality = 75) const;

    /// The whole texture as a sprite: the same one for as long as anyone holds it.
    Ref<Sprite> AsSprite();
    SpriteShape spriteShape;

    /// Its sprite, so that a picture file can be loaded as either.
    NO_SCRIPT std::vector<Ref<Asset>> Parts() override;
    NO_SCRIPT gpu::Image* Resident() override;

protected:
    void OnUnload() override;

private:
    bool RequireReadable() const;
    bool RequireBlock(PixelRect block) const;

    Bitmap pixels;
    int32_t width;
    int32_t height;
    PixelFormat format;
    bool mipmaps;
    bool readable = true;
    bool refused = false;
    PixelRect changed;
    Weak<Sprite> sprite;
    std::unique_ptr<gpu::Image> image;
};

}  // namespace engine
