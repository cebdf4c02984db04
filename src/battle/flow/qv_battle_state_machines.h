// The three flavours of the phase machine: a live opponent, a battle against the server, and a replay. They differ in
// which state class serves each phase and in which re-login and reconnect transitions they know.

#pragma once

#include "battle/flow/qv_battle_state_machine_base.h"

namespace QVClient::Battle {

/// A battle against a live opponent.
class QVSyncBattleSM : public QVBattleStateMachineBase {
public:
    void InitStateMachine(Ref<QVBattleData> owner) override;
    void InitOnBattleStart() override;
    void UnInitOnBattleEnd() override;
    /// "Sync SM, BattleType : {0} " with the record's battle type.
    std::string StateMachineTag() const override;
};

/// A battle against the server's AI.
class QVAsyncBattleSM : public QVBattleStateMachineBase {
public:
    void InitStateMachine(Ref<QVBattleData> owner) override;
    void InitOnBattleStart() override;
    void UnInitOnBattleEnd() override;
    /// "Async SM, BattleType : {0} " with the record's battle type.
    std::string StateMachineTag() const override;
};

/// A replay: no re-login or reconnect transitions, and a weak reconnect changes nothing.
class QVRecordBattleSM : public QVBattleStateMachineBase {
public:
    void InitStateMachine(Ref<QVBattleData> owner) override;
    void InitOnBattleStart() override;
    void UnInitOnBattleEnd() override;
    /// "Record SM, BattleType : {0} " with the record's battle type.
    std::string StateMachineTag() const override;
    /// Ignores the reconnect.
    void onBattleWeakReconnectSuccess(EventBattleWeakReconSuc& evtParam) override;
    /// Ends the show where it stands, whichever phase plays it, and goes on to the result: a replay that the player
    /// leaves is left at once, not once the opening, the swap or the round's fight has played out. Before the opening
    /// and at the result it does nothing.
    void EndShowNow();
};

}  // namespace QVClient::Battle
