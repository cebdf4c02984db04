// How an attempt to reconnect turned out. `ProcedureReconnect` waits for these.

#pragma once

#include "battle/flow/qv_battle_state_machine_base.h"
#include "events/game_event.h"
#include "protocol/records/battle_reconnection.h"

namespace QVClient {

enum class E_RECONTYPE : int32_t { NONE, BATTLE, MAIN };

/// The base of the two successes, each of which has a `type()`. They share a number, but a listener hears only its own
/// struct.
struct IReconnectSuc : Scope::GameEvent<Scope::E_GameEvent::WeakReconnectSuccess> {};

struct EventBattleWeakReconSuc : IReconnectSuc {
    E_RECONTYPE type() const { return E_RECONTYPE::BATTLE; }

    Protocol::BattleReconnectionResponse::StepType StepType{};
    int32_t LocalRound = 0;
    /// The phase that the server's step corresponds to.
    Battle::QVBattleStateMachineBase::E_STATEENUM TargetState = Battle::QVBattleStateMachineBase::E_STATEENUM::MAX;
    Ref<Protocol::BattleReconnectionResponse> netRep;
};

struct EventMainWeakReconSuc : IReconnectSuc {
    E_RECONTYPE type() const { return E_RECONTYPE::MAIN; }
};

/// The server has refused.
struct EventWeakReconnectError : Scope::GameEvent<Scope::E_GameEvent::WeakReconnectError> {
    int32_t errorCode = 0;
};

struct EventWeakReconnectFailed : Scope::GameEvent<Scope::E_GameEvent::WeakReconnectFailed> {
    enum class E_FailedType : int32_t { NONE, ATTEMPT_FAILED, CONNECTION_LOST };

    E_FailedType failedType = E_FailedType::NONE;
};

/// A success after which the battle has no step to catch up on.
struct EventKickReconnectProcedure : Scope::GameEvent<Scope::E_GameEvent::ReconnectKickEvent> {
    enum class E_KICKEVT : int32_t { NONE, STEP_NOTCHANGE, RELOGIN_SUCC };

    E_KICKEVT evtType = E_KICKEVT::NONE;
};

}  // namespace QVClient
