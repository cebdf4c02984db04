// A GLSL file with its properties, passes and keywords; docs/formats.md describes it.
//
//   Ref<Material> material = Make<Material>(Shader::Find("Unlit/Transparent"));
//
// Every .glsl file under src/engine is built in. Each variant is compiled when it is first drawn, or by `WarmUp`; one
// that does not compile is logged once, and the error shader draws in its place.

#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/render/render_state.h"
#include "engine/render/shader_values.h"

namespace engine {

class AssetSource;
class ShaderProgram;
struct ShaderSource;

class Shader : public Asset {
public:
    NO_SCRIPT explicit Shader(ShaderSource source);
    ~Shader() override;

    /// Throws `Error`, with the line, for a file that is malformed. `Find` knows the shader for as long as it lives.
    NO_SCRIPT static Ref<Shader> FromText(std::string_view text);

    /// By the name that its file declares: a loaded shader, then one of an added source, then a built-in one. None,
    /// without a message, if there is no such shader.
    static Ref<Shader> Find(std::string_view name);
    /// Offers a source's shaders to `Find` for as long as the source lives.
    NO_SCRIPT static void AddSource(Ref<AssetSource> source);
    /// Plain magenta: what is drawn in place of a shader or material that is missing or broken.
    static Ref<Shader> ErrorShader();

    /// The same number for a property's or keyword's name throughout the process; never 0.
    static int32_t PropertyId(std::string_view name);

    /// Whether the device compiles all passes, with no keyword on. Always true while drawing is off.
    bool IsSupported();
    int32_t PassCount() const;
    /// -1 if there is none of that name.
    int32_t FindPass(std::string_view name) const;
    int32_t Queue() const;
    /// Whether small meshes that it draws may be joined into one draw; see `DrawBatcher`.
    bool Batchable() const;

    /// Compiles all passes with these keywords on, for rigid and for skinned meshes.
    void WarmUp(const std::vector<std::string>& keywords = {});

    /// The default of a declared property.
    NO_SCRIPT const ShaderValue* FindDefault(int32_t id) const;
    /// Whether it has the pass; the first time that it has not is logged.
    NO_SCRIPT bool RequirePass(int32_t pass);
    NO_SCRIPT const RenderState& PassState(int32_t pass) const;
    /// The ids of the declared keywords; bit n of a variant's mask stands for the nth.
    NO_SCRIPT std::span<const int32_t> Keywords() const { return keywordIds; }
    /// None if it does not compile. Only while drawing is on.
    NO_SCRIPT ShaderProgram* Program(int32_t pass, uint32_t keywordMask, bool skinned);

protected:
    void OnUnload() override;

private:
    struct Variant;

    std::unique_ptr<ShaderSource> source;
    std::vector<ShaderValue> defaults;
    std::vector<int32_t> keywordIds;
    std::vector<Variant> variants;
    bool failureLogged = false;
    bool missingPassLogged = false;
};

/// Variants to compile ahead of their first use, so that it causes no hitch.
class ShaderVariantList : public Asset {
public:
    void Add(Ref<Shader> shader, std::vector<std::string> keywords);

    int32_t ShaderCount() const;
    int32_t VariantCount() const { return static_cast<int32_t>(entries.size()); }

    void WarmUp();
    bool IsWarmedUp() const { return warmedUp; }

private:
    struct Entry {
        Ref<Shader> shader;
        std::vector<std::string> keywords;
    };

    std::vector<Entry> entries;
    bool warmedUp = false;
};

}  // namespace engine
