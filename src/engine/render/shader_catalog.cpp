// How shaders are found by name, and loaded.

#include <algorithm>

#include "engine/object/error.h"
#include "engine/object/reset.h"
#include "engine/render/internal/shader_source.h"
#include "engine/render/internal/shared_asset.h"
#include "engine/render/shader.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/asset_source.h"

namespace engine {
namespace {

constexpr std::string_view kEnding = ".glsl";

using PathsByName = HashMap<std::string, std::string>;

// The reference is weak, so offering a source does not keep it alive; the searches drop entries
// whose source is gone.
struct OfferedSource {
    Weak<AssetSource> source;
    /// Read when a search first gets this far.
    std::optional<PathsByName> index;
};

// Loaded shaders are held weakly and last only as long as someone uses them, while built-in ones
// are kept by the catalog itself.
struct Catalog {
    HashMap<std::string, Weak<Shader>> loaded;
    std::vector<OfferedSource> sources;
    HashMap<std::string, Ref<Shader>> builtIn;
};

Resettable<Catalog> catalog{ResetStage::Engine};

// A shader published under a name already in use takes that name over for `Find`; the earlier one
// lives on for those that hold it.
Ref<Shader> Publish(ShaderSource source) {
    Ref<Shader> shader = Make<Shader>(std::move(source));
    catalog->loaded[shader->Name()] = shader;
    return shader;
}

PathsByName IndexShaders(const AssetSource& source) {
    PathsByName index;
    for (const std::string& path : source.Paths()) {
        if (!path.ends_with(kEnding)) continue;
        // The `try` is inside the loop, so a file that cannot be read or has a bad header costs
        // only its own entry.
        try {
            const Bytes text = source.Open(path)();
            if (std::string name = ShaderSource::NameIn(AsText(text)); !name.empty()) index.emplace(name, path);
        } catch (const Error&) {  // NOLINT(bugprone-empty-catch): reported later, as it says
            // Whoever loads the file by its path hears what is wrong with it.
        }
    }
    return index;
}

Ref<Shader> LoadFromSources(std::string_view name) {
    std::vector<OfferedSource>& sources = catalog->sources;
    // With the dead sources gone first, each `Lock` below yields a source that can be used without
    // a check.
    std::erase_if(sources, [](const OfferedSource& offered) { return !offered.source; });
    // Goes from the last source to the first, so that one added later overrides the earlier ones.
    // The test comes before the decrement: with 2 sources, `at` is 1, then 0, and the unsigned
    // index never wraps within the loop.
    for (size_t at = sources.size(); at-- > 0;) {
        const Ref<AssetSource> source = sources[at].source.Lock();
        std::optional<PathsByName>& index = sources[at].index;
        // The source is indexed once. A file that it gains afterwards is not found by name.
        if (!index) index = IndexShaders(*source);
        const auto found = index->find(name);
        if (found == index->end()) continue;
        // A file that fails to load does not end the search: an earlier source, or else the
        // built-in shaders, may still have the name.
        if (Ref<Shader> shader = source->Load<Shader>(found->second)) return shader;
        // The file is broken, which is to be logged only this once.
        index->erase(found);
    }
    return nullptr;
}

const HashMap<std::string, std::string_view>& BuiltInTexts() {
    static const auto texts = [] {
        HashMap<std::string, std::string_view> byName;
        for (const auto& [file, text] : EmbeddedShaderFiles()) {
            if (file.ends_with(kEnding)) byName.emplace(ShaderSource::NameIn(text), text);
        }
        return byName;
    }();
    return texts;
}

Ref<Shader> FindBuiltIn(std::string_view name) {
    // An entry that holds no shader counts as missing, and the shader is made again under the same
    // name.
    if (const auto made = catalog->builtIn.find(name); made != catalog->builtIn.end() && made->second) {
        return made->second;
    }
    const auto text = BuiltInTexts().find(name);
    if (text == BuiltInTexts().end()) return nullptr;
    // Made without `Publish`, so a built-in shader never enters `loaded`, where it would hide one
    // of the same name from a source added later.
    return catalog->builtIn[text->first] = Make<Shader>(ShaderSource::Parse(text->second));
}

// Asks for the built-in shader directly, not through `Find`, so that no loaded shader of this name
// can take its place.
SharedAsset<Shader> errorShader{[] { return FindBuiltIn("Engine/Error"); }};

ShaderSource DecodeShader(Bytes bytes) {
    return ShaderSource::Parse(AsText(bytes));
}

Ref<Shader> MakeShader(ShaderSource source, const AssetOrigin&) {
    return Publish(std::move(source));
}

const AssetDecoder shaders{{kEnding}, &DecodeShader, &MakeShader};

}  // namespace

Ref<Shader> Shader::FromText(std::string_view text) {
    return Publish(ShaderSource::Parse(text));
}

Ref<Shader> Shader::Find(std::string_view name) {
    // The entry outlives its shader. Once that is gone, the search goes on to the sources, which
    // may load it afresh.
    if (const auto found = catalog->loaded.find(name); found != catalog->loaded.end() && found->second) {
        return found->second.Lock();
    }
    Ref<Shader> shader = LoadFromSources(name);
    return shader ? shader : FindBuiltIn(name);
}

void Shader::AddSource(Ref<AssetSource> source) {
    std::erase_if(catalog->sources, [](const OfferedSource& offered) { return !offered.source; });
    const auto isIt = [&](const OfferedSource& offered) { return offered.source == source; };
    // Adding a source again is ignored and does not move it ahead of those added since.
    if (source && std::ranges::none_of(catalog->sources, isIt)) catalog->sources.push_back({source});
}

Ref<Shader> Shader::ErrorShader() {
    return errorShader.Get();
}

}  // namespace engine
