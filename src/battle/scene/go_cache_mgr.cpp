#include "battle/scene/go_cache_mgr.h"

#include <type_traits>

#include "battle/model/unbuilt.h"
#include "battle/scene/global_builder.h"
#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

GoCacheMgr::GoCacheMgr()
    : BattleShaderTextureName{"_MainTex"},
      BattleShaderColorName{"_Fresnel_Color", "_Shade_Color", "_Line_Color"},
      BattleShaderFloatName{"_Desaturate", "_Fresnel_Power", "_Fresnel_Smooth", "_Shadow_Range", "_LineWidth"} {}

// The service needs no start-up or shut-down of its own; its battle hooks do the work.
void GoCacheMgr::Init() {}

void GoCacheMgr::UnInit() {}

void GoCacheMgr::InitOnBattleStart() {
    BATTLE_UNBUILT();
}

void GoCacheMgr::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

void GoCacheMgr::CacheNode(int32_t, Ref<BattleModelCache>) {
    BATTLE_UNBUILT();
}

Ref<BattleModelCache> GoCacheMgr::RemoveCache(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

void GoCacheMgr::CacheBattleField(Ref<BattleFieldsCache>) {
    BATTLE_UNBUILT();
}

void GoCacheMgr::ClearBattleFieldCache() {
    BATTLE_UNBUILT();
}

void GoCacheMgr::CacheBattleCamera(Ref<BattleCameraManager>) {
    BATTLE_UNBUILT();
}

void GoCacheMgr::ClearBattleCameraCache() {
    BATTLE_UNBUILT();
}

void GoCacheMgr::CacheUIAnchor(Ref<BattleUIAnchorCache>) {
    BATTLE_UNBUILT();
}

void GoCacheMgr::ClearUIAnchor() {
    BATTLE_UNBUILT();
}

void GoCacheMgr::CacheHandCardList(std::vector<Ref<UIHandCardList>>) {
    BATTLE_UNBUILT();
}

void GoCacheMgr::ClearHandCardList() {
    BATTLE_UNBUILT();
}

void GoCacheMgr::CacheHeroSkillCard(int32_t, int32_t) {
    BATTLE_UNBUILT();
}

void GoCacheMgr::ClearHeroCardList() {
    BATTLE_UNBUILT();
}

void GoCacheMgr::CacheHeroSkillHandCardRoot(int32_t, int32_t) {
    BATTLE_UNBUILT();
}

void GoCacheMgr::ClearHeroSkillHandCardRoot() {
    BATTLE_UNBUILT();
}

void GoCacheMgr::CacheLuaUINode(int32_t, std::string) {
    BATTLE_UNBUILT();
}

std::optional<Vec3> GoCacheMgr::GetHangPointPosByName(int32_t, const std::string&) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> GoCacheMgr::GetHangPointScaleByName(int32_t, const std::string&) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> GoCacheMgr::GetHangPointRotationByName(int32_t, const std::string&) {
    BATTLE_UNBUILT();
    return {};
}

Ref<engine::Animator> GoCacheMgr::GetAnimator(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<engine::BoxCollider> GoCacheMgr::GetBoundingDesc(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetEffectTrans(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::vector<BattleModelCache::RendererInfoCache> GoCacheMgr::ForEachRenderInfo(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::vector<Ref<BattleModelCache>> GoCacheMgr::ForEachCacheBattleModelCache() {
    BATTLE_UNBUILT();
    return {};
}

Vec3 GoCacheMgr::BattleFieldsCachePosition() {
    BATTLE_UNBUILT();
    return {};
}

Ref<engine::Collider> GoCacheMgr::GetOperationCollider(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetSlotFanBanInitTrans(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetSlotCharInitTrans(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetSlotKouPaiInitTrans(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetFullBattleFieldNode(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetHalfBattleFieldNode(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetXLineNode(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetYLineNode(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<FormationNode> GoCacheMgr::GetFormatioinNode(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<engine::Camera> GoCacheMgr::BattleMainCamera() {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetHandCardArea(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetDeckPointer(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetGravePointer(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetDrawPointer1(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetDrawPointer2(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetReturnPointer1(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetReturnPointer2(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetShowCardPointer(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetLeftMargin() {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetRightMargin() {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetLeftScreen() {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetRightScreen() {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetMiddleAnchor() {
    BATTLE_UNBUILT();
    return {};
}

Ref<UIHandCardList> GoCacheMgr::GetHandCardList(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetHeroSkillHandCardRootTrans(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> GoCacheMgr::GetLuaUINode(const std::string&) {
    BATTLE_UNBUILT();
    return {};
}

void GoCacheMgr::InitBattleModelShaderID() {
    BATTLE_UNBUILT();
}

bool GoCacheMgr::CopyBattleShaderPropert(Ref<engine::Material>, Ref<engine::Material>) {
    BATTLE_UNBUILT();
    return false;
}

}  // namespace QVClient::Battle
