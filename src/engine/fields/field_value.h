// A value whose type is known only at run time. Readers and writers of every format walk records with it.
//
//   FieldValue settings = FieldValue::Of(record);
//   settings.Field("volume")->SetReal(0.5);
//   settings.ForEachField([](std::string_view name, FieldValue value) { ... });
//
// It is a view, like a pointer: it lasts while the value stays where it is. Each accessor is for the kinds that its
// heading names, so look at `Kind` first.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/fields/field_table.h"
#include "engine/object/object.h"

namespace engine {

class NO_SCRIPT FieldValue {
public:
    FieldValue(void* address, const Shape& shape) : address(static_cast<char*>(address)), shape(&shape) {}

    /// The fields of an object, by its most derived type, or of a struct. The caller answers for not writing to a
    /// constant one.
    template <class T>
    static FieldValue Of(const T& record) {
        static_assert(!ObjectReference<T>, "Pass the object, not the reference to it");
        if constexpr (std::is_base_of_v<Object, T>) {
            return OfObject(record);
        } else {
            return {const_cast<T*>(&record), FieldTable::Of(TypeOf<T>()).AsShape()};
        }
    }

    ShapeKind Kind() const { return shape->kind; }
    const Shape& GetShape() const { return *shape; }
    void* Address() const { return address; }

    // Bool, Text, Flags
    bool& Bool() const { return *reinterpret_cast<bool*>(address); }
    std::string& Text() const { return *reinterpret_cast<std::string*>(address); }
    std::vector<bool>& Flags() const { return *reinterpret_cast<std::vector<bool>*>(address); }

    // Integer, Enum. An unsigned 64-bit value is given by its bits.
    int64_t Integer() const;
    /// Keeps only the bits that fit; see `Holds`.
    void SetInteger(int64_t number) const;
    static bool Holds(const Shape& shape, int64_t number);

    // Real
    double Real() const;
    void SetReal(double number) const;

    // Record
    const FieldTable& Table() const { return FieldTable::Of(shape->NamedType()); }
    FieldValue Field(const FieldTable::Field& field) const { return {address + field.offset, *field.shape}; }
    std::optional<FieldValue> Field(std::string_view name) const;
    template <class Visitor>
    void ForEachField(Visitor&& visit) const {
        for (const auto& field : Table().Fields()) visit(field.name, Field(field));
    }

    // Optional, List, Array
    size_t Count() const;
    /// The index must be below the count.
    FieldValue Item(size_t index) const;
    /// Replaces the items of an optional or a list by that many default ones.
    void Reset(size_t count) const { shape->sequence->reset(address, count); }

    // Map
    template <class Visitor>
    void ForEachEntry(Visitor visit) const {
        auto forward = [&](MapKey key, void* value) { visit(key, FieldValue(value, *shape->item)); };
        const auto call = [](void* to, MapKey key, void* value) { (*static_cast<decltype(forward)*>(to))(key, value); };
        shape->map->visit(address, call, &forward);
    }
    /// The key's value, which is added if need be. That may move the others.
    FieldValue Entry(MapKey key) const { return {shape->map->insert(address, key), *shape->item}; }
    void ClearEntries() const { shape->map->clear(address); }

    // Reference, WeakReference
    /// Null for an absent or destroyed object.
    Object* Target() const;
    /// Throws `Error` if the object is not of the field's type.
    void SetTarget(Object* object) const;
    /// For an object that is known to be of the field's type.
    void SetTargetUnchecked(Object* object) const;

private:
    static FieldValue OfObject(const Object& object);

    char* address;
    const Shape* shape;
};

}  // namespace engine
