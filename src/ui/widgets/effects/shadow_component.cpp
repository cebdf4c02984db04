/*
 * Sends the authored shadow values and the object's direction to the global shader properties on
 * each update. One weak reference names the instance that may do so; OnCreate claims it, OnUpdate
 * checks it and OnDestroy gives it up.
 */
#include "ui/widgets/effects/shadow_component.h"

#include "engine/object/reset.h"
#include "engine/render/graphics.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace ZR {

using namespace engine;

namespace {

/// The registered instance.
Resettable<Weak<ShadowComponent>> ins{ResetStage::Game};

}  // namespace

void ShadowComponent::OnCreate() {
    // The reference is weak, so an instance that is gone does not keep a later one from
    // registering.
    if (ins->Lock()) {
        GetSceneObject()->Destroy();
        return;
    }
    *ins = Ref<ShadowComponent>(this);
    shadowColorPropId = Shader::PropertyId("_G_Battle_Shadow_Color");
    shadowLightDirPropId = Shader::PropertyId("_G_Battle_Shadow_LitDir");
    fadeParam = Shader::PropertyId("_G_Battle_Shadow_FadeParam");
}

void ShadowComponent::OnUpdate() {
    // A refused duplicate has no ids, and is on its way out.
    if (ins->Lock() != this) return;
    const Ref<PropertyBlock> globals = Graphics::Globals();
    globals->SetColor(shadowColorPropId, shadowColor);
    const Ref<Transform> transform = GetTransform();
    const Vec4 direction = transform->LocalToWorld() * Vec4(transform->Forward().Normalized(), 0);
    globals->SetVector(shadowLightDirPropId, {direction.x, direction.y, direction.z, 0});
    // The shader reads the start from x and the exponent from y.
    globals->SetVector(fadeParam, {FadeStart, FadeExp, 0, 0});
}

void ShadowComponent::OnDestroy() {
    // A refused duplicate is destroyed too, and must not unregister the instance that is still at
    // work.
    if (ins->Lock() == this) *ins = nullptr;
}

}  // namespace ZR
