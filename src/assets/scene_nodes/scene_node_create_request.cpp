/*
 * Creates scene objects from templates, directly or through a callback, and keeps one shared
 * instance per name. In `CreateSceneNodeAsync` a cached object waits in `_postLoadedSceneNode`
 * until `CheckSceneNodeCreateRequests` delivers it, while a load ends in `FinishCreation`. Both
 * ways remove the entry in `SceneNodeRelationship` and note a delivered object in
 * `_pendingSceneNodes`, so a request can be cancelled even after its callback. A new object takes
 * over one load reference of its template, and whoever destroys the object has to account for it.
 */
#include "assets/scene_nodes/scene_node_create_request.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "assets/asset_manager.h"
#include "assets/internal/checked_names.h"
#include "assets/internal/delivery_queue.h"
#include "assets/loading/asset_load_request.h"
#include "assets/loading/object_reference1.h"
#include "assets/resource_utils.h"
#include "assets/scene_nodes/scene_node_pool.h"
#include "assets/scene_nodes/scene_node_relationship.h"
#include "core/log/game_logger.h"
#include "engine/object/hash.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"

namespace ZR::Framework {
namespace {

// Shared instances stand in a row, so far apart that the camera of one does not see the next.
constexpr int32_t kSharedInARow = 100;
constexpr int32_t kSharedSpacing = 1000;

struct PostLoadedSceneNode {
    int32_t containerInstanceID = 0;
    int32_t requestID = 0;
    std::string assetName;
    Ref<SceneObject> go;
    /// None once the request is cancelled.
    OnCreateSceneNode onCreateSceneNode;
};

struct Delivery {
    int32_t requestID;
    int32_t instanceID;
};

struct Requests {
    DeliveryQueue<PostLoadedSceneNode> _postLoadedSceneNode;
    /// The requests that can still be cancelled although they have delivered, oldest first.
    std::vector<Delivery> _pendingSceneNodes;
    // By asset name. The object of an entry may have been destroyed meanwhile;
    // `GetSharedSceneNode` then replaces it.
    engine::HashMap<std::string, Ref<SceneObject>> _sharedSceneNodes;
    int32_t _instantiateSharedSceneNodesCount = 0;
};

engine::Resettable<Requests> requests{engine::ResetStage::Game};

void NoteDelivery(int32_t requestID, const SceneObject& go) {
    std::vector<Delivery>& pending = requests->_pendingSceneNodes;
    // A request has one entry at most, so a number used again refers to its latest object. Adding
    // at the back keeps the oldest first, as `RemovePendingSceneNode` expects.
    std::erase_if(pending, [&](const Delivery& delivery) { return delivery.requestID == requestID; });
    pending.push_back({requestID, go.InstanceId()});
}

Ref<SceneObject> TakeFromCache(int32_t containerInstanceID, std::string_view name) {
    const Ref<SceneObject> cached = AssetManager::GetCachedSceneNode(containerInstanceID, name);
    if (cached) cached->SetActive(true);
    // A destroyed object tests as false although its reference is not empty. Callers get a plain
    // null instead.
    return cached ? cached : nullptr;
}

void MoveUnder(SceneObject& go, const Ref<Transform>& parent) {
    go.SetParent(parent ? parent->GetSceneObject() : nullptr);
}

/// The new object takes over the load's reference. If there is no object to do so, the reference is given back, unless
/// loading was all that was asked for.
Ref<SceneObject> InstantiateLoaded(const Ref<engine::Asset>& loaded, std::string_view name, int32_t flag,
                                   const Ref<Transform>& parent = nullptr, std::optional<Vec3> position = std::nullopt,
                                   std::optional<Quat> rotation = std::nullopt) {
    const Ref<SceneObject> go = ResourceUtils::InstantiateSceneNode(loaded, name, flag, parent, position, rotation);
    if (go) return go;
    // `loaded` is tested because `GetSharedSceneNode` also passes on a failed load, which has no
    // reference to give back.
    if (loaded && flag != SceneNodeCreateRequest::kLoadOnly) ObjectReference1::ReleaseObject(name);
    return nullptr;
}

/// What a creation does once its template has been loaded, or has failed to.
struct FinishCreation {
    // The name under which the loading was registered; its removal must use the same one.
    std::string requestedName;
    int32_t flag;
    // Does not keep the parent alive. If it is gone when the load ends, the object is made without
    // a parent.
    Weak<Transform> parent;
    OnCreateSceneNode onCreateSceneNode;

    void operator()(const std::string& name, const Ref<engine::Asset>& loaded, int32_t requestID,
                    int32_t containerInstanceID) const {
        Trace::Info("onLoadSceneNodeAsset {0}{1}", requestedName, requestID);
        SceneNodeRelationship::RemoveSubAsyncLoading(containerInstanceID, requestID, requestedName);
        const Ref<SceneObject> go = loaded ? InstantiateLoaded(loaded, name, flag, parent.Lock()) : nullptr;
        if (go) {
            // Registered and noted before the callback, so that the callback can already cancel
            // the request.
            SceneNodePool::AddSceneNode(containerInstanceID, name, go);
            NoteDelivery(requestID, *go);
        }
        // Called after a failure too, with a null object. A load-only request also gets null, but
        // its template stays loaded.
        onCreateSceneNode(name, go, requestID);
    }
};

void Deliver(const PostLoadedSceneNode& posted) {
    SceneNodeRelationship::RemoveSubAsyncLoading(posted.containerInstanceID, posted.requestID, posted.assetName);
    // The request has left the queue, so from here on `CancelCreateSceneNodeRequest` can find it
    // only through this note.
    if (posted.go && posted.onCreateSceneNode) {
        NoteDelivery(posted.requestID, *posted.go);
    } else if (posted.go.Identity()) {
        // Cancelled, or destroyed by its scene while it waited: nobody can use it, yet it still holds its template.
        SceneNodePool::DestroySceneNode(posted.go->InstanceId());
    }
    posted.onCreateSceneNode(posted.assetName, posted.go, posted.requestID);
}

}  // namespace

Ref<SceneObject> SceneNodeCreateRequest::CloneSceneNode(int32_t containerInstanceID, std::string_view assetName,
                                                        int32_t flag, int32_t fxQuality, bool preferCache,
                                                        Ref<Transform> parentTrans, std::optional<Vec3> startPos,
                                                        std::optional<Quat> startRot) {
    Trace::Info("[CloneSceneNode]: {0} {1} {2} {3} {4}", containerInstanceID, assetName, flag, fxQuality, preferCache);
    const auto name = CheckedAssetName(assetName, "[CloneSceneNode]: assetName invalid.");
    if (!name) return nullptr;

    // A cached object needs no load, since it still holds the reference from its creation.
    // `startPos` and `startRot` apply to new objects only.
    if (Ref<SceneObject> cached = preferCache ? TakeFromCache(containerInstanceID, *name) : nullptr) {
        MoveUnder(*cached, parentTrans);
        return cached;
    }

    const Ref<engine::Asset> loaded = AssetLoadRequest::LoadObject(*name, 0);
    if (!loaded) {
        Trace::Error("[CloneSceneNode]: obj not exists. {0}", *name);
        return nullptr;
    }
    Ref<SceneObject> go = InstantiateLoaded(loaded, *name, flag, parentTrans, startPos, startRot);
    if (go) SceneNodePool::AddSceneNode(containerInstanceID, *name, go);
    return go;
}

int32_t SceneNodeCreateRequest::CreateSceneNodeAsync(int32_t containerInstanceID, std::string_view assetName,
                                                     int32_t flag, int32_t fxQuality, bool preferCache,
                                                     OnCreateSceneNode onCreateSceneNode, Ref<Transform> parentTrans) {
    Trace::Info("[CreateSceneNodeAsync]: {0} {1} {2} {3} {4}", containerInstanceID, assetName, flag, fxQuality,
                preferCache);
    const auto name = CheckedAssetName(assetName, "[CreateSceneNodeAsync]: assetName invalid.");
    // 0 means that the request was refused and no callback will come.
    if (!name || !onCreateSceneNode) return 0;

    const int32_t requestID = ResourceUtils::NextRequestID();
    // Registered before the ways part; `Deliver` and `FinishCreation` each take the entry out
    // again.
    SceneNodeRelationship::AddSubAsyncLoading(containerInstanceID, requestID, *name);

    if (const Ref<SceneObject> cached = preferCache ? TakeFromCache(containerInstanceID, *name) : nullptr) {
        if (flag != kUiObject) MoveUnder(*cached, parentTrans);
        // Posted instead of handed over here, so the caller has the request's number before the
        // callback runs.
        return PushLoadedSceneNode(containerInstanceID, requestID, *name, cached, std::move(onCreateSceneNode));
    }

    const FinishCreation finish{*name, flag, parentTrans, std::move(onCreateSceneNode)};
    const bool started = AssetLoadRequest::LoadObjectAsync(requestID, containerInstanceID, *name, fxQuality, finish,
                                                           AssetManager::AssetType::SceneNode, false) != 0;
    if (!started) SceneNodeRelationship::RemoveSubAsyncLoading(containerInstanceID, requestID, *name);
    return requestID;
}

int32_t SceneNodeCreateRequest::PushLoadedSceneNode(int32_t containerInstanceID, int32_t requestID,
                                                    std::string_view assetName, Ref<SceneObject> go,
                                                    OnCreateSceneNode onCreateSceneNode) {
    // The request is posted under the resulting number, so that is the one to cancel with.
    requestID = ResourceUtils::RequestIdOrNext(requestID);
    Trace::Info("[PushLoadedSceneNode]: {0}{1}", requestID, assetName);
    requests->_postLoadedSceneNode.Post(
        {containerInstanceID, requestID, std::string(assetName), std::move(go), std::move(onCreateSceneNode)});
    return requestID;
}

// Must be called again and again: posted objects reach their callbacks only from here.
void SceneNodeCreateRequest::CheckSceneNodeCreateRequests() {
    requests->_postLoadedSceneNode.DeliverAll(Deliver);
}

// A request is in one of three stages: posted, delivered, or still loading. The last is left to
// `AssetManager`. The name must be valid at every stage, but a delivered request is found by its
// number alone.
bool SceneNodeCreateRequest::CancelCreateSceneNodeRequest(int32_t requestID, std::string_view assetName) {
    const auto name = CheckedAssetName(assetName, "[CancelCreateSceneNodeRequest]: assetName invalid.");
    if (!name) return false;

    for (PostLoadedSceneNode& posted : requests->_postLoadedSceneNode.Waiting()) {
        if (posted.requestID != requestID || posted.assetName != *name) continue;
        // The entry stays in the queue without its callback. `Deliver` then destroys the object
        // and removes the loading entry.
        posted.onCreateSceneNode = nullptr;
        return true;
    }

    std::vector<Delivery>& pending = requests->_pendingSceneNodes;
    const auto delivery = std::ranges::find(pending, requestID, &Delivery::requestID);
    if (delivery == pending.end()) return AssetManager::CancelLoadObjectRequest(requestID, *name);
    // Read before the erase, which invalidates `delivery`.
    const int32_t instanceID = delivery->instanceID;
    pending.erase(delivery);
    AssetManager::DestroySceneNode(instanceID);
    return true;
}

// Afterwards the request can no longer be cancelled through its delivered object. A cached object
// may have been delivered to several requests; one call removes only the oldest entry.
void SceneNodeCreateRequest::RemovePendingSceneNode(int32_t instanceID) {
    std::vector<Delivery>& pending = requests->_pendingSceneNodes;
    const auto oldest = std::ranges::find(pending, instanceID, &Delivery::instanceID);
    if (oldest != pending.end()) pending.erase(oldest);
}

Ref<SceneObject> SceneNodeCreateRequest::GetSharedSceneNode(std::string_view assetName) {
    // Loaded even if the instance exists, because each successful call takes one reference, which
    // one `ReleaseSharedSceneNode` gives back.
    const Ref<engine::Asset> loaded = AssetLoadRequest::LoadObject(assetName, 0);
    const auto shared = requests->_sharedSceneNodes.find(assetName);
    if (shared != requests->_sharedSceneNodes.end() && shared->second) return shared->second;

    Ref<SceneObject> go = InstantiateLoaded(loaded, assetName, kLocalPose);
    if (!go) {
        GameLogger::Error(Format("GetSharedSceneNode failed. {0}", assetName));
        return nullptr;
    }
    const int32_t number = ++requests->_instantiateSharedSceneNodesCount;
    // Counting starts at 1, so the first instance is moved by 1000 and the third by 3000.
    const int32_t across = number % kSharedInARow * kSharedSpacing;
    const int32_t up = number / (kSharedInARow * kSharedSpacing);
    go->GetTransform()->Translate({static_cast<float>(across), static_cast<float>(up), 0});
    return requests->_sharedSceneNodes[std::string(assetName)] = go;
}

bool SceneNodeCreateRequest::ReleaseSharedSceneNode(std::string_view assetName) {
    const std::string name(assetName);
    // Without an entry there is no reference of a shared instance to give back.
    if (!requests->_sharedSceneNodes.contains(name)) return false;
    ObjectReference1::ReleaseObject(name);
    // False here means that the instance lives on. After three calls of `GetSharedSceneNode` and
    // with no other user of the template, the third release brings the count to 0 and destroys it.
    // Objects created from the same template hold references too and so delay this.
    if (ObjectReference1::GetObjectRefCount(name) != 0) return false;

    const auto shared = requests->_sharedSceneNodes.extract(name);
    // The entry may outlive its object, so the object is tested before it is destroyed.
    if (shared && shared.mapped()) shared.mapped()->Destroy();
    return !shared.empty();
}

}  // namespace ZR::Framework
