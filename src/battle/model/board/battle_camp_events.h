// The bus events that a board camp hears: a push to make or take back, and a boss showing or going.
//
//   BattleEventPushCard evt;
//   evt.side = 1; evt.index = 1; evt.targetNodeIndex = 4; evt.pushType = EventCampPushSlot::E_PUSHTYPE::REVERT;
//   GameEventService::Fire(evt);

#pragma once

#include <cstdint>

#include "battle/scene/slot_events.h"
#include "events/game_event.h"

namespace QVClient::Battle {

struct BattleEventPushCard : Scope::GameEvent<Scope::E_GameEvent::PushCard> {
    int32_t side = 0;
    /// The node the unit stands on.
    int32_t index = 0;
    int32_t targetNodeIndex = 0;
    EventCampPushSlot::E_PUSHTYPE pushType = EventCampPushSlot::E_PUSHTYPE::FORWARD;
};

struct BattleEventSwitchOpCollider : Scope::GameEvent<Scope::E_GameEvent::Battle_Camp_LogicSwitchOpCollider> {
    int32_t battleSide = 0;
    bool bossShow = false;
};

}  // namespace QVClient::Battle
