/*
 * Gives a camp its side number and the entry points for its slots, entities, pushes and
 * highlights. BattleSide answers from the camp's Index. The other methods call BATTLE_UNBUILT()
 * and, where they have a result, return an empty one (null, false, 0 or a default Vec3), except
 * that GetSlots returns the slot list itself.
 */
#include "battle/model/battle_camp.h"

#include "battle/model/unbuilt.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

void BattleCamp::Init(Ref<BattlePosBase> /*parent*/, int32_t /*index*/) {
    BATTLE_UNBUILT();
}

int32_t BattleCamp::BattleSide() const {
    // The side has no field of its own: it is Index, so code that changes Index also moves the
    // camp to another side.
    return Index;
}

Ref<BaseUnitSlot> BattleCamp::GetSlot(int32_t /*index*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<Entity> BattleCamp::GetMainEntityByIndex(int32_t /*index*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<Entity> BattleCamp::GetSelectionEntityByIndex(int32_t /*index*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<Entity> BattleCamp::GetFanbanEntityByIndex(int32_t /*index*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Vec3 BattleCamp::GetMainEntityInitPosition(int32_t /*index*/) {
    BATTLE_UNBUILT();
    return {};
}

Vec3 BattleCamp::GetEnityBoundingOffset(int32_t /*index*/) {
    BATTLE_UNBUILT();
    return {};
}

Vec3 BattleCamp::GetEntityVictimCollidePos(int32_t /*index*/) {
    BATTLE_UNBUILT();
    return {};
}

std::vector<Ref<BaseUnitSlot>>& BattleCamp::GetSlots() {
    BATTLE_UNBUILT();
    // Returns the member by reference, so a caller that adds or removes slots changes the camp
    // itself. Growing the vector can invalidate iterators and element references taken from it
    // earlier.
    return allPos;
}

bool BattleCamp::CreateEntity(int32_t /*index*/, ActionSeqBuilder& /*builderCfg*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleCamp::IsFieldFull() {
    BATTLE_UNBUILT();
    return false;
}

bool BattleCamp::CanPush(int32_t /*index*/, Vec3 /*direction*/, int32_t& /*targetNodeIndex*/) {
    BATTLE_UNBUILT();
    // targetNodeIndex keeps the value the caller passed in, so it carries no answer when the
    // result is false.
    return false;
}

int32_t BattleCamp::DoPushCardByDirection(int32_t /*curIndex*/, Vec3 /*direction*/) {
    BATTLE_UNBUILT();
    return 0;
}

void BattleCamp::DoPush(int32_t /*curNodeIndex*/, int32_t /*targetNodeIndex*/,
                        EventCampPushSlot::E_PUSHTYPE /*pushType*/) {
    BATTLE_UNBUILT();
}

bool BattleCamp::IfCanShowHighlight(int32_t /*Index*/) {
    BATTLE_UNBUILT();
    return false;
}

void BattleCamp::SetActiveHandCardHighlight(int32_t /*Index*/, bool /*isShow*/) {
    BATTLE_UNBUILT();
}

void BattleCamp::ShowArrow(int32_t /*Index*/, int32_t /*appointedDirection*/) {
    BATTLE_UNBUILT();
}

void BattleCamp::ShowAvailablePutArea(binding::LuaFunction /*filterFunc*/, binding::LuaFunction /*showPushArrowFunc*/) {
    BATTLE_UNBUILT();
}

void BattleCamp::HideAvailablePutArea() {
    BATTLE_UNBUILT();
}

void BattleCamp::ShowAvailableSpellSelectingArea(BattlePosPointer /*spellCardPtr*/, Ref<ZRCard> /*spellCardData*/,
                                                 binding::LuaFunction /*pointerShowFilterFunc*/,
                                                 Ref<List<BattlePosPointer>> /*spellCardSelectingCheckResult*/) {
    BATTLE_UNBUILT();
}

void BattleCamp::validSpellCardSelectingArea(BattlePosPointer /*spellCardPtr*/, Ref<ZRCard> /*spellCardData*/,
                                             binding::LuaFunction /*pointerShowFilterFunc*/, Ref<BaseUnitSlot> /*slot*/,
                                             Ref<List<BattlePosPointer>> /*spellCardSelectingCheckResult*/) {
    BATTLE_UNBUILT();
}

void BattleCamp::OnReturnToPool() {
    BATTLE_UNBUILT();
}

void BattleCamp::onFanbanReady(EventBattleFanbanReady& /*evt*/) {
    BATTLE_UNBUILT();
}

void BattleCamp::onSwitchOperationCollider(BattleEventSwitchOpCollider& /*evt*/) {
    BATTLE_UNBUILT();
}

void BattleCamp::onPushCard(BattleEventPushCard& /*evt*/) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
