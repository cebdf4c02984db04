/*
 * Compiles a parsed shader source into programs on demand and keeps each as a variant, found by
 * its pass, keyword mask and skinning. `IsSupported` and `WarmUp` compile nothing themselves but
 * ask `Program`, which fills the list that later calls search. The list is emptied when the shader
 * is unloaded or a program in it turns out stale, and variants are then compiled again as they are
 * asked for. A variant list at the end warms up several shaders, each with its own keywords.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <utility>

#include "engine/object/error.h"
#include "engine/object/list.h"
#include "engine/object/log.h"
#include "engine/render/internal/property_names.h"
#include "engine/render/internal/shader_program.h"
#include "engine/render/internal/shader_source.h"

namespace engine {
namespace {

// Only three textures stand for all colours: an opaque grey, for example, gives the black one, and
// any colour but white with an alpha of 0 gives the clear one.
Ref<Texture> PlainTexture(Vec4 color) {
    return color == Color::White().ToVec4() ? Texture::White() : color.w > 0 ? Texture::Black() : Texture::Clear();
}

}  // namespace

struct Shader::Variant {
    int32_t pass;
    uint32_t keywordMask;
    bool skinned;
    /// None if it does not compile.
    std::unique_ptr<ShaderProgram> program;
};

// The base is initialized before the members, so the name is read before `parsed` is moved from.
Shader::Shader(ShaderSource parsed) : Asset(parsed.name), source(std::make_unique<ShaderSource>(std::move(parsed))) {
    for (const auto& [name, kind, value] : source->properties) {
        const bool isTexture = kind == ShaderSource::Property::Kind::Texture;
        defaults.push_back({PropertyId(name), value, isTexture ? PlainTexture(value) : nullptr});
    }
    // The ids keep the order of the source's keywords, because a keyword's index is also its bit
    // in the mask.
    for (const std::string& keyword : source->keywords) keywordIds.push_back(PropertyId(keyword));
}

// Defaulted here, where `Variant`, `ShaderSource` and `ShaderProgram` are complete types, which
// the owning members need to destroy them.
Shader::~Shader() = default;

int32_t Shader::PropertyId(std::string_view name) {
    return PropertyNames::Id(name);
}

bool Shader::IsSupported() {
    for (int32_t pass = 0; gpu::IsOpen() && pass < PassCount(); ++pass) {
        if (!Program(pass, 0, false)) return false;
    }
    return true;
}

int32_t Shader::PassCount() const {
    return static_cast<int32_t>(source->passes.size());
}

int32_t Shader::FindPass(std::string_view name) const {
    const auto found = std::ranges::find(source->passes, name, &ShaderSource::Pass::name);
    return found == source->passes.end() ? -1 : static_cast<int32_t>(found - source->passes.begin());
}

int32_t Shader::Queue() const {
    return source->queue;
}

bool Shader::Batchable() const {
    return source->batchable;
}

void Shader::WarmUp(const std::vector<std::string>& keywords) {
    if (!gpu::IsOpen()) return;
    uint32_t mask = 0;
    for (const std::string& keyword : keywords) {
        // Keywords that the shader does not declare are passed over. If it declares A, B and C,
        // asking for C and A gives the mask 4 | 1 = 5.
        if (const int32_t bit = IndexOf(source->keywords, keyword); bit >= 0) mask |= 1u << bit;
    }
    for (int32_t pass = 0; pass < PassCount(); ++pass) {
        for (bool skinned : {false, true}) Program(pass, mask, skinned);
    }
}

const ShaderValue* Shader::FindDefault(int32_t id) const {
    for (const ShaderValue& value : defaults) {
        if (value.id == id) return &value;
    }
    return nullptr;
}

const RenderState& Shader::PassState(int32_t pass) const {
    return source->passes.at(pass).state;
}

ShaderProgram* Shader::Program(int32_t pass, uint32_t keywordMask, bool skinned) {
    for (const Variant& variant : variants) {
        if (variant.pass != pass || variant.keywordMask != keywordMask || variant.skinned != skinned) continue;
        // A variant without a program is a failure that is remembered: it returns none at once
        // instead of compiling again in each draw.
        if (!variant.program || !variant.program->IsStale()) return variant.program.get();
        // One stale program drops all variants, and with them the programs that earlier calls
        // returned. The loop must end here, since its iterators are no longer valid.
        variants.clear();
        break;
    }

    // The entry is added before compiling, so that it stays in the list without a program if an
    // error is thrown.
    Variant& variant = variants.emplace_back(Variant{pass, keywordMask, skinned});
    try {
        using Stage = ShaderSource::Stage;
        variant.program =
            std::make_unique<ShaderProgram>(source->Assemble(pass, Stage::Vertex, keywordMask, skinned),
                                            source->Assemble(pass, Stage::Fragment, keywordMask, skinned));
    } catch (const Error& error) {
        // The flag belongs to the shader, not the variant: when a second variant fails, nothing
        // more is logged.
        if (!std::exchange(failureLogged, true)) {
            Log::Error("Shader \"{0}\" does not compile, in pass {1}: {2}", Name(), pass, error.what());
        }
    }
    // The variant owns the program. The pointer survives growth of the list, as the program is
    // allocated apart, but not its clearing.
    return variant.program.get();
}

bool Shader::RequirePass(int32_t pass) {
    if (pass < PassCount()) return true;
    if (!std::exchange(missingPassLogged, true)) Log::Error("Shader \"{0}\" has no pass {1}", Name(), pass);
    return false;
}

void Shader::OnUnload() {
    variants.clear();
}

void ShaderVariantList::Add(Ref<Shader> shader, std::vector<std::string> keywords) {
    entries.push_back({std::move(shader), std::move(keywords)});
    warmedUp = false;
}

int32_t ShaderVariantList::ShaderCount() const {
    std::vector<Ref<Shader>> shaders;
    for (const Entry& entry : entries) {
        // Entries for A, A with a keyword, and B count as 2 shaders and 3 variants.
        if (!Contains(shaders, entry.shader)) shaders.push_back(entry.shader);
    }
    return static_cast<int32_t>(shaders.size());
}

void ShaderVariantList::WarmUp() {
    for (const auto& [shader, keywords] : entries) {
        if (shader) shader->WarmUp(keywords);
    }
    warmedUp = true;
}

}  // namespace engine
