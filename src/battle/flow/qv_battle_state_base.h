// The frame of every battle phase: a phase runs as one routine (enter, then the main, re-login or reconnect
// procedure, exit) and posts the machine's next event when it ends.
//
//   Routine QVBattleStateDeal::DoProcedure(Ref<BattleWorkingData> wData) {
//       co_yield BattleWaitUntilDone(wData->owner()->WaitNormalRoundDealValid());
//   }

#pragma once

#include "battle/flow/qv_battle_state_machine_base.h"

namespace QVClient::Battle {

using BattleWorkingData = FSMWorkingData<QVBattleData>;
using E_TRANSITIONEVT = QVBattleStateMachineBase::E_TRANSITIONEVT;

class QVBattleStateBase : public State<QVBattleData> {
public:
    /// The battle clock: the sum of the battle scheduler's scaled steps.
    float GetTime() const override;
    int32_t StateTypeInt() const override = 0;

    /// Extra listeners of the phase, in its state scope. Nothing here.
    virtual void onEnterRegisterEvent(Ref<BattleWorkingData> wData);
    /// The phase's main work; when it ends, so does the phase.
    virtual Routine DoProcedure(Ref<BattleWorkingData> wData) = 0;
    /// Run instead of `DoProcedure` when the phase is entered by a re-login transition. Ends at once here.
    virtual Routine DoReLoginProcedure(Ref<BattleWorkingData> wData);
    /// Run instead of `DoProcedure` when the phase is entered by a reconnect transition. Runs `DoProcedure` here.
    virtual Routine DoReconnect(Ref<BattleWorkingData> wData);
    /// The transition for a weak reconnect while this phase is current; `RECON_EVT_END` (26) ignores it, as here.
    virtual E_TRANSITIONEVT OnReconnect(EventBattleWeakReconSuc& evtParam, Ref<BattleWorkingData> wData);
    /// The next phase once the procedures are done; `NORMAL_TRANSITION_END` (10) posts nothing.
    virtual E_TRANSITIONEVT GetTransitionEvent(Ref<BattleWorkingData>& wData) = 0;
    /// Ends at once here.
    virtual Routine DoEnterProcedure(Ref<BattleWorkingData> wData);
    /// Ends at once here.
    virtual Routine DoExitProcedure(Ref<BattleWorkingData> wData);
    /// The Acting phase's wait between playing the round and posting its event. Ends at once here.
    virtual Routine DoWaitAfterActionPlayingFinished(Ref<BattleWorkingData> wData);

    /// Turns a weak reconnect into a transition of the machine, or ignores it.
    void Reconnect(EventBattleWeakReconSuc& evtParam, Ref<BattleWorkingData> wData);
    /// Ends the phase where it stands, with every show linked to its routine, and posts `evt` to the machine.
    void CutShort(E_TRANSITIONEVT evt, Ref<BattleWorkingData> wData);
    /// The phase's one run: enter procedure, main procedure, scope clearing, exit procedure, then the event.
    Routine WaitSimpleStateFinished(Ref<BattleWorkingData> wData, int32_t evtId);

    /// Starts `co` on the battle scheduler as a slave of `CurrentProc` and waits for it, so that stopping the phase
    /// stops it too.
    Wait BattleWaitUntilDone(Routine co);
    using QVLuaCoRountine::WaitUntilDone;
    /// Links the running routine to `CurrentProc` and waits until it has finished.
    Wait WaitUntilDone(RoutineHandle handle);
    /// Starts `co` on the battle scheduler as a slave of `CurrentProc`, without waiting.
    RoutineHandle RunBattleFiberLink(Routine co);
    void LinkFibers(RoutineHandle handle);

    /// "globe.battle.stateMachine.{0}" with the phase's id. Clearing the machine's scope hands it back to its pool
    /// behind the state's back, so it is held as a lease.
    NO_SCRIPT Lease<Scope::QVScope> mStateScope;
    RoutineHandle CurrentProc;

protected:
    /// Starts the phase's routine.
    void onEnter(Ref<BattleWorkingData> wData) override;
    void onUpdate(Ref<BattleWorkingData> wData) override;
    /// Stops the phase's routine and what is linked to it.
    void onExit(Ref<BattleWorkingData> wData) override;
    void OnGetFromPool() override;
    void OnReturnToPool() override;

    /// Clears the state scope when it is still this state's.
    void ClearStateScope();
    /// Waits until the message of that local round is cached and its processor has run, or a result is known. While
    /// the message is not cached, a cached battle end is tried at every step, so that one arriving during the wait
    /// does not lie unhandled until a time-out forces a reconnect.
    static Routine WaitCacheDataTryingBattleEnd(Ref<QVBattleData> record, int32_t msgId, int32_t roundIndex);
};

}  // namespace QVClient::Battle
