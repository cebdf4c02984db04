// The bus events that open and close a whole battle.

#pragma once

#include "events/game_event.h"

namespace QVClient::Battle {

struct EventOnFullBattleStart : Scope::GameEvent<Scope::E_GameEvent::BattleFullStart> {};

struct EventOnFullBattleEnd : Scope::GameEvent<Scope::E_GameEvent::BattleFullEnd> {};

}  // namespace QVClient::Battle
