// The fight of each normal round, which plays the server's actions and waits for the next deal, and the result.

#pragma once

#include "battle/flow/qv_battle_state_base.h"

namespace QVClient::Battle {
class QVActionList;
struct EventTryPlayHeroDeadCamera;
struct EventBossVisible;
}  // namespace QVClient::Battle

namespace QVClient::Battle {

class QVBattleStateActing : public QVBattleStateBase {
public:
    int32_t StateTypeInt() const override;
    void onEnterRegisterEvent(Ref<BattleWorkingData> wData) override;
    Routine DoProcedure(Ref<BattleWorkingData> wData) override;
    E_TRANSITIONEVT OnReconnect(EventBattleWeakReconSuc& evtParam, Ref<BattleWorkingData> wData) override;
    E_TRANSITIONEVT GetTransitionEvent(Ref<BattleWorkingData>& wData) override;
    /// Whether the battle ended in this round, so that the result comes next.
    virtual bool IsBattleEndShowResult(Ref<BattleWorkingData> wData) = 0;
    /// Re-lays both formations and refreshes the hand.
    Routine DoRefreshProcedureShow();
    /// Loads the cut-ins of the list's hero skills, one at a time, into the battle's caches.
    Routine PreloadCutinBlueprint(Ref<QVActionList> actionList);
    /// Waits for the next deal step.
    Routine DoWaitProcessCacheData(Ref<BattleWorkingData> wData);
    void SwitchBattleShowCamera();
    void onEventTryPlayHeroDeadCamera(EventTryPlayHeroDeadCamera& evt);
    void OnBossVisible(EventBossVisible& evt);
    /// Invalid when none.
    RoutineHandle deadShowHandler;
    RoutineHandle currentMainProchandler;

protected:
    void onEnter(Ref<BattleWorkingData> wData) override;
    void onExit(Ref<BattleWorkingData> wData) override;
};

/// Reports the end of the show to the server, then waits for the deal step.
class QVSyncBattleStateActing : public QVBattleStateActing {
public:
    bool IsBattleEndShowResult(Ref<BattleWorkingData> wData) override;
    Routine DoWaitAfterActionPlayingFinished(Ref<BattleWorkingData> wData) override;
    Routine DoReLoginProcedure(Ref<BattleWorkingData> wData) override;
    Routine DoReconnect(Ref<BattleWorkingData> wData) override;

protected:
    void onExit(Ref<BattleWorkingData> wData) override;
};

class QVAsyncBattleStateActing : public QVBattleStateActing {
public:
    bool IsBattleEndShowResult(Ref<BattleWorkingData> wData) override;
    Routine DoWaitAfterActionPlayingFinished(Ref<BattleWorkingData> wData) override;
    Routine DoReLoginProcedure(Ref<BattleWorkingData> wData) override;
    Routine DoReconnect(Ref<BattleWorkingData> wData) override;
};

class QVRecordBattleStateActing : public QVBattleStateActing {
public:
    bool IsBattleEndShowResult(Ref<BattleWorkingData> wData) override;
    Routine DoWaitAfterActionPlayingFinished(Ref<BattleWorkingData> wData) override;
};

class QVBattleStateResult : public QVBattleStateBase {
public:
    int32_t StateTypeInt() const override;
    void onEnterRegisterEvent(Ref<BattleWorkingData> wData) override;
    Routine DoProcedure(Ref<BattleWorkingData> wData) override;
    /// A battle taken up again at a login or a reconnect after it ended waits a little for the message that tells how.
    Routine DoReLoginProcedure(Ref<BattleWorkingData> wData) override;
    Routine DoReconnect(Ref<BattleWorkingData> wData) override;
    E_TRANSITIONEVT GetTransitionEvent(Ref<BattleWorkingData>& wData) override;
    /// False while a scripted battle's skip request is still completing.
    bool receiveSkipPVE = true;

protected:
    void onEnter(Ref<BattleWorkingData> wData) override;
    void onExit(Ref<BattleWorkingData> wData) override;
    /// Waits, a short while at most (frames and the server's seconds both), until the battle's end message has come.
    Routine WaitForTheEndMessage();

private:
    /// Takes the opening's show off the board and opens the battle screen that shows the result, where a battle that
    /// ends in its opening has not done so yet.
    Routine ShowTheBoardForTheResult(Ref<QVBattleData> record);
};

}  // namespace QVClient::Battle
