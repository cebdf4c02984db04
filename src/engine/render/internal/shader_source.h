// A shader file, taken apart at its #pragma lines. This is plain data, so any thread may parse one.

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_state.h"

namespace engine {

struct ShaderSource {
    static constexpr size_t kMaxKeywords = 32;

    enum class Stage { Vertex, Fragment };

    struct Property {
        enum class Kind { Float, Vector, Texture };

        std::string name;
        Kind kind = Kind::Float;
        /// For a texture, the colour of the plain one that stands in for it.
        Vec4 value;
    };

    struct Pass {
        std::string name;
        RenderState state;
        std::string vertex;
        std::string fragment;
    };

    /// Throws `Error`, with the line, for a malformed file.
    static ShaderSource Parse(std::string_view text);
    /// The name that a file declares, whatever else is wrong with it; empty if it declares none.
    static std::string NameIn(std::string_view text);

    /// The whole text that the driver compiles.
    std::string Assemble(size_t pass, Stage stage, uint32_t keywordMask, bool skinned) const;

    std::string name;
    int32_t queue = RenderQueue::kOpaque;
    /// Set by "#pragma batchable": the shader reaches the object's pose only through `ObjectToWorld`, `NormalToWorld`
    /// and `ObjectToClip`, and its colour only through the tint, so that meshes baked into the world draw the same.
    bool batchable = false;
    std::vector<Property> properties;
    std::vector<std::string> keywords;
    /// At least one.
    std::vector<Pass> passes;
};

/// A queue by its number or its name ("Transparent"). Throws `Error` for anything else.
int32_t ParseRenderQueue(std::string_view text);

/// Sets the part of the state that has this name ("blend") from its value's text ("Alpha"). Answers false if there is
/// no such part, and throws `Error` for a value that does not fit it.
bool ParseStateSetting(StateOverrides& state, std::string_view name, std::string_view value);

struct EmbeddedFile {
    std::string_view name;
    std::string_view text;
};

/// The engine's .glsl and .glsli files; the build defines this.
std::span<const EmbeddedFile> EmbeddedShaderFiles();

}  // namespace engine
