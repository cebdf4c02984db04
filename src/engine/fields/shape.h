// How a field's value is laid out, as the header tool describes it. Code that walks values uses `FieldValue`.

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/object/annotations.h"

namespace engine {

class Type;

enum class NO_SCRIPT ShapeKind : uint8_t {
    Bool,
    Integer,
    Real,
    Text,
    Enum,
    Record,     ///< a struct, or the fields of an object
    Optional,   ///< no item or one: `std::optional`, and also a `Ref` to a shared `List` or `Map`
    List,       ///< `std::vector`
    Array,      ///< of a fixed length
    Flags,      ///< `std::vector<bool>`, whose items have no addresses
    Map,        ///< with text, integer or enumeration keys
    Reference,  ///< `Ref`
    WeakReference,
};

/// A map's key: the text if its keys are texts, otherwise the number.
struct NO_SCRIPT MapKey {
    int64_t number = 0;
    std::string_view text;
};

namespace detail {

/// For optionals and lists.
struct SequenceOps {
    size_t (*count)(const void* sequence);
    void* (*first)(void* sequence);
    void (*reset)(void* sequence, size_t count);  ///< to that many default items
};

struct MapOps {
    using Visitor = void (*)(void* context, MapKey key, void* value);

    void (*visit)(void* map, Visitor visitor, void* context);
    void* (*insert)(void* map, MapKey key);
    void (*clear)(void* map);
};

}  // namespace detail

class NO_SCRIPT Shape {
public:
    ShapeKind kind;
    uint32_t size;
    bool isSigned = false;
    /// Of an enumeration, a record or a reference's target. It goes by name since a target may be only declared.
    const char* typeName = nullptr;
    const Shape* item = nullptr;
    const Shape* key = nullptr;
    const detail::SequenceOps* sequence = nullptr;
    const detail::MapOps* map = nullptr;
    mutable const Type* namedType = nullptr;

    /// Whether a value is copied by copying its bytes.
    bool IsPlain() const {
        return kind == ShapeKind::Bool || kind == ShapeKind::Integer || kind == ShapeKind::Real ||
               kind == ShapeKind::Enum;
    }

    /// The type that `typeName` names. Throws `Error` if the header tool has not read its header.
    const Type& NamedType() const;
};

}  // namespace engine
