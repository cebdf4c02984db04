/*
 * Passes the operations on scene nodes to three classes and keeps no state of its own.
 * `SceneNodeCreateRequest` makes nodes, at once or through the queue that `Update` steps;
 * `SceneNodePool` caches, finds and destroys them by instance id or asset name;
 * `SceneNodeRelationship` records the loads that belong to a container node. References and
 * callbacks that arrive by value are mostly moved on, which spares a copy.
 */
#include "assets/asset_manager.h"
#include "assets/scene_nodes/scene_node_create_request.h"
#include "assets/scene_nodes/scene_node_pool.h"
#include "assets/scene_nodes/scene_node_relationship.h"

namespace ZR::Framework {

// The id it returns is what `CancelCreateSceneNodeRequest` takes, along with the same asset name.
// The callback goes on untested, so a null one is not turned away here.
int32_t AssetManager::CreateSceneNodeAsync(int32_t containerInstanceID, std::string_view assetName, int32_t flag,
                                           int32_t fxQuality, bool preferCache, OnCreateSceneNode onCreateSceneNode,
                                           Ref<Transform> parentTrans) {
    return SceneNodeCreateRequest::CreateSceneNodeAsync(containerInstanceID, assetName, flag, fxQuality, preferCache,
                                                        std::move(onCreateSceneNode), std::move(parentTrans));
}

// Answers with the node itself instead of a request id. An empty `startPos` or `startRot` means
// that none was given, which differs from passing a zero position or an identity rotation.
Ref<SceneObject> AssetManager::CloneSceneNode(int32_t containerInstanceID, std::string_view assetName, int32_t flag,
                                              int32_t fxQuality, bool preferCache, Ref<Transform> parentTrans,
                                              std::optional<Vec3> startPos, std::optional<Quat> startRot) {
    return SceneNodeCreateRequest::CloneSceneNode(containerInstanceID, assetName, flag, fxQuality, preferCache,
                                                  std::move(parentTrans), startPos, startRot);
}

// Pair each call with `ReleaseSharedSceneNode` under the same name: the node is shared, so callers
// should not destroy it themselves.
Ref<SceneObject> AssetManager::GetSharedSceneNode(std::string_view assetName) {
    return SceneNodeCreateRequest::GetSharedSceneNode(assetName);
}

bool AssetManager::ReleaseSharedSceneNode(std::string_view assetName) {
    return SceneNodeCreateRequest::ReleaseSharedSceneNode(assetName);
}

bool AssetManager::CancelCreateSceneNodeRequest(int32_t requestID, std::string_view assetName) {
    return SceneNodeCreateRequest::CancelCreateSceneNodeRequest(requestID, assetName);
}

Ref<SceneObject> AssetManager::GetCachedSceneNode(int32_t containerInstanceID, std::string_view assetName) {
    return SceneNodePool::GetCachedSceneNode(containerInstanceID, assetName);
}

// The node's reference is moved into the pool. A caller that keeps its own copy still points at a
// node that the pool may hand out again or destroy.
void AssetManager::CacheSceneNode(std::string_view assetName, Ref<SceneObject> sceneNode,
                                  Ref<Transform> customCacheRoot) {
    SceneNodePool::CacheSceneNode(assetName, std::move(sceneNode), std::move(customCacheRoot));
}

// Picks out one cached node by its instance id, where `DestroyCachedSceneNodeByRes` goes by the
// asset name and a number to leave.
void AssetManager::DestroyCachedSceneNode(std::string_view assetName, int32_t instanceID) {
    SceneNodePool::DestroyCachedSceneNode(assetName, instanceID);
}

void AssetManager::DestroyCachedSceneNodeByRes(std::string_view assetName, int32_t leftCount) {
    SceneNodePool::DestroyCachedSceneNodeByRes(assetName, leftCount);
}

// A count of 0 keeps none; both `OnLowMemory` and `ClearBeforeLoading` pass that.
void AssetManager::DestroyAllCachedSceneNodes(int32_t reserveCount) {
    SceneNodePool::DestroyAllCachedSceneNodes(reserveCount);
}

void AssetManager::DestroySceneNode(int32_t instanceID) {
    SceneNodePool::DestroySceneNode(instanceID);
}

// The names in the list are not adjusted here; in this class only `CancelAllAsyncRequest` does
// that.
void AssetManager::DestroyAllSceneNodes(ExcludeList excludeList) {
    SceneNodePool::DestroyAllSceneNodes(std::move(excludeList));
}

Ref<SceneObject> AssetManager::GetSceneNodeByID(int32_t instanceID) {
    return SceneNodePool::GetSceneNodeByID(instanceID);
}

void AssetManager::AddCachedAnimEffect(int32_t instanceID, std::string_view assetName, Ref<SceneObject> animEffect) {
    SceneNodePool::AddCachedAnimEffect(instanceID, assetName, std::move(animEffect));
}

void AssetManager::AddAnimEffectBundle(int32_t instanceID, const BundleName& abName) {
    SceneNodePool::AddAnimEffectBundle(instanceID, abName);
}

// Ties a bundle request to a node while it is under way. `RemoveAnimEffectBundleRequest` finds the
// entry by node id and request id, without the bundle name.
void AssetManager::AddAnimEffectBundleRequest(int32_t instanceID, int32_t requestID, const BundleName& abName) {
    SceneNodePool::AddAnimEffectBundleRequest(instanceID, requestID, abName);
}

void AssetManager::RemoveAnimEffectBundleRequest(int32_t instanceID, int32_t requestID) {
    SceneNodePool::RemoveAnimEffectBundleRequest(instanceID, requestID);
}

void AssetManager::AddSubAsyncLoading(int32_t containerInstanceID, int32_t requestID, std::string_view subAssetName) {
    SceneNodeRelationship::AddSubAsyncLoading(containerInstanceID, requestID, subAssetName);
}

// Takes the same three values as `AddSubAsyncLoading`, so whoever adds an entry must keep the
// sub-asset's name as well as the request id.
void AssetManager::RemoveSubAsyncLoading(int32_t containerInstanceID, int32_t requestID,
                                         std::string_view subAssetName) {
    SceneNodeRelationship::RemoveSubAsyncLoading(containerInstanceID, requestID, subAssetName);
}

}  // namespace ZR::Framework
