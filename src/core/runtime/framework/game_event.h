// The framework's events, which are keyed by name. The game's own go over the bus (events/qv_scope.h).

#pragma once

#include <string>
#include <vector>

#include "binding/lua_value.h"
#include "core/runtime/prelude.h"

namespace ZR::Framework {

/// Its subclasses are named `ZRGE_<Name>`.
class GameEvent : public Object {
public:
    GameEvent();
    explicit GameEvent(std::string name);

    /// The name of its class, which is its key when it is sent as an object.
    std::string Name() const;
    template <class T>
    static const std::string& Name() {
        return TypeOf<T>().Name();
    }

    /// The key that it is dispatched under.
    std::string name;
};

class GameEventParam : public GameEvent {
public:
    GameEventParam();
    GameEventParam(std::string name, binding::LuaValue param);

    binding::LuaValue param;
};

class GameEventParamList : public GameEvent {
public:
    GameEventParamList();
    GameEventParamList(std::string name, std::vector<binding::LuaValue> paramList);

    const Ref<List<binding::LuaValue>> paramList;
};

class GameEventListener {
public:
    virtual void OnReceive(Ref<GameEvent> ge) = 0;

protected:
    virtual ~GameEventListener() = default;
};

}  // namespace ZR::Framework
