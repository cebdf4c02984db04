#include "engine/text/font.h"

#include <algorithm>
#include <initializer_list>

#include "engine/codec/json.h"
#include "engine/io/file.h"
#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/object/utf.h"
#include "engine/render/internal/shared_asset.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/asset_stand_in.h"
#include "engine/text/internal/font_face.h"

namespace engine {
namespace {

constexpr int32_t kFormatVersion = 1;

// One count for all fonts, since a change in one can alter a text whose own font reaches it only
// as a fallback.
uint32_t revision = 0;

// A file that exists but cannot be decoded is logged, and the next path gets its turn. The null
// returned at the end is dropped by SetFallbacks.
Ref<Font> FirstInstalled(std::initializer_list<std::string_view> paths, std::string_view package) {
    for (std::string_view path : paths) {
        if (!File::Exists(path)) continue;
        try {
            return Font::Decode(File::Read(path));
        } catch (const Error& error) {
            Log::Error("Font \"{0}\": {1}", path, error.what());
        }
    }
    Log::Warning("Text without a font of its own may show as boxes: install the package {0}", package);
    return nullptr;
}

// Has no face of its own. With neither package installed it is still a font, only one without any
// characters. For a character that both fallbacks have, the first is used.
Ref<Font> MakeDefault() {
    Ref<Font> font = Make<Font>(nullptr);
    font->SetName("Default");
    font->SetFallbacks({
        FirstInstalled({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"},
                       "fonts-dejavu-core"),
        FirstInstalled({"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                        "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc"},
                       "fonts-wqy-microhei"),
    });
    return font;
}

SharedAsset<Font> defaultFont{&MakeDefault};

std::shared_ptr<FontFace> DecodeFace(Bytes file) {
    return std::make_shared<FontFace>(std::move(file));
}

Ref<Font> MakeFont(std::shared_ptr<FontFace> face, const AssetOrigin&) {
    return Make<Font>(std::move(face));
}

// Refuses unknown members, so that a misspelt "fallbacks" is reported rather than passed over. A
// file without a version counts as version 1.
Json DecodeFontList(Bytes bytes) {
    Json file = Json::Parse(AsText(bytes));
    for (const JsonMember& member : file.Members()) {
        if (member.key != "version" && member.key != "file" && member.key != "fallbacks") {
            throw Error(Format("a font has no member \"{0}\"", member.key));
        }
    }
    if (const int32_t version = file["version"].IntOr(kFormatVersion); version != kFormatVersion) {
        throw Error(Format("its version is {0}, and only {1} is known", version, kFormatVersion));
    }
    return file;
}

Ref<Font> MakeFontList(Json file, const AssetOrigin& origin) {
    // Only the first face is taken over. If "file" names another font list, the fallbacks of that
    // list do not come along.
    const auto faces = origin.source.Require<Font>(file.At("file").AsText())->Faces();
    Ref<Font> font = Make<Font>(faces.empty() ? nullptr : faces.front());
    if (const Json* paths = file.Find("fallbacks")) {
        std::vector<Ref<Font>> fallbacks;
        // One that fails is logged, and the font is of use without it.
        for (const Json& path : paths->Items()) fallbacks.push_back(origin.source.Load<Font>(path.AsText()));
        font->SetFallbacks(std::move(fallbacks));
    }
    return font;
}

Ref<Asset> MakeStandIn(std::string_view) {
    Ref<Font> font = Make<Font>(nullptr);
    font->SetFallbacks({Font::Default()});
    return font;
}

const AssetDecoder fontFiles{{".ttf", ".otf", ".ttc"}, &DecodeFace, &MakeFont};
const AssetDecoder fontLists{{".font.json"}, &DecodeFontList, &MakeFontList};
const AssetStandIn missingFont{TypeOf<Font>(), &MakeStandIn};

}  // namespace

Font::Font(std::shared_ptr<FontFace> face) : face(std::move(face)) {}

Ref<Font> Font::Decode(Bytes file) {
    return Make<Font>(DecodeFace(std::move(file)));
}

Ref<Font> Font::Default() {
    return defaultFont.Get();
}

void Font::SetFallbacks(std::vector<Ref<Font>> fonts) {
    // Takes out nulls, which Gather would otherwise follow, and the font itself. Longer circles,
    // such as A to B to A, stay in the list and are cut short by Gather.
    std::erase_if(fonts, [this](const Ref<Font>& font) { return !font || font == this; });
    fallbacks = std::move(fonts);
    if (consulted) AdvanceRevision();
}

void Font::InsertFallback(int32_t place, Ref<Font> font) {
    std::vector<Ref<Font>> fonts = fallbacks;
    // Erased before the place is clamped, so the place counts in the list without the font. Moving
    // A to 2 in A, B, C leaves B, C and then gives B, C, A.
    std::erase(fonts, font);
    fonts.insert(fonts.begin() + std::clamp<ptrdiff_t>(place, 0, std::ssize(fonts)), std::move(font));
    SetFallbacks(std::move(fonts));
}

void Font::RemoveFallback(Ref<Font> font) {
    // The erasing comes first in the condition, so it happens whether or not the font has been
    // consulted.
    if (std::erase(fallbacks, font) > 0 && consulted) AdvanceRevision();
}

bool Font::HasCharacter(int32_t character) const {
    return std::ranges::any_of(Faces(), [&](const auto& candidate) { return candidate->Has(character); });
}

bool Font::HasCharacters(std::string_view text) const {
    return std::ranges::all_of(Utf::ToCharacters(text), [this](char32_t character) {
        return IsControl(character) || HasCharacter(static_cast<int32_t>(character));
    });
}

std::vector<std::shared_ptr<FontFace>> Font::Faces() const {
    std::vector<const Font*> fonts;
    Gather(fonts);
    std::vector<std::shared_ptr<FontFace>> faces;
    for (const Font* font : fonts) {
        // Two fonts can share a face, as MakeFontList hands on that of another font, so faces are
        // compared here although Gather has already sorted out repeated fonts.
        if (font->face && !Contains(faces, font->face)) faces.push_back(font->face);
    }
    return faces;
}

uint32_t Font::Revision() {
    return revision;
}

void Font::AdvanceRevision() {
    ++revision;
}

// A font that still lists this one gathers no face through it any more. A face that someone else
// holds lives on until they let go.
void Font::OnUnload() {
    face.reset();
    fallbacks.clear();
    if (consulted) AdvanceRevision();
}

// Adds itself before its fallbacks. That puts its own face first in the order of trying, and it
// ends the recursion when a circle leads back here.
void Font::Gather(std::vector<const Font*>& fonts) const {
    if (Contains(fonts, this)) return;
    fonts.push_back(this);
    consulted = true;
    for (const Ref<Font>& fallback : fallbacks) fallback->Gather(fonts);
}

}  // namespace engine
