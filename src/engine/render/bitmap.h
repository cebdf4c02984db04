// Pixels in main memory, and the picture files that they are read from and written to. Any thread may use these.
//
//   Bitmap picture = Bitmap::Decode(File::Read("coin.png"));
//   picture.SetPixel(0, 0, Color::Red());
//   File::Write("marked.png", picture.EncodePng());

#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/object/annotations.h"
#include "engine/object/bytes.h"

namespace engine {

/// One byte for each channel.
enum class PixelFormat {
    Rgba,
    Rgb,
    Red,    ///< reads as (r, 0, 0, 1)
    Alpha,  ///< reads as (1, 1, 1, a): the form of a glyph atlas
};

int32_t BytesPerPixel(PixelFormat format);

/// Whole pixels, counted from the bottom left.
struct PixelRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const PixelRect& other) const = default;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    static PixelRect Intersection(PixelRect a, PixelRect b);
    /// An empty rectangle adds nothing.
    static PixelRect Union(PixelRect a, PixelRect b);
    /// Rounds the edges rather than the size, so that neighbours stay neighbours.
    static PixelRect Nearest(Rect rect);
    Rect ToRect() const;
};

/// Rows run from the bottom up, with no gaps between them.
class NO_SCRIPT Bitmap {
public:
    static constexpr int32_t kMaxSide = 16384;

    Bitmap() = default;
    /// All bytes are zero. Throws `Error` for a side that is negative or above `kMaxSide`.
    Bitmap(int32_t width, int32_t height, PixelFormat format = PixelFormat::Rgba);

    /// A PNG, JPEG or TGA file as RGBA. Throws `Error` for anything else.
    static Bitmap Decode(ByteView file);
    /// Empty for a bitmap without pixels.
    Bytes EncodePng() const;
    Bytes EncodeJpeg(int32_t quality = 75) const;

    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    PixelFormat GetFormat() const { return format; }
    PixelRect Area() const { return {0, 0, width, height}; }
    bool Holds(PixelRect area) const;

    ByteView Data() const { return bytes; }
    /// Unchecked: the pixel must lie inside.
    uint8_t* At(int32_t x, int32_t y);
    const uint8_t* At(int32_t x, int32_t y) const;

    /// Clear outside the bitmap.
    Color Pixel(int32_t x, int32_t y) const;
    /// Does nothing outside the bitmap.
    void SetPixel(int32_t x, int32_t y, Color color);
    void Fill(Color color);
    /// Copies a block to (x, y), converting its format. Answers false, and copies nothing, unless it fits both.
    bool Copy(const Bitmap& source, PixelRect block, int32_t x, int32_t y);

    /// Gives invisible pixels the colour of the visible ones near them, so that filtering shows no dark rim. A picture
    /// whose invisible pixels differ among themselves keeps data in them, and is left alone.
    void BleedEdges();

private:
    Bytes bytes;
    int32_t width = 0;
    int32_t height = 0;
    PixelFormat format = PixelFormat::Rgba;
};

}  // namespace engine
