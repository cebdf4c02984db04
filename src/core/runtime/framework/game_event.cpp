/*
 * Builds events that carry a name alone, with one Lua value, or with a list of values.
 */
#include "core/runtime/framework/game_event.h"

namespace ZR::Framework {

GameEvent::GameEvent() = default;

GameEvent::GameEvent(std::string name) : name(std::move(name)) {}

std::string GameEvent::Name() const {
    return GetType().Name();
}

GameEventParam::GameEventParam() = default;

GameEventParam::GameEventParam(std::string name, binding::LuaValue param)
    : GameEvent(std::move(name)), param(std::move(param)) {}

// The member is const, so its list is made here; an event made this way carries an empty one.
GameEventParamList::GameEventParamList() : paramList(MakeList<binding::LuaValue>()) {}

GameEventParamList::GameEventParamList(std::string name, std::vector<binding::LuaValue> paramList)
    : GameEvent(std::move(name)), paramList(MakeList(std::move(paramList))) {}

}  // namespace ZR::Framework
