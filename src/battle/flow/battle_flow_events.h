// The bus events of the battle flow. None carries data: each only says that a step of the battle has come.

#pragma once

#include "events/game_event.h"

namespace QVClient::Battle {

/// The deployment phase has begun.
struct EmbattleStartEvent : Scope::GameEvent<Scope::E_GameEvent::EmbabttleStart> {};

/// A hero's life has changed, or the battle has ended: the hero-death camera may play.
struct EventTryPlayHeroDeadCamera : Scope::GameEvent<Scope::E_GameEvent::BattleCameraTryPlay> {};

/// A fight step has arrived.
struct EventBattleStepStart : Scope::GameEvent<Scope::E_GameEvent::BattleStepStart> {};

/// The card-change count-down has run out.
struct EventUIBattleShowChangeCardCountDownEnd
    : Scope::GameEvent<Scope::E_GameEvent::UIBattleShowChangeCardCountDownEnd> {};

/// The skip of a scripted battle has completed.
struct SkipPVEComplete : Scope::GameEvent<Scope::E_GameEvent::SkipPVEComplete> {};

}  // namespace QVClient::Battle
