// The interpreter's way into the public classes.

#pragma once

#include <lua5.3/lua.hpp>

#include "binding/internal/storage.h"
#include "binding/lua_vm.h"

namespace binding {

inline LuaVm& VmOf(lua_State* L) {
    return *At<LuaVm*>(lua_getextraspace(L));
}

struct VmAccess {
    static void Collected(LuaVm& vm, AnyRef object) { vm.collectedObjects.push_back(std::move(object)); }
    static void Released(LuaVm& vm, int reference) { vm.releasedReferences.push_back(reference); }
    static void FreeReleased(lua_State* L) { VmOf(L).FreeReleasedReferences(L); }
};

struct HandleAccess {
    /// An empty handle for nil, and in a VM that is closing.
    static LuaHandle Make(lua_State* L, int index);
    /// Nil for a handle that is not usable. Throws for one of another VM.
    static void Push(lua_State* L, const LuaHandle& handle);
    /// Throws unless the handle is usable.
    static engine::Ref<LuaVm> VmFor(const LuaHandle& handle);

    static AnyRef& Reference(LuaHandle& handle) { return handle.reference; }

    template <class Handle>
    static Handle As(LuaHandle handle) {
        Handle typed;
        typed.reference = std::move(handle.reference);
        return typed;
    }
};

struct ValueAccess {
    static LuaValue Make(lua_State* L, int index);
    static void Push(lua_State* L, const LuaValue& value);
};

}  // namespace binding
