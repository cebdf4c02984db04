// The events of the chapter map: the bus event that asks the scripts' screens to refresh the campaign, and the two
// framework events by which the scripts report a finished map event and show the avatar again.
//
//   ZRRoot::Ins()->gameEventSystem->SendMessage(Make<ZRGE_MapEventComplete>());

#pragma once

#include "core/runtime/framework/game_event.h"
#include "core/runtime/prelude.h"
#include "events/game_event.h"

namespace ZR {

/// For the scripts: the host neither fires nor hears it.
struct RefreshPVEUI : QVClient::Scope::GameEvent<QVClient::Scope::E_GameEvent::RefreshPVEUI> {};

/// A map event's battle has ended; the avatar then waits for its prize and refreshes the section nodes.
class ZRGE_MapEventComplete : public Framework::GameEvent {};

/// Sent by the scripts when the section map may show the avatar again.
class ZRGE_PVEShowPlayer : public Framework::GameEvent {};

}  // namespace ZR
