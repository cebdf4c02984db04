/*
 * Feeds the uniforms of a compiled program for one draw. The constructor sorts them once, by name
 * and kind, into bindings; Prepare then walks the bindings and takes the values from the item or
 * looks them up through ValueSources. KeywordMask packs the enabled keywords into bits, in the
 * order in which ShaderSource::Assemble reads them.
 */
#include "engine/render/internal/shader_program.h"

#include "engine/render/internal/property_names.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

/// The first value under the id that `accepts` is content with.
template <class Test>
const ShaderValue* FindValue(const ValueSources& sources, int32_t id, Test accepts) {
    for (const ShaderValues* values : {sources.block, sources.material}) {
        // A value that `accepts` turns down does not end the search: a block's entry without a
        // texture still lets the material's be found.
        if (const ShaderValue* value = values ? values->FindOwn(id) : nullptr; value && accepts(*value)) return value;
    }
    if (const ShaderValue* value = sources.shader.FindDefault(id); value && accepts(*value)) return value;
    const ShaderValue* value = sources.globals.FindOwn(id);
    return value && accepts(*value) ? value : nullptr;
}

Vec4 FindVector(const ValueSources& sources, int32_t id, Vec4 fallback) {
    const ShaderValue* value = FindValue(sources, id, [](const ShaderValue&) { return true; });
    return value ? value->vector : fallback;
}

/// One that has been unloaded gives way to the placeholder.
Ref<Texture> FindTexture(const DrawItem& item, const ValueSources& sources, int32_t id) {
    const Ref<Texture>* texture = &item.texture;
    // The item's own texture replaces the main texture alone. Other ids, and items without one, go
    // to the sources.
    if (id != PropertyNames::MainTexture() || !texture->Identity()) {
        const ShaderValue* value =
            FindValue(sources, id, [](const ShaderValue& set) { return set.texture.Identity(); });
        if (!value) return Texture::Black();
        texture = &value->texture;
    }
    return *texture ? *texture : Texture::Placeholder();
}

void BindTexture(Texture& texture, int32_t unit) {
    // When the texture has no resident image, the placeholder's is bound, but with the filter and
    // wrap of the texture that was asked for.
    gpu::Image* image = texture.Resident();
    (image ? image : Texture::Placeholder()->Resident())->BindTo(unit, texture.filter, texture.wrap);
}

Vec4 TexelOf(const Texture& texture) {
    const Vec2 size = texture.Size();
    return {1 / size.x, 1 / size.y, size.x, size.y};
}

}  // namespace

uint32_t ValueSources::KeywordMask() const {
    uint32_t mask = 0;
    uint32_t bit = 1;
    for (int32_t keyword : shader.Keywords()) {
        for (const ShaderValues* values : {block, material, &globals}) {
            // The sources add up, so none can switch off what another has on. With keywords A, B
            // and C, A on in the globals and C in the material, the mask is 1 | 4 = 5.
            if (values && values->IsKeywordEnabled(keyword)) mask |= bit;
        }
        bit <<= 1;
    }
    return mask;
}

ShaderProgram::ShaderProgram(const std::string& vertexText, const std::string& fragmentText)
    : program(vertexText, fragmentText) {
    // The bindings keep the order of the uniforms, because Prepare uses one index for both.
    for (const gpu::Uniform& uniform : program.Uniforms()) bindings.push_back(BindingOf(uniform));
}

ShaderProgram::Binding ShaderProgram::BindingOf(const gpu::Uniform& uniform) {
    using namespace PropertyNames;
    const std::string_view name = uniform.name;
    if (name == "uObjectToWorld") return {Role::ObjectToWorld};
    if (name == "uTint") return {Role::Tint};
    if (uniform.kind == gpu::Uniform::Kind::Sampler) return {Role::Texture, Id(name)};
    // The texel size is computed from the texture, so the binding holds the texture's id:
    // "_MainTex_Texel" is cut to "_MainTex". A tiling is a stored value of its own and keeps its
    // full name.
    if (name.ends_with(kTexelSuffix)) return {Role::Texel, Id(name.substr(0, name.size() - kTexelSuffix.size()))};
    return {name.ends_with(kTilingSuffix) ? Role::Tiling : Role::Value, Id(name)};
}

void ShaderProgram::Prepare(const DrawItem& item, const ValueSources& sources) {
    program.Use();
    for (size_t index = 0; index < bindings.size(); ++index) {
        const auto [role, id] = bindings[index];
        switch (role) {
            case Role::Value: program.SetVector(index, FindVector(sources, id, Vec4::Zero())); break;
            case Role::Tiling: program.SetVector(index, FindVector(sources, id, PropertyNames::kPlainTiling)); break;
            case Role::Texel: program.SetVector(index, TexelOf(*FindTexture(item, sources, id))); break;
            case Role::Texture: BindTexture(*FindTexture(item, sources, id), program.Uniforms()[index].unit); break;
            case Role::ObjectToWorld: program.SetMatrix(index, item.toWorld); break;
            case Role::Tint: program.SetVector(index, item.tint.ToVec4()); break;
        }
    }
}

}  // namespace engine
