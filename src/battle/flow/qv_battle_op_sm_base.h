// The player-input machines: one for looking at cards outside deployment, one for deploying. Both work over the one
// shared `QVOperationData`, and only the current one is updated.

#pragma once

#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/state_machine.h"
#include "core/runtime/timing_mgr.h"

namespace QVClient::Scope {
class QVScope;
}

namespace QVClient::Battle {

class QVOperationData;
class QVBattleOpStateBase;

class QVBattleOpSMBase : public StateMachine<QVOperationData> {
public:
    /// Also the machine's index in the battle data singleton's list and its states' operation type.
    enum class E_MACHINETYPE : int32_t { BROWSING = 0, OPERATIONABLE = 1 };

    enum class E_STATEENUM : int32_t {
        /// Nothing selected; the first state of both machines.
        Normal = 0,
        /// An own hand card is lifted or dragged.
        CardSelecting = 1,
        /// A put card waits for its spell target.
        SpellSelecting = 2,
        /// A card is being put on the board.
        CardPutDone = 3,
        /// An opponent's card is lifted for viewing.
        CardSelecting_Opponent = 4,
        MAX = 5
    };

    enum class E_TRANSITIONEVT : int32_t {
        NONE = 0,
        NORMAL_2_CARDSEL_TOUCH = 1,
        NORMAL_2_CARDSEL_OPPONENT = 2,
        CARDSEL_2_Done_TOUCH = 3,
        CARDSEL_2_Done_DROP = 4,
        CARDSEL_2_NORMAL_TOUCH = 5,
        CARDSEL_2_NORMAL_DROP = 6,
        CARDSEL_2_NORMAL_FINISHBROWSING = 7,
        CARDSEL_2_NORMAL_INVALID_CARD = 8,
        CARDSEL_2_NORMAL_OPPONENT = 9,
        SPELLSEL_2_NORMAL_SUCCESS = 10,
        SPELLSEL_2_NORMAL_CANCEL = 11,
        DONE_2_NORMAL = 12,
        DONE_2_SPELLSEL = 13
    };

    using OpWorkingData = FSMWorkingData<QVOperationData>;

    /// Builds the machine over the one shared working data: its scope, then its states with their transitions.
    void InitStateMachine(Ref<QVOperationData> owner) override;
    /// Nothing.
    virtual void InitOnBattleStart();
    /// Clears the machine's scope, releasing its children.
    virtual void UnInitOnBattleEnd();
    virtual E_MACHINETYPE MachineType() const = 0;
    /// This machine's part when it becomes the current one.
    virtual Routine onSwitchSMEnter(Ref<OpWorkingData> wData);
    /// This machine's part when it stops being the current one.
    virtual Routine onSwitchSMExit(Ref<OpWorkingData> wData);
    /// Brings the machine back to `Normal` from whatever state it is in; `isSMExit` when the machine is being left.
    virtual Routine CoResetSMState(bool isSMExit);

    /// A state of class T from its pool, given its scope under the machine's.
    template <class T>
    Ref<T> CreateState() {
        Ref<T> state = MemObjPool<T>::GetObj();
        state->CreateScope(mStateMachineScope);
        return state;
    }
    void PostTransitionEvent(E_TRANSITIONEVT postEvent);
    E_TRANSITIONEVT QueryTransitionEvent() const;
    /// No transition pending, and the machine enters `Normal` again on its next update.
    void ResetWorkingData();
    /// None when the current state is not an input state.
    Ref<QVBattleOpStateBase> GetCurrentState() const;
    /// The first step of leaving this machine, run at once when a switch is requested.
    void OnBeginSMExit();
    Routine CoOnSwitchSMExit();
    Routine CoOnSwitchSMEnter();
    /// Ends once the current state is `Normal`.
    Routine WaitStateEnterNormal(Ref<OpWorkingData> wData);
    /// Ends once the current state is `SpellSelecting`.
    Routine WaitStateSpellSelecting(Ref<OpWorkingData> wData);
    /// Ends once a transition is pending.
    Routine WaitTransitionEventGen(Ref<OpWorkingData> wData);

    /// The machine's event scope; each state's scope is a child of it.
    Ref<Scope::QVScope> mStateMachineScope;

protected:
    /// `Normal`.
    int32_t mInitStateId() const override;
    /// Finds or makes the machine's scope at that path, and registers the states; `InitStateMachine` of each machine.
    void BuildMachine(Ref<QVOperationData> owner, std::string_view scopePath);
    /// The scope while it has not been given back to the pool.
    Lease<Scope::QVScope> MachineScope() const { return machineScope; }
    /// Clears the machine's scope, keeping or releasing the scopes of its states.
    void ClearMachineScope(bool remainChildren);
    /// Gives back the states and the working data, and lets go of the scope.
    void OnReturnToPool() override;

private:
    Lease<Scope::QVScope> machineScope;
};

}  // namespace QVClient::Battle
