/*
 * Reads and writes a record's fields by their layout, for code that does not know the record's
 * type. `Values` and `Add` first deal with the kinds that need their own treatment and leave the
 * other numbers to `WithNumberForm`, which supplies the C++ type. Both reach the member through
 * the field's offset, so the record must be of the class that the field belongs to.
 */
#include "protocol/record_layout.h"

#include <algorithm>

#include "engine/object/error.h"
#include "protocol/number_forms.h"

namespace Protocol {
namespace {

template <class T>
std::vector<FieldValue> Elements(const Field& field, const Record& record) {
    const List<T>& list = *field.In<Ref<List<T>>>(record);
    return {list.begin(), list.end()};
}

std::vector<FieldValue> HeldRecords(const Field& field, const Record& record) {
    const void* member = field.AddressIn(record);
    std::vector<FieldValue> values;
    for (size_t index = 0; index < field.holder->count(member); ++index) {
        // The value refers to the held record itself, not to a copy, so changes to it show in the
        // list.
        Ref<Record> held = field.holder->at(member, index);
        if (!held) field.ThrowAbsentElement(record);
        values.emplace_back(std::move(held));
    }
    return values;
}

/// Stores a value of type `T` in a member of type `Member`.
template <class T, class Member = T>
bool Set(const Field& field, Record& record, FieldValue& value) {
    // Only the exact type matches and nothing is converted: an `int64_t` is refused for an
    // `int32_t` field.
    auto* typed = std::get_if<T>(&value);
    if (typed) field.In<Member>(record) = std::move(*typed);
    return typed;
}

template <class T>
bool Append(const Field& field, Record& record, FieldValue& value) {
    auto* typed = std::get_if<T>(&value);
    // The list must already exist, as it does in a new record.
    if (typed) field.In<const Ref<List<T>>>(record)->push_back(std::move(*typed));
    return typed;
}

bool SetEnum(const Field& field, Record& record, const FieldValue& value) {
    auto* number = std::get_if<int32_t>(&value);
    // Copies four bytes, because the member has its own enumeration type rather than `int32_t`.
    if (number) field.SetNumberIn(record, *number);
    return number;
}

bool SetBytes(const Field& field, Record& record, const FieldValue& value) {
    auto* bytes = std::get_if<std::string>(&value);
    // Replaces the old bytes. An empty string leaves the field set but empty, not absent.
    if (bytes) field.In<std::optional<Bytes>>(record).emplace(bytes->begin(), bytes->end());
    return bytes;
}

bool AddRecord(const Field& field, Record& record, const FieldValue& value) {
    auto* held = std::get_if<Ref<Record>>(&value);
    // Layouts are compared by address, as each class has a single one. Null is refused here
    // because the holder's `add` would take it as a wish for a new record.
    if (!held || !*held || &(*held)->GetLayout() != field.holder->layout) return false;
    field.holder->add(field.AddressIn(record), held->Get());
    return true;
}

}  // namespace

std::vector<FieldValue> Field::Values(const Record& record) const {
    switch (kind) {
        case FieldKind::Int32:
        case FieldKind::Enum: return {NumberIn(record)};
        case FieldKind::Text: return {In<std::string>(record)};
        case FieldKind::OptionalText:
            if (const auto& text = In<std::optional<std::string>>(record)) return {*text};
            return {};
        case FieldKind::Bytes:
            // Bytes that are set but empty give one empty string; absent ones give no value at
            // all.
            if (const auto& bytes = In<std::optional<Bytes>>(record))
                return {std::string(bytes->begin(), bytes->end())};
            return {};
        case FieldKind::TextList: return Elements<std::string>(*this, record);
        case FieldKind::Record:
            if (Ref<Record> nested = RecordIn(record)) return {nested};
            return {};
        case FieldKind::RecordList: return HeldRecords(*this, record);
        default: break;
    }
    return detail::WithNumberForm(
        kind,
        [&]<class Form>(Form) -> std::vector<FieldValue> {
            using Value = typename Form::Type;
            // `WithNumberForm` gives a number and its list the same form, so the kind must still
            // tell which of the two the member is.
            if (detail::IsList(kind)) return Elements<Value>(*this, record);
            return {In<Value>(record)};
        },
        [] { return std::vector<FieldValue>{}; });
}

// Enumerations are taken out first, since `WithNumberForm` would treat the member as a plain
// `int32_t`.
bool Field::Add(Record& record, FieldValue value) const {
    switch (kind) {
        case FieldKind::Enum: return SetEnum(*this, record, value);
        case FieldKind::Text: return Set<std::string>(*this, record, value);
        case FieldKind::OptionalText: return Set<std::string, std::optional<std::string>>(*this, record, value);
        case FieldKind::Bytes: return SetBytes(*this, record, value);
        case FieldKind::TextList: return Append<std::string>(*this, record, value);
        case FieldKind::Record:
        case FieldKind::RecordList: return AddRecord(*this, record, value);
        default: break;
    }
    return detail::WithNumberForm(
        kind,
        [&]<class Form>(Form) {
            using Value = typename Form::Type;
            return detail::IsList(kind) ? Append<Value>(*this, record, value) : Set<Value>(*this, record, value);
        },
        [] { return false; });
}

void Field::ThrowAbsentElement(const Record& record) const {
    throw engine::NullReference(Format("{0}.{1} has an absent element", record.GetLayout().fullName, name));
}

const Field* RecordLayout::FindField(std::string_view name) const {
    // A linear search for the exact name. The result points into the layout's own fields and is
    // null if none matches.
    auto found = std::ranges::find(fields, name, &Field::name);
    return found == fields.end() ? nullptr : &*found;
}

}  // namespace Protocol
