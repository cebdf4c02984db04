// Moves single values between Lua's stack and C++.

#pragma once

#include "binding/internal/box.h"

namespace binding {

void PushValue(lua_State* L, const Marshal& type, const void* value);

/// `PushValue` with a short way for the commonest types.
inline void PushCommon(lua_State* L, const Marshal& type, const void* value) {
    if (type.kind == Kind::Integer && type.size == sizeof(int32_t) && type.isSigned) {
        lua_pushinteger(L, At<int32_t>(value));
    } else if (type.kind == Kind::Float) {
        lua_pushnumber(L, At<float>(value));
    } else {
        PushValue(L, type, value);
    }
}

/// Lua's own function for a delegate that is one, and otherwise a function that calls the delegate.
void PushDelegate(lua_State* L, const Marshal& type, const void* delegate);

enum class Reading : uint8_t {
    Argument,  ///< for one call, so it may view what is on the stack, and leave things there for that
    Stored,    ///< for a field or an item, which outlives the stack
    Answer,    ///< what the host asked a script for: nil is a default and a number is cut to fit
};

/// Assigns to `value`. A mismatch throws `LuaError`.
void ReadValue(lua_State* L, int index, const Marshal& type, void* value, Reading reading);
/// Also serves a struct that has no default value.
void* ReadNew(lua_State* L, int index, const Marshal& type, Temporary& value, Reading reading);

/// The object or struct itself, as a `record`; null if the value is none.
inline void* ToInstance(lua_State* L, int index, const ClassRecord& record) {
    const Box* box = ToBox(L, index);
    return box && box->record && !box->IsDestroyed() ? box->record->Upcast(box->data, &record) : nullptr;
}

/// The address of a class, an object or a struct that Lua holds; null if the value is none.
void* Borrow(lua_State* L, int index, const Marshal& type);

/// How well a value fits a type, by which an overload is chosen.
enum class Fit : uint8_t { None, Loose, Good, Exact };
Fit FitOf(lua_State* L, int index, const Marshal& type);

[[noreturn]] void ThrowMismatch(lua_State* L, int index, const Marshal& type);

bool IsRoutine(const ClassRecord& record);

inline bool FitsInteger(const Marshal& type, lua_Integer number) {
    if (type.size >= sizeof(number)) return true;
    const lua_Integer lowest = type.isSigned ? -(lua_Integer{1} << (type.size * 8 - 1)) : 0;
    return static_cast<lua_Unsigned>(number - lowest) >> (type.size * 8) == 0;
}

}  // namespace binding
