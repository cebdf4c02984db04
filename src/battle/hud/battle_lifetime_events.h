// The bus events that open and close a whole battle.

#pragma once

#include "events/game_event.h"

namespace ZR {

struct EventOnFullBattleStart : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::BattleFullStart> {};

struct EventOnFullBattleEnd : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::BattleFullEnd> {};

}  // namespace ZR
