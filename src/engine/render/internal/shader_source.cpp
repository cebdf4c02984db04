/*
 * Turns a shader file into plain data and that data back into text for the compiler. Parser goes
 * through the file line by line: directives change the name, properties, keywords, passes or
 * state, and other lines are gathered as code for one stage or both. Assemble later puts a pass
 * together with its defines, the embedded files and the property declarations. Malformed input
 * surfaces as an Error, to which Run adds the line number while it is reading lines.
 */
#include "engine/render/internal/shader_source.h"

#include <algorithm>
#include <utility>

#include "engine/object/error.h"
#include "engine/object/list.h"
#include "engine/object/strings.h"
#include "engine/render/internal/property_names.h"

namespace engine {
namespace {

using Property = ShaderSource::Property;
using Stage = ShaderSource::Stage;

// The carriage return counts as a blank because lines are cut at "\n" alone; in a file with "\r\n"
// endings it would otherwise stick to the last word of a directive.
constexpr std::string_view kBlanks = " \t\r";

std::vector<std::string> Words(std::string_view text) {
    return Strings::SplitAny(text, kBlanks, Strings::EmptyPieces::Drop);
}

/// Takes the first word off the text.
std::string_view TakeWord(std::string_view& text) {
    // Trimming on both sides of the cut lets calls follow one another: " float _Cutoff 0.5" yields
    // "float" and leaves "_Cutoff 0.5". Empty text yields an empty word.
    text = Strings::Trim(text, kBlanks);
    const std::string_view word = text.substr(0, text.find_first_of(kBlanks));
    text = Strings::Trim(text.substr(word.size()), kBlanks);
    return word;
}

std::vector<std::string> Lines(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return Strings::Split(text, "\n");
}

// Both are views into the line that was parsed, so a directive must not outlive it.
struct Directive {
    std::string_view word;
    std::string_view rest;
};

/// None for a line that is for the compiler.
std::optional<Directive> DirectiveIn(std::string_view line) {
    // Only this local view is shortened, so code lines reach the compiler with their comments. The
    // blank is part of the pattern: a "//" right behind a word is not cut off.
    line = line.substr(0, line.find(" //"));
    if (TakeWord(line) != "#pragma") return std::nullopt;
    const std::string_view word = TakeWord(line);
    return Directive{word, line};
}

template <class T>
T Require(std::optional<T> value, std::string_view text, std::string_view wanted) {
    if (!value) throw Error(Format("\"{0}\" is not {1}", text, wanted));
    return *value;
}

template <class E>
E RequireEnum(std::string_view text) {
    return Require(ParseEnum<E>(text), text, "a " + TypeOf<E>().Name());
}

// These names are later written into shader text as uniforms and defines. "_Glow2" passes; "2Glow"
// and "Glow-2" do not.
std::string RequireIdentifier(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto fits = [&](char c) {
        return isDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    if (text.empty() || isDigit(text[0]) || !std::ranges::all_of(text, fits)) {
        throw Error(Format("\"{0}\" is not an identifier", text));
    }
    return std::string(text);
}

StencilState ParseStencil(std::string_view text) {
    const std::vector<std::string> words = Words(text);
    if (words.size() != 3) throw Error("A stencil setting is a comparison, a reference and an operation");
    const int32_t reference = Require(Strings::ParseInt32(words[1]), words[1], "a whole number");
    // This comes before the cast to eight bits, which would turn 256 into 0.
    if (reference < 0 || reference > 255) throw Error("A stencil reference lies between 0 and 255");
    return {RequireEnum<Comparison>(words[0]), static_cast<uint8_t>(reference), RequireEnum<StencilOp>(words[2])};
}

Vec4 ParsePlainTexture(std::string_view name) {
    if (name.empty() || name == "white") return Color::White().ToVec4();
    if (name == "black") return Color::Black().ToVec4();
    if (name == "clear") return Color::Clear().ToVec4();
    throw Error(Format("\"{0}\" is not white, black or clear", name));
}

Vec4 ParseNumbers(std::string_view text, size_t count) {
    const std::vector<std::string> words = Words(text);
    // Having no numbers at all is allowed and leaves the vector as constructed. Otherwise the
    // count must match: "1 0 0" is refused where four are wanted.
    if (!words.empty() && words.size() != count) throw Error(Format("\"{0}\" is not {1} numbers", text, count));
    Vec4 value;
    for (size_t at = 0; at < words.size(); ++at) value[at] = Require(Strings::ParseFloat(words[at]), text, "numbers");
    return value;
}

Property ParseProperty(std::string_view text) {
    const std::string_view kind = TakeWord(text);
    // Each TakeWord shortens the text, so kind and name must be read in this order; what is left
    // is the default value.
    std::string name = RequireIdentifier(TakeWord(text));
    if (kind == "float") return {std::move(name), Property::Kind::Float, ParseNumbers(text, 1)};
    if (kind == "vector" || kind == "color") return {std::move(name), Property::Kind::Vector, ParseNumbers(text, 4)};
    if (kind == "texture") return {std::move(name), Property::Kind::Texture, ParsePlainTexture(text)};
    throw Error(Format("\"{0}\" is not float, vector, color or texture", kind));
}

/// What comes before the first pass is gathered in `shared`, of which each pass starts as a copy.
class Parser {
public:
    ShaderSource Run(std::string_view text) {
        for (const std::string& line : Lines(text)) {
            ++lineNumber;
            try {
                const std::optional<Directive> directive = DirectiveIn(line);
                directive ? Obey(*directive) : AddCode(line);
            } catch (const Error& error) {
                throw Error(Format("Line {0}: {1}", lineNumber, error.what()));
            }
        }
        if (source.name.empty()) throw Error("The shader has no name: #pragma shader \"Name\"");
        // A file without a "pass" directive still gets one pass, made of everything gathered in
        // `shared`.
        if (source.passes.empty()) source.passes.push_back(shared);
        return std::move(source);
    }

private:
    static constexpr size_t kMaxPasses = 32;

    // Until the first pass is opened, code and state go to `shared`; afterwards they touch the
    // latest pass and leave the earlier ones as they are.
    ShaderSource::Pass& Current() { return source.passes.empty() ? shared : source.passes.back(); }

    void Obey(Directive directive) {
        const auto [word, rest] = directive;
        // Starts out empty for each directive, so that ApplyTo carries over just the one setting
        // that was parsed.
        StateOverrides state;
        if (word == "shader") {
            source.name = Strings::Trim(rest, "\"");
        } else if (word == "queue") {
            source.queue = ParseRenderQueue(rest);
        } else if (word == "batchable") {
            source.batchable = true;
        } else if (word == "property") {
            AddProperty(ParseProperty(rest));
        } else if (word == "keywords") {
            for (const std::string& keyword : Words(rest)) AddKeyword(RequireIdentifier(keyword));
        } else if (word == "pass") {
            if (source.passes.size() == kMaxPasses) throw Error(Format("More than {0} passes", kMaxPasses));
            source.passes.emplace_back(shared).name = rest;
            // Code behind a new pass goes to both stages again until "vertex" or "fragment" picks
            // one.
            stage.reset();
        } else if (word == "vertex" || word == "fragment") {
            stage = word == "vertex" ? Stage::Vertex : Stage::Fragment;
        } else if (ParseStateSetting(state, word, rest)) {
            state.ApplyTo(Current().state);
        } else {
            throw Error(Format("Unknown directive \"{0}\"", word));
        }
        numbered = false;
    }

    void AddProperty(Property property) {
        if (std::ranges::count(source.properties, property.name, &Property::name) != 0) {
            throw Error(Format("\"{0}\" is declared twice", property.name));
        }
        source.properties.push_back(std::move(property));
    }

    void AddKeyword(std::string keyword) {
        // Repeating a keyword is harmless, unlike repeating a property, and is checked before the
        // limit so that it passes even when the list is full.
        if (Contains(source.keywords, keyword)) return;
        // A keyword's place in the list is its bit in a 32-bit mask, so there is no room for a
        // thirty-third.
        if (source.keywords.size() == ShaderSource::kMaxKeywords) {
            throw Error(Format("More than {0} keywords", ShaderSource::kMaxKeywords));
        }
        source.keywords.push_back(std::move(keyword));
    }

    void AddCode(std::string line) {
        // The compiler's messages are to name the lines of the file.
        if (!std::exchange(numbered, true)) line = Format("#line {0}\n{1}", lineNumber, line);
        line += '\n';
        // With no stage chosen both tests hold, and the line goes to both texts.
        if (stage != Stage::Fragment) Current().vertex += line;
        if (stage != Stage::Vertex) Current().fragment += line;
    }

    ShaderSource source;
    ShaderSource::Pass shared;
    /// None for code that both stages get.
    std::optional<Stage> stage;
    int32_t lineNumber = 0;
    // Whether the latest code line follows straight on from a numbered one, so that no new "#line"
    // is needed.
    bool numbered = false;
};

std::string_view Embedded(std::string_view name) {
    return std::ranges::find(EmbeddedShaderFiles(), name, &EmbeddedFile::name)->text;
}

// The names made here are the ones that ShaderProgram::BindingOf takes apart again. A texture
// "_MainTex" also brings "_MainTex_Tiling" and "_MainTex_Texel".
std::string Declaration(const Property& property) {
    if (property.kind == Property::Kind::Float) return Format("uniform float {0};\n", property.name);
    if (property.kind == Property::Kind::Vector) return Format("uniform vec4 {0};\n", property.name);
    return Format("uniform highp sampler2D {0};\nuniform vec4 {0}{1}, {0}{2};\n", property.name,
                  PropertyNames::kTilingSuffix, PropertyNames::kTexelSuffix);
}

}  // namespace

ShaderSource ShaderSource::Parse(std::string_view text) {
    return Parser().Run(text);
}

std::string ShaderSource::NameIn(std::string_view text) {
    for (const std::string& line : Lines(text)) {
        const std::optional<Directive> directive = DirectiveIn(line);
        // Returning at the first name means that faults in other lines are not noticed. The copy
        // is needed because the views point into `line`.
        if (directive && directive->word == "shader") return std::string(Strings::Trim(directive->rest, "\""));
    }
    return {};
}

std::string ShaderSource::Assemble(size_t pass, Stage stage, uint32_t keywordMask, bool skinned) const {
    // GLSL ES wants the version ahead of everything else. The defines come next, so that the
    // embedded files and the pass can test them.
    std::string text = "#version 300 es\n";
    if (skinned) text += "#define ENGINE_SKINNED 1\n";
    for (size_t bit = 0; bit < keywords.size(); ++bit) {
        // The shift binds tighter than the `&`. A mask of 5 with keywords A, B and C defines A and
        // C.
        if (keywordMask >> bit & 1) text += Format("#define {0} 1\n", keywords[bit]);
    }
    text += Embedded("common.glsli");
    text += Embedded(stage == Stage::Vertex ? "vertex.glsli" : "fragment.glsli");
    for (const Property& property : properties) text += Declaration(property);
    return text + (stage == Stage::Vertex ? passes.at(pass).vertex : passes.at(pass).fragment);
}

int32_t ParseRenderQueue(std::string_view text) {
    using namespace RenderQueue;
    constexpr std::pair<std::string_view, int32_t> named[] = {{"Background", kBackground},
                                                              {"Opaque", kOpaque},
                                                              {"Cutout", kCutout},
                                                              {"Transparent", kTransparent},
                                                              {"Overlay", kOverlay}};
    for (const auto& [name, queue] : named) {
        // Names must match in case, unlike those of state settings: "transparent" falls through to
        // the number parser and is refused.
        if (name == text) return queue;
    }
    return Require(Strings::ParseInt32(text), text, "a render queue");
}

bool ParseStateSetting(StateOverrides& state, std::string_view name, std::string_view value) {
    // Case is ignored, so "depthWrite" and "DepthWrite" are the same setting.
    const auto is = [name](std::string_view setting) { return Strings::EqualsIgnoreCase(name, setting); };
    if (is("blend")) {
        state.blend = RequireEnum<BlendMode>(value);
    } else if (is("cull")) {
        state.cull = RequireEnum<CullMode>(value);
    } else if (is("depthTest")) {
        state.depthTest = RequireEnum<Comparison>(value);
    } else if (is("depthWrite")) {
        state.depthWrite = Require(Strings::ParseBool(value), value, "true or false");
    } else if (is("colorWrite")) {
        state.colorWrite = Require(Strings::ParseBool(value), value, "true or false");
    } else if (is("stencil")) {
        state.stencil = ParseStencil(value);
    } else {
        return false;
    }
    return true;
}

}  // namespace engine
