/*
 * A wait pairs an event's name with a test of what the event carries. The panel variant compares
 * the value at index 1 with its gathered names.
 */
#include "core/app/scene_loading/single_load_wait_info.h"

#include "binding/lua_value.h"

namespace QVClient {

std::string SingleLoadWaitPanelInfo::WaitEventName() const {
    return "Guide_PanelOpen";
}

void SingleLoadWaitPanelInfo::AddPanelName(std::string name) {
    if (!name.empty() && !engine::Contains(mHashSetPanelName, name)) mHashSetPanelName.push_back(std::move(name));
}

void SingleLoadWaitPanelInfo::OnReturnToPool() {
    mHashSetPanelName.clear();
}

bool OrOpenInfo::Check(LuaGameEvent evt) const {
    // With no names gathered, or an event without a parameter, the answer is false.
    return evt.luaParam && engine::Contains(mHashSetPanelName, evt.luaParam.Get(1).TryAs<std::string>());
}

std::string EventWaitInfo::WaitEventName() const {
    return "OnMainSceneHeroLoaded";
}

bool EventWaitInfo::Check(LuaGameEvent) const {
    return true;
}

}  // namespace QVClient
