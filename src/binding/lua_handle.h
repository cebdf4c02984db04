// The host's references to Lua tables and functions.
//
//   LuaTable params = vm->NewTable();
//   params.Set(1, "UIPanelItemTips");
//   params.Set("onClose", Delegate<void()>(Bind(this, &Tips::Hide)));
//   int32_t id = params.Get<int32_t>("id");
//   for (const auto& [key, value] : params.Pairs()) ...
//
// A handle keeps its value and its VM alive, and may outlive the VM's closing: it then tests as false, like an empty or
// a released one, and using it throws `LuaError`. A handle is never pushed into another VM than its own.

#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "binding/lua_error.h"
#include "binding/marshal.h"

namespace binding {

/// A C++ value on its way into Lua. It must not outlive the value.
struct Argument {
    template <class T>
    Argument(const T& value) : type(MarshalOf<T>()), value(&value) {
        static_assert(MarshalOf<T>() != &detail::unsupported<T>, "This type cannot cross into Lua");
    }
    Argument(const char* text) : type(nullptr), value(text) {}
    Argument(std::nullptr_t) : type(nullptr), value(nullptr) {}
    Argument(std::nullopt_t) : Argument(nullptr) {}
    Argument(const Marshal& type, const void* value) : type(&type), value(value) {}

    const Marshal* type;  ///< none for a C string, which is `value` itself
    const void* value;
};

/// A reference to any value that Lua's collector manages. Copies share one reference.
class LuaHandle {
public:
    explicit operator bool() const;
    bool operator==(std::nullptr_t) const { return !static_cast<bool>(*this); }
    /// Whether both lead to the same Lua value.
    bool operator==(const LuaHandle& other) const { return Address() == other.Address(); }

    /// Drops the host's reference, for every copy of this handle. Doing it again does nothing.
    void Release() const;

    /// None unless the handle is usable.
    engine::Ref<LuaVm> Vm() const;
    /// What `lua_topointer` gives; null unless the handle is usable.
    const void* Address() const;

private:
    friend struct HandleAccess;
    engine::Ref<engine::Object> reference;
};

class LuaTable : public LuaHandle {
public:
    LuaTable() = default;
    LuaTable(std::nullptr_t) {}

    /// The value as a `T`. Nil gives 0, false, or an empty or absent one; a number is cut to fit an integer; any value
    /// has its truth. Any other mismatch throws `LuaError`. A function read as a `Delegate` throws its errors at the
    /// caller.
    template <class T = LuaValue>
    T Get(Argument key) const {
        T value{};
        Read(key, *MarshalOf<T>(), &value);
        return value;
    }

    /// As `Get`, along a path such as "Network.GetDownProtoBuff". A step that is no table gives nil.
    template <class T = LuaValue>
    T GetPath(std::string_view path) const {
        T value{};
        ReadPath(path, *MarshalOf<T>(), &value);
        return value;
    }

    /// An absent value (object, handle, delegate, optional) is nil.
    void Set(Argument key, Argument value) const;
    bool Contains(Argument key) const;
    /// As Lua's `#`.
    int64_t Length() const;
    /// A copy of the entries, in Lua's order. Needs lua_value.h.
    std::vector<std::pair<LuaValue, LuaValue>> Pairs() const;
    void SetMetatable(const LuaTable& metatable) const;

    /// A handle of its own to the same table, which a `Release` of this one leaves alone.
    LuaTable Duplicate() const;

private:
    void Read(Argument key, const Marshal& type, void* value) const;
    void ReadPath(std::string_view path, const Marshal& type, void* value) const;
};

class LuaFunction : public LuaHandle {
public:
    LuaFunction() = default;
    LuaFunction(std::nullptr_t) {}

    /// Calls it on the VM's main thread, and reads its first result as `LuaTable::Get` does. Throws `LuaError`.
    template <class Result = void, class... Args>
    Result Call(const Args&... args) const {
        const std::array<Argument, sizeof...(Args)> arguments{Argument(args)...};
        if constexpr (std::is_void_v<Result>) {
            Invoke(arguments, *MarshalOf<void>(), nullptr);
        } else {
            Result result{};
            Invoke(arguments, *MarshalOf<Result>(), &result);
            return result;
        }
    }

    /// Gives all of its results. Needs lua_value.h.
    std::vector<LuaValue> CallWith(std::span<const Argument> arguments = {}) const;

private:
    void Invoke(std::span<const Argument> arguments, const Marshal& resultType, void* result) const;
};

}  // namespace binding
