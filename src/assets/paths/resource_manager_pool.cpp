/*
 * Reuses scene objects by keeping a list of inactive ones for each template. `Instantiate` takes
 * from that list or makes an object and marks it through `Create`; `Destroy` reads the mark to
 * find the list to put it back on. An object without the mark therefore never enters the pool.
 */
#include <utility>

#include "assets/paths/resource_manager.h"
#include "engine/object/map.h"
#include "engine/object/reset.h"
#include "engine/scene/templates/instantiate.h"

namespace ZR::Framework {
namespace {

using FreeObjects = List<Ref<SceneObject>>;

/// By template, oldest first.
engine::Resettable<engine::OrderedMap<Ref<SceneObject>, Ref<FreeObjects>>> cachedSceneNodes{engine::ResetStage::Game};

// Answers the shared list itself, not a copy, so callers change the pool through it. A template
// seen for the first time gets an empty list.
Ref<FreeObjects> FreeObjectsOf(const Ref<SceneObject>& original) {
    Ref<FreeObjects>& list = (*cachedSceneNodes)[original];
    if (!list) list = MakeList<Ref<SceneObject>>();
    return list;
}

}  // namespace

Ref<SceneObject> ResourceManager::Instantiate(Ref<SceneObject> original, Ref<Transform> parent) {
    const Ref<SceneObject> parentObject = parent ? parent->GetSceneObject() : nullptr;
    Ref<FreeObjects> list;
    if (Ref<SceneObject> pooled = GetFreeSceneNode(original, list)) {
        pooled->SetParent(parentObject);
        pooled->SetAsLastSibling();
        return pooled;
    }
    Ref<SceneObject> made = engine::Instantiate(original, parentObject);
    // Without this mark, `Destroy` could not tell which template the object belongs to and would
    // leave it alone.
    Create(original, made);
    return made;
}

void ResourceManager::Destroy(Ref<SceneObject> sceneNode, bool isDestroy) {
    if (!sceneNode) return;
    if (isDestroy) return sceneNode->Destroy();

    const Ref<PooledSceneNode> marker = sceneNode->GetComponent<PooledSceneNode>();
    if (!marker || !marker->original) return;
    const Ref<FreeObjects> list = FreeObjectsOf(marker->original);
    sceneNode->SetActive(false);
    // Listed twice, it would be handed to two owners.
    if (!engine::Contains(*list, sceneNode)) list->push_back(sceneNode);
}

void ResourceManager::Create(Ref<SceneObject> original, Ref<SceneObject> sceneNode) {
    if (sceneNode) sceneNode->GetOrAddComponent<PooledSceneNode>()->original = std::move(original);
}

Ref<SceneObject> ResourceManager::GetFreeSceneNode(Ref<SceneObject> obj, Ref<List<Ref<SceneObject>>>& list) {
    list = obj ? FreeObjectsOf(obj) : nullptr;
    if (!list || list->empty()) return nullptr;
    // Takes from the back, where `Destroy` appends: after A and B are returned, B goes out first.
    // The entry is removed before the object is activated, so it cannot be handed out twice.
    Ref<SceneObject> newest = std::move(list->back());
    list->pop_back();
    // An empty entry is used up and counts as no free object, and `Instantiate` then makes a new
    // one.
    if (!newest) return nullptr;
    newest->SetActive(true);
    return newest;
}

void ResourceManager::ClearCachedSceneNodes() {
    // The map is emptied before the objects are destroyed, so whatever that sets off meets a new
    // pool and not the one being walked.
    for (const auto& [original, list] : std::exchange(*cachedSceneNodes, {})) {
        for (const Ref<SceneObject>& pooled : *list) {
            if (pooled) pooled->Destroy();
        }
    }
}

}  // namespace ZR::Framework
