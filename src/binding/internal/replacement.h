// Which methods run a Lua function in place of their own body.

#pragma once

#include <span>
#include <utility>

#include "binding/internal/box.h"
#include "binding/lua_handle.h"

namespace binding {

/// Replaces every overload that the class itself declares under the name; no function restores them. Throws `LuaError`,
/// with nothing changed, if there is none that can be replaced.
void ReplaceByName(ClassRecord& record, std::string_view name, const LuaFunction& function);

/// A function that runs the own body of the method.
void PushOriginal(lua_State* L, ClassRecord& record, std::string_view name);

/// Takes the place of the compiled patch before. Throws `LuaError`, with nothing changed, if a number is no method's.
void InstallPatch(std::span<const std::pair<uint64_t, LuaFunction>> functions);

/// Restores the methods whose functions were in a VM that has been closed.
void ForgetClosedReplacements();

// The same for the methods of templates; see slot.h.
void ReplaceSlot(const std::string& fullName, const LuaFunction& function);
void PushSlotOriginal(lua_State* L, const std::string& fullName);
void ForgetClosedSlots();

}  // namespace binding
