#pragma once

#include "engine/render/internal/device.h"

namespace engine {

class Shader;

/// Where a draw's values come from, in the order in which they are asked.
struct ValueSources {
    const ShaderValues* block;
    const ShaderValues* material;
    const Shader& shader;
    const ShaderValues& globals;

    /// The bits of the shader's keywords that are on.
    uint32_t KeywordMask() const;
};

/// One compiled variant of a pass, which knows where each of its uniforms gets its value.
class ShaderProgram {
public:
    /// Throws `Error` with what the compiler says.
    ShaderProgram(const std::string& vertexText, const std::string& fragmentText);

    bool IsStale() const { return program.IsStale(); }

    /// Puts it in use, with the item's values and textures.
    void Prepare(const DrawItem& item, const ValueSources& sources);

private:
    enum class Role { Value, Texture, Tiling, Texel, ObjectToWorld, Tint };
    struct Binding {
        Role role;
        /// Of the property; for `Texel`, of its texture.
        int32_t id = 0;
    };

    static Binding BindingOf(const gpu::Uniform& uniform);

    gpu::Program program;
    std::vector<Binding> bindings;
};

}  // namespace engine
