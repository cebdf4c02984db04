// The bus events of the acts.

#pragma once

#include "events/game_event.h"

namespace QVClient::Battle {

/// An undo of the deployment has finished.
struct BattleEventReturnActionFinish : Scope::GameEvent<Scope::E_GameEvent::ReturnActionFinish> {};

}  // namespace QVClient::Battle
