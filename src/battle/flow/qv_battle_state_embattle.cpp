#include "battle/flow/qv_battle_state_embattle.h"

#include "battle/acts/battle_co_sub_base.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/unbuilt.h"
#include "events/lua_game_event.h"
#include "net/routing/reconnect_events.h"

namespace QVClient::Battle {

int32_t QVBattleStateEmbattle::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleStateMachineBase::E_STATEENUM::Embattle);
}

void QVBattleStateEmbattle::onEnter(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

E_TRANSITIONEVT QVBattleStateEmbattle::OnReconnect(EventBattleWeakReconSuc&, Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    return E_TRANSITIONEVT::NORMAL_TRANSITION_END;
}

E_TRANSITIONEVT QVBattleStateEmbattle::GetTransitionEvent(Ref<BattleWorkingData>&) {
    BATTLE_UNBUILT();
    return E_TRANSITIONEVT::NORMAL_TRANSITION_END;
}

Routine QVBattleStateEmbattle::DoEnterProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

bool QVBattleStateEmbattle::IfUpdateData() const {
    BATTLE_UNBUILT();
    return false;
}

Routine QVBattleStateEmbattle::TryPlayHeroSkillCardShow(int32_t) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleStateEmbattle::ShowSkillCardRead(int32_t) {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleStateEmbattle::CacheMsgRoundIndex(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleStateEmbattle::DoWaitProcessCacheData() {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleStateEmbattle::StartWaitEndMsgCo(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

RoutineHandle QVBattleStateEmbattle::WaitSMOperationChange(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    return {};
}

void QVBattleStateEmbattle::SwitchEmbattleCamera() {
    BATTLE_UNBUILT();
}

void QVBattleStateEmbattle::RemoveIdleStaute() {
    BATTLE_UNBUILT();
}

void QVBattleStateEmbattle::TrySetKouPaiRemainTip() {
    BATTLE_UNBUILT();
}

void QVSyncBattleStateEmbattle::onEnter(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

void QVSyncBattleStateEmbattle::onExit(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

void QVSyncBattleStateEmbattle::onEnterRegisterEvent(Ref<BattleWorkingData> wData) {
    QVBattleStateEmbattle::onEnterRegisterEvent(wData);
}

Routine QVSyncBattleStateEmbattle::DoProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVSyncBattleStateEmbattle::DoReLoginProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVSyncBattleStateEmbattle::DoReconnect(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

bool QVSyncBattleStateEmbattle::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->IsBattleEnd();
}

void QVSyncBattleStateEmbattle::ClearWaitVoice() {
    BATTLE_UNBUILT();
}

Routine QVSyncBattleStateEmbattle::DelayOpenEnmyWaiting() {
    BATTLE_UNBUILT();
    co_return;
}

void QVAsyncBattleStateEmbattle::onEnter(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

void QVAsyncBattleStateEmbattle::onExit(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

Routine QVAsyncBattleStateEmbattle::DoProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVAsyncBattleStateEmbattle::DoReLoginProcedure(Ref<BattleWorkingData> wData) {
    return DoProcedure(wData);
}

Routine QVAsyncBattleStateEmbattle::DoReconnect(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

bool QVAsyncBattleStateEmbattle::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->IsBattleEnd();
}

void QVAsyncBattleStateEmbattle::UpdateAutoFightTip(bool) {
    BATTLE_UNBUILT();
}

void QVAsyncBattleStateEmbattle::OnUpdateAutoFightState(LuaGameEvent&) {
    BATTLE_UNBUILT();
}

Routine QVRecordBattleStateEmbattle::DoProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVRecordBattleStateEmbattle::DoEnterProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

bool QVRecordBattleStateEmbattle::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->IsBattleEnd();
}

}  // namespace QVClient::Battle
