// What the generated field tables are made of. Every module compiles this, so it has few and small templates.

#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <type_traits>

#include "engine/fields/methods.h"
#include "engine/fields/shape.h"
#include "engine/object/object.h"

namespace engine {

template <class T, class... Args>
Ref<T> MakeComponent(Args&&... args);

namespace detail {

struct FieldRow {
    const char* name;
    size_t offset;
    const Shape* shape;
};

struct MethodRow {
    const char* name;
    MethodArgument::Kind parameter;
};

/// What one type declares itself; its bases have rows of their own.
struct TypeRow {
    const std::type_info* info;  ///< null while the class's virtual methods are not defined
    const char* fullName;
    std::span<const Enumerator> enumerators;
    std::span<const FieldRow> fields;
    Ref<Object> (*create)();
    std::span<const MethodRow> methods;
    void (*call)(Object& object, size_t method, const MethodArgument& argument);
};

/// Before `main`. The rows must be static.
bool DeclareTypes(std::span<const TypeRow> rows);

/// None for a type that the header tool has not seen.
const TypeRow* RowOf(const Type& type);

// The header tool cannot tell whether a base or a member keeps a class from being constructed, so these ask.

template <class T>
Ref<Object> CreateObject() {
    if constexpr (requires { new T; }) return Make<T>();
    return nullptr;
}

template <class T>
Ref<Object> CreateComponent() {
    if constexpr (requires { new T; }) return MakeComponent<T>();
    return nullptr;
}

template <class Vector>
inline constexpr SequenceOps kVectorOps{
    [](const void* vector) { return static_cast<const Vector*>(vector)->size(); },
    [](void* vector) -> void* { return static_cast<Vector*>(vector)->data(); },
    [](void* vector, size_t count) { Vector(count).swap(*static_cast<Vector*>(vector)); },
};

template <class Optional>
inline constexpr SequenceOps kOptionalOps{
    [](const void* optional) -> size_t { return static_cast<const Optional*>(optional)->has_value(); },
    [](void* optional) -> void* { return &**static_cast<Optional*>(optional); },
    [](void* optional, size_t count) {
        static_cast<Optional*>(optional)->reset();
        if (count) static_cast<Optional*>(optional)->emplace();
    },
};

/// A `Ref` to a `List` or a `Map`, whose one item is the plain container inside.
template <class Shared, class Container>
inline constexpr SequenceOps kSharedOps{
    [](const void* shared) -> size_t { return static_cast<const Ref<Shared>*>(shared)->Get() != nullptr; },
    [](void* shared) -> void* { return static_cast<Container*>(static_cast<Ref<Shared>*>(shared)->Get()); },
    [](void* shared, size_t count) { *static_cast<Ref<Shared>*>(shared) = count ? Make<Shared>() : nullptr; },
};

template <class Table, class Key = typename Table::key_type, class Item = typename Table::mapped_type>
inline constexpr MapOps kMapOps{
    [](void* map, MapOps::Visitor visitor, void* context) {
        for (const auto& entry : *static_cast<Table*>(map)) {
            if constexpr (std::is_same_v<Key, std::string>) {
                visitor(context, {.text = entry.first}, const_cast<Item*>(&entry.second));
            } else {
                visitor(context, {.number = static_cast<int64_t>(entry.first)}, const_cast<Item*>(&entry.second));
            }
        }
    },
    [](void* map, MapKey key) -> void* {
        if constexpr (std::is_same_v<Key, std::string>) {
            return &(*static_cast<Table*>(map))[Key(key.text)];
        } else {
            return &(*static_cast<Table*>(map))[static_cast<Key>(key.number)];
        }
    },
    [](void* map) { static_cast<Table*>(map)->clear(); },
};

}  // namespace detail
}  // namespace engine
