/*
 * Holds the number under which a script's event is fired.
 */
#include "events/lua_game_event.h"

namespace QVClient {

int32_t LuaGameEvent::GetEventType() const {
    return LuaEvtId;
}

void LuaGameEvent::_SetEvtID(int32_t evtId) {
    LuaEvtId = evtId;
}

}  // namespace QVClient
