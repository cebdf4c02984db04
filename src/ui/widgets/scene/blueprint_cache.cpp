/*
 * Searches one shared list of caches by name. Entries are added through the reference from `list`,
 * and each cache removes itself when destroyed.
 */
#include "ui/widgets/scene/blueprint_cache.h"

#include <algorithm>

#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"

namespace ZR {
namespace {

engine::Resettable<std::vector<Ref<BlueprintCache>>> caches{engine::ResetStage::Game};

}  // namespace

std::vector<Ref<BlueprintCache>>& BlueprintCache::list() {
    return *caches;
}

Ref<SceneObject> BlueprintCache::Find(std::string name) {
    // Walks a copy, so a change to the shared list cannot invalidate the loop.
    for (const Ref<BlueprintCache>& cache : std::vector(*caches)) {
        if (!cache) continue;
        for (const Ref<SceneObject>& node : cache->instances) {
            if (node && node->Name() == name) return node;
        }
    }
    return nullptr;
}

void BlueprintCache::OnDestroy() {
    std::erase(*caches, Ref<BlueprintCache>(this));
}

}  // namespace ZR
