// From C++ into Lua.

#include "binding/internal/access.h"
#include "binding/internal/call.h"
#include "binding/internal/transfer.h"
#include "binding/native.h"
#include "engine/object/log.h"

namespace binding {

void PushArguments(lua_State* L, const Signature& signature, void* const* arguments) {
    luaL_checkstack(L, 2 * static_cast<int>(signature.parameterCount) + LUA_MINSTACK, nullptr);
    for (size_t at = 0; at < signature.parameterCount; ++at) {
        const Marshal& type = *signature.parameters[at].type;
        if (type.kind != Kind::Rest) {
            PushCommon(L, type, arguments[at]);
            continue;
        }
        for (const engine::FormatArg& each : At<engine::FormatArgs>(arguments[at])) Push(L, each.ToString());
    }
}

void CallScript(lua_State* L, int leading, const Signature& signature, void* const* arguments) {
    const int function = lua_gettop(L) - leading;
    const int count = static_cast<int>(signature.parameterCount);
    PushArguments(L, signature, arguments);

    // The call works on copies, so that a struct which the script has written into can be read back.
    const int firstResult = lua_gettop(L) + 1;
    luaL_checkstack(L, firstResult - function + count + LUA_MINSTACK, nullptr);
    for (int index = function; index < firstResult; ++index) lua_pushvalue(L, index);
    lua_call(L, firstResult - function - 1, count + 1);

    int result = firstResult + (signature.result.type->kind != Kind::Void);
    for (int at = 0; at < count; ++at) {
        const Parameter& parameter = signature.parameters[at];
        if (!IsOutput(parameter)) continue;
        const int given = function + leading + 1 + at;
        if (!lua_isnil(L, result)) {
            ReadValue(L, result, *parameter.type, arguments[at], Reading::Answer);
        } else if (const Box* box = ToBox(L, given);
                   box && box->kind != BoxKind::Object && box->kind != BoxKind::Enum) {
            ReadValue(L, given, *parameter.type, arguments[at], Reading::Stored);
        }
        ++result;
    }
    lua_settop(L, firstResult);
}

void LuaCallback::Call(const Signature& signature, void* const* arguments, void* result) const {
    LuaHandle handle;
    HandleAccess::Reference(handle) = function;
    const auto call = [&] {
        HandleAccess::VmFor(handle)->WithState([&](lua_State* L) {
            HandleAccess::Push(L, handle);
            CallScript(L, 0, signature, arguments);
            if (result) ReadValue(L, -1, *signature.result.type, result, Reading::Answer);
        });
    };
    if (throws) {
        call();
    } else if (handle) {
        engine::Guarded(call);
    }
}

}  // namespace binding
