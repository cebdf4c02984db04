/*
 * Turns protobuf bytes into a record, guided by the field table of its layout. Decode checks the
 * size, creates the record and hands both to a Decoder, whose ReadRecord takes one key after
 * another: known fields are stored in the record, unknown ones are copied to its extension, and
 * nested records come back to ReadRecord. One element counter runs through all nesting levels.
 * Faults are raised without a place and become a DecodeError in the innermost ReadRecord.
 */
#include <algorithm>
#include <bit>

#include <protozero/types.hpp>
#include <protozero/varint.hpp>

#include "protocol/codec.h"
#include "protocol/number_forms.h"
#include "protocol/record_layout.h"

namespace Protocol {
namespace {

using WireType = protozero::pbf_wire_type;

/// Raised where only the bytes are known; the innermost record adds its name and makes it a `DecodeError`.
struct Malformed {
    // Each throw passes a string literal, so the pointer stays valid while the stack unwinds.
    const char* reason;
};

/// A position in a run of bytes. Unlike protozero's own reader, it does not cut keys and lengths down to 32 bits, which
/// would let oversized ones pass.
class Cursor {
public:
    // Copies nothing: the bytes must outlive the cursor and the views that Take hands out.
    explicit Cursor(std::string_view bytes) : position(bytes.data()), end(bytes.data() + bytes.size()) {}

    bool AtEnd() const { return position == end; }
    const char* Position() const { return position; }

    [[gnu::always_inline]] uint64_t Varint() {
        // A byte below 0x80 is a whole number by itself, such as 0x05 for 5. Read as signed, such
        // a byte is not negative.
        if (position != end && static_cast<int8_t>(*position) >= 0) [[likely]]
            return static_cast<uint8_t>(*position++);
        // Through a copy, so that `position` itself can stay in a register.
        const char* next = position;
        // Throws a protozero exception if the bytes end within the number, which includes a cursor
        // already at its end, or if the number is too long.
        uint64_t value = protozero::decode_varint(&next, end);
        position = next;
        return value;
    }

    [[gnu::always_inline]] std::string_view Take(uint64_t count) {
        // Compares with the bytes left instead of adding count to the pointer, which a huge 64-bit
        // count could overflow. A count equal to the rest is accepted.
        if (count > static_cast<uint64_t>(end - position)) throw Malformed{"a value runs past the end"};
        return {std::exchange(position, position + count), count};
    }

    [[gnu::always_inline]] std::string_view Delimited() { return Take(Varint()); }

    /// A number of four or eight bytes, least significant first.
    uint64_t Fixed(size_t size) {
        uint64_t bits = 0;
        int shift = 0;
        // The bytes 2C 01 00 00 give 0x2C + (0x01 << 8) = 300, whatever the byte order of the
        // host.
        for (uint8_t byte : Take(size)) bits |= uint64_t{byte} << std::exchange(shift, shift + 8);
        return bits;
    }

    void Skip(WireType type) {
        switch (type) {
            // The value is dropped, but it has to be read to find where it ends.
            case WireType::varint: Varint(); break;
            case WireType::fixed64: Take(sizeof(uint64_t)); break;
            case WireType::length_delimited: Delimited(); break;
            case WireType::fixed32: Take(sizeof(uint32_t)); break;
            // Groups, wire types 3 and 4, end here, as do the unassigned 6 and 7: without a known
            // length they cannot be stepped over.
            default: throw Malformed{"a field has an unsupported wire type"};
        }
    }

private:
    const char* position;
    const char* end;
};

void Expect(WireType found, WireType wanted) {
    if (found != wanted) throw Malformed{"the wire type is not the field's"};
}

[[gnu::always_inline]] inline uint64_t ReadVarint(Cursor& in, WireType type) {
    Expect(type, WireType::varint);
    return in.Varint();
}

[[gnu::always_inline]] inline std::string_view ReadDelimited(Cursor& in, WireType type) {
    Expect(type, WireType::length_delimited);
    return in.Delimited();
}

template <class Form>
[[gnu::always_inline]] inline typename Form::Type ReadBits(Cursor& in) {
    // Both ways yield raw bits in 64-bit form, which FromWire turns into the field's own type.
    return Form::FromWire(Form::IsFixed ? in.Fixed(Form::FixedSize) : in.Varint());
}

template <class Form>
[[gnu::always_inline]] inline typename Form::Type ReadNumber(Cursor& in, WireType type) {
    Expect(type, Form::WireType);
    return ReadBits<Form>(in);
}

/// One element, or a packed run of them.
template <class Form>
[[gnu::always_inline]] inline void ReadNumbers(Cursor& in, WireType type, List<typename Form::Type>& list) {
    constexpr size_t FirstCapacity = 6;  // what the smallest block of the heap holds anyway
    // An unpacked list comes through here once for each element, so only the first one reserves.
    if (list.empty()) list.reserve(FirstCapacity);
    if (type == WireType::length_delimited) {
        // The run gets a cursor of its own, so an element that crosses its end fails instead of
        // reading into the next field. An empty run adds nothing.
        Cursor packed(in.Delimited());
        while (!packed.AtEnd()) list.push_back(ReadBits<Form>(packed));
    } else {
        list.push_back(ReadNumber<Form>(in, type));
    }
}

// Tag 3 is tried at index 2 first; layouts with gaps fall back to a linear search. Tag 0 wraps
// round to the largest unsigned value and so fails the bounds test instead of indexing before the
// array.
const Field* FindTag(std::span<const Field> fields, uint64_t tag) {
    // Most records number their fields from 1 without gaps.
    if (tag - 1 < fields.size() && fields[tag - 1].tag == tag) [[likely]]
        return &fields[tag - 1];
    auto found = std::ranges::find(fields, tag, &Field::tag);
    return found == fields.end() ? nullptr : &*found;
}

/// Answers the position after the field.
Cursor KeepUnknown(Cursor in, uint64_t tag, WireType type, const char* start, Record& record) {
    constexpr uint64_t MaxTag = (1 << 29) - 1;
    // Protobuf tags have 29 bits, so 536870911 is the last valid one. Tags found in the layout do
    // not come this way.
    if (tag == 0 || tag > MaxTag) throw Malformed{"a tag is out of range"};
    // Moves this function's copy of the cursor; the caller goes on from the returned one. A fault
    // here leaves the extension as it was.
    in.Skip(type);
    auto extension = record.GetExtension(true);
    // Copies from start, which lies before the key, so the extension holds complete fields in the
    // order they arrived.
    extension->insert(extension->end(), start, in.Position());
    return in;
}

[[noreturn]] void Fail(const RecordLayout& layout, const Field* field, std::string_view reason) {
    // There is no field to name when the fault lies in a key, in an unknown field or in the size
    // of the message.
    std::string place = field ? Format("{0}.{1}", layout.fullName, field->name) : std::string(layout.fullName);
    throw DecodeError(Format("Cannot decode {0}: {1}", place, reason));
}

class Decoder {
public:
    // Fields may come in any order. A repeated single value overwrites the earlier one, and a
    // field that the bytes lack keeps what the record already holds.
    void ReadRecord(const RecordLayout& layout, std::string_view bytes, Record& record) {
        const std::span<const Field> fields = layout.fields;
        const Field* field = nullptr;
        try {
            // The field is reset after each round, so a fault in the next key is not blamed on the
            // field before it.
            for (Cursor in(bytes); !in.AtEnd(); field = nullptr) {
                const char* start = in.Position();
                uint64_t key = in.Varint();
                // A key of 0x12 splits into tag 2 and wire type 2, a length-delimited value.
                uint64_t tag = key >> 3;
                auto type = static_cast<WireType>(key & 7);
                field = FindTag(fields, tag);
                // The comparison covers tag and wire type at once, which is why no Expect follows.
                // A layout may set shortKey only for a field whose value is a varint to be stored
                // as 32 bits.
                if (field && key == field->shortKey) [[likely]] {
                    // A negative number arrives sign-extended to 64 bits; the cast keeps the low
                    // 32, so a varint of all ones becomes -1.
                    field->SetNumberIn(record, static_cast<int32_t>(in.Varint()));
                } else if (field) {
                    ReadField(in, type, *field, record);
                } else {
                    in = KeepUnknown(in, tag, type, start, record);
                }
            }
        } catch (const Malformed& fault) {
            // The DecodeError thrown here matches neither handler of the enclosing ReadRecord
            // calls, so it passes through them and names the innermost record.
            Fail(layout, field, fault.reason);
        } catch (const protozero::exception&) {
            // Protozero is called only to decode varints, so the reason can be this specific.
            Fail(layout, field, "a number is cut short or too long");
        }
    }

private:
    /// Every kind has a case of its own: one more jump for each field shows in the time to decode.
    [[gnu::always_inline]] void ReadField(Cursor& in, WireType type, const Field& field, Record& record) {
        // There is no default: a kind without a case would leave its value unread, and the loop
        // would take that value for the next key. A new kind needs a case here.
        switch (field.kind) {
            case FieldKind::Int32:
            case FieldKind::Enum: field.SetNumberIn(record, static_cast<int32_t>(ReadVarint(in, type))); return;
            case FieldKind::Text: field.In<std::string>(record) = ReadDelimited(in, type); return;
            case FieldKind::OptionalText:
                // The assignment makes the optional present even for a text of length 0, so empty
                // and absent stay distinct.
                field.In<std::optional<std::string>>(record) = ReadDelimited(in, type);
                return;
            case FieldKind::Bytes: {
                std::string_view bytes = ReadDelimited(in, type);
                // Replaces the bytes of an earlier occurrence instead of appending to them.
                field.In<std::optional<Bytes>>(record).emplace(bytes.begin(), bytes.end());
                return;
            }
            case FieldKind::TextList:
                // Counted first, so an element over the limit is refused before it takes memory.
                CountElement();
                field.In<const Ref<List<std::string>>>(record)->emplace_back(ReadDelimited(in, type));
                return;
            case FieldKind::Record:
            case FieldKind::RecordList: ReadNested(ReadDelimited(in, type), field, record); return;
            case FieldKind::UInt32: return ReadSingle<detail::UInt32Form>(in, type, field, record);
            case FieldKind::Int64: return ReadSingle<detail::Int64Form>(in, type, field, record);
            case FieldKind::UInt64: return ReadSingle<detail::UInt64Form>(in, type, field, record);
            case FieldKind::Bool: return ReadSingle<detail::BoolForm>(in, type, field, record);
            case FieldKind::SInt32: return ReadSingle<detail::SInt32Form>(in, type, field, record);
            case FieldKind::SInt64: return ReadSingle<detail::SInt64Form>(in, type, field, record);
            case FieldKind::Fixed32: return ReadSingle<detail::Fixed32Form>(in, type, field, record);
            case FieldKind::Fixed64: return ReadSingle<detail::Fixed64Form>(in, type, field, record);
            case FieldKind::SFixed32: return ReadSingle<detail::SFixed32Form>(in, type, field, record);
            case FieldKind::SFixed64: return ReadSingle<detail::SFixed64Form>(in, type, field, record);
            case FieldKind::Float: return ReadSingle<detail::FloatForm>(in, type, field, record);
            case FieldKind::Double: return ReadSingle<detail::DoubleForm>(in, type, field, record);
            // Each occurrence of a list field appends, so packed runs and single elements of one
            // field may be mixed.
            case FieldKind::Int32List: return ReadList<detail::Int32Form>(in, type, field, record);
            case FieldKind::UInt32List: return ReadList<detail::UInt32Form>(in, type, field, record);
            case FieldKind::Int64List: return ReadList<detail::Int64Form>(in, type, field, record);
            case FieldKind::UInt64List: return ReadList<detail::UInt64Form>(in, type, field, record);
            case FieldKind::BoolList: return ReadList<detail::BoolForm>(in, type, field, record);
            case FieldKind::SInt32List: return ReadList<detail::SInt32Form>(in, type, field, record);
            case FieldKind::SInt64List: return ReadList<detail::SInt64Form>(in, type, field, record);
            case FieldKind::Fixed32List: return ReadList<detail::Fixed32Form>(in, type, field, record);
            case FieldKind::Fixed64List: return ReadList<detail::Fixed64Form>(in, type, field, record);
            case FieldKind::SFixed32List: return ReadList<detail::SFixed32Form>(in, type, field, record);
            case FieldKind::SFixed64List: return ReadList<detail::SFixed64Form>(in, type, field, record);
            case FieldKind::FloatList: return ReadList<detail::FloatForm>(in, type, field, record);
            case FieldKind::DoubleList: return ReadList<detail::DoubleForm>(in, type, field, record);
        }
    }

    template <class Form>
    [[gnu::always_inline]] static void ReadSingle(Cursor& in, WireType type, const Field& field, Record& record) {
        field.In<typename Form::Type>(record) = ReadNumber<Form>(in, type);
    }

    template <class Form>
    [[gnu::always_inline]] static void ReadList(Cursor& in, WireType type, const Field& field, Record& record) {
        // The list is used without a null check, so the record must have made it before decoding
        // starts.
        ReadNumbers<Form>(in, type, *field.In<const Ref<List<typename Form::Type>>>(record));
    }

    void ReadNested(std::string_view bytes, const Field& field, Record& record) {
        const RecordHolder& holder = *field.holder;
        // A single record that occurs again is merged into the first.
        Record* nested = field.kind == FieldKind::Record ? field.RecordIn(record) : nullptr;
        // A list field comes here at each occurrence, a single record only at its first, so a
        // merge does not count as another element.
        if (!nested) {
            CountElement();
            // The new record belongs to its parent before it is filled; if reading fails, it goes
            // when Decode drops the outermost one.
            nested = &holder.add(field.AddressIn(record), nullptr);
        }
        // The view ends with the nested record, so its fields cannot run on into those of the
        // parent.
        ReadRecord(*holder.layout, bytes, *nested);
    }

    void CountElement() {
        // Element 262144 still passes and the next one fails. Numbers in lists are not counted
        // here; MaxBytes bounds them, since each takes at least one byte.
        if (++elements > Codec::MaxElements) throw Malformed{"the message has too many elements"};
    }

    size_t elements = 0;
};

}  // namespace

Ref<Record> Codec::Decode(const RecordLayout& layout, std::span<const uint8_t> bytes) {
    // Refused before the record is created; exactly 33554432 bytes are still accepted.
    if (bytes.size() > MaxBytes) Fail(layout, nullptr, "the message is too large");
    Ref<Record> record = layout.create();
    // A new Decoder for each call starts the element count at 0.
    Decoder().ReadRecord(layout, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, *record);
    return record;
}

}  // namespace Protocol
