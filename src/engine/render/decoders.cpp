// The decoders of pictures and of the JSON files that describe things to draw with; see docs/formats.md.

#include "engine/fields/json_fields.h"
#include "engine/object/list.h"
#include "engine/object/log.h"
#include "engine/render/internal/shader_source.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/asset_stand_in.h"

namespace engine {
namespace {

constexpr int32_t kFormatVersion = 1;

// Checks the version before anything else is read. A file without one counts as version 1, while a
// version of 2 throws. The member is then removed, so the lists given to `AllowOnly` need not name
// it.
Json ParseFile(Bytes bytes) {
    Json file = Json::Parse(AsText(bytes));
    if (file["version"].IntOr(kFormatVersion) != kFormatVersion) {
        throw Error(Format("its version is {0}, and only {1} is known", file["version"].ToString(), kFormatVersion));
    }
    file.Remove("version");
    return file;
}

// Throws at the first member that is not among the keys, so a misspelt name is reported instead of
// being ignored. Only names are checked here; the values are checked as they are read.
void AllowOnly(const Json& object, std::initializer_list<std::string_view> keys) {
    for (const JsonMember& member : object.Members()) {
        if (!Contains(keys, member.key)) throw FieldError(member.key, "there is no such member");
    }
}

// Chooses the conversion at compile time by the type of the target. Enums come first and are read
// from text, and a text that `ParseEnum` does not know throws; types that are neither enums nor
// numbers, such as vectors, go through `FromJson`.
template <class T>
T ValueOf(const Json& json) {
    if constexpr (std::is_enum_v<T>) {
        if (const std::optional<T> value = ParseEnum<T>(json.AsText())) return *value;
        throw Error(Format("{0} is no {1}", json.ToString(), TypeOf<T>().Name()));
    } else if constexpr (std::is_integral_v<T>) {
        return json.AsInt();
    } else if constexpr (std::is_floating_point_v<T>) {
        return json.AsFloat();
    } else {
        return FromJson<T>(json);
    }
}

/// Leaves the value as it is if the object lacks the member.
template <class T>
void Read(const Json& object, std::string_view key, T& value) {
    // The error is rethrown with the key, so that the message says which member was wrong. The
    // conversion comes before the assignment, so a failed one leaves the value untouched.
    try {
        if (const Json* member = object.Find(key)) value = ValueOf<T>(*member);
    } catch (const Error& error) {
        throw FieldError(std::string(key), error.what());
    }
}

/// Calls back for each member of the object under this key, if there is one, and puts the way to it before any error.
template <class Visit>
void ForEachIn(const Json& file, std::string_view key, Visit visit) {
    const Json* object = file.Find(key);
    if (!object) return;
    for (const auto& [name, value] : object->Members()) {
        try {
            visit(name, value);
        } catch (const Error& error) {
            // An error in the entry "hero" of "sprites" is reported under "sprites.hero".
            // Rethrowing also ends the walk, so the members after it are not visited.
            throw FieldError(Format("{0}.{1}", key, name), error.what());
        }
    }
}

// A member that is absent keeps what the shape already holds, which lets an atlas pass its own
// shape down as the default for its sprites. Which members a file may have is settled beforehand
// by `AllowOnly`.
void ReadShape(const Json& object, SpriteShape& shape) {
    Read(object, "pivot", shape.pivot);
    Read(object, "pixelsPerUnit", shape.pixelsPerUnit);
    Read(object, "border", shape.border);
}

Bitmap DecodePicture(Bytes bytes) {
    Bitmap picture = Bitmap::Decode(bytes);
    picture.BleedEdges();
    return picture;
}

// Builds the texture from the decoded picture and an optional settings file beside it. Without
// settings, there are no mipmaps and the texture stays readable.
Ref<PixelTexture> MakeTexture(Bitmap picture, const AssetOrigin& origin) {
    // The suffix is added to the whole path, so the settings of "hero.png" are in "hero.png.json".
    // If there is no such file, an empty object takes its place and every setting keeps its
    // default.
    const AssetSource::Reader readSettings = origin.source.Open(origin.path + ".json");
    const Json settings = readSettings ? ParseFile(readSettings()) : Json::Object();
    AllowOnly(settings, {"filter", "wrap", "mipmaps", "readable", "pivot", "pixelsPerUnit", "border"});

    Ref<PixelTexture> texture = Make<PixelTexture>(std::move(picture), settings["mipmaps"].BoolOr(false));
    Read(settings, "filter", texture->filter);
    Read(settings, "wrap", texture->wrap);
    ReadShape(settings, texture->spriteShape);
    if (!settings["readable"].BoolOr(true)) texture->MakeUnreadable();
    return texture;
}

// The shape is taken by value: it arrives with the atlas's defaults, and what this entry overrides
// does not reach the next sprite.
Ref<Sprite> MakeAtlasSprite(const Json& entry, const std::string& sharedPage, SpriteShape shape, AssetSource& source) {
    AllowOnly(entry, {"texture", "rect", "pivot", "pixelsPerUnit", "border"});
    const Ref<Texture> page = AssetStandIn::Require<Texture>(source, entry["texture"].TextOr(sharedPage));
    // The whole page, unless the entry has a rectangle of its own.
    Rect rect({}, page->Size());
    Read(entry, "rect", rect);
    ReadShape(entry, shape);
    // On a page of 256 by 256, a rectangle that starts at x 200 and is 64 wide would end at 264
    // and is refused. The placeholder is exempt, since its size says nothing about the page that
    // it stands in for, but an empty rectangle is refused even there.
    const bool inside = rect.x >= 0 && rect.y >= 0 && rect.XMax() <= page->Size().x && rect.YMax() <= page->Size().y;
    if (rect.IsEmpty() || (!inside && page != Texture::Placeholder())) {
        throw Error(Format("{0} is no part of its texture", rect));
    }
    return Make<Sprite>(page, rect, shape);
}

Ref<SpriteAtlas> MakeAtlas(Json file, const AssetOrigin& origin) {
    AllowOnly(file, {"texture", "pivot", "pixelsPerUnit", "sprites"});
    SpriteShape shape;
    // Read before the sprites, because each of them starts from a copy of this shape. A border can
    // only be given per sprite, as `AllowOnly` refuses it at the top.
    ReadShape(file, shape);
    Ref<SpriteAtlas> atlas = Make<SpriteAtlas>();
    ForEachIn(file, "sprites", [&](const std::string& name, const Json& entry) {
        // The entry's own texture, if it names one, takes precedence over the shared one passed
        // here.
        const Ref<Sprite> sprite = MakeAtlasSprite(entry, file["texture"].TextOr(""), shape, origin.source);
        sprite->SetName(name);
        atlas->Add(sprite);
    });
    return atlas;
}

Ref<RenderTexture> MakeRenderTexture(Json file, const AssetOrigin&) {
    AllowOnly(file, {"width", "height", "depth", "format", "samples", "filter", "wrap"});
    // Width and height have no default here, while depth is on unless the file says otherwise.
    // Format and samples have to be in the spec before the texture is made from it; filter and
    // wrap are set on the finished texture.
    RenderTextureSpec spec{file.At("width").AsInt(), file.At("height").AsInt(), file["depth"].BoolOr(true)};
    Read(file, "format", spec.format);
    Read(file, "samples", spec.samples);
    Ref<RenderTexture> texture = Make<RenderTexture>(spec);
    Read(file, "filter", texture->filter);
    Read(file, "wrap", texture->wrap);
    return texture;
}

/// What the file refers to, or a stand-in, logged with the file and the member that names it.
template <class Kind>
Ref<Kind> Referred(const AssetOrigin& origin, std::string_view member, const std::string& path) {
    try {
        return AssetStandIn::Resolve<Kind>(origin.source, path);
    } catch (const StandInTaken& taken) {
        AssetStandIn::Report(Format("\"{0}\" lacks an asset: {1}: {2}", origin.path, member, taken.what()));
        return Cast<Kind>(taken.standIn);
    }
}

/// By its file's path or by its name; the error shader if there is none.
Ref<Shader> ShaderFor(const std::string& reference, const AssetOrigin& origin) {
    if (reference.ends_with(".glsl")) return Referred<Shader>(origin, "shader", reference);
    // `Find` is given only a name, so the source that this file came from is made known first.
    Shader::AddSource(&origin.source);
    if (Ref<Shader> shader = Shader::Find(reference)) return shader;
    Log::Error("\"{0}\" needs the shader \"{1}\", which cannot be found", origin.path, reference);
    return Shader::ErrorShader();
}

void ReadTextureProperty(Material& material, const std::string& name, const Json& value, const AssetOrigin& origin) {
    AllowOnly(value, {"texture", "scale", "offset"});
    // Each part is optional and is set only if present, so an entry with just a scale leaves the
    // texture and the offset as they were.
    if (const Json* path = value.Find("texture")) {
        material.SetTexture(name, Referred<Texture>(origin, Format("properties.{0}.texture", name), path->AsText()));
    }
    if (const Json* scale = value.Find("scale")) material.SetTextureScale(name, FromJson<Vec2>(*scale));
    if (const Json* offset = value.Find("offset")) material.SetTextureOffset(name, FromJson<Vec2>(*offset));
}

// Tells the kind of property from the JSON value alone, without asking the shader. A text is a
// texture's path unless it starts with '#', and what no earlier branch takes is read as a colour.
// The order matters: objects are handled before the size is looked at, so a texture entry with two
// members is not mistaken for a pair of numbers.
void ReadProperty(Material& material, const std::string& name, const Json& value, const AssetOrigin& origin) {
    if (value.IsNumber()) {
        material.SetFloat(name, value.AsFloat());
    } else if (value.IsObject()) {
        ReadTextureProperty(material, name, value, origin);
    } else if (value.IsText() && !value.AsText().starts_with('#')) {
        material.SetTexture(name, Referred<Texture>(origin, Format("properties.{0}", name), value.AsText()));
    } else if (value.Size() == 2) {
        // A pair such as 0.5 and 2 fills x and y, and the last component is 0.
        material.SetVector(name, {Vec3(FromJson<Vec2>(value)), 0});
    } else {
        material.SetColor(name, FromJson<Color>(value));
    }
}

// Without the member the list is empty; otherwise the keywords keep the order of the file,
// duplicates included.
std::vector<std::string> KeywordsOf(const Json& object) {
    std::vector<std::string> keywords;
    if (const Json* list = object.Find("keywords")) {
        for (const Json& keyword : list->Items()) keywords.push_back(keyword.AsText());
    }
    return keywords;
}

Ref<Material> MakeMaterial(Json file, const AssetOrigin& origin) {
    AllowOnly(file, {"shader", "queue", "keywords", "properties", "state"});
    // A shader that cannot be found yields the error shader here, so the material is still made
    // and the rest of its file is still checked.
    Ref<Material> material = Make<Material>(ShaderFor(file.At("shader").AsText(), origin));
    material->SetName("");  // so that it is named after its file
    if (const Json* queue = file.Find("queue")) material->SetQueue(ParseRenderQueue(queue->PlainText()));
    for (const std::string& keyword : KeywordsOf(file)) material->EnableKeyword(keyword);
    ForEachIn(file, "properties",
              [&](const std::string& name, const Json& value) { ReadProperty(*material, name, value, origin); });
    ForEachIn(file, "state", [&](const std::string& name, const Json& value) {
        // The error needs no name of its own, because `ForEachIn` puts "state." and the setting's
        // name before it.
        if (!ParseStateSetting(material->state, name, value.PlainText())) throw Error("there is no such setting");
    });
    return material;
}

Ref<ShaderVariantList> MakeVariantList(Json file, const AssetOrigin& origin) {
    AllowOnly(file, {"variants"});
    Ref<ShaderVariantList> list = Make<ShaderVariantList>();
    for (const Json& variant : file.At("variants").Items()) {
        AllowOnly(variant, {"shader", "keywords"});
        const Ref<Shader> shader = ShaderFor(variant.At("shader").AsText(), origin);
        // A variant whose shader is missing is left out, and the rest of the list still loads;
        // `ShaderFor` has already logged it.
        if (shader != Shader::ErrorShader()) list->Add(shader, KeywordsOf(variant));
    }
    return list;
}

// Each decoder joins a suffix list, a function that reads the bytes and one that makes the asset
// from the result, so the first function has to return what the second takes: a `Bitmap` here, a
// `Json` below. A picture's settings file, such as "hero.png.json", ends in none of these suffixes
// and so is not an asset itself.
const AssetDecoder pictures{{".png", ".jpg", ".jpeg", ".tga"}, &DecodePicture, &MakeTexture};
const AssetDecoder atlases{{".atlas.json"}, &ParseFile, &MakeAtlas};
const AssetDecoder renderTextures{{".target.json"}, &ParseFile, &MakeRenderTexture};
const AssetDecoder materials{{".material.json"}, &ParseFile, &MakeMaterial};
const AssetDecoder variantLists{{".shadervariants"}, &ParseFile, &MakeVariantList};

Ref<Asset> PlaceholderTexture(std::string_view) {
    return Texture::Placeholder();
}

Ref<Asset> PlaceholderSprite(std::string_view) {
    // One unit wide in the world, and of a size that shows as a widget too.
    return Make<Sprite>(Texture::Placeholder(), Rect(0, 0, 100, 100));
}

Ref<Asset> PlaceholderShader(std::string_view) {
    return Shader::ErrorShader();
}

// Makes a new material at each call, whereas the texture and the shader above are shared objects
// that other code compares against.
Ref<Asset> PlaceholderMaterial(std::string_view) {
    return Make<Material>(Shader::ErrorShader());
}

const AssetStandIn standIns[] = {{TypeOf<Texture>(), &PlaceholderTexture},
                                 {TypeOf<PixelTexture>(), &PlaceholderTexture},
                                 {TypeOf<Sprite>(), &PlaceholderSprite},
                                 {TypeOf<Shader>(), &PlaceholderShader},
                                 {TypeOf<Material>(), &PlaceholderMaterial}};

}  // namespace
}  // namespace engine
