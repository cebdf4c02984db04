// The tables that tools/headers writes for each module. They are constant data: starting the program only notes where
// they lie, and a class is looked at when a script first names it.

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "binding/marshal.h"

namespace binding {

/// What all functions of one C++ type share.
struct Callable {
    const Signature* signature;
    Invoker invoke;
    const void* thunk;  ///< none in the engine, whose methods cannot be replaced
};

/// Any pointer to a member function, as the ABI lays it out.
using MethodPointer = void (Callable::*)();

enum class Role : uint8_t {
    Method,
    Function,  ///< static, or of a namespace
    Constructor,
    Field,
    Variable,  ///< static, or of a namespace
    Slot,      ///< a template's method that asks for its replacement by itself; see slot.h
    Skipped,
};

struct Member {
    enum Flags : uint8_t {
        None = 0,
        Property = 1,  ///< scripts read it as a field
        ReadOnly = 2,
        Hidden = 4,  ///< scripts can replace it, but not call it
    };

    const char* name;
    Role role;
    uint8_t flags;
    /// For a function, its parameters: "id|count=1|name='text|place=@engine.Vec3.One|done=", where a bare "=" is the
    /// type's own default. For what was skipped, the reason.
    const char* details;
    const void* type;      ///< a `Callable`, or the `Marshal` of a field or variable
    const void* address;   ///< null for what is declared but not defined
    uint64_t number;       ///< a field's offset; a function's patch number, or 0 if it cannot be replaced
    MethodPointer method;  ///< for a virtual or inline method, how to call it
};

enum class Category : uint8_t {
    Unbound,  ///< known by name only
    Namespace,
    Enum,
    Object,
    Value,
    Other,  ///< an interface, or a class that can be neither counted nor copied
};

/// For a class with an `operator new` of its own.
struct Allocator {
    void* (*allocate)(size_t size);
    void (*release)(void* memory, size_t size);
};

struct ClassInfo {
    const char* name;  ///< "QVClient.Battle.ZRCard"
    Category category;
    const Member* members;
    uint32_t memberCount;
    uint32_t size;
    const std::type_info* type;  ///< null while the class's virtual methods are not defined
    bool isPolymorphic;
    Lifetime lifetime;  ///< of a value
    Allocator allocator;
};

/// Makes a module's tables known. They must have static storage.
struct Registration {
    explicit Registration(std::span<const ClassInfo> classes);
};

/// The names of the classes that every registered module describes, in the order of registration.
std::vector<std::string> RegisteredClassNames();

/// For the generated tables alone.
namespace detail {

template <class Calls, bool replaceable>
consteval auto ThunkOf() {
    if constexpr (replaceable) {
        return &Calls::Thunk;
    } else {
        return static_cast<void (*)()>(nullptr);
    }
}

template <class Function, class Calls, bool replaceable>
inline const Callable callable{&signatureOf<Function>, &Calls::Invoke,
                               reinterpret_cast<const void*>(ThunkOf<Calls, replaceable>())};

template <class Function, bool replaceable>
inline constexpr const Callable* functionType = &callable<Function, typename ShapeOf<Function>::Free, replaceable>;

template <class Function, bool replaceable>
inline constexpr const Callable* methodType = &callable<Function, typename ShapeOf<Function>::Member, replaceable>;

template <class Class, class Function>
using MethodOf = Function Class::*;

template <class T, class... Args>
void ConstructFrom(void* place, Args... args) {
    ::new (place) T(static_cast<Args&&>(args)...);
}

/// For a constructor that has no symbol of its own. A base or a field may turn out to forbid it.
template <class T, class... Args>
consteval auto ConstructorOf() {
    if constexpr (std::is_constructible_v<T, Args...>) {
        return &ConstructFrom<T, Args...>;
    } else {
        return static_cast<void (*)()>(nullptr);
    }
}

template <class T>
bool Less(const T& left, const T& right) {
    return left < right;
}

template <class T>
bool Equivalent(const T& left, const T& right) {
    return (left <=> right) == 0;
}

template <class T>
void Release(void* memory, [[maybe_unused]] size_t size) {
    if constexpr (requires { T::operator delete(memory); }) {
        T::operator delete(memory);
    } else {
        T::operator delete(memory, size);
    }
}

template <class T>
consteval ClassInfo DescribeObject(const char* name, const Member* members, uint32_t count) {
    ClassInfo info{name, Category::Object, members, count, sizeof(T), &typeid(T), true};
    if constexpr (requires { T::operator new(sizeof(T)); }) info.allocator = {&T::operator new, &Release<T>};
    return info;
}

template <class T>
consteval ClassInfo DescribeOther(const char* name, const Member* members, uint32_t count) {
    return {name, Category::Other, members, count, sizeof(T), &typeid(T), std::is_polymorphic_v<T>};
}

template <class T>
consteval ClassInfo DescribeValue(const char* name, const Member* members, uint32_t count) {
    if constexpr (std::is_copy_constructible_v<T> && alignof(T) <= alignof(void*)) {
        return {name,       Category::Value,          members,        count, sizeof(T),
                &typeid(T), std::is_polymorphic_v<T>, LifetimeOf<T>()};
    } else {
        return DescribeOther<T>(name, members, count);
    }
}

}  // namespace detail
}  // namespace binding
