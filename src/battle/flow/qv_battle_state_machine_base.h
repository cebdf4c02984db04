// The battle's phase machine: seven phases from Init to Result over the battle record, in three flavours (a live
// opponent, the server's AI, a replay) that differ in which state class serves each phase.

#pragma once

#include <string>

#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/state_machine.h"

namespace QVClient {
struct EventBattleWeakReconSuc;
namespace Scope {
class QVScope;
}
}  // namespace QVClient

namespace QVClient::Battle {

class QVBattleData;
class QVBattleStateBase;

class QVBattleStateMachineBase : public StateMachine<QVBattleData>, public IBattleInitFunc {
public:
    enum class E_STATEENUM : int32_t {
        Init = 0,
        Pre = 1,
        ChangeCard = 2,
        Deal = 3,
        Embattle = 4,
        Acting = 5,
        Result = 6,
        MAX = 7
    };

    /// Normal transitions, then those that bring a battle back after a login, then those after a weak reconnect.
    enum class E_TRANSITIONEVT : int32_t {
        INIT_2_PRE = 0,
        PRE_2_CHANGE = 1,
        CHANGE_2_DEAL = 2,
        CHANGE_2_RESULT = 3,
        DEAL_2_RESULT = 4,
        DEAL_2_EMBATTLE = 5,
        EMBATTLE_2_ACTING = 6,
        EMBATTLE_2_RESULT = 7,
        ACTING_2_DEAL = 8,
        ACTING_2_RESULT = 9,
        /// As a phase's choice of transition: post nothing.
        NORMAL_TRANSITION_END = 10,
        RELOGIN_EVT_START = 10,
        RELOGIN_INIT_2_PRE = 11,
        RELOGIN_PRE_2_CHANGE = 12,
        RELOGIN_PRE_2_EMBATTLE = 13,
        RELOGIN_PRE_2_ACTING = 14,
        RELOGIN_PRE_2_RESULT = 15,
        RELOGIN_EVT_END = 16,
        RECON_EVT_START = 16,
        RECON_CHANGE_2_EMBATTLE = 17,
        RECON_CHANGE_2_ACTING = 18,
        RECON_CHANGE_2_RESULT = 19,
        RECON_EMBATTLE_2_EMBATTLE = 20,
        RECON_EMBATTLE_2_ACTING = 21,
        RECON_EMBATTLE_2_RESULT = 22,
        RECON_ACTING_2_EMBATTLE = 23,
        RECON_ACTING_2_ACTING = 24,
        RECON_ACTING_2_RESULT = 25,
        /// As a reconnect check's answer: ignore the reconnect.
        RECON_EVT_END = 26
    };

    /// Takes the working data with the first phase pending, creates "globe.battle.stateMachine" and registers the
    /// seven phase states with their transitions.
    void InitStateMachine(Ref<QVBattleData> owner) override;
    void InitOnBattleStart() override = 0;
    /// Clears "globe.battle.stateMachine", and the state scopes below it with it.
    void UnInitOnBattleEnd() override;
    /// For the log: the flavour and the record's battle type.
    virtual std::string StateMachineTag() const = 0;
    /// Turns a weak reconnect into the current phase's reconnect transition.
    virtual void onBattleWeakReconnectSuccess(EventBattleWeakReconSuc& evtParam);

    /// A state of class T from its pool.
    template <class T>
    Ref<T> CreateState() {
        return MemObjPool<T>::GetObj();
    }
    /// None when the current state is not a phase state.
    Ref<QVBattleStateBase> GetCurrentState() const;
    /// The current phase's `E_STATEENUM` value, or `MAX` (7) when there is none.
    int32_t QueryCurrentStateId() const;
    /// A later post before the next update replaces an earlier one.
    void PostEvent(E_TRANSITIONEVT evtId);
    /// Whether a reconnect reply counts as a re-login: no working data, or the phase is Init or Pre.
    bool GetReconnectDataFlag() const;

    Ref<Scope::QVScope> mStateMachineScope;

protected:
    int32_t mInitStateId() const override;
};

}  // namespace QVClient::Battle
