/*
 * Turns a record into protobuf wire bytes in one pass over its layout. Each codec function makes
 * an encoder for a single call; `WriteRecord` writes the short fields on the spot and sends the
 * rest through `WriteField`, which comes back to `WriteRecord` by way of `WriteNested` for records
 * inside records. The steps share one buffer and its `limit` and hand the write position along as
 * a pointer. Growing the buffer may move it, so a position taken before such a step must not be
 * used after it; only offsets last.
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

/// Room for a key and the number or length that follows it.
constexpr size_t MaxHeadSize = 2 * protozero::max_varint_length;
// A varint carries seven bits in each byte, so a number below 0x80 is its own single byte.
constexpr uint64_t OneByteLimit = 0x80;
constexpr size_t FirstCapacity = 256;

// Checks no room: the caller must have reserved enough, at most ten bytes. 5 becomes the byte 05,
// and 300 becomes AC 02.
[[gnu::always_inline]] inline char* PutVarint(char* out, uint64_t value) {
    if (value < OneByteLimit) [[likely]] {
        *out = static_cast<char>(value);
        return out + 1;
    }
    return out + protozero::add_varint_to_buffer(out, value);
}

// Tag 1 as a varint gives 1 << 3 | 0 = 8, a single byte. From tag 16 on the key is at least 128
// and needs two bytes or more.
[[gnu::always_inline]] inline char* PutKey(char* out, const Field& field, WireType type) {
    return PutVarint(out, field.tag << 3 | static_cast<uint32_t>(type));
}

enum class Defaults { Written, LeftOut };

/// Writes in one pass. Each step takes the write position and answers the next one, which keeps it in a register; any
/// step may move the buffer.
template <Defaults defaults>
class Encoder {
public:
    Bytes Encode(const Record& record) {
        char* out = WriteRecord(Grow(nullptr, FirstCapacity), record.GetLayout(), record);
        // The buffer's size is the room made so far, not the bytes written, so it is cut to the
        // write position. An encoder serves one call only, since `limit` still refers to the
        // buffer that is moved away.
        buffer.resize(out - Begin());
        return std::move(buffer);
    }

private:
    // The two loops start cache lines of their own: where they fall among the lines changes the time to encode by a
    // tenth, whatever else is linked around them.
    [[gnu::aligned(64)]] char* WriteRecord(char* out, const RecordLayout& layout, const Record& record) {
        // Room for all fields with a short key is kept ready, so that they need no check of their own.
        const size_t room = layout.fields.size() * MaxHeadSize;
        // A short field takes at most 1 + 10 bytes of the 20 counted for it, so even a run of all
        // the fields stays within this room.
        out = Reserve(out, room);
        for (const Field& field : layout.fields) {
            if (field.shortKey) [[likely]] {
                int32_t value = field.NumberIn(record);
                // Compares with the field's own default, because an enumeration may start at
                // another number than 0.
                if (IsLeftOut(field, value == field.defaultNumber)) continue;
                *out = static_cast<char>(field.shortKey);
                // The cast extends the sign, so -1 takes ten bytes. Tag 1 with the value 5 is
                // written as 08 05.
                out = PutVarint(out + 1, static_cast<uint64_t>(value));
            } else {
                // A long field may have used up the room or moved the buffer, so the full room is
                // made again before the next short field relies on it.
                out = Reserve(WriteField(out, field, record), room);
            }
        }
        // Fields that the record does not declare follow the declared ones, byte for byte.
        // `WriteRaw` reserves its own room for them.
        if constexpr (defaults == Defaults::LeftOut) {
            if (auto extension = record.GetExtension(false)) out = WriteRaw(out, *extension);
        }
        return out;
    }

    /// Every kind has a case of its own: one more jump for each field shows in the time to encode.
    [[gnu::always_inline]] char* WriteField(char* out, const Field& field, const Record& record) {
        switch (field.kind) {
            case FieldKind::Int32:
            // Reached only for tags of 16 and above, as lower ones have a short key. `NumberIn`
            // copies the four bytes, whatever the member's enumeration type.
            case FieldKind::Enum: return WriteSingleNumber<detail::Int32Form>(out, field, field.NumberIn(record));
            case FieldKind::Text: {
                const auto& text = field.In<std::string>(record);
                // A plain text cannot be absent, so an empty one counts as its default.
                return IsLeftOut(field, text.empty()) ? out : WriteDelimited(out, field, text);
            }
            // Here being set is what counts: an optional text that is set but empty is still
            // written, with length 0.
            case FieldKind::OptionalText: return WriteIfSet(out, field, field.In<std::optional<std::string>>(record));
            case FieldKind::Bytes: return WriteIfSet(out, field, field.In<std::optional<Bytes>>(record));
            case FieldKind::TextList:
                // Each text gets a key of its own, and empty ones are written too, or the list
                // would arrive shorter.
                for (const auto& text : *field.In<Ref<List<std::string>>>(record))
                    out = WriteDelimited(out, field, text);
                return out;
            case FieldKind::Record: {
                const Record* nested = field.RecordIn(record);
                // A lone record has no earlier neighbour to learn from, so it starts with the one
                // byte that suffices for bodies up to 127 bytes.
                size_t lengthRoom = 1;
                return nested ? WriteNested(out, field, *nested, lengthRoom) : out;
            }
            case FieldKind::RecordList: return WriteRecordList(out, field, record);
            case FieldKind::UInt32: return WriteSingle<detail::UInt32Form>(out, field, record);
            case FieldKind::Int64: return WriteSingle<detail::Int64Form>(out, field, record);
            case FieldKind::UInt64: return WriteSingle<detail::UInt64Form>(out, field, record);
            case FieldKind::Bool: return WriteSingle<detail::BoolForm>(out, field, record);
            case FieldKind::SInt32: return WriteSingle<detail::SInt32Form>(out, field, record);
            case FieldKind::SInt64: return WriteSingle<detail::SInt64Form>(out, field, record);
            case FieldKind::Fixed32: return WriteSingle<detail::Fixed32Form>(out, field, record);
            case FieldKind::Fixed64: return WriteSingle<detail::Fixed64Form>(out, field, record);
            case FieldKind::SFixed32: return WriteSingle<detail::SFixed32Form>(out, field, record);
            case FieldKind::SFixed64: return WriteSingle<detail::SFixed64Form>(out, field, record);
            case FieldKind::Float: return WriteSingle<detail::FloatForm>(out, field, record);
            case FieldKind::Double: return WriteSingle<detail::DoubleForm>(out, field, record);
            case FieldKind::Int32List: return WriteList<detail::Int32Form>(out, field, record);
            case FieldKind::UInt32List: return WriteList<detail::UInt32Form>(out, field, record);
            case FieldKind::Int64List: return WriteList<detail::Int64Form>(out, field, record);
            case FieldKind::UInt64List: return WriteList<detail::UInt64Form>(out, field, record);
            case FieldKind::BoolList: return WriteList<detail::BoolForm>(out, field, record);
            case FieldKind::SInt32List: return WriteList<detail::SInt32Form>(out, field, record);
            case FieldKind::SInt64List: return WriteList<detail::SInt64Form>(out, field, record);
            case FieldKind::Fixed32List: return WriteList<detail::Fixed32Form>(out, field, record);
            case FieldKind::Fixed64List: return WriteList<detail::Fixed64Form>(out, field, record);
            case FieldKind::SFixed32List: return WriteList<detail::SFixed32Form>(out, field, record);
            case FieldKind::SFixed64List: return WriteList<detail::SFixed64Form>(out, field, record);
            case FieldKind::FloatList: return WriteList<detail::FloatForm>(out, field, record);
            case FieldKind::DoubleList: return WriteList<detail::DoubleForm>(out, field, record);
        }
        return out;
    }

    template <class Form>
    [[gnu::always_inline]] char* WriteSingle(char* out, const Field& field, const Record& record) {
        return WriteSingleNumber<Form>(out, field, field.In<typename Form::Type>(record));
    }

    template <class Form>
    [[gnu::always_inline]] char* WriteList(char* out, const Field& field, const Record& record) {
        // Lists are not packed: the key is repeated before every number. Elements equal to 0 are
        // written as well, since leaving them out would shift the others.
        for (auto value : *field.In<Ref<List<typename Form::Type>>>(record)) out = WriteNumber<Form>(out, field, value);
        return out;
    }

    // Constantly false when defaults are written. Otherwise a required field is still written when
    // it holds its default.
    static bool IsLeftOut(const Field& field, bool holdsDefault) {
        return defaults == Defaults::LeftOut && holdsDefault && !field.required;
    }

    /// A number that is left out where it holds its default. Only an enumeration's default may be other than 0, and a
    /// float's -0.0 is not its default.
    template <class Form>
    [[gnu::always_inline]] char* WriteSingleNumber(char* out, const Field& field, typename Form::Type value) {
        uint64_t bits = Form::ToWire(value);
        // Fixed forms compare the wire bits: a float's -0.0 is 0x80000000 there, yet would compare
        // equal to 0 as a value.
        bool holdsDefault = Form::IsFixed || std::is_same_v<typename Form::Type, bool>
                                ? bits == 0
                                : value == static_cast<typename Form::Type>(field.defaultNumber);
        return IsLeftOut(field, holdsDefault) ? out : WriteBits<Form>(out, field, bits);
    }

    template <class Form>
    [[gnu::always_inline]] char* WriteNumber(char* out, const Field& field, typename Form::Type value) {
        return WriteBits<Form>(out, field, Form::ToWire(value));
    }

    template <class Form>
    [[gnu::always_inline]] char* WriteBits(char* out, const Field& field, uint64_t bits) {
        // One check covers both parts, as the key and the number are varints of at most ten bytes
        // each, or the number has eight fixed bytes.
        out = PutKey(Reserve(out, MaxHeadSize), field, Form::WireType);
        if constexpr (!Form::IsFixed) return PutVarint(out, bits);
        // Least significant byte first on any machine: a fixed32 of 1 becomes 01 00 00 00.
        for (size_t index = 0; index < Form::FixedSize; ++index) *out++ = static_cast<char>(bits >> 8 * index);
        return out;
    }

    char* WriteIfSet(char* out, const Field& field, const auto& bytes) {
        return bytes ? WriteDelimited(out, field, *bytes) : out;
    }

    char* WriteDelimited(char* out, const Field& field, const auto& bytes) {
        out = PutKey(Reserve(out, MaxHeadSize), field, WireType::length_delimited);
        // The room reserved above covers only the key and the length; `WriteRaw` makes room for
        // the content.
        return WriteRaw(PutVarint(out, bytes.size()), bytes);
    }

    char* WriteRaw(char* out, const auto& bytes) {
        // `Reserve` may move the buffer, so the copy goes to the position it returns.
        return std::copy(bytes.begin(), bytes.end(), Reserve(out, bytes.size()));
    }

    [[gnu::aligned(64)]] char* WriteRecordList(char* out, const Field& field, const Record& record) {
        // The elements of a list tend to be alike, so each one's length is given the room that the one before needed.
        size_t lengthRoom = 1;
        for (const auto& element : field.holder->elements(field.AddressIn(record))) {
            const auto* nested = static_cast<const Record*>(element.Identity());
            // An absent single record is simply not written, but a gap in a list has no form on
            // the wire, so it ends the encoding with an exception.
            if (!nested) field.ThrowAbsentElement(record);
            out = WriteNested(out, field, *nested, lengthRoom);
        }
        return out;
    }

    /// The length comes first but is known last. It is given `lengthRoom` bytes; if it needs another number, the body
    /// is moved, and `lengthRoom` tells that number.
    [[gnu::always_inline]] char* WriteNested(char* out, const Field& field, const Record& nested, size_t& lengthRoom) {
        out = PutKey(Reserve(out, MaxHeadSize), field, WireType::length_delimited);
        // Kept as an offset because writing the nested record may move the buffer.
        const size_t lengthOffset = out - Begin();
        out = WriteRecord(out + lengthRoom, *field.holder->layout, nested);

        const size_t length = out - (Begin() + lengthOffset + lengthRoom);
        // With the length at offset 101 and one byte of room, a body of 200 bytes spans 102 to
        // 302. 200 needs two bytes, so the body moves up to 103, the end becomes 303, and the next
        // element starts with two bytes of room.
        const size_t needed = length < OneByteLimit ? 1 : protozero::length_of_varint(length);
        if (needed != lengthRoom) [[unlikely]] {
            // The body may end right at `limit`, so a longer length needs room first. A shorter
            // one moves the body down and needs none.
            if (needed > lengthRoom) out = Reserve(out, needed - lengthRoom);
            // The old and new places overlap, which `memmove` allows.
            std::memmove(Begin() + lengthOffset + needed, Begin() + lengthOffset + lengthRoom, length);
            out = Begin() + lengthOffset + needed + length;
            lengthRoom = needed;
        }
        // Fills exactly the `needed` bytes in front of the body.
        PutVarint(Begin() + lengthOffset, length);
        return out;
    }

    char* Begin() { return reinterpret_cast<char*>(buffer.data()); }

    // Callers must go on with the returned position, since the old one is invalid once the buffer
    // has moved.
    char* Reserve(char* out, size_t size) {
        if (static_cast<size_t>(limit - out) < size) [[unlikely]]
            return Grow(out, size);
        return out;
    }

    [[gnu::noinline]] char* Grow(char* out, size_t size) {
        size_t used = out - Begin();
        // At least doubles, so that many small steps cost few moves. With 256 bytes of which 250
        // are used, asking for 100 gives 512, and asking for 1000 gives 1250.
        buffer.resize(std::max(2 * buffer.size(), used + size));
        limit = Begin() + buffer.size();
        return Begin() + used;
    }

    Bytes buffer;
    // The end of the buffer's room. It must be set anew with every resize during writing, which is
    // why only `Grow` does both.
    char* limit = nullptr;
};

}  // namespace

// Writes numbers and plain texts even at their defaults, but not the record's extension. Absent
// optionals and nested records still take no bytes.
Bytes Codec::EncodeWithDefaults(const Record& record) {
    return Encoder<Defaults::Written>().Encode(record);
}

// Drops defaults except in required fields, and appends the extension of every record, nested ones
// included.
Bytes Codec::EncodeWithoutDefaults(const Record& record) {
    return Encoder<Defaults::LeftOut>().Encode(record);
}

}  // namespace Protocol
