#include "battle/flow/qv_battle_state_acting_result.h"

#include "battle/flow/battle_flow_events.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/unbuilt.h"
#include "battle/scene/hud_tip_events.h"
#include "net/routing/reconnect_events.h"

namespace QVClient::Battle {

int32_t QVBattleStateActing::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleStateMachineBase::E_STATEENUM::Acting);
}

void QVBattleStateActing::onEnter(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleStateActing::onExit(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleStateActing::onEnterRegisterEvent(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleStateActing::DoProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

E_TRANSITIONEVT QVBattleStateActing::OnReconnect(EventBattleWeakReconSuc&, Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    return E_TRANSITIONEVT::NORMAL_TRANSITION_END;
}

E_TRANSITIONEVT QVBattleStateActing::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    return IsBattleEndShowResult(wData) ? E_TRANSITIONEVT::ACTING_2_RESULT : E_TRANSITIONEVT::ACTING_2_DEAL;
}

void QVBattleStateActing::DoRefreshProcedureShow() {
    BATTLE_UNBUILT();
}

void QVBattleStateActing::PreloadCutinBlueprint(Ref<QVActionList>) {
    BATTLE_UNBUILT();
}

Routine QVBattleStateActing::DoWaitProcessCacheData(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleStateActing::SwitchBattleShowCamera() {
    BATTLE_UNBUILT();
}

void QVBattleStateActing::onEventTryPlayHeroDeadCamera(EventTryPlayHeroDeadCamera&) {
    BATTLE_UNBUILT();
}

void QVBattleStateActing::OnBossVisible(EventBossVisible&) {
    BATTLE_UNBUILT();
}

bool QVSyncBattleStateActing::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->HasBattleResult();
}

Routine QVSyncBattleStateActing::DoWaitAfterActionPlayingFinished(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVSyncBattleStateActing::DoReLoginProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVSyncBattleStateActing::DoReconnect(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

void QVSyncBattleStateActing::onExit(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

bool QVAsyncBattleStateActing::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->IsBattleEnd();
}

Routine QVAsyncBattleStateActing::DoWaitAfterActionPlayingFinished(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVAsyncBattleStateActing::DoReLoginProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVAsyncBattleStateActing::DoReconnect(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

bool QVRecordBattleStateActing::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->IsBattleEnd();
}

Routine QVRecordBattleStateActing::DoWaitAfterActionPlayingFinished(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

int32_t QVBattleStateResult::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleStateMachineBase::E_STATEENUM::Result);
}

void QVBattleStateResult::onEnter(Ref<BattleWorkingData> wData) {
    QVBattleStateBase::onEnter(wData);
}

void QVBattleStateResult::onExit(Ref<BattleWorkingData> wData) {
    QVBattleStateBase::onExit(wData);
}

void QVBattleStateResult::onEnterRegisterEvent(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleStateResult::DoProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleStateResult::DoReLoginProcedure(Ref<BattleWorkingData> wData) {
    return DoProcedure(wData);
}

E_TRANSITIONEVT QVBattleStateResult::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    static_cast<void>(wData);
    return E_TRANSITIONEVT::NORMAL_TRANSITION_END;
}

}  // namespace QVClient::Battle
