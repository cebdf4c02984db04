// The scripts' events on the bus.
//
//   LuaEventExtesion::ListenLua(scope, "BattleStartBtnClicked", Bind(this, &InputMachine::OnStart));

#pragma once

#include "events/lua_game_event.h"
#include "events/qv_scope.h"

namespace QVClient {

class LuaEventExtesion {
public:
    LuaEventExtesion() = delete;

    /// A name that the scripts do not export is logged, and nothing is subscribed.
    static void ListenLua(Ref<Scope::QVScope> scope, std::string_view luaName,
                          Scope::GameEventHandler<LuaGameEvent> handler);

    /// For the scripts. The table is released once the listeners have been called.
    static void FireEventFromLua(int32_t luaEvtId, binding::LuaTable paramTable = {});
    /// The first number above the host's own events.
    static int32_t GetGameEventMaxValue();
};

}  // namespace QVClient
