// A template's components may refer to its root and to one another. Such references must not count as uses of it.

#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/asset.h"

namespace engine {

class Component;
class SceneObject;

namespace detail {

/// What the components of a template, or of one among an asset's parts, hold strongly.
class InnerReferences {
public:
    explicit InnerReferences(Asset& asset);

    /// The object's reference count, less those.
    uint32_t FromOutside(const Object& object) const;

private:
    void Collect(const SceneObject& object);

    std::vector<const Object*> targets;
};

/// A template that holds its own root is not freed when its last user lets go, so it is watched until it is destroyed.
void WatchIfSelfHolding(const Ref<SceneObject>& root);
/// Destroys the watched templates that nothing else holds. Answers whether there were any.
bool DestroyAbandonedTemplates();

/// Clears a destroyed component's authored references to destroyed components, which breaks any ring of them.
void DropDestroyedComponents(Component& component);

}  // namespace detail
}  // namespace engine
