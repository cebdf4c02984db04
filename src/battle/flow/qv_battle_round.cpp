#include "battle/flow/qv_battle_round.h"

#include "battle/flow/qv_action_list.h"
#include "battle/model/unbuilt.h"
#include "core/runtime/mem_obj_pool.h"

namespace QVClient::Battle {

void QVBattleRoundBase::InitRoundData(int32_t r) {
    RoundNum = r;
}

void QVBattleRoundBase::RecordPenaltyInfo(int32_t count, int32_t penaltySec) {
    PenalyTimes = count;
    PenalySecs = penaltySec;
}

void QVBattleRoundBase::OnGetFromPool() {
    PooledObject::OnGetFromPool();
    BATTLE_UNBUILT();
}

void QVBattleRoundBase::OnReturnToPool() {
    BATTLE_UNBUILT();
    PooledObject::OnReturnToPool();
}

bool QVStartBattleRound::SwapLocalConfirm() const {
    BATTLE_UNBUILT();
    return false;
}

void QVStartBattleRound::SwapLocalConfirmed() {
    BATTLE_UNBUILT();
}

void QVStartBattleRound::SwapServerConfirmed() {
    BATTLE_UNBUILT();
}

void QVStartBattleRound::RevertLocalConfirmed() {
    BATTLE_UNBUILT();
}

void QVStartBattleRound::OnGetFromPool() {
    QVBattleRoundBase::OnGetFromPool();
    BATTLE_UNBUILT();
}

void QVStartBattleRound::OnReturnToPool() {
    BATTLE_UNBUILT();
    QVBattleRoundBase::OnReturnToPool();
}

Ref<QVNormalBattleRound> QVNormalBattleRound::Create() {
    return MemObjPool<QVNormalBattleRound>::GetObj();
}

void QVNormalBattleRound::OnGetFromPool() {
    QVBattleRoundBase::OnGetFromPool();
    BATTLE_UNBUILT();
}

void QVNormalBattleRound::OnReturnToPool() {
    BATTLE_UNBUILT();
    QVBattleRoundBase::OnReturnToPool();
}

}  // namespace QVClient::Battle
