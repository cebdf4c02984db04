// A shader with values for its properties.
//
//   Ref<Material> ghost = original->Copy();
//   ghost->SetFloat("_Cutoff", 0.3f);
//   ghost->EnableKeyword("FADING");

#pragma once

#include "engine/render/render_state.h"
#include "engine/render/shader_values.h"

namespace engine {

class Shader;

/// It has a property if its shader declares it or a value was set.
class Material : public ShaderValues {
public:
    /// Named after the shader. Without one, it draws with the error shader.
    explicit Material(Ref<Shader> shader);

    /// Shared: what sprites, lines and widgets draw with unless they are given another. It is the texture times the
    /// vertex colour and the draw's tint, blended by alpha, and seen from both sides.
    static Ref<Material> DefaultSprite();

    /// With the same name, shader, values, keywords, queue and state.
    Ref<Material> Copy() const;

    const Ref<Shader>& GetShader() const { return shader; }
    /// Whether the other draws exactly as this one does: the same shader, queue, state, values and keywords, as the
    /// copies that every instance of a model has.
    NO_SCRIPT bool DrawsLike(const Material& other) const;
    /// The values and keywords stay; the queue becomes the new shader's.
    void SetShader(Ref<Shader> shader);
    int32_t PassCount() const;

    /// See `RenderQueue`.
    int32_t Queue() const;
    /// A negative number goes back to the shader's.
    void SetQueue(int32_t queue);

    /// The property "_Color".
    Color MainColor() const;
    void SetMainColor(Color color);
    /// The property "_MainTex".
    Ref<Texture> MainTexture() const;
    void SetMainTexture(Ref<Texture> texture);

    /// Applies to every pass.
    NO_SCRIPT StateOverrides state;

protected:
    const ShaderValue* FindDefault(int32_t id) const override;

private:
    Ref<Shader> shader;
    int32_t queue = -1;
};

}  // namespace engine
