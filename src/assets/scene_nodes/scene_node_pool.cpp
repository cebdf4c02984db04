/*
 * Keeps one registry entry by instance id for each object made from a template, and gives the
 * template's reference back when the entry goes. The caches hold bare ids, so they reach an object
 * only through the registry, which can answer null for an id that they still list. Destruction is
 * recursive: contained objects go first, then waiting creations, then bundles and bundle requests,
 * and the object's own entry last. All state sits in one resettable pool, where spent map nodes
 * and request records wait for their next use.
 */
#include "assets/scene_nodes/scene_node_pool.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "assets/asset_manager.h"
#include "assets/internal/checked_names.h"
#include "assets/loading/asset_load_request.h"
#include "assets/loading/object_reference1.h"
#include "assets/resource_utils.h"
#include "assets/scene_nodes/scene_node_create_request.h"
#include "assets/scene_nodes/scene_node_relationship.h"
#include "assets/scenes/scene_load_request.h"
#include "core/log/game_logger.h"
#include "engine/object/map.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"

namespace ZR::Framework {

using engine::HashMap, engine::OrderedMap;

namespace {

constexpr Vec3 kActorRootPlace{0, -1000, 0};
constexpr Vec3 kCacheRootPlace{0, -20000, 0};

// The name is stored beside the object because the template's reference must be given back even
// when the object itself is already gone.
struct SceneNodeRef {
    Ref<SceneObject> sceneNode;
    std::string assetName;
    /// Keeps the order of registration, which a map that erases in constant time cannot.
    uint64_t turn = 0;
};

struct AnimEffectBundleRequest {
    int32_t requestID = 0;
    std::string abName;
};

using Registry = HashMap<int32_t, SceneNodeRef>;
using BundleRequests = HashMap<int32_t, std::vector<AnimEffectBundleRequest>>;

struct Pool {
    Ref<SceneObject> _actorRoot;
    Ref<SceneObject> _cacheRoot;
    Ref<SceneObject> _soundRoot;

    Registry registry;
    // Only counts up, so no two entries share a turn, even after others have left the registry.
    uint64_t registrations = 0;
    /// Entries that left the registry, whose memory serves the next ones.
    std::vector<Registry::node_type> _freeSceneNodeRefs;

    /// By asset name, oldest first.
    OrderedMap<std::string, std::vector<int32_t>> _cachedSceneNodes;

    // By the instance id of the object that holds them.
    HashMap<int32_t, HashMap<std::string, int32_t>> _cachedAnimEffects;
    // One entry for each bundle reference held: a bundle that was added twice is listed twice and
    // released twice.
    HashMap<int32_t, std::vector<std::string>> _animEffectBundles;
    BundleRequests _animEffectBundleRequests;
    // Cleared records and emptied lists, which keep their memory for the next ones.
    std::vector<AnimEffectBundleRequest> _freeAnimEffectBundleRequests;
    std::vector<BundleRequests::node_type> _freeAnimEffectRequestLists;
};

engine::Resettable<Pool> pool{engine::ResetStage::Game};

Ref<SceneObject> MakeRoot(std::string name, Vec3 place) {
    Ref<SceneObject> root = SceneObject::Create(std::move(name));
    root->GetTransform()->SetLocalPosition(place);
    root->MakePersistent();
    return root;
}

Ref<Transform> TransformOf(const Ref<SceneObject>& go) {
    return go ? go->GetTransform() : nullptr;
}

int32_t IdOf(const Ref<SceneObject>& go) {
    return go ? go->InstanceId() : 0;
}

// The pointer is good until the registry changes. A record does not prove that its object still
// lives, so callers test that separately.
const SceneNodeRef* Registered(int32_t instanceID) {
    const auto found = pool->registry.find(instanceID);
    return found == pool->registry.end() ? nullptr : &found->second;
}

// The id must not be registered yet, or inserting a spare node would answer with the old entry. A
// spare record still carries its last asset name and turn, so the caller has to set every field.
SceneNodeRef& NewRecord(int32_t instanceID) {
    if (pool->_freeSceneNodeRefs.empty()) return pool->registry[instanceID];
    Registry::node_type entry = std::move(pool->_freeSceneNodeRefs.back());
    pool->_freeSceneNodeRefs.pop_back();
    entry.key() = instanceID;
    return pool->registry.insert(std::move(entry)).position->second;
}

// Spare lists were emptied before they were stored, so the answer holds only this id's requests.
std::vector<AnimEffectBundleRequest>& RequestListOf(int32_t instanceID) {
    BundleRequests& requests = pool->_animEffectBundleRequests;
    if (const auto found = requests.find(instanceID); found != requests.end()) return found->second;
    if (pool->_freeAnimEffectRequestLists.empty()) return requests[instanceID];
    BundleRequests::node_type list = std::move(pool->_freeAnimEffectRequestLists.back());
    pool->_freeAnimEffectRequestLists.pop_back();
    list.key() = instanceID;
    return requests.insert(std::move(list)).position->second;
}

AnimEffectBundleRequest NewRequestRecord(int32_t requestID, const std::string& abName) {
    AnimEffectBundleRequest record;
    if (!pool->_freeAnimEffectBundleRequests.empty()) {
        record = std::move(pool->_freeAnimEffectBundleRequests.back());
        pool->_freeAnimEffectBundleRequests.pop_back();
    }
    record.requestID = requestID;
    record.abName.assign(abName);
    return record;
}

// Moves the record away and leaves a hollow one in the caller's list, which the caller must erase
// or clear.
void FreeRequestRecord(AnimEffectBundleRequest& record) {
    record.requestID = 0;
    record.abName.clear();
    pool->_freeAnimEffectBundleRequests.push_back(std::move(record));
}

// A copy, so that callers can destroy objects while they walk it. If object 40 was registered
// before object 12, the list is 40, 12.
std::vector<int32_t> RegisteredIds() {
    std::vector<int32_t> ids;
    for (const auto& [id, record] : pool->registry) ids.push_back(id);
    std::ranges::sort(ids, {}, [](int32_t id) { return Registered(id)->turn; });
    return ids;
}

/// Valid until the next name is cached.
std::vector<int32_t>* CacheOf(std::string_view assetName) {
    auto found = pool->_cachedSceneNodes.find(assetName);
    return found == pool->_cachedSceneNodes.end() ? nullptr : &found.value();
}

bool Uncache(std::string_view assetName, int32_t instanceID) {
    std::vector<int32_t>* cached = CacheOf(assetName);
    return cached && engine::RemoveFirst(*cached, instanceID);
}

void DestroyOwnObjects(int32_t instanceID) {
    // It leaves its own container first, so that even a ring of containers comes to an end.
    SceneNodeRelationship::RemoveRelationship(SceneNodeRelationship::GetContainerInstanceID(instanceID), instanceID);
    // The list is a copy because each nested destruction takes its object out of the original. In
    // a ring where 1 holds 2 and 2 holds 1, destroying 1 first unlinks it from 2, so the call for
    // 2 finds nothing contained and returns.
    if (const auto subs = SceneNodeRelationship::GetSubSceneNodesCopy(instanceID)) {
        for (int32_t sub : *subs) SceneNodePool::DestroySceneNode(sub);
    }
    SceneNodeRelationship::ClearRelationships(instanceID);
}

void CancelCreations(int32_t instanceID) {
    if (const auto loadings = SceneNodeRelationship::GetSubAsyncLoadings(instanceID)) {
        for (const auto& [requestID, assetName] : *loadings) {
            AssetLoadRequest::CancelLoadObjectRequest(requestID, assetName);
        }
    }
    SceneNodeRelationship::ClearSubAsyncLoadings(instanceID);
    // A late cancel of the request that delivered this object must not destroy it a second time.
    SceneNodeCreateRequest::RemovePendingSceneNode(instanceID);
}

void ReleaseEffectHoldings(int32_t instanceID) {
    pool->_cachedAnimEffects.erase(instanceID);
    // The whole entry is taken out first, so nothing reached from the release calls can find it
    // and release the same bundles again.
    if (const auto bundles = pool->_animEffectBundles.extract(instanceID)) {
        for (const std::string& abName : bundles.mapped()) AssetManager::ReleaseAssetBundle(abName, false, 1);
    }
    if (auto running = pool->_animEffectBundleRequests.extract(instanceID)) {
        for (AnimEffectBundleRequest& request : running.mapped()) {
            AssetManager::CancelAssetBundleCreateRequest(request.requestID, request.abName);
            FreeRequestRecord(request);
        }
        // Only hollow records are left by now. Clearing them keeps the list's memory and makes it
        // ready for RequestListOf.
        running.mapped().clear();
        pool->_freeAnimEffectRequestLists.push_back(std::move(running));
    }
}

void DestroyRegistered(int32_t instanceID) {
    // The entry leaves the registry before anything else happens, so a nested or second call for
    // this id finds nothing and the template's reference is given back just once.
    Registry::node_type entry = pool->registry.extract(instanceID);
    if (!entry) return;
    const std::string& assetName = entry.mapped().assetName;
    Trace::Info("Destroy {0}", assetName);
    // Emptying the field keeps a spare record from holding on to a dead object. If the scene has
    // already destroyed the object, Destroy is skipped, but the template's reference is still
    // released below.
    if (const Ref<SceneObject> go = std::exchange(entry.mapped().sceneNode, nullptr)) go->Destroy();
    ObjectReference1::ReleaseObject(assetName);
    SceneLoadRequest::RemoveLoadedSceneFx(assetName);
    Uncache(assetName, instanceID);
    pool->_freeSceneNodeRefs.push_back(std::move(entry));
}

}  // namespace

void SceneNodePool::Initialize() {
    if (!pool->_actorRoot) pool->_actorRoot = MakeRoot("ActorRoot", kActorRootPlace);
    if (!pool->_cacheRoot) {
        pool->_cacheRoot = MakeRoot("CacheRoot", kCacheRootPlace);
        pool->_cacheRoot->SetActive(false);
    }
    if (!pool->_soundRoot) pool->_soundRoot = MakeRoot("SoundRoot", {});
}

Ref<Transform> SceneNodePool::GetActorRoot() {
    return TransformOf(pool->_actorRoot);
}

Ref<Transform> SceneNodePool::GetCacheRoot() {
    return TransformOf(pool->_cacheRoot);
}

Ref<Transform> SceneNodePool::GetSoundRoot() {
    return TransformOf(pool->_soundRoot);
}

int32_t SceneNodePool::AddSceneNode(int32_t containerInstanceID, std::string_view assetName,
                                    Ref<SceneObject> sceneNode) {
    const int32_t instanceID = IdOf(sceneNode);
    Trace::Info("[AddSceneNode]: {0}{1}{2}", containerInstanceID, assetName, instanceID);
    const auto name = CheckedAssetName(assetName, "[AddSceneNode]: assetName invalid.");
    if (!name) return 0;
    if (!sceneNode) {
        Trace::Error("[AddSceneNode]: null sceneNode");
        return 0;
    }
    // A repeated registration changes nothing: the first name, turn and container stay.
    if (Registered(instanceID)) return instanceID;

    SceneNodeRef& record = NewRecord(instanceID);
    record.sceneNode = std::move(sceneNode);
    record.assetName = *name;
    record.turn = ++pool->registrations;
    SceneNodeRelationship::AddRelationship(containerInstanceID, instanceID);
    return instanceID;
}

Ref<SceneObject> SceneNodePool::GetSceneNodeByID(int32_t instanceID) {
    const SceneNodeRef* record = Registered(instanceID);
    return record ? record->sceneNode : nullptr;
}

void SceneNodePool::GetAllSceneNodeIDList(Ref<List<int32_t>> idList) {
    for (int32_t id : RegisteredIds()) idList->push_back(id);
}

// Also works for an id without a registry entry: the first three steps clear what is recorded
// under it, and only the last has nothing to do.
void SceneNodePool::DestroySceneNode(int32_t instanceID) {
    Trace::Info("[DestroySceneNodeByID]: {0}", instanceID);
    DestroyOwnObjects(instanceID);
    CancelCreations(instanceID);
    ReleaseEffectHoldings(instanceID);
    DestroyRegistered(instanceID);
}

void SceneNodePool::DestroyAllSceneNodes(ExcludeList excludeList) {
    ResourceUtils::AdjustAssetNames(excludeList);
    for (int32_t id : RegisteredIds()) {
        // Looked up again for each id, since an earlier destruction may have taken this object
        // along. If 5 contains 6, destroying 5 removes both, and 6 is skipped when its turn comes.
        const SceneNodeRef* record = Registered(id);
        if (record && !IsExcluded(excludeList, record->assetName)) DestroySceneNode(id);
    }
}

void SceneNodePool::CacheSceneNode(std::string_view assetName, Ref<SceneObject> sceneNode,
                                   Ref<Transform> customCacheRoot) {
    Trace::Info("[CacheSceneNode]: {0}{1}", assetName, IdOf(sceneNode));
    if (!sceneNode) return GameLogger::Error(Format("There is no object to cache as \"{0}\"", assetName));
    // Without its root, the object would stay in sight.
    if (!customCacheRoot && !pool->_cacheRoot) Initialize();
    sceneNode->GetTransform()->SetParent(customCacheRoot ? customCacheRoot : GetCacheRoot());
    // Only the id is stored, so the object must be registered, or GetCachedSceneNode will not find
    // it again.
    AddCachedSceneNode(assetName, sceneNode->InstanceId());
}

void SceneNodePool::AddCachedSceneNode(std::string_view assetName, int32_t instanceID) {
    Trace::Info("[AddCachedSceneNode]: {0}{1}", assetName, instanceID);
    const auto name = CheckedAssetName(assetName, "[AddCachedSceneNode]: assetName invalid.");
    if (!name) return;
    std::vector<int32_t>& cached = pool->_cachedSceneNodes[*name];
    // An id listed twice would be handed out to two users.
    if (engine::Contains(cached, instanceID)) return Trace::Error("Duplicate cache instance {0}{1}", *name, instanceID);
    cached.push_back(instanceID);
}

Ref<SceneObject> SceneNodePool::GetCachedSceneNode(int32_t containerInstanceID, std::string_view assetName) {
    const auto name = CheckedAssetName(assetName, "[GetCachedSceneNode]: assetName invalid.");
    std::vector<int32_t>* cached = name ? CacheOf(*name) : nullptr;
    if (!cached || cached->empty()) return nullptr;

    // One id is used up per call. If its object is gone, the answer is null even when younger ones
    // wait, and the next call tries the next id.
    const int32_t oldest = cached->front();
    cached->erase(cached->begin());
    const Ref<SceneObject> go = GetSceneNodeByID(oldest);
    if (!go) {
        // It died with its cache root, and now that it has left the cache nobody else would give back its template.
        if (Registered(oldest)) DestroySceneNode(oldest);
        return nullptr;
    }
    SceneNodeRelationship::AddRelationship(containerInstanceID, oldest);
    return go;
}

void SceneNodePool::DestroyCachedSceneNode(std::string_view assetName, int32_t instanceID) {
    Trace::Info("[DestroyCachedSceneNode]: {0}{1}", assetName, instanceID);
    const auto name = CheckedAssetName(assetName, "[DestroyCachedSceneNode]: assetName invalid.");
    // An object that is not in the cache under this name is left alone, even if it is registered.
    if (name && Uncache(*name, instanceID)) DestroySceneNode(instanceID);
}

void SceneNodePool::DestroyCachedSceneNodeByRes(std::string_view assetName, int32_t leftCount) {
    Trace::Info("[DestroyCachedSceneNodeByRes]: {0}", assetName);
    const auto name = CheckedAssetName(assetName, "[DestroyCachedSceneNode]: assetName invalid.");
    if (!name) return;
    // With five cached and a leftCount of 2, the three newest go; a negative count works as 0. The
    // list is looked up anew each round because a destruction can change the cache.
    for (auto* cached = CacheOf(*name); cached && std::ssize(*cached) > std::max(leftCount, 0);
         cached = CacheOf(*name)) {
        const int32_t newest = cached->back();
        // The id has to leave the list here, because the destruction uncaches only registered
        // objects; an unregistered id would keep the loop running forever.
        cached->pop_back();
        DestroySceneNode(newest);
    }
}

void SceneNodePool::DestroyAllCachedSceneNodes(int32_t reserveCount) {
    Trace::Info("DestroyAllCachedSceneNodes {0}", reserveCount);
    // An object may be cached under another name than that of its template, which is the one that counts here.
    OrderedMap<std::string, std::vector<int32_t>> byTemplate;
    // The ids are collected first, since the destructions below change these lists. Ids without a
    // registry entry are left out and do not count towards the reserve.
    for (const auto& [name, cached] : pool->_cachedSceneNodes) {
        for (int32_t id : cached) {
            if (const SceneNodeRef* record = Registered(id)) byTemplate[record->assetName].push_back(id);
        }
    }
    for (const auto& [name, ids] : byTemplate) {
        // Counts down from the end: ids 4, 7, 9 with a reserve of 1 destroy 9, then 7, and keep 4.
        for (auto left = std::ssize(ids); left > std::max(reserveCount, 0); --left) DestroySceneNode(ids[left - 1]);
    }
}

void SceneNodePool::AddCachedAnimEffect(int32_t instanceID, std::string_view assetName, Ref<SceneObject> animEffect) {
    const auto name = CheckedAssetName(assetName, "[AddCachedAnimEffect]: assetName invalid.");
    if (!name) return;
    if (!animEffect) return GameLogger::Error(Format("There is no effect to cache as \"{0}\"", *name));
    animEffect->SetActive(false);
    pool->_cachedAnimEffects[instanceID].try_emplace(*name, animEffect->InstanceId());
}

Ref<SceneObject> SceneNodePool::GetCachedAnimEffect(int32_t instanceID, std::string_view assetName) {
    const auto name = CheckedAssetName(assetName, "[GetCachedAnimEffect]: assetName invalid.");
    const auto effects = pool->_cachedAnimEffects.find(instanceID);
    if (!name || effects == pool->_cachedAnimEffects.end()) return nullptr;

    // Extracting frees the place even when the effect is gone, so AddCachedAnimEffect can store a
    // new one under this name.
    const auto cached = effects->second.extract(*name);
    Ref<SceneObject> effect = cached ? GetSceneNodeByID(cached.mapped()) : nullptr;
    if (!effect) return nullptr;
    effect->SetActive(true);
    return effect;
}

bool SceneNodePool::CheckCacheAnimEffect(std::string_view assetName, Ref<SceneObject> animEffect) {
    const int32_t container = SceneNodeRelationship::GetContainerInstanceID(IdOf(animEffect));
    // Without a container the effect is left as it is, not even switched off.
    if (container == 0) return false;
    AddCachedAnimEffect(container, assetName, std::move(animEffect));
    return true;
}

void SceneNodePool::AddAnimEffectBundle(int32_t instanceID, const BundleName& abName) {
    const auto name = CheckedBundleName(abName, "[AddAnimEffectBundle]: abName invalid.");
    if (!name) return;
    if (!AssetManager::GetAssetBundle(name)) return GameLogger::Error("assetBundle is null. " + *name);
    pool->_animEffectBundles[instanceID].push_back(*name);
}

void SceneNodePool::AddAnimEffectBundleRequest(int32_t instanceID, int32_t requestID, const BundleName& abName) {
    const auto name = CheckedBundleName(abName, "[AddAnimEffectBundleRequest]: abName invalid.");
    if (name) RequestListOf(instanceID).push_back(NewRequestRecord(requestID, *name));
}

// The request is only forgotten, not cancelled. An emptied list stays with its object until
// ReleaseEffectHoldings puts it among the spare ones.
void SceneNodePool::RemoveAnimEffectBundleRequest(int32_t instanceID, int32_t requestID) {
    const auto found = pool->_animEffectBundleRequests.find(instanceID);
    if (found == pool->_animEffectBundleRequests.end()) return;
    std::vector<AnimEffectBundleRequest>& running = found->second;
    const auto request = std::ranges::find(running, requestID, &AnimEffectBundleRequest::requestID);
    if (request == running.end()) return;
    FreeRequestRecord(*request);
    running.erase(request);
}

}  // namespace ZR::Framework
