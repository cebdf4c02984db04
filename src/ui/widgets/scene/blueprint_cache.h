// Named instances that content keeps together, found by name across every cache.
//
//   Ref<SceneObject> star = BlueprintCache::Find("StarEffect");

#pragma once

#include <vector>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace ZR {

class BlueprintCache : public Component {
public:
    /// The first instance of that exact name, over the caches in `list` and each one's `instances` in order.
    static Ref<SceneObject> Find(std::string name);
    /// The caches that `Find` searches.
    static std::vector<Ref<BlueprintCache>>& list();

    void OnDestroy() override;

    /// Object templates that content lists here; nothing reads them.
    AUTHORED std::vector<Ref<SceneObject>> blueprintList;
    std::vector<Ref<SceneObject>> instances;
};

}  // namespace ZR
