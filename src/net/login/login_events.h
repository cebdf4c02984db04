// The bus events of logging in.

#pragma once

#include "events/game_event.h"

namespace QVClient {

/// A battle that the player had left by losing the login has been restored.
struct EventBattleReLoginReconnect : Scope::GameEvent<Scope::E_GameEvent::BattleReLoginReconnectSuccess> {
    // TODO(wire): QVBattleStateMachineBase::E_STATEENUM, add the field targetState: the phase to go on in
};

}  // namespace QVClient
