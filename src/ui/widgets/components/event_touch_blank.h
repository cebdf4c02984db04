// Raised when a click on the battle screen reached nothing that used it.

#pragma once

#include "events/game_event.h"

namespace ZR {

struct EventTouchBlank : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::UIEventInteractionBlank> {};

}  // namespace ZR
