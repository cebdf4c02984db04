/*
 * Treats a bare address as a typed value, with the shape deciding how the bytes are read or
 * written. Nothing is owned or copied: looking up a field or an item moves the address and swaps
 * the shape, so the new view writes into the same record. Reading an integer and testing its range
 * share one narrowing step, so both agree on what a field can hold.
 */
#include "engine/fields/field_value.h"

#include <bit>
#include <cstring>

#include "engine/object/error.h"
#include "engine/object/format.h"

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "An integer of any size is taken from the low bytes");

/// What is left of a number in a field of this shape.
int64_t Narrowed(const Shape& shape, uint64_t bits) {
    // For a 2-byte shape this is 48. The left shift drops the upper bits and the right shift fills
    // them again, so 0xFFFF gives -1 when signed and 65535 when not.
    const uint32_t unused = 64 - 8 * shape.size;
    bits <<= unused;
    return shape.isSigned ? static_cast<int64_t>(bits) >> unused : static_cast<int64_t>(bits >> unused);
}

}  // namespace

FieldValue FieldValue::OfObject(const Object& object) {
    // The cast to void gives the start of the most derived object, from which the field offsets
    // count; a base part may lie elsewhere.
    return {const_cast<void*>(dynamic_cast<const void*>(&object)), FieldTable::Of(object.GetType()).AsShape()};
}

int64_t FieldValue::Integer() const {
    uint64_t bits = 0;
    std::memcpy(&bits, address, shape->size);
    return Narrowed(*shape, bits);
}

void FieldValue::SetInteger(int64_t number) const {
    std::memcpy(address, &number, shape->size);
}

bool FieldValue::Holds(const Shape& shape, int64_t number) {
    // 300 in an unsigned byte narrows to 44 and so does not fit. The sign test matters for
    // unsigned 8-byte shapes, where nothing is cut off and -1 would come back unchanged.
    return Narrowed(shape, static_cast<uint64_t>(number)) == number && (shape.isSigned || number >= 0);
}

double FieldValue::Real() const {
    return shape->size == sizeof(float) ? *reinterpret_cast<float*>(address) : *reinterpret_cast<double*>(address);
}

void FieldValue::SetReal(double number) const {
    if (shape->size == sizeof(float)) {
        *reinterpret_cast<float*>(address) = static_cast<float>(number);
    } else {
        *reinterpret_cast<double*>(address) = number;
    }
}

std::optional<FieldValue> FieldValue::Field(std::string_view name) const {
    if (const auto* field = Table().Find(name)) return Field(*field);
    return std::nullopt;
}

size_t FieldValue::Count() const {
    return Kind() == ShapeKind::Array ? shape->size / shape->item->size : shape->sequence->count(address);
}

FieldValue FieldValue::Item(size_t index) const {
    char* first = Kind() == ShapeKind::Array ? address : static_cast<char*>(shape->sequence->first(address));
    return {first + index * shape->item->size, *shape->item};
}

// References of all types are one pointer to the `Object`, and do all their work in one base class.

Object* FieldValue::Target() const {
    if (Kind() == ShapeKind::Reference) {
        const auto& strong = *reinterpret_cast<const detail::RefBase*>(address);
        return strong ? strong.Identity() : nullptr;
    }
    const auto& weak = *reinterpret_cast<const detail::WeakBase*>(address);
    return weak ? weak.Identity() : nullptr;
}

void FieldValue::SetTarget(Object* object) const {
    // Null skips the type check, as it clears a field of any type.
    if (object && !object->GetType().IsA(shape->NamedType())) {
        throw Error(Format("expected a {0}, found a {1}", shape->NamedType().Name(), object->GetType().Name()));
    }
    SetTargetUnchecked(object);
}

void FieldValue::SetTargetUnchecked(Object* object) const {
    if (Kind() == ShapeKind::Reference) {
        *reinterpret_cast<Ref<Object>*>(address) = object;
    } else {
        *reinterpret_cast<Weak<Object>*>(address) = object;
    }
}

}  // namespace engine
