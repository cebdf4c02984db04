// What may keep the loading window up for a while after its scene has loaded: an event of the scripts.

#pragma once

#include "core/runtime/pooled_object.h"
#include "events/lua_game_event.h"

namespace QVClient {

class SingleLoadWaitInfoBase : public PooledObject {
public:
    SCRIPT_METHOD virtual std::string WaitEventName() const = 0;
    /// Whether this event of that name is the awaited one.
    virtual bool Check(LuaGameEvent evt) const = 0;
};

class SingleLoadWaitPanelInfo : public SingleLoadWaitInfoBase {
public:
    std::string WaitEventName() const override;
    /// An empty name is ignored.
    void AddPanelName(std::string name);

protected:
    void OnReturnToPool() override;

    std::vector<std::string> mHashSetPanelName;
};

/// Any one of the panels has opened.
class OrOpenInfo : public SingleLoadWaitPanelInfo {
public:
    bool Check(LuaGameEvent evt) const override;
};

/// The main scene's hero has loaded.
class EventWaitInfo : public SingleLoadWaitInfoBase {
public:
    std::string WaitEventName() const override;
    bool Check(LuaGameEvent evt) const override;
};

}  // namespace QVClient
