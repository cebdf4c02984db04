/*
 * Pairs a shader with values, a queue and state overrides. What the material leaves open, such as
 * the queue or an unset property, is answered by the shader, which SetShader keeps from being
 * none.
 */
#include "engine/render/material.h"

#include "engine/render/internal/property_names.h"
#include "engine/render/internal/shared_asset.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

// The function runs at the first Get, so no shader is looked up during static initialisation.
SharedAsset<Material> defaultSprite{[] { return Make<Material>(Shader::Find("Sprite/Default")); }};

}  // namespace

Material::Material(Ref<Shader> shader) {
    SetShader(std::move(shader));
    // The parameter of the same name has been moved from; the member holds the shader, or the
    // error shader in its place.
    SetName(this->shader->Name());
}

Ref<Material> Material::DefaultSprite() {
    return defaultSprite.Get();
}

Ref<Material> Material::Copy() const {
    Ref<Material> copy = Make<Material>(shader);
    copy->SetName(Name());
    copy->CopyValues(const_cast<Material*>(this));
    // Must follow construction, where SetShader resets the queue to -1.
    copy->queue = queue;
    copy->state = state;
    return copy;
}

void Material::SetShader(Ref<Shader> newShader) {
    shader = newShader ? std::move(newShader) : Shader::ErrorShader();
    queue = -1;
}

int32_t Material::PassCount() const {
    return shader->PassCount();
}

int32_t Material::Queue() const {
    return queue < 0 ? shader->Queue() : queue;
}

void Material::SetQueue(int32_t newQueue) {
    queue = newQueue;
}

Color Material::MainColor() const {
    return GetColor(PropertyNames::MainColor());
}

void Material::SetMainColor(Color color) {
    SetColor(PropertyNames::MainColor(), color);
}

Ref<Texture> Material::MainTexture() const {
    return GetTexture(PropertyNames::MainTexture());
}

void Material::SetMainTexture(Ref<Texture> texture) {
    SetTexture(PropertyNames::MainTexture(), std::move(texture));
}

const ShaderValue* Material::FindDefault(int32_t id) const {
    return shader->FindDefault(id);
}

bool Material::DrawsLike(const Material& other) const {
    // Compares effective queues: one left at -1 equals one set to the shader's own number.
    return shader == other.shader && Queue() == other.Queue() && state == other.state && HasSameValues(other);
}

}  // namespace engine
