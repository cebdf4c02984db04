// What the background clip and the background preview share when they lay out a group from the catalogue: a layer
// placed from the layer blueprint, its picture's shader and queue, and an object of the layer placed on it. What
// each of them records, renames or reports stays with it.

#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/runtime/prelude.h"

namespace engine {
class MeshRenderer;
class Renderer;
}  // namespace engine

namespace ZR {

class ZRStoryBG;
class ZRStoryBGComponent;

/// The picture shader of a layer: "Unlit/Texture" for a path that holds "_Back", else "Unlit/Transparent", as a new
/// shared material of the renderer; nothing when the shader is not found.
void SetBGLayerShader(const Ref<engine::Renderer>& renderer, std::string_view path);

/// The render queue of the renderer's shared material, when it has one.
void SetBGLayerQueue(const Ref<engine::Renderer>& renderer, int32_t queue);

/// A copy of the layer blueprint under root, at the layer's local position and scale. The mesh renderer of its child
/// "BG", when it has one, is given to dress; the child is then shown only when the layer has a path. None when the
/// blueprint does not instantiate.
NO_SCRIPT Ref<SceneObject> PlaceBGLayer(const ZRStoryBG& bg, const Ref<SceneObject>& blueprint,
                                        const Ref<SceneObject>& root,
                                        const std::function<void(const Ref<engine::MeshRenderer>&)>& dress);

/// A copy of the loaded object under the layer, at the component's local position and scale; a sound component's
/// player takes its loop and starts. None when the object does not instantiate.
NO_SCRIPT Ref<SceneObject> PlaceBGComponent(const ZRStoryBGComponent& component, const Ref<SceneObject>& original,
                                            const Ref<SceneObject>& layer);

}  // namespace ZR
