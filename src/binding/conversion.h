// A hand-written conversion, for a value type that scripts should see as plain Lua values instead of a struct.
//
//   // host_value.cpp
//   const binding::Conversion<HostValue> conversion{&ToLua, &FromLua};
//
// Every bound method, field, list and callback that mentions the type then uses it. `FromLua` may throw to refuse a
// value.

#pragma once

#include "binding/lua_value.h"

namespace binding {

/// For the conversion of a type that holds a struct through its base: the struct, whose class is known at run time
/// alone.
struct AnyStruct {
    /// Throws `LuaError` unless the value is a struct that derives from `baseType`.
    static AnyStruct From(const LuaValue& value, const engine::Type& baseType);
    /// A copy. Throws `LuaError` if its class is not bound.
    LuaValue ToLua(const engine::Type& baseType) const;

    const engine::Type* type = nullptr;
    void* base = nullptr;
    engine::Ref<engine::Object> owner;  ///< keeps the struct that `From` gives
};

class ConversionBase {
public:
    virtual LuaValue ToLua(const void* value) const = 0;
    virtual void FromLua(const LuaValue& from, void* value) const = 0;

protected:
    ConversionBase(const Marshal& type, uint32_t size, Lifetime lifetime);
    ~ConversionBase() = default;
};

/// Must have static storage.
template <class T>
class Conversion final : public ConversionBase {
public:
    Conversion(LuaValue (*toLua)(const T&), T (*fromLua)(const LuaValue&))
        : ConversionBase(*MarshalOf<T>(), sizeof(T), detail::LifetimeOf<T>()), toLua(toLua), fromLua(fromLua) {}

    LuaValue ToLua(const void* value) const override { return toLua(*static_cast<const T*>(value)); }
    void FromLua(const LuaValue& from, void* value) const override { *static_cast<T*>(value) = fromLua(from); }

private:
    LuaValue (*toLua)(const T&);
    T (*fromLua)(const LuaValue&);
};

}  // namespace binding
