// The frame of every player-input state: one routine per visit, handlers that only record the next transition in
// the shared working data, and a scope for the state's listeners.

#pragma once

#include "battle/flow/qv_battle_op_sm_base.h"

namespace QVClient::Battle {

class BattleFullField;
class BattlePlayerData;

class QVBattleOpStateBase : public State<QVOperationData> {
public:
    /// Which machine's states may act: the browsing one, the deploying one, or either.
    enum class E_STATEOPTYPE : int32_t { BROWSING = 0, OPERATIONABLE = 1, COMMON = 2 };

    using OpWorkingData = FSMWorkingData<QVOperationData>;
    using E_TRANSITIONEVT = QVBattleOpSMBase::E_TRANSITIONEVT;

    /// The battle clock.
    float GetTime() const override;
    int32_t StateTypeInt() const override = 0;
    virtual E_STATEOPTYPE StateOpType() const = 0;
    /// The state's listeners, in its scope. Nothing here.
    virtual void onEnterRegisterEvent(Ref<OpWorkingData> wData);
    virtual Routine DoProcedure(Ref<OpWorkingData> wData) = 0;
    /// Ends at once here.
    virtual Routine DoExitProcedure(Ref<OpWorkingData> wData);
    /// What the state does when it is entered by that transition.
    virtual void onEnterHandleTransition(Ref<OpWorkingData> wData, E_TRANSITIONEVT transitionEvent) = 0;

    /// The shared working data's pending transition.
    E_TRANSITIONEVT mTransitionEvent() const;
    void SetmTransitionEvent(E_TRANSITIONEVT value);
    Ref<QVOperationData> OperationAgency() const;
    /// Always the own camp, 1.
    int32_t OperationBattleSide() const;
    Ref<Battle::BattleFullField> BattleFullField() const;
    Ref<BattlePlayerData> OperationPlayerData() const;

    /// `mStateScope` = the child "state_{id}" of the machine's scope, created when missing.
    void CreateScope(Ref<Scope::QVScope> SMScope);
    void StopCurrentProc();
    /// Stops the state's routine and drops the handlers of its visit, which that routine would have dropped at its
    /// end; for a visit that a restart of the machine leaves behind.
    void EndVisit();
    /// The state's one run; it hands the pending transition to the machine when it ends.
    Routine WaitSimpleStateFinished(Ref<OpWorkingData> wData);

    Ref<Scope::QVScope> mStateScope;
    RoutineHandle CurrentProc;

protected:
    void onEnter(Ref<OpWorkingData> wData) override;
    void onUpdate(Ref<OpWorkingData> wData) override;
    void onExit(Ref<OpWorkingData> wData) override;
    void OnGetFromPool() override;
    /// Also clears and drops the state's scope.
    void OnReturnToPool() override;

    /// The scope as long as it is this state's: clearing the machine's scope gives it back to the pool.
    Lease<Scope::QVScope> StateScope() const { return stateScope; }

private:
    Lease<Scope::QVScope> stateScope;
};

}  // namespace QVClient::Battle
