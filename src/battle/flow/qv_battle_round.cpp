/*
 * Ties the lifetime of a round's action lists to the round's own trips through the object pool,
 * and passes the opening swap's confirmations on to its list and the Lua scripts. A round taken
 * from the pool holds empty-handed state plus newly fetched lists; its number must then be set
 * through InitRoundData. On return the lists go back to their own pool, and a normal round also
 * returns its deployment actions.
 */
#include "battle/flow/qv_battle_round.h"

#include <limits>

#include "battle/flow/qv_action_list.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "core/runtime/mem_obj_pool.h"
#include "lua/qv_lua_manager.h"

namespace QVClient::Battle {

namespace {

// Matches the field's initial value, so a returned round reads as unnumbered; zero would read as
// the start round.
constexpr int32_t kInvalidRound = std::numeric_limits<int32_t>::min();

/// Gives the list back to its pool and forgets it.
void GiveBack(Ref<QVActionList>& list) {
    if (list) list->ReturnToPool();
    list = nullptr;
}

}  // namespace

void QVBattleRoundBase::InitRoundData(int32_t r) {
    RoundNum = r;
}

void QVBattleRoundBase::RecordPenaltyInfo(int32_t count, int32_t penaltySec) {
    PenalyTimes = count;
    PenalySecs = penaltySec;
}

void QVBattleRoundBase::OnGetFromPool() {
    PooledObject::OnGetFromPool();
    CachedActionList = MemObjPool<QVActionList>::GetObj();
}

void QVBattleRoundBase::OnReturnToPool() {
    // The deadline stays: the start and deployment messages set it again for each round.
    RoundNum = kInvalidRound;
    GiveBack(CachedActionList);
    RecordPenaltyInfo(0, 0);
    PooledObject::OnReturnToPool();
}

bool QVStartBattleRound::SwapLocalConfirm() const {
    return ActActionList && ActActionList->IsLocalValid();
}

void QVStartBattleRound::SwapLocalConfirmed() {
    if (ActActionList) ActActionList->SetLocalConfirmed();
    QVLuaManager::UIBattleChangeCardShowSwitchContent(false);
}

// Runs the local step first, so the scripts get the switch call again even if the swap was already
// confirmed locally.
void QVStartBattleRound::SwapServerConfirmed() {
    SwapLocalConfirmed();
    if (ActActionList) ActActionList->SetServerConfirmed();
    QVLuaManager::GuideSwapCardConfirmed();
}

// Only the list's mark is undone; the scripts are not told here.
void QVStartBattleRound::RevertLocalConfirmed() {
    if (ActActionList) ActActionList->ReverLocalConfirmed();
}

void QVStartBattleRound::OnGetFromPool() {
    QVBattleRoundBase::OnGetFromPool();
    ActActionList = MemObjPool<QVActionList>::GetObj();
}

void QVStartBattleRound::OnReturnToPool() {
    QVBattleRoundBase::OnReturnToPool();
    GiveBack(ActActionList);
}

Ref<QVNormalBattleRound> QVNormalBattleRound::Create() {
    return MemObjPool<QVNormalBattleRound>::GetObj();
}

void QVNormalBattleRound::OnGetFromPool() {
    QVBattleRoundBase::OnGetFromPool();
    ActActionList = MemObjPool<QVActionList>::GetObj();
}

void QVNormalBattleRound::OnReturnToPool() {
    GiveBack(ActActionList);
    // Walks a copy with the member already emptied, so a change to playerActions during
    // ReturnToPool cannot upset the loop.
    const std::vector<Ref<BattleDeploymentAction>> actions = *playerActions;
    playerActions->clear();
    for (const Ref<BattleDeploymentAction>& action : actions) {
        if (action) action->ReturnToPool();
    }
    QVBattleRoundBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
