// Any text, in a style that its first bytes choose, is set, questioned and turned into quads.

#include <cstdlib>

#include "engine/object/bytes.h"
#include "engine/text/text_quads.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Byte 0 holds the flags, byte 1 the font size and byte 2 the width; the text starts after
    // them. Flags of 5, for example, mean bold and wrapped. Three bytes alone test empty text, and
    // size and width may both be 0.
    constexpr size_t kStyleBytes = 3;
    if (size < kStyleBytes) return 0;
    const std::string_view text = AsText({data, size}).substr(kStyleBytes);

    TextStyle style{.size = static_cast<float>(data[1]),
                    .bold = (data[0] & 1) != 0,
                    .characterSpacing = data[0] & 2 ? -150.f : 0.f,
                    .wrap = (data[0] & 4) != 0,
                    .truncate = (data[0] & 8) != 0,
                    .bestFit = (data[0] & 16) != 0,
                    .sprites = Make<InlineSprites>()};
    style.sprites->sprites = {Make<Sprite>(Texture::White(), Rect(0, 0, 1, 1))};
    TextLayout layout;
    layout.Set(text, style);
    layout.Arrange({0, 0, static_cast<float>(data[2]), 100});

    // The step grows with the text, so at most 16 offsets are tried: 160 bytes give a step of 11
    // and 15 offsets. They may fall inside a character.
    for (size_t offset = 0; offset <= text.size(); offset += 1 + text.size() / 16) {
        const Vec2 point = layout.CaretAt(offset).Center();
        // An offset equal to the text's size is valid, being the end. A negative link passes, as
        // the comparison is signed.
        if (layout.OffsetAt(point) > text.size() || layout.LinkAt(point) >= std::ssize(layout.Links())) std::abort();
        layout.Cover(offset, text.size());
    }
    TextQuads().Build(layout, {.effects = {.outlineColor = Color::Black(), .shadowColor = Color::Black()}});
    return 0;
}
