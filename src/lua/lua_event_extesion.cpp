/*
 * Carries script events over the host's bus in both directions: listeners subscribe by a name that
 * the manager turns into a number, and a script fires by that number with a table as the payload.
 */
#include "lua/lua_event_extesion.h"

#include <limits>

#include "core/log/qv_log.h"
#include "lua/qv_lua_manager.h"

namespace QVClient {

void LuaEventExtesion::ListenLua(Ref<Scope::QVScope> scope, std::string_view luaName,
                                 Scope::GameEventHandler<LuaGameEvent> handler) {
    const int32_t number = QVLuaManager::Ins()->QueryLuaEvtId(luaName);
    // The smallest int32 marks an unknown name; zero and other negatives pass.
    if (number == std::numeric_limits<int32_t>::min()) {
        QVLog::Error("ListenLua Failed! Not Export LuaEventName : {0}", luaName);
        return;
    }
    scope->Listen<LuaGameEvent>(number, std::move(handler));
}

void LuaEventExtesion::FireEventFromLua(int32_t luaEvtId, binding::LuaTable paramTable) {
    LuaGameEvent event{.luaParam = paramTable};
    event._SetEvtID(luaEvtId);
    Scope::GameEventService::Fire(event);
    paramTable.Release();
}

int32_t LuaEventExtesion::GetGameEventMaxValue() {
    return static_cast<int32_t>(Scope::E_GameEvent::_Max);
}

}  // namespace QVClient
