// The deployment phase of each normal round: the player deploys on the operationable input machine until the
// start button or the deadline, then the phase waits for the fight start and the fight step.

#pragma once

#include <vector>

#include "battle/flow/qv_battle_state_base.h"

namespace QVClient {
struct LuaGameEvent;
}

namespace QVClient::Battle {
class BattleCoSubBase;
}

namespace QVClient::Battle {

class QVBattleStateEmbattle : public QVBattleStateBase {
public:
    int32_t StateTypeInt() const override;
    E_TRANSITIONEVT OnReconnect(EventBattleWeakReconSuc& evtParam, Ref<BattleWorkingData> wData) override;
    E_TRANSITIONEVT GetTransitionEvent(Ref<BattleWorkingData>& wData) override;
    Routine DoEnterProcedure(Ref<BattleWorkingData> wData) override;
    /// Whether the battle ended in this round, so that the result comes next.
    virtual bool IsBattleEndShowResult(Ref<BattleWorkingData> wData) = 0;
    /// A player of the record has less than 1 life.
    bool IfUpdateData() const;
    Routine TryPlayHeroSkillCardShow(int32_t battleSide);
    Routine ShowSkillCardRead(int32_t battleSide);
    void CacheMsgRoundIndex(Ref<BattleWorkingData> wData);
    Routine DoWaitProcessCacheData();
    void StartWaitEndMsgCo(Ref<BattleWorkingData> wData);
    RoutineHandle WaitSMOperationChange(Ref<BattleWorkingData> wData);
    void SwitchEmbattleCamera();
    void RemoveIdleStaute();
    void TrySetKouPaiRemainTip();
    /// The message cache's round under which this round's fight messages are awaited.
    int32_t cacheRoundIndex = 0;

protected:
    void onEnter(Ref<BattleWorkingData> wData) override;
};

/// The live-opponent flavour: hero voices, a count-down and the enemy-waiting tip.
class QVSyncBattleStateEmbattle : public QVBattleStateEmbattle {
public:
    void onEnterRegisterEvent(Ref<BattleWorkingData> wData) override;
    Routine DoProcedure(Ref<BattleWorkingData> wData) override;
    Routine DoReLoginProcedure(Ref<BattleWorkingData> wData) override;
    Routine DoReconnect(Ref<BattleWorkingData> wData) override;
    bool IsBattleEndShowResult(Ref<BattleWorkingData> wData) override;
    void ClearWaitVoice();
    Routine DelayOpenEnmyWaiting();
    /// Held by lease: a stop must reach only the run that this state started.
    NO_SCRIPT std::vector<Lease<BattleCoSubBase>> waitVoiceTask;
    NO_SCRIPT Lease<BattleCoSubBase> pvpEmbattleCountDownHandle;
    RoutineHandle openUIProc;

protected:
    void onEnter(Ref<BattleWorkingData> wData) override;
    void onExit(Ref<BattleWorkingData> wData) override;
};

/// The AI flavour, with the automatic fight.
class QVAsyncBattleStateEmbattle : public QVBattleStateEmbattle {
public:
    Routine DoProcedure(Ref<BattleWorkingData> wData) override;
    Routine DoReLoginProcedure(Ref<BattleWorkingData> wData) override;
    Routine DoReconnect(Ref<BattleWorkingData> wData) override;
    bool IsBattleEndShowResult(Ref<BattleWorkingData> wData) override;
    void UpdateAutoFightTip(bool isAuto);
    void OnUpdateAutoFightState(LuaGameEvent& evt);
    void StopAutoFight();
    NO_SCRIPT Lease<BattleCoSubBase> autoFightCo;
    bool isRunAutoCor = false;

protected:
    void onEnter(Ref<BattleWorkingData> wData) override;
    void onExit(Ref<BattleWorkingData> wData) override;
};

/// The replay flavour: it confirms the deployment itself.
class QVRecordBattleStateEmbattle : public QVBattleStateEmbattle {
public:
    Routine DoProcedure(Ref<BattleWorkingData> wData) override;
    Routine DoEnterProcedure(Ref<BattleWorkingData> wData) override;
    bool IsBattleEndShowResult(Ref<BattleWorkingData> wData) override;
};

}  // namespace QVClient::Battle
