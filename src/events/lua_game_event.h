#pragma once

#include "binding/lua_handle.h"
#include "events/game_event.h"

namespace QVClient {

/// An event that a script has fired, under a number that the scripts have given to its name.
struct LuaGameEvent : Scope::IGameEvent {
    int32_t GetEventType() const;
    void _SetEvtID(int32_t evtId);

    int32_t LuaEvtId = 0;
    /// May be none. The firer releases it after the firing, so a listener copies out what it needs.
    binding::LuaTable luaParam;
};

}  // namespace QVClient
