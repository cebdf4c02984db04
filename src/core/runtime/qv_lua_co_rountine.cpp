/*
 * Turns the name of a script event into a number through one lookup shared by the whole class,
 * then waits for it as a `LuaGameEvent`. The panel and video waits take the same path, with a
 * filter on the first script argument. With no lookup set, or an event that is not exported, no
 * listener is added.
 */
#include "core/runtime/qv_lua_co_rountine.h"

#include <limits>

#include "binding/lua_value.h"

namespace QVClient {
namespace {

constexpr int32_t kNotExported = std::numeric_limits<int32_t>::min();

engine::Resettable<Delegate<int32_t(std::string_view)>> luaEventLookup{engine::ResetStage::Game};

template <class T>
Delegate<bool(LuaGameEvent&)> FirstArgumentIs(T expected) {
    // The arguments are tested first, as an event may carry none.
    return [expected](LuaGameEvent& event) { return event.luaParam && event.luaParam.Get(1).TryAs<T>() == expected; };
}

}  // namespace

Wait QVLuaCoRountine::WaitLuaEvent(std::string_view eventName, float timeOut,
                                   Delegate<bool(LuaGameEvent&)> filterFunc) {
    const int32_t number = *luaEventLookup ? (*luaEventLookup)(eventName) : kNotExported;
    // Returning here leaves the object's earlier wait, its filter and its cached event untouched.
    if (number == kNotExported) return Wait::NextRun();
    return WaitEvent<LuaGameEvent>(number, timeOut, std::move(filterFunc));
}

Wait QVLuaCoRountine::WaitLuaPanelOpen(std::string panelName, float timeOut) {
    return WaitLuaEvent("Guide_PanelOpen", timeOut, FirstArgumentIs(std::move(panelName)));
}

Wait QVLuaCoRountine::WaitLuaPanelClose(std::string panelName) {
    return WaitLuaEvent("Guide_PanelClose", 0, FirstArgumentIs(std::move(panelName)));
}

Wait QVLuaCoRountine::WaitLoadingWindowVideoFinished(float timeOut) {
    return WaitLuaEvent("LoadingWindowVideoFinished", timeOut, FirstArgumentIs(1));
}

void QVLuaCoRountine::SetLuaEventLookup(Delegate<int32_t(std::string_view)> lookup) {
    *luaEventLookup = std::move(lookup);
}

}  // namespace QVClient
