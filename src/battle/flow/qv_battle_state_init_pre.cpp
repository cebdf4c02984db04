#include "battle/flow/qv_battle_state_init_pre.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/model/unbuilt.h"
#include "battle/scene/entity.h"
#include "events/lua_game_event.h"
#include "net/routing/reconnect_events.h"

namespace QVClient::Battle {

int32_t QVBattleStateInit::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleStateMachineBase::E_STATEENUM::Init);
}

void QVBattleStateInit::onEnter(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

void QVBattleStateInit::onExit(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
}

Routine QVBattleStateInit::DoProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

E_TRANSITIONEVT QVBattleStateInit::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    return wData->owner()->NeedReLoginTransition() ? E_TRANSITIONEVT::RELOGIN_INIT_2_PRE : E_TRANSITIONEVT::INIT_2_PRE;
}

Routine QVBattleStateInit::LoadMiscRes() {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleStateInit::LoadKouPaiRes(int32_t) {
    BATTLE_UNBUILT();
    co_return;
}

void QVSyncBattleStateInit::onEnter(Ref<BattleWorkingData> wData) {
    QVBattleStateInit::onEnter(wData);
}

void QVAsyncBattleStateInit::onEnter(Ref<BattleWorkingData> wData) {
    QVBattleStateInit::onEnter(wData);
}

int32_t QVBattleStatePre::StateTypeInt() const {
    return static_cast<int32_t>(QVBattleStateMachineBase::E_STATEENUM::Pre);
}

void QVBattleStatePre::onEnter(Ref<BattleWorkingData> wData) {
    QVBattleStateBase::onEnter(wData);
}

void QVBattleStatePre::onExit(Ref<BattleWorkingData> wData) {
    QVBattleStateBase::onExit(wData);
}

Routine QVBattleStatePre::DoProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleStatePre::DoReLoginProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

E_TRANSITIONEVT QVBattleStatePre::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    Ref<QVBattleData> record = wData->owner();
    if (record->NeedReLoginTransition()) return static_cast<E_TRANSITIONEVT>(record->ReLoginTransition());
    return E_TRANSITIONEVT::PRE_2_CHANGE;
}

Routine QVBattleStatePre::TrySetAutoHeroSkillCard(int32_t) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleStatePre::TrySetActiveHeroSkillCard(int32_t) {
    BATTLE_UNBUILT();
    co_return;
}

Routine QVBattleStatePre::TryPlayOpenShow() {
    BATTLE_UNBUILT();
    co_return;
}

void QVBattleStatePre::InitBeforeBattle() {
    BATTLE_UNBUILT();
}

Routine QVRecordBattleStatePre::DoProcedure(Ref<BattleWorkingData>) {
    BATTLE_UNBUILT();
    co_return;
}

bool QVRecordBattleStatePre::WaitStartFilterFunc(LuaGameEvent&) {
    return true;
}

}  // namespace QVClient::Battle
