// The values that shaders read, set by name or by the name's id.
//
//   const int32_t tint = Shader::PropertyId("_TintColor");
//   block->SetColor(tint, Color::Red());
//   renderer->SetPropertyBlock(block);
//
// A draw takes each value from the first of these that has it: its property block, its material, the default that the
// shader declares, the global values (`Graphics::Globals`). A keyword is on if any of the three sets has it on.

#pragma once

#include <string_view>

#include "engine/math/color.h"
#include "engine/scene/asset.h"

namespace engine {

class Texture;

/// A number is kept in `vector.x`.
struct NO_SCRIPT ShaderValue {
    int32_t id = 0;
    Vec4 vector;
    Ref<Texture> texture;
};

/// What materials and property blocks have in common. A value that is not there reads as zero or none.
class ShaderValues : public Asset {
public:
    bool HasProperty(int32_t id) const;
    bool HasProperty(std::string_view name) const;

    float GetFloat(int32_t id) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(int32_t id, float value);
    void SetFloat(std::string_view name, float value);

    Vec4 GetVector(int32_t id) const;
    Vec4 GetVector(std::string_view name) const;
    void SetVector(int32_t id, Vec4 value);
    void SetVector(std::string_view name, Vec4 value);

    Color GetColor(int32_t id) const;
    Color GetColor(std::string_view name) const;
    void SetColor(int32_t id, Color value);
    void SetColor(std::string_view name, Color value);

    Ref<Texture> GetTexture(int32_t id) const;
    Ref<Texture> GetTexture(std::string_view name) const;
    /// With none, the shader's default texture is drawn.
    void SetTexture(int32_t id, Ref<Texture> value);
    void SetTexture(std::string_view name, Ref<Texture> value);

    // How a texture is laid on: uv * scale + offset. These take the texture's id or name.
    Vec2 GetTextureScale(int32_t id) const;
    Vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(int32_t id, Vec2 scale);
    void SetTextureScale(std::string_view name, Vec2 scale);
    Vec2 GetTextureOffset(int32_t id) const;
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(int32_t id, Vec2 offset);
    void SetTextureOffset(std::string_view name, Vec2 offset);

    /// Keywords choose among a shader's variants. The empty one is ignored.
    void SetKeyword(std::string_view keyword, bool enabled);
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    NO_SCRIPT bool IsKeywordEnabled(int32_t id) const;

    /// Drops all values and keywords, and keeps its memory.
    void Clear();
    bool IsEmpty() const { return values.empty() && keywords.empty(); }
    /// Takes the other's values and keywords in place of its own.
    void CopyValues(Ref<ShaderValues> other);

    /// Whether the other holds the same values, set in the same order, and the same keywords.
    NO_SCRIPT bool HasSameValues(const ShaderValues& other) const;

    /// A value that was set here; never a default.
    NO_SCRIPT const ShaderValue* FindOwn(int32_t id) const;

protected:
    virtual const ShaderValue* FindDefault(int32_t /*id*/) const { return nullptr; }
    void OnUnload() override;

private:
    const ShaderValue* Find(int32_t id) const;
    ShaderValue& Slot(int32_t id);
    Vec4 Tiling(int32_t textureId) const;

    std::vector<ShaderValue> values;
    std::vector<int32_t> keywords;
};

/// Values for one renderer or one draw, which go before its material's, so that the material need not be copied.
class PropertyBlock final : public ShaderValues {};

}  // namespace engine
