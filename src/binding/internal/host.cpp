// The table `Host`: the root of the namespaces, and the few functions that belong to no class.

#include "binding/internal/call.h"
#include "binding/internal/replacement.h"
#include "binding/internal/scope.h"
#include "binding/internal/transfer.h"
#include "binding/native.h"

namespace binding {
namespace {

ClassRecord& ReadClass(lua_State* L, int index) {
    ClassRecord* record = ToScope(L, index);
    if (!record)
        throw LuaError("argument " + std::to_string(index) + ": expected a class, got " + DescribeValue(L, index));
    return *record;
}

std::string_view ReadName(lua_State* L, int index) {
    if (lua_type(L, index) != LUA_TSTRING)
        throw LuaError("argument " + std::to_string(index) + ": expected string, got " + DescribeValue(L, index));
    return lua_tostring(L, index);
}

int Original(lua_State* L) {
    PushOriginal(L, ReadClass(L, 1), ReadName(L, 2));
    return 1;
}

int Replace(lua_State* L) {
    if (!lua_isfunction(L, 3)) throw LuaError("argument 3: expected function, got " + DescribeValue(L, 3));
    ReplaceByName(ReadClass(L, 1), ReadName(L, 2), Read<LuaFunction>(L, 3));
    return Original(L);
}

int Restore(lua_State* L) {
    ReplaceByName(ReadClass(L, 1), ReadName(L, 2), nullptr);
    return 0;
}

int IsAlive(lua_State* L) {
    const Box* box = ToBox(L, 1);
    lua_pushboolean(L, box && !box->IsDestroyed());
    return 1;
}

int IsA(lua_State* L) {
    lua_pushboolean(L, ToInstance(L, 1, ReadClass(L, 2)) != nullptr);
    return 1;
}

/// Adds a function to, or takes it from, the delegate in the field that the first two arguments name.
template <bool add>
int ChangeListeners(lua_State* L) {
    const Box* box = ToBox(L, 1);
    ClassRecord& record = box && box->record ? *box->record : ReadClass(L, 1);
    const Binding* binding = record.Find(ReadName(L, 2));
    if (!binding || !binding->field || At<Marshal>(binding->field->type).kind != Kind::Delegate ||
        (binding->field->flags & Member::ReadOnly)) {
        throw LuaError(record.name + " has no callback field '" + std::string(ReadName(L, 2)) + "'");
    }
    Temporary listener;
    ReadNew(L, 3, At<Marshal>(binding->field->type), listener, Reading::Stored);
    auto& delegate = At<AnyDelegate>(AddressOfField(L, *binding));
    add ? delegate += At<AnyDelegate>(listener.Get()) : delegate -= At<AnyDelegate>(listener.Get());
    return 0;
}

/// Its errors say which of these functions was called.
template <int (*function)(lua_State*), const char* name>
int Named(lua_State* L) {
    try {
        return function(L);
    } catch (const std::exception& exception) {
        return RaiseInLua(L, name, exception);
    }
}

constexpr char ReplaceName[] = "Host.Replace", RestoreName[] = "Host.Restore", OriginalName[] = "Host.Original",
               IsAName[] = "Host.IsA", SubscribeName[] = "Host.Subscribe", UnsubscribeName[] = "Host.Unsubscribe";

}  // namespace

void OpenHost(lua_State* L) {
    for (ClassRecord* outermost : RootRecord().children) {
        PushScope(L, *outermost);
        lua_setglobal(L, outermost->name.c_str());
    }

    static constexpr luaL_Reg functions[] = {{"Replace", Named<Replace, ReplaceName>},
                                             {"Restore", Named<Restore, RestoreName>},
                                             {"Original", Named<Original, OriginalName>},
                                             {"IsAlive", Native<IsAlive>},
                                             {"IsA", Named<IsA, IsAName>},
                                             {"Subscribe", Named<ChangeListeners<true>, SubscribeName>},
                                             {"Unsubscribe", Named<ChangeListeners<false>, UnsubscribeName>}};
    PushScope(L, RootRecord());
    for (const auto& [name, function] : functions) {
        lua_pushstring(L, name);
        lua_pushcfunction(L, function);
        lua_rawset(L, -3);
    }
    lua_setglobal(L, "Host");
}

}  // namespace binding
