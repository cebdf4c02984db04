// Making objects from templates, and copies of living ones.
//
//   Ref<SceneObject> lamp = source->Load<SceneObject>("props/lamp.template.json");
//   Ref<SceneObject> onTable = Instantiate(lamp, table);   // "lamp(Clone)"
//
// A template is a detached tree, read once from its file (docs/formats.md), so both are the same operation. A copy has
// the names, switches, layers, tags and poses of the whole subtree, and its components with their `AUTHORED` fields.
// References that lead into the subtree lead into the copy; all others stay. No component is created until every field
// of the copy is set.

#pragma once

#include <concepts>

#include "engine/scene/scene_object.h"

namespace engine {

/// Without a parent, the copy is a root of the active scene. It has the original's local pose, or its world pose on
/// request. What cannot be copied is logged and answered with none.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, const Ref<SceneObject>& parent = nullptr,
                             bool keepWorldPose = false);

/// At a place in the world.
Ref<SceneObject> Instantiate(const Ref<SceneObject>& original, Vec3 position, Quat rotation,
                             const Ref<SceneObject>& parent = nullptr);

/// Copies the component's whole object, and answers with the component's copy.
Ref<Component> InstantiateComponent(const Ref<Component>& original, const Ref<SceneObject>& parent = nullptr);

template <std::derived_from<Component> T>
Ref<T> Instantiate(const Ref<T>& original, const Ref<SceneObject>& parent = nullptr) {
    return Cast<T>(InstantiateComponent(original, parent));
}

/// A copy under the same name that is in no scene yet. Throws `Error` if a component cannot be created by its type.
NO_SCRIPT Ref<SceneObject> CopyDetached(const SceneObject& original);

}  // namespace engine
