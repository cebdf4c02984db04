// A routine object that can also wait for what the scripts announce.

#pragma once

#include "core/runtime/qv_co_rountine.h"
#include "events/lua_game_event.h"

namespace QVClient {

/// A time-out of 0 means none. Waiting for an event that the scripts do not export ends at the next run.
class QVLuaCoRountine : public QVCoRountine {
public:
    using QVCoRountine::QVCoRountine;

    Wait WaitLuaEvent(std::string_view eventName, float timeOut, Delegate<bool(LuaGameEvent&)> filterFunc);
    Wait WaitLuaPanelOpen(std::string panelName, float timeOut);
    Wait WaitLuaPanelClose(std::string panelName);
    Wait WaitLoadingWindowVideoFinished(float timeOut);

    /// How an event's name becomes its number; the least `int32_t` means that it is not exported.
    NO_SCRIPT static void SetLuaEventLookup(Delegate<int32_t(std::string_view)> lookup);
};

}  // namespace QVClient
