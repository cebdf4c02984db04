// How the graphics settings reach the components that apply them.

#pragma once

#include "events/game_event.h"

/// Bloom cameras turn bloom off while it is false, and back on (when the user wants bloom) when it is true.
struct EventFastBloomEnable : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::FastBloomEnable> {
    bool isOn = false;
};

namespace ZR {

/// The bloom switch belongs to no namespace; the settings and the UI root know it by this name too.
using ::EventFastBloomEnable;

struct EventSwitchCharacterEffect : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Setting_BattleCharEfx> {
    bool isOn = false;
};

struct EventSwicthFrostedGlassBlur : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::Setting_SwitchBlur> {
    int32_t Tier = 0;
};

}  // namespace ZR
