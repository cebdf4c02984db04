/*
 * Keeps two records by instance id: which object sits in which container, and which creations a
 * container still waits for. The first is held twice, as a list per container and as a back link
 * per object, and the linking methods change both together. A creation is entered by
 * `AddSubAsyncLoading` and struck off by `RemoveSubAsyncLoading`; when the last one of a container
 * goes, `SceneNodeCreateRequest::RemovePendingSceneNode` is called for that container.
 */
#include "assets/scene_nodes/scene_node_relationship.h"

#include <algorithm>

#include "assets/internal/checked_names.h"
#include "assets/scene_nodes/scene_node_create_request.h"
#include "engine/object/hash.h"
#include "engine/object/reset.h"

namespace ZR::Framework {
namespace {

using SubAsyncLoading = SceneNodeRelationship::SubAsyncLoading;

/// No list here is ever empty.
struct Links {
    engine::HashMap<int32_t, std::vector<int32_t>> _subSceneNodes;
    // The back link of the map above, with one container at most for each object.
    engine::HashMap<int32_t, int32_t> _containerSceneNode;
    engine::HashMap<int32_t, Ref<List<SubAsyncLoading>>> _subAsyncLoading;
};

engine::Resettable<Links> links{engine::ResetStage::Game};

}  // namespace

void SceneNodeRelationship::AddRelationship(int32_t containerInstanceID, int32_t subInstanceID) {
    if (containerInstanceID == 0 || subInstanceID == 0) return;
    // An object has one container, so the old link goes first. Moving object 3 from container 5 to
    // 7 takes 3 out of the list of 5, drops that list if 3 was alone in it, then appends 3 to the
    // list of 7. Linking to the same container again moves the object to the end.
    RemoveRelationship(GetContainerInstanceID(subInstanceID), subInstanceID);

    std::vector<int32_t>& subs = links->_subSceneNodes[containerInstanceID];
    if (engine::Contains(subs, subInstanceID)) {
        Trace::Error("Duplicate subinstance {0} container {1}", subInstanceID, containerInstanceID);
    } else {
        subs.push_back(subInstanceID);
    }
    links->_containerSceneNode[subInstanceID] = containerInstanceID;
}

void SceneNodeRelationship::RemoveRelationship(int32_t containerInstanceID, int32_t subInstanceID) {
    if (containerInstanceID == 0 || subInstanceID == 0) return;
    if (const auto subs = links->_subSceneNodes.find(containerInstanceID); subs != links->_subSceneNodes.end()) {
        std::erase(subs->second, subInstanceID);
        if (subs->second.empty()) links->_subSceneNodes.erase(subs);
    }
    // Goes whichever container was named, so the other methods here pass the one from
    // `GetContainerInstanceID`.
    links->_containerSceneNode.erase(subInstanceID);
}

void SceneNodeRelationship::ClearRelationships(int32_t instanceID) {
    if (const auto subs = links->_subSceneNodes.extract(instanceID)) {
        for (int32_t sub : subs.mapped()) links->_containerSceneNode.erase(sub);
    }
    RemoveRelationship(GetContainerInstanceID(instanceID), instanceID);
}

std::optional<std::vector<int32_t>> SceneNodeRelationship::GetSubSceneNodesCopy(int32_t containerInstanceID) {
    const auto subs = links->_subSceneNodes.find(containerInstanceID);
    if (subs == links->_subSceneNodes.end()) return std::nullopt;
    // A copy, so the caller can unlink objects while walking it.
    return subs->second;
}

int32_t SceneNodeRelationship::GetContainerInstanceID(int32_t subInstanceID) {
    const auto container = links->_containerSceneNode.find(subInstanceID);
    return container == links->_containerSceneNode.end() ? 0 : container->second;
}

void SceneNodeRelationship::AddSubAsyncLoading(int32_t containerInstanceID, int32_t requestID,
                                               std::string_view subAssetName) {
    if (containerInstanceID == 0) return;
    // Checked before the map is touched, since `[]` below would leave an entry without a list.
    const auto name = CheckedAssetName(subAssetName, "[AddSubAsyncLoading]: assetName invalid.");
    if (!name) return;

    Ref<List<SubAsyncLoading>>& loadings = links->_subAsyncLoading[containerInstanceID];
    if (!loadings) loadings = MakeList<SubAsyncLoading>();
    // The request id alone decides; a second name under the same id is dropped.
    if (std::ranges::find(*loadings, requestID, &SubAsyncLoading::requestID) == loadings->end()) {
        loadings->push_back({requestID, *name});
    }
}

void SceneNodeRelationship::RemoveSubAsyncLoading(int32_t containerInstanceID, int32_t requestID,
                                                  std::string_view subAssetName) {
    if (containerInstanceID == 0) return;
    const auto name = CheckedAssetName(subAssetName, "[RemoveSubAsyncLoading]: assetName invalid.");
    const Ref<List<SubAsyncLoading>> loadings = GetSubAsyncLoadings(containerInstanceID);
    if (!name || !loadings) return;

    // Here id and name must both match. With requests 11 and 12 waiting, removing 11 leaves the
    // list in place; removing 12 empties it and clears the container.
    engine::RemoveFirst(*loadings, SubAsyncLoading{requestID, *name});
    if (loadings->empty()) ClearSubAsyncLoadings(containerInstanceID);
}

Ref<List<SubAsyncLoading>> SceneNodeRelationship::GetSubAsyncLoadings(int32_t containerInstanceID) {
    const auto loadings = links->_subAsyncLoading.find(containerInstanceID);
    return loadings == links->_subAsyncLoading.end() ? nullptr : loadings->second;
}

void SceneNodeRelationship::ClearSubAsyncLoadings(int32_t containerInstanceID) {
    // Only an entry that was really there is reported, so a repeated call does nothing.
    if (links->_subAsyncLoading.erase(containerInstanceID) > 0) {
        SceneNodeCreateRequest::RemovePendingSceneNode(containerInstanceID);
    }
}

}  // namespace ZR::Framework
