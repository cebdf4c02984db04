/*
 * Builds the scene objects of a story background: a layer is copied from a blueprint, its picture
 * is dressed by the caller's function, and components are then copied under it. The shader and
 * queue helpers both act on the renderer's shared material, so the shader must be set first:
 * setting it installs a new material and drops a queue set earlier.
 */
#include "story/story_bg_layers.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "story/avg_sound_player.h"
#include "story/story_bg_group_data.h"

namespace ZR {

void SetBGLayerShader(const Ref<engine::Renderer>& renderer, std::string_view path) {
    if (!renderer) return;
    // The match is case-sensitive and may fall anywhere in the path: "Sky_Back_01" is opaque,
    // "Sky_back" is transparent.
    const bool opaque = path.find("_Back") != std::string_view::npos;
    const Ref<engine::Shader> shader = engine::Shader::Find(opaque ? "Unlit/Texture" : "Unlit/Transparent");
    if (shader) renderer->SetSharedMaterial(Make<engine::Material>(shader));
}

void SetBGLayerQueue(const Ref<engine::Renderer>& renderer, int32_t queue) {
    const Ref<engine::Material> material = renderer ? renderer->SharedMaterial() : nullptr;
    if (material) material->SetQueue(queue);
}

Ref<SceneObject> PlaceBGLayer(const ZRStoryBG& bg, const Ref<SceneObject>& blueprint, const Ref<SceneObject>& root,
                              const std::function<void(const Ref<engine::MeshRenderer>&)>& dress) {
    const Ref<SceneObject> layer = engine::Instantiate(blueprint, root);
    if (!layer) return nullptr;
    layer->GetTransform()->SetLocalPosition({bg.positionX, bg.positionY, bg.positionZ});
    layer->GetTransform()->SetLocalScale({bg.scaleX, bg.scaleY, bg.scaleZ});
    if (const Ref<SceneObject> picture = layer->FindChild("BG")) {
        // Runs even for a layer without a path, whose picture is hidden just after. The function
        // must not be empty, since calling an empty std::function throws.
        if (const Ref<engine::MeshRenderer> renderer = picture->GetComponent<engine::MeshRenderer>()) dress(renderer);
        picture->SetActive(!bg.path.empty());
    }
    return layer;
}

Ref<SceneObject> PlaceBGComponent(const ZRStoryBGComponent& component, const Ref<SceneObject>& original,
                                  const Ref<SceneObject>& layer) {
    const Ref<SceneObject> placed = engine::Instantiate(original, layer);
    if (!placed) return nullptr;
    placed->GetTransform()->SetLocalPosition({component.positionX, component.positionY, component.positionZ});
    placed->GetTransform()->SetLocalScale({component.scaleX, component.scaleY, component.scaleZ});
    if (component.isSoundComponent) {
        if (const Ref<Framework::AVGSoundPlayer> sound = placed->GetComponent<Framework::AVGSoundPlayer>()) {
            // The loop flag goes in before Play, so that playback starts with the component's
            // setting rather than the one copied from the original.
            sound->loop = component.isLoop;
            sound->Play();
        }
    }
    return placed;
}

}  // namespace ZR
