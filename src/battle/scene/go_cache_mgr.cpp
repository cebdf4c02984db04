/*
 * Keeps references and instance ids that scene and UI code register, and answers battle code's
 * lookups from them. Most getters pass through Ask, which turns an absent cache into an empty
 * answer, so callers test the result and not the registration. Model caches are found by instance
 * id, battlefield nodes and UI anchors by side, and Lua nodes by name. The hero-skill root and the
 * Lua nodes are stored as bare ids and resolved through QVUIGoCacheMgr at each call. Battle start
 * also resolves the shader property ids that CopyBattleShaderPropert depends on.
 */
#include "battle/scene/go_cache_mgr.h"

#include <functional>
#include <type_traits>

#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/scene/battle_camera_manager.h"
#include "battle/scene/node_caches.h"
#include "core/log/qv_log.h"
#include "engine/animation/animator.h"
#include "engine/object/reset.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/transform.h"
#include "ui/qv_ui_go_cache.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace QVClient::Battle {
namespace {

// These three lists live outside the object because the accessors are static. constinit guarantees
// constant initialization, so no other static initializer can run ahead of them.
constinit engine::Resettable<std::vector<int32_t>> texturePropIds{engine::ResetStage::Game};
constinit engine::Resettable<std::vector<int32_t>> colorPropIds{engine::ResetStage::Game};
constinit engine::Resettable<std::vector<int32_t>> floatPropIds{engine::ResetStage::Game};

// The ids in the order of the names; assigning in place keeps one id per name however often a battle starts.
void ResolveIds(const std::vector<std::string>& names, std::vector<int32_t>& ids) {
    ids.clear();
    for (const std::string& name : names) ids.push_back(engine::Shader::PropertyId(name));
}

}  // namespace

// The order of the names fixes the order of the ids: "_Fresnel_Power" is second in its list, so
// its id is at index 1 of the float ids. The fan cache starts as an empty list, not as an unset
// optional, so HoldsHandCardLists is true on a new manager although GetHandCardList finds nothing.
GoCacheMgr::GoCacheMgr()
    : BattleShaderTextureName{"_MainTex"},
      BattleShaderColorName{"_Fresnel_Color", "_Shade_Color", "_Line_Color"},
      BattleShaderFloatName{"_Desaturate", "_Fresnel_Power", "_Fresnel_Smooth", "_Shadow_Range", "_LineWidth"},
      handCardListCache(std::vector<Ref<UIHandCardList>>{}) {}

// Hands out the shared list itself, not a copy, so a caller's change affects every later material
// copy. The same goes for the colour and float lists.
std::vector<int32_t>& GoCacheMgr::BattleShaderTexturePropIDList() {
    return *texturePropIds;
}

std::vector<int32_t>& GoCacheMgr::BattleShaderColorPropIDList() {
    return *colorPropIds;
}

std::vector<int32_t>& GoCacheMgr::BattleShaderFloatPropIDList() {
    return *floatPropIds;
}

// The service needs no start-up or shut-down of its own; its battle hooks do the work.
void GoCacheMgr::Init() {}

void GoCacheMgr::UnInit() {}

void GoCacheMgr::InitOnBattleStart() {
    InitBattleModelShaderID();
}

// Leaves the fan cache unset, which differs from the empty list of a new manager:
// HoldsHandCardLists is now false until CacheHandCardList runs again.
void GoCacheMgr::UnInitOnBattleEnd() {
    mDictCacheCom.clear();
    bfCache = nullptr;
    cameraComponent = nullptr;
    mLuaUINodeCacheDict.clear();
    if (handCardListCache) ClearHandCardList();
}

void GoCacheMgr::CacheNode(int32_t goId, Ref<BattleModelCache> cacheCom) {
    // The test has to precede the assignment, since operator[] inserts the key and would make
    // every id look registered.
    if (mDictCacheCom.contains(goId)) QVLog::Error("Add Battle Model Cache Dupilcated! id : {0}", goId);
    mDictCacheCom[goId] = std::move(cacheCom);
}

Ref<BattleModelCache> GoCacheMgr::RemoveCache(int32_t goId) {
    const auto found = mDictCacheCom.find(goId);
    if (found == mDictCacheCom.end()) return nullptr;
    // The reference is moved out before erase, which destroys the map node and invalidates the
    // iterator. The caller then holds the cache that the registry gave up.
    Ref<BattleModelCache> removed = std::move(found->second);
    mDictCacheCom.erase(found);
    return removed;
}

void GoCacheMgr::CacheBattleField(Ref<BattleFieldsCache> bf) {
    bfCache = std::move(bf);
    // The formation set-up runs at every registration of a battlefield, so the getters find it
    // done. Passing null skips it and has the same effect as ClearBattleFieldCache.
    if (bfCache) bfCache->InitFormationNodesInfo();
}

void GoCacheMgr::ClearBattleFieldCache() {
    bfCache = nullptr;
}

void GoCacheMgr::CacheBattleCamera(Ref<BattleCameraManager> cameraCom) {
    cameraComponent = std::move(cameraCom);
}

void GoCacheMgr::ClearBattleCameraCache() {
    cameraComponent = nullptr;
}

void GoCacheMgr::CacheUIAnchor(Ref<BattleUIAnchorCache> cache) {
    uIAnchorCache = std::move(cache);
}

void GoCacheMgr::ClearUIAnchor() {
    uIAnchorCache = nullptr;
}

void GoCacheMgr::CacheHandCardList(std::vector<Ref<UIHandCardList>> list) {
    handCardListCache = std::move(list);
}

void GoCacheMgr::ClearHandCardList() {
    // Unsets the optional instead of emptying the vector, because HoldsHandCardLists tells "given
    // up" from "holds an empty list" by that difference.
    handCardListCache.reset();
}

bool GoCacheMgr::HoldsHandCardLists() const {
    return handCardListCache.has_value();
}

void GoCacheMgr::CacheHeroSkillCard(int32_t goId, int32_t battleSide) {
    mHeroSkillCardCache[battleSide] = goId;
}

void GoCacheMgr::ClearHeroCardList() {
    mHeroSkillCardCache.clear();
}

void GoCacheMgr::CacheHeroSkillHandCardRoot(int32_t goId, int32_t battleSide) {
    // The side is the key, although the id comes first in the parameters. A later call for the
    // same side replaces the id, unlike CacheLuaUINode, which keeps the first.
    mHeroSkillHandCardRoot[battleSide] = goId;
}

void GoCacheMgr::ClearHeroSkillHandCardRoot() {
    mHeroSkillHandCardRoot.clear();
}

bool GoCacheMgr::CacheLuaUINode(int32_t goId, std::string nodeName) {
    // The scripts clear before they store again; a second object under one name keeps the first.
    return mLuaUINodeCacheDict.emplace(std::move(nodeName), goId).second;
}

namespace {

// What a cache answers through one of its methods or fields, or the empty answer while it is not set.
template <class Cache, class Member, class... Args>
auto Ask(const Ref<Cache>& cache, Member member, const Args&... args) {
    using Answer = std::remove_cvref_t<std::invoke_result_t<Member, Cache&, const Args&...>>;
    // std::invoke accepts pointers to methods and to fields alike, so one helper serves both.
    // Answer has reference and const removed, so the caller gets a value and not a reference into
    // the cache. The empty answer is nullopt for an optional, null for a Ref and an empty vector
    // for a list.
    return cache ? Answer(std::invoke(member, *cache, args...)) : Answer{};
}

// The registered and living model cache of an instance id, or none.
Ref<BattleModelCache> ModelCache(const std::map<int32_t, Ref<BattleModelCache>>& caches, int32_t insId) {
    const auto found = caches.find(insId);
    // CacheNode stores a null cache without complaint, so a registered id can still have nothing
    // behind it. Treating that like an unknown id spares every model getter its own check.
    if (found == caches.end() || !found->second) return nullptr;
    return found->second;
}

}  // namespace

// An id without a model cache gives nullopt whatever the name is, so an empty answer alone does
// not prove that the model lacks the hang point.
std::optional<Vec3> GoCacheMgr::GetHangPointPosByName(int32_t insId, const std::string& name) {
    return Ask(ModelCache(mDictCacheCom, insId), &BattleModelCache::GetCachedPosByName, name);
}

std::optional<Vec3> GoCacheMgr::GetHangPointScaleByName(int32_t insId, const std::string& name) {
    return Ask(ModelCache(mDictCacheCom, insId), &BattleModelCache::GetCachedScaleByName, name);
}

std::optional<Quat> GoCacheMgr::GetHangPointRotationByName(int32_t insId, const std::string& name) {
    return Ask(ModelCache(mDictCacheCom, insId), &BattleModelCache::GetCachedRotationByName, name);
}

Ref<engine::Animator> GoCacheMgr::GetAnimator(int32_t insId) {
    return Ask(ModelCache(mDictCacheCom, insId), &BattleModelCache::GetAnimator);
}

Ref<engine::BoxCollider> GoCacheMgr::GetBoundingDesc(int32_t insId) {
    return Ask(ModelCache(mDictCacheCom, insId), &BattleModelCache::GetBoundingDesc);
}

Ref<Transform> GoCacheMgr::GetEffectTrans(int32_t insId) {
    return Ask(ModelCache(mDictCacheCom, insId), &BattleModelCache::GetEffectTrans);
}

// Despite the name it takes no callback: it returns a list, empty for an unknown id.
std::vector<BattleModelCache::RendererInfoCache> GoCacheMgr::ForEachRenderInfo(int32_t insId) {
    return Ask(ModelCache(mDictCacheCom, insId), &BattleModelCache::ForEachRenderInfo);
}

// Returns a snapshot in ascending order of instance id, so a caller may call CacheNode or
// RemoveCache while looping over it. Unlike the getters by id, it does not filter out null
// entries.
std::vector<Ref<BattleModelCache>> GoCacheMgr::ForEachCacheBattleModelCache() {
    std::vector<Ref<BattleModelCache>> caches;
    caches.reserve(mDictCacheCom.size());
    for (const auto& [id, cache] : mDictCacheCom) caches.push_back(cache);
    return caches;
}

Vec3 GoCacheMgr::BattleFieldsCachePosition() {
    // A battlefield standing at the origin gives the same zero vector, so the result cannot show
    // whether one is registered.
    if (!bfCache) return {};
    return bfCache->GetSceneObject()->GetTransform()->Position();
}

Ref<engine::Collider> GoCacheMgr::GetOperationCollider(int32_t side, int32_t slotIdx) {
    return Ask(bfCache, &BattleFieldsCache::GetOperationCollider, side, slotIdx);
}

// This getter and the next two ask the same slot for different reference nodes; only the
// E_SLOTTYPE argument separates them.
Ref<Transform> GoCacheMgr::GetSlotFanBanInitTrans(int32_t side, int32_t slotIdx) {
    return Ask(bfCache, &BattleFieldsCache::GetSlotRefTrans, side, slotIdx, BattleSlotNodeCache::E_SLOTTYPE::FANBAN);
}

Ref<Transform> GoCacheMgr::GetSlotCharInitTrans(int32_t side, int32_t slotIdx) {
    return Ask(bfCache, &BattleFieldsCache::GetSlotRefTrans, side, slotIdx, BattleSlotNodeCache::E_SLOTTYPE::CHAR);
}

Ref<Transform> GoCacheMgr::GetSlotKouPaiInitTrans(int32_t side, int32_t slotIdx) {
    return Ask(bfCache, &BattleFieldsCache::GetSlotRefTrans, side, slotIdx, BattleSlotNodeCache::E_SLOTTYPE::KOUPAI);
}

Ref<Transform> GoCacheMgr::GetFullBattleFieldNode(int32_t side) {
    return Ask(bfCache, &BattleFieldsCache::GetBattleFullField, side);
}

Ref<Transform> GoCacheMgr::GetHalfBattleFieldNode(int32_t side) {
    return Ask(bfCache, &BattleFieldsCache::GetBattleHalfField, side);
}

Ref<Transform> GoCacheMgr::GetXLineNode(int32_t side, int32_t rowIdx) {
    return Ask(bfCache, &BattleFieldsCache::GetBattleXLine, side, rowIdx);
}

Ref<Transform> GoCacheMgr::GetYLineNode(int32_t side, int32_t colIdx) {
    return Ask(bfCache, &BattleFieldsCache::GetBattleYLine, side, colIdx);
}

Ref<FormationNode> GoCacheMgr::GetFormatioinNode(int32_t side, int32_t idx) {
    return Ask(bfCache, &BattleFieldsCache::GetFormationNode, side, idx);
}

// Null from the end of a battle until CacheBattleCamera is called again.
Ref<engine::Camera> GoCacheMgr::BattleMainCamera() {
    return Ask(cameraComponent, &BattleCameraManager::mainCamera);
}

// The anchor getters from here on can still answer after a battle has ended, because
// UnInitOnBattleEnd leaves uIAnchorCache set; only ClearUIAnchor or a new CacheUIAnchor call
// changes that.
Ref<Transform> GoCacheMgr::GetHandCardArea(int32_t side) {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::GetHandCardArea, side);
}

Ref<Transform> GoCacheMgr::GetDeckPointer(int32_t side) {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::GetDeckPointer, side);
}

Ref<Transform> GoCacheMgr::GetGravePointer(int32_t side) {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::GetGravePointer, side);
}

Ref<Transform> GoCacheMgr::GetDrawPointer1(int32_t side) {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::GetDrawPointer1, side);
}

Ref<Transform> GoCacheMgr::GetDrawPointer2(int32_t side) {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::GetDrawPointer2, side);
}

Ref<Transform> GoCacheMgr::GetReturnPointer1(int32_t side) {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::GetReturnPointer1, side);
}

Ref<Transform> GoCacheMgr::GetReturnPointer2(int32_t side) {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::GetReturnPointer2, side);
}

Ref<Transform> GoCacheMgr::GetShowCardPointer(int32_t side) {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::GetShowCardPointer, side);
}

Ref<Transform> GoCacheMgr::GetLeftMargin() {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::LeftMargin);
}

Ref<Transform> GoCacheMgr::GetRightMargin() {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::RightMargin);
}

Ref<Transform> GoCacheMgr::GetLeftScreen() {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::LeftScreen);
}

Ref<Transform> GoCacheMgr::GetRightScreen() {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::RightScreen);
}

Ref<Transform> GoCacheMgr::GetMiddleAnchor() {
    return Ask(uIAnchorCache, &BattleUIAnchorCache::MiddleAnchor);
}

Ref<UIHandCardList> GoCacheMgr::GetHandCardList(int32_t battleSide) {
    // Must come first, since the size check below dereferences the optional, which is undefined
    // behaviour while it is unset.
    if (!handCardListCache) return nullptr;
    // Sides count from 1 and entries from 0: side 1 reads entry 0 and side 2 entry 1. Side 0
    // becomes -1 and is refused, as is side 3 when two fans are stored.
    const int32_t entry = battleSide - 1;
    if (entry < 0 || entry >= static_cast<int32_t>(handCardListCache->size())) return nullptr;
    return (*handCardListCache)[static_cast<size_t>(entry)];
}

Ref<Transform> GoCacheMgr::GetHeroSkillHandCardRootTrans(int32_t battleSide) {
    // find is used because operator[] would insert id 0 for a side that was never stored.
    const auto found = mHeroSkillHandCardRoot.find(battleSide);
    if (found == mHeroSkillHandCardRoot.end()) return nullptr;
    // The id is looked up anew at each call, so a root that QVUIGoCacheMgr has no entry for gives
    // null, even though its id is still stored here.
    const Ref<QVUIGoCache> entry = QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(found->second);
    return entry ? entry->transform() : nullptr;
}

Ref<Transform> GoCacheMgr::GetLuaUINode(const std::string& nodeName) {
    const auto found = mLuaUINodeCacheDict.find(nodeName);
    if (found == mLuaUINodeCacheDict.end()) return nullptr;
    return QVUIGoCacheMgr::Ins()->GetTransform(found->second);
}

// The name lists are public and can be changed, but a change reaches the ids only when this runs
// again. Until the first run the id lists are empty, and CopyBattleShaderPropert copies nothing
// yet returns true.
void GoCacheMgr::InitBattleModelShaderID() {
    ResolveIds(BattleShaderTextureName, BattleShaderTexturePropIDList());
    ResolveIds(BattleShaderColorName, BattleShaderColorPropIDList());
    ResolveIds(BattleShaderFloatName, BattleShaderFloatPropIDList());
}

bool GoCacheMgr::CopyBattleShaderPropert(Ref<engine::Material> destMat, Ref<engine::Material> srcMat) {
    if (!destMat || !srcMat) return false;
    // A property is copied only when both materials have it. If destMat lacks "_LineWidth", that
    // one is skipped and the other shared floats are still copied.
    const auto both = [&](int32_t id) { return destMat->HasProperty(id) && srcMat->HasProperty(id); };
    // Each list goes with its own getter and setter type, so a new property name must join the
    // list that matches its type in the shader.
    for (const int32_t id : BattleShaderTexturePropIDList()) {
        if (both(id)) destMat->SetTexture(id, srcMat->GetTexture(id));
    }
    for (const int32_t id : BattleShaderColorPropIDList()) {
        if (both(id)) destMat->SetColor(id, srcMat->GetColor(id));
    }
    for (const int32_t id : BattleShaderFloatPropIDList()) {
        if (both(id)) destMat->SetFloat(id, srcMat->GetFloat(id));
    }
    // True means that both materials were given, not that any property was copied.
    return true;
}

}  // namespace QVClient::Battle
