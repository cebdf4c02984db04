// The opening-hand swap and the deal of each normal round. With a live opponent the swap has a count-down and a
// waiting tip; against the server and in a replay it has neither.

#pragma once

#include "battle/flow/qv_battle_state_base.h"

namespace QVClient::Battle {
class BattleCoSubBase;
struct EventUIBattleShowChangeCardCountDownEnd;
}  // namespace QVClient::Battle

namespace QVClient::Battle {

class QVBattleStateChangeCard : public QVBattleStateBase {
public:
    int32_t StateTypeInt() const override;
    void onEnterRegisterEvent(Ref<BattleWorkingData> wData) override;
    Routine DoProcedure(Ref<BattleWorkingData> wData) override;
    Routine DoReLoginProcedure(Ref<BattleWorkingData> wData) override;
    E_TRANSITIONEVT OnReconnect(EventBattleWeakReconSuc& evtParam, Ref<BattleWorkingData> wData) override;
    E_TRANSITIONEVT GetTransitionEvent(Ref<BattleWorkingData>& wData) override;
    /// Seconds before the waiting tip opens; -1 for never.
    virtual float GetWaitPanelOpenDelay(Ref<BattleWorkingData> wData);
    /// Nothing here.
    virtual void ShowCountDown();
    void StopCountDownFiber();
    void tryClearSwapPhaseShow();
    void doAfterReconnectClear(Ref<BattleWorkingData> wData);
    /// Confirms the opening hand at once, or opens the exchange for the player.
    void ChangeCardConfirm();
    Routine DelayOpenWaitPanel(Ref<BattleWorkingData> wData);
    void OnCountDownEnd(EventUIBattleShowChangeCardCountDownEnd& evt);
    /// The running card-change count-down; by lease, so that a stop reaches only the run that this state started.
    NO_SCRIPT Lease<BattleCoSubBase> countDownHandle;
    RoutineHandle waitPanelHandler;

protected:
    void onEnter(Ref<BattleWorkingData> wData) override;
    void onExit(Ref<BattleWorkingData> wData) override;

private:
    /// The dealt cards keep their places at the screen's anchors when the window takes another shape.
    void KeepTheDealtCardsAtTheirAnchors();
    Routine RepinTheDealtCards();
};

/// The live-opponent flavour: a count-down, and the waiting tip after half a second.
class QVSyncBattleStateChangeCard : public QVBattleStateChangeCard {
public:
    float GetWaitPanelOpenDelay(Ref<BattleWorkingData> wData) override;
    /// Restarts the card-change count-down.
    void ShowCountDown() override;
};

class QVBattleStateDeal : public QVBattleStateBase {
public:
    int32_t StateTypeInt() const override;
    void onEnterRegisterEvent(Ref<BattleWorkingData> wData) override;
    Routine DoProcedure(Ref<BattleWorkingData> wData) override;
    E_TRANSITIONEVT GetTransitionEvent(Ref<BattleWorkingData>& wData) override;
    /// Whether the battle ended in this round, so that the result comes next.
    virtual bool IsBattleEndShowResult(Ref<BattleWorkingData> wData) = 0;
    /// A hero-death show started during the phase.
    RoutineHandle deadShowHandler;
    /// The action player.
    RoutineHandle currentMainProchandler;

protected:
    void onEnter(Ref<BattleWorkingData> wData) override;
};

class QVSyncBattleStateDeal : public QVBattleStateDeal {
public:
    bool IsBattleEndShowResult(Ref<BattleWorkingData> wData) override;
};

class QVAsyncBattleStateDeal : public QVBattleStateDeal {
public:
    bool IsBattleEndShowResult(Ref<BattleWorkingData> wData) override;
};

class QVRecordBattleStateDeal : public QVBattleStateDeal {
public:
    bool IsBattleEndShowResult(Ref<BattleWorkingData> wData) override;
};

}  // namespace QVClient::Battle
