// Descriptions of C++ types and signatures, as constant data. One interpreter (internal/) moves every value between Lua
// and C++ by them, so that binding a method costs a table row and no code.
//
//   MarshalOf<std::optional<Vec3>>()->element     // describes Vec3
//   signatureOf<bool(int32_t, float&)>            // a result, an argument and an out-parameter
//
// A class is described by its name alone and looked up when it is first used, so it may be declared forward. A type
// that cannot cross is `Kind::Unsupported`, never a compile error.

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "binding/call_shape.h"
#include "engine/object/delegate.h"
#include "engine/object/hash.h"
#include "engine/object/list.h"

namespace engine {
class ByteView;
class FormatArg;
template <class Key, class Value>
class Map;
}  // namespace engine

namespace binding {

class LuaFunction;
class LuaTable;
class LuaValue;
class LuaVm;
struct ClassRecord;

enum class Kind : uint8_t {
    Unsupported,
    Void,
    Bool,
    Integer,
    Float,
    Double,
    Enum,
    String,
    StringView,
    CString,
    Bytes,
    ByteView,
    Class,     ///< a struct, or an object that is passed as `T&`
    Type,      ///< `engine::Type`; scripts pass the class itself
    Pointer,   ///< to `element`, a class
    Ref,       ///< to `element`, a class
    Weak,      ///< to `element`, a class
    Optional,  ///< of `element`
    List,      ///< a vector or an array of `element`
    Span,      ///< a view of what `element`, a list, holds
    Map,       ///< from `key` to `element`
    Shared,    ///< a `Ref` to the `engine::List` or `engine::Map` that is `element` with identity
    Rest,      ///< `engine::FormatArgs`, which takes all further arguments
    Delegate,
    Value,
    Table,
    Function,
};

/// How the values of one type begin and end. Without `copy` or `destroy`, that step is trivial.
struct Lifetime {
    void (*construct)(void* place);
    void (*copy)(void* place, const void* original);
    void (*destroy)(void* value);
};

struct OptionalOperations : Lifetime {
    void* (*value)(void* optional);
    void* (*emplace)(void* optional);
};

struct ListOperations : Lifetime {
    size_t (*count)(void* list);
    void* (*items)(void* list);               ///< none for `std::vector<bool>`, which has no items in memory
    void (*resize)(void* list, size_t size);  ///< none for an array
};

struct MapOperations : Lifetime {
    using Visitor = void (*)(void* context, const void* key, const void* value);

    size_t (*count)(void* map);
    const void* (*find)(void* map, const void* key);
    void* (*insert)(void* map, const void* key);
    void (*erase)(void* map, const void* key);
    void (*visit)(void* map, Visitor visitor, void* context);
};

struct SharedOperations {
    engine::Ref<engine::Object> (*make)();
};

struct Signature;
struct LuaCallback;

struct DelegateOperations {
    const Signature* signature;
    Invoker invoke;
    void (*assign)(void* delegate, const LuaCallback& callback);
    const LuaCallback* (*callback)(const void* delegate);
};

struct Marshal {
    Kind kind;
    bool isSigned = false;
    uint32_t size = 0;                   ///< for a `Class`, its record knows
    const std::type_info* id = nullptr;  ///< of an enumeration itself; of `detail::Tag<T>` for any other type
    const Marshal* element = nullptr;
    const Marshal* key = nullptr;
    const void* operations = nullptr;       ///< those of the kind
    mutable ClassRecord* record = nullptr;  ///< of a class or an enumeration, once it has been looked up
};

enum class Passing : uint8_t { Value, ConstReference, Reference };

struct Parameter {
    const Marshal* type;
    Passing passing;
};

struct Signature {
    Parameter result;
    const Parameter* parameters;
    uint32_t parameterCount;
};

namespace detail {

template <class T>
struct Tag {};

template <class T>
inline constinit const Marshal unsupported{.kind = Kind::Unsupported, .id = &typeid(Tag<T>)};

template <class T, Kind kind>
inline constinit const Marshal simple{
    .kind = kind, .isSigned = std::is_signed_v<T>, .size = sizeof(T), .id = &typeid(Tag<T>)};

/// Of a type that need not be complete, and whose size the interpreter finds by itself.
template <class T, Kind kind>
inline constinit const Marshal named{.kind = kind, .id = &typeid(Tag<T>)};

template <class T>
inline constinit const Marshal enumeration{
    .kind = Kind::Enum, .isSigned = std::is_signed_v<std::underlying_type_t<T>>, .size = sizeof(T), .id = &typeid(T)};

template <class T, Kind kind, const Marshal* element, auto operations = nullptr, const Marshal* key = nullptr>
inline constinit const Marshal composite{
    .kind = kind, .size = sizeof(T), .id = &typeid(Tag<T>), .element = element, .key = key, .operations = operations};

template <class T>
struct Describe {
    static consteval const Marshal* Get() {
        if constexpr (std::is_void_v<T>) {
            return &named<T, Kind::Void>;
        } else if constexpr (std::is_same_v<T, bool>) {
            return &simple<T, Kind::Bool>;
        } else if constexpr (std::is_integral_v<T>) {
            return &simple<T, Kind::Integer>;
        } else if constexpr (std::is_same_v<T, float>) {
            return &simple<T, Kind::Float>;
        } else if constexpr (std::is_same_v<T, double>) {
            return &simple<T, Kind::Double>;
        } else if constexpr (std::is_enum_v<T>) {
            return &enumeration<T>;
        } else if constexpr (std::is_class_v<T>) {
            return &named<T, Kind::Class>;
        } else {
            return &unsupported<T>;
        }
    }
};

}  // namespace detail

template <class T>
consteval const Marshal* MarshalOf() {
    return detail::Describe<std::remove_cv_t<T>>::Get();
}

namespace detail {

template <class T>
consteval Parameter ParameterOf() {
    using Plain = std::remove_reference_t<T>;
    if constexpr (std::is_lvalue_reference_v<T>) {
        return {MarshalOf<Plain>(), std::is_const_v<Plain> ? Passing::ConstReference : Passing::Reference};
    } else if constexpr (Passable<T>) {
        return {MarshalOf<Plain>(), Passing::Value};
    } else {
        return {&unsupported<Plain>, Passing::Value};
    }
}

template <class Function>
struct DescribeSignature;

template <class Result, class... Args>
struct DescribeSignature<Result(Args...)> {
    static constexpr Parameter parameters[sizeof...(Args) + 1] = {ParameterOf<Args>()...};
    static constexpr Signature signature{ParameterOf<Result>(), parameters, sizeof...(Args)};
};

}  // namespace detail

template <class Function>
inline constexpr const Signature& signatureOf = detail::DescribeSignature<Function>::signature;

/// A Lua function as the target of a delegate.
struct LuaCallback {
    /// Calls it with the arguments at these addresses, and assigns what it returns to `result`.
    void Call(const Signature& signature, void* const* arguments, void* result) const;
    bool operator==(const LuaCallback& other) const { return identity == other.identity; }

    engine::Ref<engine::Object> function;
    const void* identity = nullptr;
    /// Whether an error is the caller's to handle. If not, it is logged and the result is a default.
    bool throws = false;
};

namespace detail {

template <class T>
void Construct(void* place) {
    ::new (place) T();
}

template <class T>
void Copy(void* place, const void* original) {
    ::new (place) T(*static_cast<const T*>(original));
}

template <class T>
void Destroy(void* value) {
    static_cast<T*>(value)->~T();
}

template <class T>
consteval Lifetime LifetimeOf() {
    Lifetime lifetime{};
    if constexpr (std::is_default_constructible_v<T>) lifetime.construct = &Construct<T>;
    if constexpr (!std::is_trivially_copy_constructible_v<T>) lifetime.copy = &Copy<T>;
    if constexpr (!std::is_trivially_destructible_v<T>) lifetime.destroy = &Destroy<T>;
    return lifetime;
}

/// Containers whose items are laid out alike share their operations. Items are copied by the interpreter, one by one,
/// so a container of what cannot be copied still compiles.
template <class T>
struct Layout {
    using Type = T;
};

template <class T>
    requires std::is_enum_v<T>
struct Layout<T> {
    using Type = std::underlying_type_t<T>;
};

template <class T>
struct Layout<engine::Ref<T>> {
    using Type = engine::Ref<engine::Object>;
};

template <class T>
using LayoutOf = typename Layout<T>::Type;

/// Whether a container of `T` can cross. The order matters: nothing may be asked of a type that holds an incomplete
/// one.
template <class T>
consteval bool Storable() {
    if constexpr (MarshalOf<T>() == &unsupported<std::remove_cv_t<T>>) {
        return false;
    } else if constexpr (defined<std::remove_cv_t<T>>) {
        return !std::is_const_v<T> && std::is_default_constructible_v<T> && std::is_move_constructible_v<T> &&
               std::is_move_assignable_v<T>;
    } else {
        return false;
    }
}

template <class T>
struct OptionalAccess {
    using Optional = std::optional<T>;
    static void* Value(void* self) { return *static_cast<Optional*>(self) ? &**static_cast<Optional*>(self) : nullptr; }
    static void* Emplace(void* self) { return &static_cast<Optional*>(self)->emplace(); }

    static constexpr OptionalOperations operations{
        {&Construct<Optional>, nullptr, &Destroy<Optional>}, &Value, &Emplace};
};

template <class Items>
struct ListAccess {
    static size_t Count(void* self) { return static_cast<Items*>(self)->size(); }
    static void* Data(void* self) { return static_cast<Items*>(self)->data(); }
    static void Resize(void* self, size_t size) { static_cast<Items*>(self)->resize(size); }

    static consteval ListOperations Operations() {
        ListOperations made{{&Construct<Items>, nullptr, &Destroy<Items>}, &Count, nullptr, nullptr};
        if constexpr (requires(Items& items) { items.data(); }) made.items = &Data;
        if constexpr (requires(Items& items) { items.resize(0); }) made.resize = &Resize;
        return made;
    }
};

template <class Items>
inline constexpr ListOperations listOperations = ListAccess<Items>::Operations();

template <class Items>
struct MapAccess {
    using Key = typename Items::key_type;

    static size_t Count(void* self) { return static_cast<Items*>(self)->size(); }
    static void* Insert(void* self, const void* key) {
        return &(*static_cast<Items*>(self))[*static_cast<const Key*>(key)];
    }
    static void Erase(void* self, const void* key) { static_cast<Items*>(self)->erase(*static_cast<const Key*>(key)); }

    static const void* Find(void* self, const void* key) {
        auto found = static_cast<Items*>(self)->find(*static_cast<const Key*>(key));
        return found == static_cast<Items*>(self)->end() ? nullptr : &found->second;
    }

    static void Visit(void* self, MapOperations::Visitor visitor, void* context) {
        for (const auto& item : *static_cast<Items*>(self)) visitor(context, &item.first, &item.second);
    }

    static constexpr MapOperations operations{
        {&Construct<Items>, nullptr, &Destroy<Items>}, &Count, &Find, &Insert, &Erase, &Visit};
};

template <class T>
struct SharedAccess {
    static engine::Ref<engine::Object> Make() { return engine::Make<T>(); }
    static constexpr SharedOperations operations{&Make};
};

template <class Result, class... Args>
struct TypedCallback {
    Result operator()(Args&... args) const {
        void* const arguments[] = {const_cast<void*>(static_cast<const void*>(&args))..., nullptr};
        if constexpr (std::is_void_v<Result>) {
            callback.Call(signatureOf<Result(Args...)>, arguments, nullptr);
        } else {
            Result result{};
            callback.Call(signatureOf<Result(Args...)>, arguments, &result);
            return result;
        }
    }

    bool operator==(const TypedCallback&) const = default;

    LuaCallback callback;
};

template <class Result, class... Args>
struct DelegateAccess {
    using Delegate = engine::Delegate<Result(Args...)>;
    using Callback = TypedCallback<Result, Args...>;

    template <size_t... index>
    static void InvokeWith(const Delegate& delegate, [[maybe_unused]] void* const* arguments,
                           [[maybe_unused]] void* result, std::index_sequence<index...>) {
        if constexpr (std::is_void_v<Result>) {
            delegate(static_cast<Args&&>(*static_cast<std::remove_reference_t<Args>*>(arguments[index]))...);
        } else {
            ::new (result) Result(
                delegate(static_cast<Args&&>(*static_cast<std::remove_reference_t<Args>*>(arguments[index]))...));
        }
    }

    static void Invoke(const void* self, void* const* arguments, void* result) {
        InvokeWith(*static_cast<const Delegate*>(self), arguments, result, std::index_sequence_for<Args...>());
    }

    static void Assign(void* self, const LuaCallback& callback) { *static_cast<Delegate*>(self) = Callback{callback}; }

    static const LuaCallback* AsCallback(const void* self) {
        const Callback* typed = static_cast<const Delegate*>(self)->template As<Callback>();
        return typed ? &typed->callback : nullptr;
    }

    static constexpr DelegateOperations operations{&signatureOf<Result(Args...)>, &Invoke, &Assign, &AsCallback};
};

/// A `Delegate` has no answer that is a reference.
template <class Result>
consteval bool Answerable() {
    if constexpr (std::is_void_v<Result> || std::is_reference_v<Result>) {
        return std::is_void_v<Result>;
    } else {
        return Storable<Result>();
    }
}

template <const Marshal* marshal>
struct Fixed {
    static consteval const Marshal* Get() { return marshal; }
};

// clang-format off
template <> struct Describe<std::string> : Fixed<&simple<std::string, Kind::String>> {};
template <> struct Describe<std::string_view> : Fixed<&simple<std::string_view, Kind::StringView>> {};
template <> struct Describe<const char*> : Fixed<&simple<const char*, Kind::CString>> {};
template <> struct Describe<engine::Bytes> : Fixed<&simple<engine::Bytes, Kind::Bytes>> {};
template <> struct Describe<std::span<const uint8_t>> : Fixed<&simple<std::span<const uint8_t>, Kind::ByteView>> {};
template <> struct Describe<engine::ByteView> : Describe<std::span<const uint8_t>> {};
template <> struct Describe<std::span<const engine::FormatArg>> : Fixed<&simple<std::span<const char>, Kind::Rest>> {};
template <> struct Describe<engine::Type> : Fixed<&named<engine::Type, Kind::Type>> {};
template <> struct Describe<LuaValue> : Fixed<&named<LuaValue, Kind::Value>> {};
template <> struct Describe<LuaTable> : Fixed<&named<LuaTable, Kind::Table>> {};
template <> struct Describe<LuaFunction> : Fixed<&named<LuaFunction, Kind::Function>> {};
template <class T> requires std::is_class_v<T>
struct Describe<T*> : Fixed<&composite<T*, Kind::Pointer, MarshalOf<T>()>> {};
template <class T>
struct Describe<engine::Ref<T>> : Fixed<&composite<engine::Ref<T>, Kind::Ref, MarshalOf<T>()>> {};
template <class T>
struct Describe<engine::Weak<T>> : Fixed<&composite<engine::Weak<T>, Kind::Weak, MarshalOf<T>()>> {};
// clang-format on

template <class T>
struct Describe<std::optional<T>> {
    static consteval const Marshal* Get() {
        if constexpr (Storable<T>()) {
            return &composite<std::optional<T>, Kind::Optional, MarshalOf<T>(),
                              &OptionalAccess<LayoutOf<T>>::operations>;
        } else {
            return &unsupported<std::optional<T>>;
        }
    }
};

template <class Items, class T, class Alike>
consteval const Marshal* DescribeList() {
    if constexpr (Storable<T>()) {
        return &composite<Items, Kind::List, MarshalOf<T>(), &listOperations<Alike>>;
    } else {
        return &unsupported<Items>;
    }
}

template <class T>
struct Describe<std::vector<T>> : Fixed<DescribeList<std::vector<T>, T, std::vector<LayoutOf<T>>>()> {};

template <class T, size_t size>
struct Describe<std::array<T, size>> : Fixed<DescribeList<std::array<T, size>, T, std::array<LayoutOf<T>, size>>()> {};

template <class T>
struct Describe<std::span<const T>> {
    static consteval const Marshal* Get() {
        if constexpr (Storable<T>() && !std::is_same_v<T, bool>) {
            return &composite<std::span<const T>, Kind::Span, MarshalOf<std::vector<T>>()>;
        } else {
            return &unsupported<std::span<const T>>;
        }
    }
};

template <class Items, class Key, class Value, class Alike>
consteval const Marshal* DescribeMap() {
    constexpr bool plainKey = std::is_integral_v<LayoutOf<Key>> || std::is_same_v<Key, std::string> ||
                              std::is_same_v<LayoutOf<Key>, engine::Ref<engine::Object>>;
    if constexpr (plainKey && Storable<Value>()) {
        return &composite<Items, Kind::Map, MarshalOf<Value>(), &MapAccess<Alike>::operations, MarshalOf<Key>()>;
    } else {
        return &unsupported<Items>;
    }
}

template <class Key, class Value, class Less>
struct Describe<std::map<Key, Value, Less>>
    : Fixed<DescribeMap<std::map<Key, Value, Less>, Key, Value, std::map<Key, LayoutOf<Value>, Less>>()> {};

template <class Key, class Value, class Hash, class Equal>
struct Describe<std::unordered_map<Key, Value, Hash, Equal>>
    : Fixed<DescribeMap<std::unordered_map<Key, Value, Hash, Equal>, Key, Value,
                        std::unordered_map<Key, LayoutOf<Value>, Hash, Equal>>()> {};

template <class Shared, class Items, const Marshal* items>
consteval const Marshal* DescribeShared() {
    if constexpr (items != &unsupported<Items>) {
        return &composite<engine::Ref<Shared>, Kind::Shared, items, &SharedAccess<Shared>::operations>;
    } else {
        return &unsupported<engine::Ref<Shared>>;
    }
}

template <class T>
struct Describe<engine::Ref<engine::List<T>>>
    : Fixed<DescribeShared<engine::List<T>, std::vector<T>,
                           DescribeList<std::vector<T>, T, std::vector<LayoutOf<T>>>()>()> {};

template <class Result, class... Args>
struct Describe<engine::Delegate<Result(Args...)>> {
    static consteval const Marshal* Get() {
        using Delegate = engine::Delegate<Result(Args...)>;
        if constexpr (Answerable<Result>() && (Passable<Args> && ...)) {
            return &composite<Delegate, Kind::Delegate, nullptr, &DelegateAccess<Result, Args...>::operations>;
        } else {
            return &unsupported<Delegate>;
        }
    }
};

}  // namespace detail
}  // namespace binding
