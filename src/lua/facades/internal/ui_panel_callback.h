// How a Lua panel hands its host component to the host code that opened it: the panel calls back with its handle and
// the open parameters, whose "callBack" gets the component.

#pragma once

#include <optional>

#include "binding/lua_value.h"
#include "core/log/qv_log.h"
#include "lua/facades/internal/ui_handles.h"
#include "lua/facades/ui_interface.h"

namespace QVClient::LuaInterface {

template <class T>
Ref<T> UIInterface::CommonCallBackFromLua(int32_t gameObjId, binding::LuaTable luaParam) {
    const Ref<T> component = detail::Cached<T>(gameObjId);
    if (!component) {
        QVLog::Error("OpenDeckBuild GetComponent 【{0}】 Failed!", TypeOf<T>().FullName());
        return nullptr;
    }
    if (!luaParam) return component;
    // Only a host callback that takes a T is called; anything else under the key is left alone.
    const std::optional<Delegate<void(Ref<T>)>> callback =
        luaParam.Get<binding::LuaValue>("callBack").TryAs<Delegate<void(Ref<T>)>>();
    if (callback && *callback) (*callback)(component);
    return component;
}

}  // namespace QVClient::LuaInterface
