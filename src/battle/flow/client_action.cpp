#include "battle/flow/client_action.h"

#include "battle/model/unbuilt.h"
#include "core/runtime/mem_obj_pool.h"

namespace QVClient::Battle {

void ClientAction::InitAction(int32_t r, int32_t i) {
    Index = i;
    Round = r;
}

void ClientAction::AddBattlePointer(Ref<Protocol::Battlefield>) {
    BATTLE_UNBUILT();
}

void ClientAction::ChangeBattlePointerNetToLocal(Ref<Protocol::Battlefield>, BattlePosPointer& pointer) {
    BATTLE_UNBUILT();
    pointer = BattlePosPointer::INVALID_POINTER;
}

void ClientAction::AddBattleHits(Ref<Protocol::Hit>) {
    BATTLE_UNBUILT();
}

void ClientAction::AddBattleActionHero(Ref<BattleActionHero>) {
    BATTLE_UNBUILT();
}

BattlePosPointer ClientAction::AttackerPointer() const {
    BATTLE_UNBUILT();
    return BattlePosPointer::INVALID_POINTER;
}

BattlePosPointer ClientAction::VictimPointer() const {
    BATTLE_UNBUILT();
    return BattlePosPointer::INVALID_POINTER;
}

void ClientAction::MarkState(E_CLIENTACTIONSTATE state) {
    ActionState = state;
}

void ClientAction::MarkAsPlayed() {
    ActionState = E_CLIENTACTIONSTATE::PLAYED;
}

void ClientAction::MarkAsSameUnitMerge() {
    ActionState = E_CLIENTACTIONSTATE::MERGE_SAMEUNIT;
}

void ClientAction::MarkAsSameTypeMerge() {
    ActionState = E_CLIENTACTIONSTATE::MERGE_SAMETYPE;
}

bool ClientAction::IfActionNeedPlay() const {
    return ActionState == E_CLIENTACTIONSTATE::NOTPLAYED;
}

bool ClientAction::IfNeedProcessAbilityExtra() const {
    return ActionState == E_CLIENTACTIONSTATE::MERGE_SAMEUNIT;
}

bool ClientAction::IfSelectedAsSameGroup() const {
    return ActionState == E_CLIENTACTIONSTATE::NOTPLAYED || ActionState == E_CLIENTACTIONSTATE::MERGE_SAMEUNIT;
}

bool ClientAction::IfNeedUpdateActionIndex() const {
    return parllelPlayedAction != nullptr;
}

void ClientAction::MergeSameTypeAction(Ref<ClientAction> action) {
    parllelPlayedAction = std::move(action);
}

void ClientAction::MergeSameUnitAction(Ref<List<Ref<BattleActionHero>>>) {
    BATTLE_UNBUILT();
}

std::string ClientAction::MakeActionLog(std::string) const {
    BATTLE_UNBUILT();
    return {};
}

void ClientAction::OnReturnToPool() {
    BATTLE_UNBUILT();
    PooledObject::OnReturnToPool();
}

Ref<SortedHitInfo> SortedHitInfo::CreateHitInfoBySide(int32_t side) {
    Ref<SortedHitInfo> info = MemObjPool<SortedHitInfo>::GetObj();
    info->Side = side;
    return info;
}

void SortedHitInfo::SortByActionHitInfo(Ref<List<Ref<SortedHitInfo>>>, Ref<List<Ref<BattleActionHit>>>) {
    BATTLE_UNBUILT();
}

void SortedHitInfo::Init(int32_t side) {
    Side = side;
}

void SortedHitInfo::AddInfo(Ref<BattleActionHit> hit) {
    hitInfo->push_back(std::move(hit));
}

void SortedHitInfo::OnReturnToPool() {
    BATTLE_UNBUILT();
    PooledObject::OnReturnToPool();
}

}  // namespace QVClient::Battle
