/*
 * Stores shader values in a flat list by property id, and the enabled keywords as a list of ids.
 * The overloads that take a name look up its id and call the ones that take an id; floats and
 * colours in turn are stored as vectors. Numbers are read through `Find`, which falls back to the
 * derived class's defaults, but textures and their tiling only through `FindOwn`. Writing goes
 * through `Slot`, which adds an entry the first time that an id is set.
 */
#include "engine/render/shader_values.h"

#include <algorithm>

#include "engine/object/list.h"
#include "engine/render/internal/property_names.h"
#include "engine/render/texture.h"

namespace engine {

using PropertyNames::Id;

// True for a default from `FindDefault` too, not only for a value that was set here.
bool ShaderValues::HasProperty(int32_t id) const {
    return Find(id) != nullptr;
}

bool ShaderValues::HasProperty(std::string_view name) const {
    return HasProperty(Id(name));
}

float ShaderValues::GetFloat(int32_t id) const {
    return GetVector(id).x;
}

float ShaderValues::GetFloat(std::string_view name) const {
    return GetFloat(Id(name));
}

void ShaderValues::SetFloat(int32_t id, float value) {
    // Overwrites the whole vector: after (1, 2, 3, 4), setting the float 5 leaves (5, 0, 0, 0).
    SetVector(id, {value, 0, 0, 0});
}

void ShaderValues::SetFloat(std::string_view name, float value) {
    SetFloat(Id(name), value);
}

Vec4 ShaderValues::GetVector(int32_t id) const {
    const ShaderValue* value = Find(id);
    return value ? value->vector : Vec4::Zero();
}

Vec4 ShaderValues::GetVector(std::string_view name) const {
    return GetVector(Id(name));
}

void ShaderValues::SetVector(int32_t id, Vec4 value) {
    // An entry has both a vector and a texture, and setting one leaves the other as it was.
    Slot(id).vector = value;
}

void ShaderValues::SetVector(std::string_view name, Vec4 value) {
    SetVector(Id(name), value);
}

Color ShaderValues::GetColor(int32_t id) const {
    return Color::FromVec4(GetVector(id));
}

Color ShaderValues::GetColor(std::string_view name) const {
    return GetColor(Id(name));
}

void ShaderValues::SetColor(int32_t id, Color value) {
    SetVector(id, value.ToVec4());
}

void ShaderValues::SetColor(std::string_view name, Color value) {
    SetColor(Id(name), value);
}

Ref<Texture> ShaderValues::GetTexture(int32_t id) const {
    // Gives none for a texture that was not set here, even where the shader declares a default.
    const ShaderValue* value = FindOwn(id);
    return value ? value->texture : nullptr;
}

Ref<Texture> ShaderValues::GetTexture(std::string_view name) const {
    return GetTexture(Id(name));
}

void ShaderValues::SetTexture(int32_t id, Ref<Texture> value) {
    // Setting none still leaves an entry, so `HasProperty` is then true and `IsEmpty` false.
    Slot(id).texture = std::move(value);
}

void ShaderValues::SetTexture(std::string_view name, Ref<Texture> value) {
    SetTexture(Id(name), std::move(value));
}

Vec2 ShaderValues::GetTextureScale(int32_t id) const {
    const Vec4 tiling = Tiling(id);
    return {tiling.x, tiling.y};
}

Vec2 ShaderValues::GetTextureScale(std::string_view name) const {
    return GetTextureScale(Id(name));
}

void ShaderValues::SetTextureScale(int32_t id, Vec2 scale) {
    // Scale and offset share one vector, x and y for the scale, z and w for the offset, so the
    // other half is read and written back. With (2, 3, 0.5, 0), a scale of (4, 4) gives (4, 4,
    // 0.5, 0).
    const Vec4 tiling = Tiling(id);
    SetVector(PropertyNames::TilingOf(id), {scale.x, scale.y, tiling.z, tiling.w});
}

void ShaderValues::SetTextureScale(std::string_view name, Vec2 scale) {
    SetTextureScale(Id(name), scale);
}

Vec2 ShaderValues::GetTextureOffset(int32_t id) const {
    const Vec4 tiling = Tiling(id);
    return {tiling.z, tiling.w};
}

Vec2 ShaderValues::GetTextureOffset(std::string_view name) const {
    return GetTextureOffset(Id(name));
}

void ShaderValues::SetTextureOffset(int32_t id, Vec2 offset) {
    const Vec4 tiling = Tiling(id);
    SetVector(PropertyNames::TilingOf(id), {tiling.x, tiling.y, offset.x, offset.y});
}

void ShaderValues::SetTextureOffset(std::string_view name, Vec2 offset) {
    SetTextureOffset(Id(name), offset);
}

void ShaderValues::SetKeyword(std::string_view keyword, bool enabled) {
    if (keyword.empty()) return;
    const int32_t id = Id(keyword);
    // Removing the id first keeps it in the list at most once. Enabling A, B and A again leaves B,
    // A, which `HasSameValues` tells from A, B.
    RemoveFirst(keywords, id);
    if (enabled) keywords.push_back(id);
}

void ShaderValues::EnableKeyword(std::string_view keyword) {
    SetKeyword(keyword, true);
}

void ShaderValues::DisableKeyword(std::string_view keyword) {
    SetKeyword(keyword, false);
}

bool ShaderValues::IsKeywordEnabled(std::string_view keyword) const {
    return IsKeywordEnabled(Id(keyword));
}

bool ShaderValues::IsKeywordEnabled(int32_t id) const {
    return Contains(keywords, id);
}

void ShaderValues::Clear() {
    values.clear();
    keywords.clear();
}

void ShaderValues::CopyValues(Ref<ShaderValues> other) {
    // The list is copied but its textures are shared. Defaults are not in the list, and so do not
    // come along.
    values = other->values;
    keywords = other->keywords;
}

const ShaderValue* ShaderValues::FindOwn(int32_t id) const {
    // There are seldom more than a dozen, which a search of a vector finds sooner than a map.
    for (const ShaderValue& value : values) {
        if (value.id == id) return &value;
    }
    return nullptr;
}

void ShaderValues::OnUnload() {
    Clear();
}

const ShaderValue* ShaderValues::Find(int32_t id) const {
    const ShaderValue* own = FindOwn(id);
    // The base class has no defaults, so for a property block this finds only what was set on it.
    return own ? own : FindDefault(id);
}

// The reference is good only until another id is added, which may move the list; callers assign
// through it at once.
ShaderValue& ShaderValues::Slot(int32_t id) {
    for (ShaderValue& value : values) {
        if (value.id == id) return value;
    }
    return values.emplace_back(ShaderValue{.id = id});
}

Vec4 ShaderValues::Tiling(int32_t textureId) const {
    // The tiling is an entry of its own, under an id derived from the texture's, and can be set
    // without the texture.
    const ShaderValue* value = FindOwn(PropertyNames::TilingOf(textureId));
    return value ? value->vector : PropertyNames::kPlainTiling;
}

// Order counts: the same two values set in the opposite order compare as different. Textures are
// compared by identity, not by content, and a NaN makes even equal sets differ.
bool ShaderValues::HasSameValues(const ShaderValues& other) const {
    const auto same = [](const ShaderValue& a, const ShaderValue& b) {
        return a.id == b.id && a.vector.x == b.vector.x && a.vector.y == b.vector.y && a.vector.z == b.vector.z &&
               a.vector.w == b.vector.w && a.texture.Identity() == b.texture.Identity();
    };
    return keywords == other.keywords && std::ranges::equal(values, other.values, same);
}

}  // namespace engine
