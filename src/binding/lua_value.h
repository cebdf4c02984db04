// Any value that a script can hold.
//
//   LuaValue value = table.Get("reward");
//   if (value.Type() == LuaType::Table) Read(value.As<LuaTable>());
//   else if (auto card = value.TryAs<Ref<Card>>()) Show(*card);

#pragma once

#include <optional>
#include <string>

#include "binding/lua_handle.h"

namespace binding {

enum class LuaType : uint8_t {
    Nil,
    Boolean,
    Integer,
    Number,
    String,
    Table,
    Function,
    LightUserdata,
    Enum,    ///< a value of one of the host's enumerations
    Object,  ///< one of the host's objects
    Host,    ///< any other value of the host's: a struct, a list, a map, a delegate
    Other,   ///< a coroutine, or the userdata of a native module
};

class LuaValue {
public:
    LuaValue() = default;

    /// Copies any value that can cross into Lua. It needs no VM.
    template <class T>
        requires(!std::is_same_v<T, LuaValue> && !std::is_same_v<T, Argument>)
    explicit LuaValue(const T& value) {
        Assign(Argument(value));
    }

    explicit LuaValue(Argument value) { Assign(value); }

    static LuaValue LightUserdata(const void* address);

    LuaType Type() const { return type; }
    bool IsNil() const { return type == LuaType::Nil; }
    bool IsNumber() const { return type == LuaType::Integer || type == LuaType::Number; }
    /// Of a light userdata, a table, a function or an object; null for the rest.
    const void* Address() const;

    /// Converts as `LuaTable::Get` does, and throws `LuaError` as it does.
    template <class T>
    T As() const {
        T value{};
        Convert(*MarshalOf<T>(), &value);
        return value;
    }

    /// None for nil, and for a value that is no `T`.
    template <class T>
    std::optional<T> TryAs() const {
        if (T value{}; TryConvert(*MarshalOf<T>(), &value)) return value;
        return std::nullopt;
    }

    /// As an argument of `Format`: nothing for nil, and numbers take its patterns.
    std::string ToString(std::string_view pattern = {}) const;

private:
    friend struct AnyStruct;
    friend struct ValueAccess;

    void Assign(Argument value);
    void Convert(const Marshal& wanted, void* value) const;
    bool TryConvert(const Marshal& wanted, void* value) const;

    LuaType type = LuaType::Nil;
    int64_t integer = 0;  // also a truth, an enumerator or an address
    double number = 0;
    std::string text;
    LuaHandle handle;                    // of whatever lives in a VM
    engine::Ref<engine::Object> object;  // an object, or the holder of another value of the host's
    ClassRecord* enumeration = nullptr;
};

}  // namespace binding
