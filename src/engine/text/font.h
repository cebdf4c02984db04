// A typeface, and the fonts to try for the characters that it lacks.
//
//   Ref<Font> body = source->Load<Font>("fonts/body.ttf");
//   body->InsertFallback(0, source->Load<Font>("fonts/chinese.ttf"));
//
// Shown text follows every change of a fallback list by itself. A character that no font has is drawn as a box.

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/object/bytes.h"
#include "engine/scene/asset.h"

namespace engine {

class FontFace;

class Font : public Asset {
public:
    /// Without a face it has only what its fallbacks have.
    NO_SCRIPT explicit Font(std::shared_ptr<FontFace> face);

    /// From a TrueType or OpenType file, or the first font of a collection. Throws `Error` for anything else.
    NO_SCRIPT static Ref<Font> Decode(Bytes file);
    /// The system's fonts for Latin and Chinese: what text is set in while its own font is missing or unloaded.
    static Ref<Font> Default();

    /// In the order in which they are tried, each with its own fallbacks. Unloaded ones are passed over.
    std::vector<Ref<Font>> Fallbacks() const { return fallbacks; }
    void SetFallbacks(std::vector<Ref<Font>> fonts);
    /// Moves it there if it is in the list already. The place is clamped to the list.
    void InsertFallback(int32_t place, Ref<Font> font);
    void RemoveFallback(Ref<Font> font);

    /// Whether it or a fallback can draw the character.
    bool HasCharacter(int32_t character) const;
    /// The same for a whole text. Line breaks, tabs and the like need no glyph.
    bool HasCharacters(std::string_view text) const;

    /// Its own face and then those of its fallbacks, each once.
    NO_SCRIPT std::vector<std::shared_ptr<FontFace>> Faces() const;

    /// Differs after anything that may change how a text is set, in any font.
    NO_SCRIPT static uint32_t Revision();
    NO_SCRIPT static void AdvanceRevision();

protected:
    void OnUnload() override;

private:
    void Gather(std::vector<const Font*>& fonts) const;

    std::shared_ptr<FontFace> face;
    std::vector<Ref<Font>> fallbacks;
    /// Until someone has asked for its faces, changing it changes no text.
    mutable bool consulted = false;
};

}  // namespace engine
