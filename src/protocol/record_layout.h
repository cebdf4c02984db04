// What is known of a record at run time: its name, and its fields in tag order. The codec works from this, and so can
// any code that handles records whose type it does not know.
//
//   for (const Field& field : record.GetLayout().fields) {
//       for (const FieldValue& value : field.Values(record)) message.Add(field.name, value);
//   }

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "protocol/record.h"

namespace Protocol {

/// The C++ type of a field, which also fixes its form on the wire.
enum class NO_SCRIPT FieldKind : uint8_t {
    // Numbers as varints, the signed ones taking ten bytes when negative.
    Int32,
    UInt32,
    Int64,
    UInt64,
    Bool,
    Enum,  ///< any `int32_t`, whether or not an enumerator names it
    // Numbers as zig-zag varints, for which a small negative number is short too.
    SInt32,
    SInt64,
    // Numbers of four or eight bytes, least significant first.
    Fixed32,
    Fixed64,
    SFixed32,
    SFixed64,
    Float,
    Double,

    Text,          ///< `std::string`
    OptionalText,  ///< `std::optional<std::string>`
    Bytes,         ///< `std::optional<Bytes>`
    Record,        ///< `Ref<T>`

    // Every list comes after every single field.
    Int32List,  ///< `Ref<List<int32_t>>`, and so on
    UInt32List,
    Int64List,
    UInt64List,
    BoolList,
    SInt32List,
    SInt64List,
    Fixed32List,
    Fixed64List,
    SFixed32List,
    SFixed64List,
    FloatList,
    DoubleList,
    TextList,
    RecordList,
};

/// One value of a field. An enumerator is its `int32_t`; texts and bytes are both `std::string`. A number has the C++
/// type of its member, whatever its form on the wire.
using FieldValue = std::variant<int32_t, uint32_t, int64_t, uint64_t, bool, float, double, std::string, Ref<Record>>;

/// Reaches the records in a `Ref<T>` or `Ref<List<Ref<T>>>` member on behalf of code that does not know `T`.
struct NO_SCRIPT RecordHolder {
    const RecordLayout* layout;
    /// Sets or appends a record of this holder's layout, or a new one if `record` is null. Answers that record.
    Record& (*add)(void* member, Record* record);
    /// For a list only.
    size_t (*count)(const void* member);
    Record* (*at)(const void* member, size_t index);
    /// The list's elements where they lie, each a `Ref` as large as its base, for a walk without a call per element.
    std::span<const engine::detail::RefBase> (*elements)(const void* member);
};

struct NO_SCRIPT Field {
    std::string_view name;
    uint32_t tag;
    FieldKind kind;
    bool required = false;
    uint16_t offset;
    int32_t defaultNumber = 0;             ///< not zero only for some enumerations
    const RecordHolder* holder = nullptr;  ///< for `Record` and `RecordList`
    /// Most fields are a signed 32-bit number behind a key of one byte, and the codec has a short road for them. This
    /// is that byte, or 0 for any other field.
    uint8_t shortKey = (kind == FieldKind::Int32 || kind == FieldKind::Enum) && tag < 16 ? tag << 3 : 0;

    /// What a request sends for this field: a list's elements, nothing for an absent record, text or byte string, and
    /// otherwise the one value, default or not. Throws `NullReference` for a list with an absent element.
    std::vector<FieldValue> Values(const Record& record) const;

    /// Sets the field, or appends to it if it is a list. Answers false, and changes nothing, if the value has another
    /// type.
    bool Add(Record& record, FieldValue value) const;

    /// The member itself. `record` must be of the class that this field belongs to, and `T` what `kind` says.
    template <class T>
    T& In(Record& record) const {
        return *static_cast<T*>(AddressIn(record));
    }
    template <class T>
    const T& In(const Record& record) const {
        return *static_cast<const T*>(AddressIn(record));
    }
    void* AddressIn(Record& record) const { return reinterpret_cast<std::byte*>(&record) + offset; }
    const void* AddressIn(const Record& record) const { return reinterpret_cast<const std::byte*>(&record) + offset; }

    /// The same for `Int32`, `UInt32` and `Enum`, whose members have many types but all the same four bytes.
    int32_t NumberIn(const Record& record) const {
        int32_t number;
        std::memcpy(&number, AddressIn(record), sizeof number);
        return number;
    }
    void SetNumberIn(Record& record, int32_t number) const { std::memcpy(AddressIn(record), &number, sizeof number); }

    /// The same for `Record`; null if it is absent.
    Record* RecordIn(const Record& record) const {
        return static_cast<Record*>(In<engine::detail::RefBase>(record).Identity());
    }

    [[noreturn]] void ThrowAbsentElement(const Record& record) const;
};

struct NO_SCRIPT RecordLayout {
    std::string_view fullName;  ///< as in the descriptor set: "Protocol.DeckLibrarySimple.DeckSimple"
    std::span<const Field> fields;
    Ref<Record> (*create)();

    const Field* FindField(std::string_view name) const;
};

}  // namespace Protocol
