/*
 * Lets battle code look up points, renderers and tiles that were authored on a model, on the
 * battle screen or on a board. Each component hands itself to a manager when created and is taken
 * out again when destroyed, so a lookup starts at the manager and ends in one of the getters here.
 * The getters read the authored lists without changing them and answer none for a missing name or
 * an index out of range. Model points are found by name, UI anchors by a side counted from 1, and
 * tiles by a side and slot counted from 0.
 */
#include "battle/scene/scene_caches.h"

#include "battle/scene/battle_scene_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {
namespace {

// Must match the key authored in `interestedGoTrans`; a model without that key has no effect
// anchor.
constexpr const char* kEffectPoint = "Effect";

// The named point, or none; a destroyed point counts as missing.
Ref<Transform> NamedPoint(const std::map<std::string, Ref<Transform>>& points, const std::string& name) {
    // `find` rather than `[]`, which would add an empty entry to the map for each unknown name.
    const auto found = points.find(name);
    if (found == points.end() || !found->second) return nullptr;
    return found->second;
}

// The anchor of one side's group: `side` counts from 1, and any side without a group gives none.
template <class Pick>
Ref<Transform> GroupAnchor(BattleUIAnchorCache& cache, int32_t side, Pick pick) {
    // The check comes before the subtraction: with two groups, sides 1 and 2 read entries 0 and 1,
    // while 0 and 3 stop here instead of indexing outside the list.
    if (!cache.validSide(side)) return nullptr;
    return pick(cache.mAnchorGroup[static_cast<size_t>(side - 1)]);
}

}  // namespace

// Returns a copy of the list, so adding or removing entries in it leaves the component as it was.
std::vector<BattleModelCache::RendererInfoCache> BattleModelCache::ForEachRenderInfo() {
    return allRoleMeshRenderer;
}

// Asks the transform at each call and keeps no value, so a point that has moved gives its present
// position. Callers must handle the empty result.
std::optional<Vec3> BattleModelCache::GetCachedPosByName(const std::string& name) {
    const Ref<Transform> point = NamedPoint(interestedGoTrans, name);
    if (!point) return std::nullopt;
    return point->Position();
}

// The scale is the point's own local one, without that of its parents.
std::optional<Vec3> BattleModelCache::GetCachedScaleByName(const std::string& name) {
    const Ref<Transform> point = NamedPoint(interestedGoTrans, name);
    if (!point) return std::nullopt;
    return point->LocalScale();
}

std::optional<Quat> BattleModelCache::GetCachedRotationByName(const std::string& name) {
    const Ref<Transform> point = NamedPoint(interestedGoTrans, name);
    if (!point) return std::nullopt;
    return point->Rotation();
}

Ref<engine::Animator> BattleModelCache::GetAnimator() {
    return animator;
}

Ref<engine::BoxCollider> BattleModelCache::GetBoundingDesc() {
    return entityBoundCollider;
}

Ref<Transform> BattleModelCache::GetEffectTrans() {
    return NamedPoint(interestedGoTrans, kEffectPoint);
}

// The authored box as it stands; it is not worked out again from the renderers.
engine::Bounds BattleModelCache::GetRendererBounds() {
    return rendererBounds;
}

void BattleModelCache::OnCreate() {
    GoCacheMgr::Ins()->CacheNode(GetSceneObject()->InstanceId(), Ref<BattleModelCache>(this));
}

// Must use the same key as `OnCreate`, the instance id of the scene object, or the entry would
// stay behind.
void BattleModelCache::OnDestroy() {
    GoCacheMgr::Ins()->RemoveCache(GetSceneObject()->InstanceId());
}

// The size is cast to a signed number so that a negative side compares correctly. With an empty
// list no side is valid.
bool BattleUIAnchorCache::validSide(int32_t side) {
    return side > 0 && side <= static_cast<int32_t>(mAnchorGroup.size());
}

Ref<Transform> BattleUIAnchorCache::GetHandCardArea(int32_t side) {
    return GroupAnchor(*this, side, [](const BattleUIAnchorGroup& group) { return group.HandCardArea; });
}

Ref<Transform> BattleUIAnchorCache::GetDeckPointer(int32_t side) {
    return GroupAnchor(*this, side, [](const BattleUIAnchorGroup& group) { return group.DeckPointer; });
}

Ref<Transform> BattleUIAnchorCache::GetGravePointer(int32_t side) {
    return GroupAnchor(*this, side, [](const BattleUIAnchorGroup& group) { return group.GravePointer; });
}

Ref<Transform> BattleUIAnchorCache::GetDrawPointer1(int32_t side) {
    return GroupAnchor(*this, side, [](const BattleUIAnchorGroup& group) { return group.DrawPointer1; });
}

Ref<Transform> BattleUIAnchorCache::GetDrawPointer2(int32_t side) {
    return GroupAnchor(*this, side, [](const BattleUIAnchorGroup& group) { return group.DrawPointer2; });
}

Ref<Transform> BattleUIAnchorCache::GetSkillCardPointer(int32_t side) {
    return GroupAnchor(*this, side, [](const BattleUIAnchorGroup& group) { return group.skillCardPointer; });
}

Ref<Transform> BattleUIAnchorCache::GetReturnPointer1(int32_t side) {
    return GroupAnchor(*this, side, [](const BattleUIAnchorGroup& group) { return group.returnPointer1; });
}

Ref<Transform> BattleUIAnchorCache::GetReturnPointer2(int32_t side) {
    return GroupAnchor(*this, side, [](const BattleUIAnchorGroup& group) { return group.returnPointer2; });
}

Ref<Transform> BattleUIAnchorCache::GetShowCardPointer(int32_t side) {
    return GroupAnchor(*this, side, [](const BattleUIAnchorGroup& group) { return group.ShowCardPointer; });
}

// Registers without a side or an id, because this one component holds the groups of all its sides.
void BattleUIAnchorCache::OnCreate() {
    GoCacheMgr::Ins()->CacheUIAnchor(Ref<BattleUIAnchorCache>(this));
}

void BattleUIAnchorCache::OnDestroy() {
    GoCacheMgr::Ins()->ClearUIAnchor();
}

// Checks the side here and leaves the slot to `GetTransformByIndex`. With two sides of five tiles,
// (1, 4) is the last tile, while (2, 0) and (1, 5) give none.
Ref<Transform> FanbanCache::GetFanbanCache(int32_t sideIndex, int32_t index) {
    if (sideIndex < 0 || sideIndex >= static_cast<int32_t>(FanbanList.size())) return nullptr;
    return FanbanList[static_cast<size_t>(sideIndex)].GetTransformByIndex(index);
}

// True says that the side exists, not that a tile changed: a side with no tiles also gives true.
bool FanbanCache::SetFanbanOfCampVisible(int32_t sideIndex, bool visible) {
    if (sideIndex < 0 || sideIndex >= static_cast<int32_t>(FanbanList.size())) return false;
    FanbanList[static_cast<size_t>(sideIndex)].SetVisibleAll(visible);
    return true;
}

// The tile set is a plain part of the scene: nothing hides it from saving or from the hierarchy, so there are no hide
// flags to clear when it comes to life.
void FanbanCache::OnCreate() {
    BattleSceneManager::Ins()->CacheFanban(Ref<FanbanCache>(this));
}

void FanbanCache::OnDestroy() {
    BattleSceneManager::Ins()->ClearFanbanCache();
}

Ref<Transform> FanbanCache::FanbanSide::GetTransformByIndex(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(transList.size())) return nullptr;
    return transList[static_cast<size_t>(index)];
}

void FanbanCache::FanbanSide::SetVisibleAll(bool visible) {
    // A copy: switching a tile may run callbacks that change the authored list.
    const std::vector<Ref<Transform>> tiles = transList;
    for (const Ref<Transform>& tile : tiles) {
        // An unset entry is passed over, so a gap in the list does not keep the tiles after it
        // from switching.
        if (tile) tile->GetSceneObject()->SetActive(visible);
    }
}

}  // namespace QVClient::Battle
