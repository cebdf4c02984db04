/*
 * Reads and writes picture files, and edits pixels in memory. Files start at the top row and
 * bitmaps at the bottom, so decoding and encoding both turn the rows over. Where two formats
 * differ, a pixel passes through four RGBA bytes, by `Unpack` and then `Pack`. The bleeding of
 * edges works in place on those four bytes and so runs on RGBA alone.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string_view>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/object/error.h"
#include "engine/object/format.h"

namespace engine {
namespace {

using Rgba = std::array<uint8_t, 4>;

/// How far colour spreads into the invisible pixels: enough for filtering, and for the first few mipmaps.
constexpr int kBleedDistance = 8;

Rgba Unpack(const uint8_t* pixel, PixelFormat format) {
    switch (format) {
        case PixelFormat::Rgb: return {pixel[0], pixel[1], pixel[2], 255};
        case PixelFormat::Red: return {pixel[0], 0, 0, 255};
        case PixelFormat::Alpha: return {255, 255, 255, pixel[0]};
        default: return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
}

void Pack(Rgba color, uint8_t* pixel, PixelFormat format) {
    // Red, RGB and RGBA are each a prefix of the four channels, so copying 1, 3 or 4 bytes from
    // the start is enough. Alpha alone has to start at the last channel.
    std::memcpy(pixel, format == PixelFormat::Alpha ? &color[3] : &color[0], BytesPerPixel(format));
}

Rgba ToRgba(Color color) {
    const uint32_t packed = color.Packed();
    return {uint8_t(packed), uint8_t(packed >> 8), uint8_t(packed >> 16), uint8_t(packed >> 24)};
}

/// Files have their top row first, and know no bitmap of alpha alone.
Bitmap InFileOrder(const Bitmap& bitmap) {
    // Alpha alone becomes white with that alpha, by the conversion in `Copy`.
    const PixelFormat format = bitmap.GetFormat() == PixelFormat::Alpha ? PixelFormat::Rgba : bitmap.GetFormat();
    Bitmap flipped(bitmap.Width(), bitmap.Height(), format);
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        flipped.Copy(bitmap, {0, y, bitmap.Width(), 1}, 0, bitmap.Height() - 1 - y);
    }
    return flipped;
}

void AppendTo(void* file, void* data, int size) {
    const auto* first = static_cast<const uint8_t*>(data);
    // The encoder may call this many times for one file, so each piece goes after the last.
    static_cast<Bytes*>(file)->insert(static_cast<Bytes*>(file)->end(), first, first + size);
}

/// Whether there are invisible pixels, and all of one colour.
bool HasBlankBackground(const Bitmap& bitmap) {
    const uint8_t* first = nullptr;
    const ByteView bytes = bitmap.Data();
    for (const uint8_t *pixel = bytes.data(), *end = pixel + bytes.size(); pixel != end; pixel += 4) {
        if (pixel[3] != 0) continue;
        if (!first) first = pixel;
        // Only the three colour bytes are compared, as the alpha is known to be 0 here.
        if (std::memcmp(pixel, first, 3) != 0) return false;
    }
    return first != nullptr;
}

/// Colours the invisible pixels ring by ring, each from its neighbours in the rings before.
class EdgeBleeder {
public:
    // Borrows the bitmap's memory, which must stay in place until `Run` is done. There is one ring
    // number for each pixel of four bytes.
    explicit EdgeBleeder(Bitmap& bitmap)
        : pixels(bitmap.At(0, 0)), width(bitmap.Width()), height(bitmap.Height()), rings(bitmap.Data().size() / 4) {}

    void Run() {
        const auto count = static_cast<int32_t>(rings.size());
        // Visible pixels are ring 0, and the invisible ones wait as unreached.
        for (int32_t at = 0; at < count; ++at) rings[at] = Channel(at, 3) != 0 ? 0 : kUnreached;

        std::vector<int32_t> front;
        for (int32_t at = 0; at < count; ++at) {
            // Ring 1 is found by a scan of the whole picture. Later rings look only around the
            // ring before, which is far less work.
            if (rings[at] == kUnreached && Tint(at, 1)) front.push_back(at);
        }
        for (uint8_t ring = 2; ring <= kBleedDistance; ++ring) {
            std::vector<int32_t> next;
            for (int32_t from : front) {
                ForNeighbours(from, [&](int32_t at) {
                    // A pixel beside two pixels of the front is visited twice, but the first
                    // `Tint` gives it a ring, so it is neither tinted nor listed again.
                    if (rings[at] == kUnreached && Tint(at, ring)) next.push_back(at);
                });
            }
            front = std::move(next);
        }
    }

private:
    static constexpr uint8_t kUnreached = 255;

    uint8_t& Channel(int32_t at, int channel) { return pixels[static_cast<size_t>(at) * 4 + channel]; }

    template <class Visit>
    void ForNeighbours(int32_t at, Visit visit) const {
        const int32_t x = at % width;
        const int32_t y = at / width;
        // The tests at the sides keep a step of one from wrapping into the next row: in a picture
        // 4 wide, pixel 4 begins row 1 and must not see pixel 3.
        if (x > 0) visit(at - 1);
        if (x + 1 < width) visit(at + 1);
        if (y > 0) visit(at - width);
        if (y + 1 < height) visit(at + width);
    }

    /// Answers whether the pixel has a neighbour to take colour from.
    bool Tint(int32_t at, uint8_t ring) {
        int sums[3] = {};
        int sources = 0;
        ForNeighbours(at, [&](int32_t neighbour) {
            // Only lower rings give colour. Pixels tinted earlier in the same ring are passed
            // over, so the result does not depend on the order of the visits; unreached ones, at
            // 255, are passed over too.
            if (rings[neighbour] >= ring) return;
            for (int channel = 0; channel < 3; ++channel) sums[channel] += Channel(neighbour, channel);
            ++sources;
        });
        // This happens only in the first ring, since a later pixel is reached from a neighbour of
        // the ring before.
        if (sources == 0) return false;
        // The mean is rounded down: sources of 255 and 100 give 177. The alpha stays 0, so the
        // pixel remains invisible.
        for (int channel = 0; channel < 3; ++channel) Channel(at, channel) = uint8_t(sums[channel] / sources);
        rings[at] = ring;
        return true;
    }

    uint8_t* pixels;
    int32_t width;
    int32_t height;
    Bytes rings;
};

/// The most pixels that a well-formed file of that many bytes holds. Some decoders read a file that ends too soon as if
/// zeros followed, so without this a few bytes could ask for a gigabyte.
size_t MostPixelsIn(ByteView file) {
    // Deflate packs at most 1032 bytes into one, and a PNG may have one bit a pixel; nothing else packs tighter.
    constexpr size_t kDensest = 8 * 1032;
    constexpr size_t kTgaHeader = 18;
    const std::string_view text = AsText(file);
    const bool marked =
        std::ranges::any_of(std::initializer_list<std::string_view>{"\x89PNG", "\xFF\xD8", "BM", "GIF8", "8BPS", "#?",
                                                                    "P5", "P6", "\x53\x80\xF6\x34"},
                            [&](std::string_view magic) { return text.starts_with(magic); });
    // A file of 100 bytes may thus claim up to 825,600 pixels. One too short for a TGA header gets
    // the same bound, which also keeps the reads of bytes 2 and 16 inside the file.
    if (marked || file.size() < kTgaHeader) return file.size() * kDensest;

    // The only format without a mark of its own. Its pixels follow the header, plain or in runs of up to 128.
    const bool runs = file[2] >= 9;
    // Byte 16 of the header holds the bits of a pixel. Rounding down can only raise the bound, and
    // the minimum of 1 prevents a division by zero.
    const size_t bytesPerPixel = std::max(file[16] / 8, 1);
    const size_t data = file.size() - kTgaHeader;
    // In runs, one count byte and one pixel can stand for 128 pixels. With 1000 bytes of data at 3
    // bytes a pixel, that makes 250 * 128 = 32,000 pixels, against 333 when plain.
    return runs ? data / (1 + bytesPerPixel) * 128 : data / bytesPerPixel;
}

}  // namespace

int32_t BytesPerPixel(PixelFormat format) {
    return format == PixelFormat::Red || format == PixelFormat::Alpha ? 1 : format == PixelFormat::Rgb ? 3 : 4;
}

// Rectangles that do not meet give a size of 0 rather than a negative one: spans 0 to 4 and 6 to 9
// would have the width 4 - 6 = -2.
PixelRect PixelRect::Intersection(PixelRect a, PixelRect b) {
    const int32_t x = std::max(a.x, b.x);
    const int32_t y = std::max(a.y, b.y);
    return {x, y, std::max(std::min(a.x + a.width, b.x + b.width) - x, 0),
            std::max(std::min(a.y + a.height, b.y + b.height) - y, 0)};
}

// Empty rectangles are sorted out first, since their position would otherwise stretch the result.
PixelRect PixelRect::Union(PixelRect a, PixelRect b) {
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    const int32_t x = std::min(a.x, b.x);
    const int32_t y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// A rectangle from 0.4 to 1.6 becomes 0 to 2, and a neighbour that starts at 1.6 also starts at 2.
// The clamp keeps the edges, and the difference of two edges, within 32 bits.
PixelRect PixelRect::Nearest(Rect rect) {
    const auto edge = [](float at) { return Math::RoundToInt(Math::Clamp(at, -1e8f, 1e8f)); };
    return {edge(rect.x), edge(rect.y), edge(rect.XMax()) - edge(rect.x), edge(rect.YMax()) - edge(rect.y)};
}

Rect PixelRect::ToRect() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)};
}

Bitmap::Bitmap(int32_t width, int32_t height, PixelFormat format) : width(width), height(height), format(format) {
    // This comes before the product below, so that the largest bitmap takes 16384 * 16384 * 4
    // bytes, which is 1 GiB.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        throw Error(Format("A picture cannot be {0} x {1} pixels", width, height));
    }
    bytes.resize(static_cast<size_t>(width) * height * BytesPerPixel(format));
}

Bitmap Bitmap::Decode(ByteView file) {
    const int size = static_cast<int>(std::min<size_t>(file.size(), INT_MAX));
    int width = 0;
    int height = 0;
    // The size is checked before the decoder takes memory for it.
    if (!stbi_info_from_memory(file.data(), size, &width, &height, nullptr) || width <= 0 || height <= 0) {
        throw Error("Not a picture of a known format");
    }
    if (width > kMaxSide || height > kMaxSide)
        throw Error(Format("A picture of {0} x {1} is too large", width, height));
    if (static_cast<size_t>(width) * static_cast<size_t>(height) > MostPixelsIn(file)) {
        throw Error(
            Format("The picture is broken: {0} x {1} pixels cannot be in {2} bytes", width, height, file.size()));
    }

    // The decoder is asked for four channels whatever the file has. The pointer frees its rows on
    // every way out, also if making the bitmap throws.
    const std::unique_ptr<uint8_t, void (*)(void*)> rows(
        stbi_load_from_memory(file.data(), size, &width, &height, nullptr, 4), &stbi_image_free);
    if (!rows) throw Error(Format("The picture is broken: {0}", stbi_failure_reason()));

    Bitmap bitmap(width, height);
    const size_t rowSize = static_cast<size_t>(width) * 4;
    for (int32_t y = 0; y < height; ++y) std::memcpy(bitmap.At(0, height - 1 - y), rows.get() + y * rowSize, rowSize);
    return bitmap;
}

Bytes Bitmap::EncodePng() const {
    Bytes file;
    if (bytes.empty()) return file;
    const Bitmap rows = InFileOrder(*this);
    // The stride of 0 tells the encoder that rows follow each other without gaps. The format comes
    // from `rows`, which may differ from this bitmap's own.
    stbi_write_png_to_func(&AppendTo, &file, width, height, BytesPerPixel(rows.format), rows.bytes.data(), 0);
    return file;
}

Bytes Bitmap::EncodeJpeg(int32_t quality) const {
    Bytes file;
    if (bytes.empty()) return file;
    const Bitmap rows = InFileOrder(*this);
    // JPEG has no alpha, so transparency is lost here.
    stbi_write_jpg_to_func(&AppendTo, &file, width, height, BytesPerPixel(rows.format), rows.bytes.data(), quality);
    return file;
}

bool Bitmap::Holds(PixelRect area) const {
    // The position is subtracted from the side rather than added to the width, as a sum such as 5
    // + 2147483647 would overflow. The tests for negative values must come first for the same
    // reason.
    return area.x >= 0 && area.y >= 0 && area.width >= 0 && area.height >= 0 && area.width <= width - area.x &&
           area.height <= height - area.y;
}

uint8_t* Bitmap::At(int32_t x, int32_t y) {
    return bytes.data() + (static_cast<size_t>(y) * width + x) * BytesPerPixel(format);
}

const uint8_t* Bitmap::At(int32_t x, int32_t y) const {
    return const_cast<Bitmap*>(this)->At(x, y);
}

Color Bitmap::Pixel(int32_t x, int32_t y) const {
    if (!Holds({x, y, 1, 1})) return Color::Clear();
    const auto [r, g, b, a] = Unpack(At(x, y), format);
    return Color::FromBytes(r, g, b, a);
}

void Bitmap::SetPixel(int32_t x, int32_t y, Color color) {
    if (Holds({x, y, 1, 1})) Pack(ToRgba(color), At(x, y), format);
}

void Bitmap::Fill(Color color) {
    if (bytes.empty()) return;
    const Rgba packed = ToRgba(color);
    for (int32_t x = 0; x < width; ++x) Pack(packed, At(x, 0), format);
    // The first row is packed pixel by pixel, and the others are copies of its bytes.
    for (int32_t y = 1; y < height; ++y) std::memcpy(At(0, y), At(0, 0), bytes.size() / height);
}

bool Bitmap::Copy(const Bitmap& source, PixelRect block, int32_t x, int32_t y) {
    if (!source.Holds(block) || !Holds({x, y, block.width, block.height})) return false;
    // This follows the test of fit, so an empty block that lies outside still answers false.
    if (block.IsEmpty()) return true;
    // The source is duplicated first, or an overlapping block would overwrite rows that are still
    // to be read.
    if (&source == this) return Copy(Bitmap(source), block, x, y);

    for (int32_t row = 0; row < block.height; ++row) {
        if (source.format == format) {
            std::memcpy(At(x, y + row), source.At(block.x, block.y + row), block.width * BytesPerPixel(format));
            continue;
        }
        for (int32_t column = 0; column < block.width; ++column) {
            // Channels that a format lacks take the values from `Unpack`: a red bitmap copied into
            // one of alpha gives 255 everywhere, whatever its reds.
            Pack(Unpack(source.At(block.x + column, block.y + row), source.format), At(x + column, y + row), format);
        }
    }
    return true;
}

void Bitmap::BleedEdges() {
    // The background test also fails for a bitmap without pixels, so the bleeder always has a
    // first pixel to point at.
    if (format == PixelFormat::Rgba && HasBlankBackground(*this)) EdgeBleeder(*this).Run();
}

}  // namespace engine
