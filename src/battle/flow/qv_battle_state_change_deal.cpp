#include "battle/flow/qv_battle_state_change_deal.h"

#include "battle/acts/battle_co_sub_base.h"
#include "battle/flow/battle_flow_events.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/unbuilt.h"
#include "net/routing/reconnect_events.h"

namespace QVClient::Battle {

int32_t QVBattleStateChangeCard::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleStateMachineBase::E_STATEENUM::ChangeCard);
}

void QVBattleStateChangeCard::onEnter(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleStateChangeCard::onExit(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleStateChangeCard::onEnterRegisterEvent(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleStateChangeCard::DoProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleStateChangeCard::DoReLoginProcedure(Ref<BattleWorkingData> wData) {
    return DoProcedure(wData);
}

E_TRANSITIONEVT QVBattleStateChangeCard::OnReconnect(EventBattleWeakReconSuc&, Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    return E_TRANSITIONEVT::NORMAL_TRANSITION_END;
}

E_TRANSITIONEVT QVBattleStateChangeCard::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    return wData->owner()->HasBattleResult() ? E_TRANSITIONEVT::CHANGE_2_RESULT : E_TRANSITIONEVT::CHANGE_2_DEAL;
}

float QVBattleStateChangeCard::GetWaitPanelOpenDelay(Ref<BattleWorkingData>) {
    return -1;
}

void QVBattleStateChangeCard::ShowCountDown() {}

void QVBattleStateChangeCard::StopCountDownFiber() {
    BATTLE_UNBUILT();
}

void QVBattleStateChangeCard::tryClearSwapPhaseShow() {
    BATTLE_UNBUILT();
}

void QVBattleStateChangeCard::doAfterReconnectClear(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleStateChangeCard::ChangeCardConfirm() {
    BATTLE_UNBUILT();
}

Routine QVBattleStateChangeCard::DelayOpenWaitPanel(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleStateChangeCard::OnCountDownEnd(EventUIBattleShowChangeCardCountDownEnd&) {
    BATTLE_UNBUILT();
}

float QVSyncBattleStateChangeCard::GetWaitPanelOpenDelay(Ref<BattleWorkingData>) {
    return 0.5f;
}

void QVSyncBattleStateChangeCard::ShowCountDown() {
    BATTLE_UNBUILT();
}

int32_t QVBattleStateDeal::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleStateMachineBase::E_STATEENUM::Deal);
}

void QVBattleStateDeal::onEnter(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleStateDeal::onEnterRegisterEvent(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleStateDeal::DoProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

E_TRANSITIONEVT QVBattleStateDeal::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    return IsBattleEndShowResult(wData) ? E_TRANSITIONEVT::DEAL_2_RESULT : E_TRANSITIONEVT::DEAL_2_EMBATTLE;
}

bool QVSyncBattleStateDeal::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->HasBattleResult();
}

bool QVAsyncBattleStateDeal::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->IsBattleEnd();
}

bool QVRecordBattleStateDeal::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->HasBattleResult();
}

}  // namespace QVClient::Battle
