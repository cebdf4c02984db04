#include "battle/scene/go_cache_mgr.h"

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

constinit engine::Resettable<std::vector<int32_t>> texturePropIds{engine::ResetStage::Game};
constinit engine::Resettable<std::vector<int32_t>> colorPropIds{engine::ResetStage::Game};
constinit engine::Resettable<std::vector<int32_t>> floatPropIds{engine::ResetStage::Game};

// The ids in the order of the names; assigning in place keeps one id per name however often a battle starts.
void ResolveIds(const std::vector<std::string>& names, std::vector<int32_t>& ids) {
    ids.clear();
    for (const std::string& name : names) ids.push_back(engine::Shader::PropertyId(name));
}

}  // namespace

GoCacheMgr::GoCacheMgr()
    : BattleShaderTextureName{"_MainTex"},
      BattleShaderColorName{"_Fresnel_Color", "_Shade_Color", "_Line_Color"},
      BattleShaderFloatName{"_Desaturate", "_Fresnel_Power", "_Fresnel_Smooth", "_Shadow_Range", "_LineWidth"},
      handCardListCache(std::vector<Ref<UIHandCardList>>{}) {}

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

void GoCacheMgr::UnInitOnBattleEnd() {
    mDictCacheCom.clear();
    bfCache = nullptr;
    cameraComponent = nullptr;
    mLuaUINodeCacheDict.clear();
    if (handCardListCache) ClearHandCardList();
}

void GoCacheMgr::CacheNode(int32_t goId, Ref<BattleModelCache> cacheCom) {
    if (mDictCacheCom.contains(goId)) QVLog::Error("Add Battle Model Cache Dupilcated! id : {0}", goId);
    mDictCacheCom[goId] = std::move(cacheCom);
}

Ref<BattleModelCache> GoCacheMgr::RemoveCache(int32_t goId) {
    const auto found = mDictCacheCom.find(goId);
    if (found == mDictCacheCom.end()) return nullptr;
    Ref<BattleModelCache> removed = std::move(found->second);
    mDictCacheCom.erase(found);
    return removed;
}

void GoCacheMgr::CacheBattleField(Ref<BattleFieldsCache> bf) {
    bfCache = std::move(bf);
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
    handCardListCache.reset();
}

void GoCacheMgr::CacheHeroSkillCard(int32_t goId, int32_t battleSide) {
    mHeroSkillCardCache[battleSide] = goId;
}

void GoCacheMgr::ClearHeroCardList() {
    mHeroSkillCardCache.clear();
}

void GoCacheMgr::CacheHeroSkillHandCardRoot(int32_t goId, int32_t battleSide) {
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

// The registered and living model cache of an instance id, or none.
Ref<BattleModelCache> ModelCache(const std::map<int32_t, Ref<BattleModelCache>>& caches, int32_t insId) {
    const auto found = caches.find(insId);
    if (found == caches.end() || !found->second) return nullptr;
    return found->second;
}

}  // namespace

std::optional<Vec3> GoCacheMgr::GetHangPointPosByName(int32_t insId, const std::string& name) {
    const Ref<BattleModelCache> cache = ModelCache(mDictCacheCom, insId);
    return cache ? cache->GetCachedPosByName(name) : std::nullopt;
}

std::optional<Vec3> GoCacheMgr::GetHangPointScaleByName(int32_t insId, const std::string& name) {
    const Ref<BattleModelCache> cache = ModelCache(mDictCacheCom, insId);
    return cache ? cache->GetCachedScaleByName(name) : std::nullopt;
}

std::optional<Quat> GoCacheMgr::GetHangPointRotationByName(int32_t insId, const std::string& name) {
    const Ref<BattleModelCache> cache = ModelCache(mDictCacheCom, insId);
    return cache ? cache->GetCachedRotationByName(name) : std::nullopt;
}

Ref<engine::Animator> GoCacheMgr::GetAnimator(int32_t insId) {
    const Ref<BattleModelCache> cache = ModelCache(mDictCacheCom, insId);
    return cache ? cache->GetAnimator() : nullptr;
}

Ref<engine::BoxCollider> GoCacheMgr::GetBoundingDesc(int32_t insId) {
    const Ref<BattleModelCache> cache = ModelCache(mDictCacheCom, insId);
    return cache ? cache->GetBoundingDesc() : nullptr;
}

Ref<Transform> GoCacheMgr::GetEffectTrans(int32_t insId) {
    const Ref<BattleModelCache> cache = ModelCache(mDictCacheCom, insId);
    return cache ? cache->GetEffectTrans() : nullptr;
}

std::vector<BattleModelCache::RendererInfoCache> GoCacheMgr::ForEachRenderInfo(int32_t insId) {
    const Ref<BattleModelCache> cache = ModelCache(mDictCacheCom, insId);
    return cache ? cache->ForEachRenderInfo() : std::vector<BattleModelCache::RendererInfoCache>{};
}

std::vector<Ref<BattleModelCache>> GoCacheMgr::ForEachCacheBattleModelCache() {
    std::vector<Ref<BattleModelCache>> caches;
    caches.reserve(mDictCacheCom.size());
    for (const auto& [id, cache] : mDictCacheCom) caches.push_back(cache);
    return caches;
}

Vec3 GoCacheMgr::BattleFieldsCachePosition() {
    if (!bfCache) return {};
    return bfCache->GetSceneObject()->GetTransform()->Position();
}

Ref<engine::Collider> GoCacheMgr::GetOperationCollider(int32_t side, int32_t slotIdx) {
    return bfCache ? bfCache->GetOperationCollider(side, slotIdx) : nullptr;
}

Ref<Transform> GoCacheMgr::GetSlotFanBanInitTrans(int32_t side, int32_t slotIdx) {
    return bfCache ? bfCache->GetSlotRefTrans(side, slotIdx, BattleSlotNodeCache::E_SLOTTYPE::FANBAN) : nullptr;
}

Ref<Transform> GoCacheMgr::GetSlotCharInitTrans(int32_t side, int32_t slotIdx) {
    return bfCache ? bfCache->GetSlotRefTrans(side, slotIdx, BattleSlotNodeCache::E_SLOTTYPE::CHAR) : nullptr;
}

Ref<Transform> GoCacheMgr::GetSlotKouPaiInitTrans(int32_t side, int32_t slotIdx) {
    return bfCache ? bfCache->GetSlotRefTrans(side, slotIdx, BattleSlotNodeCache::E_SLOTTYPE::KOUPAI) : nullptr;
}

Ref<Transform> GoCacheMgr::GetFullBattleFieldNode(int32_t side) {
    return bfCache ? bfCache->GetBattleFullField(side) : nullptr;
}

Ref<Transform> GoCacheMgr::GetHalfBattleFieldNode(int32_t side) {
    return bfCache ? bfCache->GetBattleHalfField(side) : nullptr;
}

Ref<Transform> GoCacheMgr::GetXLineNode(int32_t side, int32_t rowIdx) {
    return bfCache ? bfCache->GetBattleXLine(side, rowIdx) : nullptr;
}

Ref<Transform> GoCacheMgr::GetYLineNode(int32_t side, int32_t colIdx) {
    return bfCache ? bfCache->GetBattleYLine(side, colIdx) : nullptr;
}

Ref<FormationNode> GoCacheMgr::GetFormatioinNode(int32_t side, int32_t idx) {
    return bfCache ? bfCache->GetFormationNode(side, idx) : nullptr;
}

Ref<engine::Camera> GoCacheMgr::BattleMainCamera() {
    return cameraComponent ? cameraComponent->mainCamera : nullptr;
}

Ref<Transform> GoCacheMgr::GetHandCardArea(int32_t side) {
    return uIAnchorCache ? uIAnchorCache->GetHandCardArea(side) : nullptr;
}

Ref<Transform> GoCacheMgr::GetDeckPointer(int32_t side) {
    return uIAnchorCache ? uIAnchorCache->GetDeckPointer(side) : nullptr;
}

Ref<Transform> GoCacheMgr::GetGravePointer(int32_t side) {
    return uIAnchorCache ? uIAnchorCache->GetGravePointer(side) : nullptr;
}

Ref<Transform> GoCacheMgr::GetDrawPointer1(int32_t side) {
    return uIAnchorCache ? uIAnchorCache->GetDrawPointer1(side) : nullptr;
}

Ref<Transform> GoCacheMgr::GetDrawPointer2(int32_t side) {
    return uIAnchorCache ? uIAnchorCache->GetDrawPointer2(side) : nullptr;
}

Ref<Transform> GoCacheMgr::GetReturnPointer1(int32_t side) {
    return uIAnchorCache ? uIAnchorCache->GetReturnPointer1(side) : nullptr;
}

Ref<Transform> GoCacheMgr::GetReturnPointer2(int32_t side) {
    return uIAnchorCache ? uIAnchorCache->GetReturnPointer2(side) : nullptr;
}

Ref<Transform> GoCacheMgr::GetShowCardPointer(int32_t side) {
    return uIAnchorCache ? uIAnchorCache->GetShowCardPointer(side) : nullptr;
}

Ref<Transform> GoCacheMgr::GetLeftMargin() {
    return uIAnchorCache ? uIAnchorCache->LeftMargin : nullptr;
}

Ref<Transform> GoCacheMgr::GetRightMargin() {
    return uIAnchorCache ? uIAnchorCache->RightMargin : nullptr;
}

Ref<Transform> GoCacheMgr::GetLeftScreen() {
    return uIAnchorCache ? uIAnchorCache->LeftScreen : nullptr;
}

Ref<Transform> GoCacheMgr::GetRightScreen() {
    return uIAnchorCache ? uIAnchorCache->RightScreen : nullptr;
}

Ref<Transform> GoCacheMgr::GetMiddleAnchor() {
    return uIAnchorCache ? uIAnchorCache->MiddleAnchor : nullptr;
}

Ref<UIHandCardList> GoCacheMgr::GetHandCardList(int32_t battleSide) {
    if (!handCardListCache) return nullptr;
    const int32_t entry = battleSide - 1;
    if (entry < 0 || entry >= static_cast<int32_t>(handCardListCache->size())) return nullptr;
    return (*handCardListCache)[static_cast<size_t>(entry)];
}

Ref<Transform> GoCacheMgr::GetHeroSkillHandCardRootTrans(int32_t battleSide) {
    const auto found = mHeroSkillHandCardRoot.find(battleSide);
    if (found == mHeroSkillHandCardRoot.end()) return nullptr;
    const Ref<QVUIGoCache> entry = QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(found->second);
    return entry ? entry->transform() : nullptr;
}

Ref<Transform> GoCacheMgr::GetLuaUINode(const std::string& nodeName) {
    const auto found = mLuaUINodeCacheDict.find(nodeName);
    if (found == mLuaUINodeCacheDict.end()) return nullptr;
    return QVUIGoCacheMgr::Ins()->GetTransform(found->second);
}

void GoCacheMgr::InitBattleModelShaderID() {
    ResolveIds(BattleShaderTextureName, BattleShaderTexturePropIDList());
    ResolveIds(BattleShaderColorName, BattleShaderColorPropIDList());
    ResolveIds(BattleShaderFloatName, BattleShaderFloatPropIDList());
}

bool GoCacheMgr::CopyBattleShaderPropert(Ref<engine::Material> destMat, Ref<engine::Material> srcMat) {
    if (!destMat || !srcMat) return false;
    const auto both = [&](int32_t id) { return destMat->HasProperty(id) && srcMat->HasProperty(id); };
    for (const int32_t id : BattleShaderTexturePropIDList()) {
        if (both(id)) destMat->SetTexture(id, srcMat->GetTexture(id));
    }
    for (const int32_t id : BattleShaderColorPropIDList()) {
        if (both(id)) destMat->SetColor(id, srcMat->GetColor(id));
    }
    for (const int32_t id : BattleShaderFloatPropIDList()) {
        if (both(id)) destMat->SetFloat(id, srcMat->GetFloat(id));
    }
    return true;
}

}  // namespace QVClient::Battle
