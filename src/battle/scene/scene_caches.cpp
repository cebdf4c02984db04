#include "battle/scene/scene_caches.h"

#include <type_traits>

#include "battle/model/unbuilt.h"
#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

std::vector<BattleModelCache::RendererInfoCache> BattleModelCache::ForEachRenderInfo() {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> BattleModelCache::GetCachedPosByName(const std::string&) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> BattleModelCache::GetCachedScaleByName(const std::string&) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> BattleModelCache::GetCachedRotationByName(const std::string&) {
    BATTLE_UNBUILT();
    return {};
}

Ref<engine::Animator> BattleModelCache::GetAnimator() {
    return animator;
}

Ref<engine::BoxCollider> BattleModelCache::GetBoundingDesc() {
    return entityBoundCollider;
}

Ref<Transform> BattleModelCache::GetEffectTrans() {
    BATTLE_UNBUILT();
    return {};
}

engine::Bounds BattleModelCache::GetRendererBounds() {
    return rendererBounds;
}

void BattleModelCache::OnCreate() {
    BATTLE_UNBUILT();
}

void BattleModelCache::OnDestroy() {
    BATTLE_UNBUILT();
}

bool BattleUIAnchorCache::validSide(int32_t) {
    BATTLE_UNBUILT();
    return false;
}

Ref<Transform> BattleUIAnchorCache::GetHandCardArea(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleUIAnchorCache::GetDeckPointer(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleUIAnchorCache::GetGravePointer(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleUIAnchorCache::GetDrawPointer1(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleUIAnchorCache::GetDrawPointer2(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleUIAnchorCache::GetSkillCardPointer(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleUIAnchorCache::GetReturnPointer1(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleUIAnchorCache::GetReturnPointer2(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BattleUIAnchorCache::GetShowCardPointer(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

void BattleUIAnchorCache::OnCreate() {
    BATTLE_UNBUILT();
}

void BattleUIAnchorCache::OnDestroy() {
    BATTLE_UNBUILT();
}

Ref<Transform> FanbanCache::GetFanbanCache(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

bool FanbanCache::SetFanbanOfCampVisible(int32_t, bool) {
    BATTLE_UNBUILT();
    return false;
}

void FanbanCache::OnCreate() {
    BATTLE_UNBUILT();
}

void FanbanCache::OnDestroy() {
    BATTLE_UNBUILT();
}

Ref<Transform> FanbanCache::FanbanSide::GetTransformByIndex(int32_t) {
    BATTLE_UNBUILT();
    return {};
}

void FanbanCache::FanbanSide::SetVisibleAll(bool) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
