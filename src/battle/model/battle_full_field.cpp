/*
 * Defines the board's operations: looking up camps, slots and entities, listing positions, placing
 * and pushing cards, highlighting targets and handling events. Each body calls the
 * BATTLE_UNBUILT() macro and, where a result is due, follows it with a neutral value: null, false,
 * zero or an empty object. No arguments are read and no board state is changed outside that macro,
 * so the methods do not depend on one another or on a call order.
 */
#include "battle/model/battle_full_field.h"

#include "battle/model/unbuilt.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

void BattleFullField::Init(Ref<BattlePosBase> /*parent*/, int32_t /*index*/) {
    BATTLE_UNBUILT();
}

Ref<BattleCamp> BattleFullField::GetBattleCamp(int32_t /*side*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

// The lookups for slots and entities share one result, null, whatever position is asked for, so
// callers must test it before use.
Ref<BaseUnitSlot> BattleFullField::GetSlot(BattlePosPointer& /*pointer*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<Entity> BattleFullField::GetEntity(BattlePosPointer& /*pointer*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<Entity> BattleFullField::GetFanbanEntity(BattlePosPointer& /*pointer*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<Entity> BattleFullField::GetSelectionEntity(BattlePosPointer& /*pointer*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

// The braces value-initialize the vector, and this result cannot be told apart from a real
// position with the same components.
Vec3 BattleFullField::GetRefPosition(BattlePosPointer& /*pointer*/) {
    BATTLE_UNBUILT();
    return {};
}

// An empty list rather than null, so callers can loop over the result without a test.
std::vector<Ref<BaseUnitSlot>> BattleFullField::GetSlots() {
    BATTLE_UNBUILT();
    return {};
}

std::vector<Ref<BaseUnitSlot>> BattleFullField::GeetSlotsByCamp(int32_t /*campIndex*/) {
    BATTLE_UNBUILT();
    return {};
}

bool BattleFullField::CreateMainEntity(int32_t /*side*/, int32_t /*index*/, ActionSeqBuilder& /*builder*/) {
    BATTLE_UNBUILT();
    return false;
}

// The output list is left as the caller passed it, neither cleared nor filled. The same holds for
// the two position lists that follow.
void BattleFullField::GetBackPositoinList(int32_t /*index*/, std::vector<Vec3>& /*ret*/) {
    BATTLE_UNBUILT();
}

void BattleFullField::GetConfilctPositionList(int32_t /*index*/, std::vector<Vec3>& /*ret*/) {
    BATTLE_UNBUILT();
}

void BattleFullField::GetAttackPositionList(BattlePosPointer& /*attack*/, BattlePosPointer& /*victim*/,
                                            std::vector<Vec3>& /*ret*/) {
    BATTLE_UNBUILT();
}

bool BattleFullField::IsBattleFieldFull(int32_t /*BattleSide*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleFullField::IsMyFieldFull() {
    BATTLE_UNBUILT();
    return false;
}

void BattleFullField::ShowAvailablePutArea(int32_t /*BattleSide*/) {
    BATTLE_UNBUILT();
}

void BattleFullField::HideAvailablePutArea(int32_t /*BattleSide*/) {
    BATTLE_UNBUILT();
}

void BattleFullField::ShowAvailableSpellSelecting(BattlePosPointer /*spellCardPtr*/, Ref<ZRCard> /*spellCardData*/,
                                                  Ref<List<BattlePosPointer>> /*spellCardSelectingCheckResult*/) {
    BATTLE_UNBUILT();
}

void BattleFullField::HideAvailableSpellSelecting(Ref<List<BattlePosPointer>> /*spellCardSelectingCheckResult*/) {
    BATTLE_UNBUILT();
}

// targetNodeIndex is not written, so a caller should give it a value beforehand and read it only
// when the result is true.
bool BattleFullField::CanPush(int32_t /*BattleSide*/, int32_t /*index*/, Vec3 /*direction*/,
                              int32_t& /*targetNodeIndex*/) {
    BATTLE_UNBUILT();
    return false;
}

// The result is 0 for any position and direction.
int32_t BattleFullField::DoPushCardByDirection(BattlePosPointer& /*pointer*/, Vec3 /*direction*/) {
    BATTLE_UNBUILT();
    return 0;
}

bool BattleFullField::CheckCanPutCard(int32_t /*side*/, int32_t /*index*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleFullField::CheckCanPush(int32_t /*push2index*/) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleFullField::CheckCardCanSelect(int32_t /*cardIndex*/, bool /*isFree*/) {
    BATTLE_UNBUILT();
    return false;
}

void BattleFullField::OnReturnToPool() {
    BATTLE_UNBUILT();
}

void BattleFullField::onMoveToAnotherSlot(EventCampPushSlot& /*evt*/) {
    BATTLE_UNBUILT();
}

void BattleFullField::doMoveToAnotherSlot(EventCampPushSlot& /*evt*/) {
    BATTLE_UNBUILT();
}

void BattleFullField::onSetHitFilterFunc(LuaGameEvent& /*evt*/) {
    BATTLE_UNBUILT();
}

void BattleFullField::onSetShowPointerFilterFunc(LuaGameEvent& /*evt*/) {
    BATTLE_UNBUILT();
}

void BattleFullField::onSetPushFilterFunc(LuaGameEvent& /*evt*/) {
    BATTLE_UNBUILT();
}

void BattleFullField::onShowPushArrowFunc(LuaGameEvent& /*evt*/) {
    BATTLE_UNBUILT();
}

void BattleFullField::onBanHandcardExcludeFirst(LuaGameEvent& /*evt*/) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
