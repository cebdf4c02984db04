#include <algorithm>
#include <bit>

#include <protozero/types.hpp>
#include <protozero/varint.hpp>

#include "protocol/codec.h"
#include "protocol/record_layout.h"

namespace Protocol {
namespace {

using WireType = protozero::pbf_wire_type;

/// Raised where only the bytes are known; the innermost record adds its name and makes it a `DecodeError`.
struct Malformed {
    const char* reason;
};

/// A position in a run of bytes. Unlike protozero's own reader, it does not cut keys and lengths down to 32 bits, which
/// would let oversized ones pass.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : position(bytes.data()), end(bytes.data() + bytes.size()) {}

    bool AtEnd() const { return position == end; }
    const char* Position() const { return position; }

    [[gnu::always_inline]] uint64_t Varint() {
        if (position != end && static_cast<int8_t>(*position) >= 0) [[likely]]
            return static_cast<uint8_t>(*position++);
        // Through a copy, so that `position` itself can stay in a register.
        const char* next = position;
        uint64_t value = protozero::decode_varint(&next, end);
        position = next;
        return value;
    }

    [[gnu::always_inline]] std::string_view Take(uint64_t count) {
        if (count > static_cast<uint64_t>(end - position)) throw Malformed{"a value runs past the end"};
        return {std::exchange(position, position + count), count};
    }

    [[gnu::always_inline]] std::string_view Delimited() { return Take(Varint()); }

    float Float() {
        uint32_t bits = 0;
        int shift = 0;
        for (uint8_t byte : Take(sizeof bits)) bits |= uint32_t{byte} << std::exchange(shift, shift + 8);
        return std::bit_cast<float>(bits);
    }

    void Skip(WireType type) {
        switch (type) {
            case WireType::varint: Varint(); break;
            case WireType::fixed64: Take(sizeof(uint64_t)); break;
            case WireType::length_delimited: Delimited(); break;
            case WireType::fixed32: Take(sizeof(uint32_t)); break;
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

/// One element, or a packed run of them.
template <class T>
[[gnu::always_inline]] inline void ReadNumbers(Cursor& in, WireType type, List<T>& list) {
    constexpr size_t FirstCapacity = 6;  // what the smallest block of the heap holds anyway
    if (list.empty()) list.reserve(FirstCapacity);
    if (type == WireType::length_delimited) {
        for (Cursor packed(in.Delimited()); !packed.AtEnd();) list.push_back(static_cast<T>(packed.Varint()));
    } else {
        list.push_back(static_cast<T>(ReadVarint(in, type)));
    }
}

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
    if (tag == 0 || tag > MaxTag) throw Malformed{"a tag is out of range"};
    in.Skip(type);
    auto extension = record.GetExtension(true);
    extension->insert(extension->end(), start, in.Position());
    return in;
}

[[noreturn]] void Fail(const RecordLayout& layout, const Field* field, std::string_view reason) {
    std::string place = field ? Format("{0}.{1}", layout.fullName, field->name) : std::string(layout.fullName);
    throw DecodeError(Format("Cannot decode {0}: {1}", place, reason));
}

class Decoder {
public:
    void ReadRecord(const RecordLayout& layout, std::string_view bytes, Record& record) {
        const std::span<const Field> fields = layout.fields;
        const Field* field = nullptr;
        try {
            for (Cursor in(bytes); !in.AtEnd(); field = nullptr) {
                const char* start = in.Position();
                uint64_t key = in.Varint();
                uint64_t tag = key >> 3;
                auto type = static_cast<WireType>(key & 7);
                field = FindTag(fields, tag);
                if (field && key == field->shortKey) [[likely]] {
                    field->SetNumberIn(record, static_cast<int32_t>(in.Varint()));
                } else if (field) {
                    ReadField(in, type, *field, record);
                } else {
                    in = KeepUnknown(in, tag, type, start, record);
                }
            }
        } catch (const Malformed& fault) {
            Fail(layout, field, fault.reason);
        } catch (const protozero::exception&) {
            Fail(layout, field, "a number is cut short or too long");
        }
    }

private:
    [[gnu::always_inline]] void ReadField(Cursor& in, WireType type, const Field& field, Record& record) {
        switch (field.kind) {
            case FieldKind::Int32:
            case FieldKind::UInt32:
            case FieldKind::Enum: field.SetNumberIn(record, static_cast<int32_t>(ReadVarint(in, type))); break;
            case FieldKind::Int64: field.In<int64_t>(record) = static_cast<int64_t>(ReadVarint(in, type)); break;
            case FieldKind::Bool: field.In<bool>(record) = ReadVarint(in, type) != 0; break;
            case FieldKind::Float:
                Expect(type, WireType::fixed32);
                field.In<float>(record) = in.Float();
                break;
            case FieldKind::Text: field.In<std::string>(record) = ReadDelimited(in, type); break;
            case FieldKind::OptionalText: field.In<std::optional<std::string>>(record) = ReadDelimited(in, type); break;
            case FieldKind::Bytes: {
                std::string_view bytes = ReadDelimited(in, type);
                field.In<std::optional<Bytes>>(record).emplace(bytes.begin(), bytes.end());
                break;
            }
            case FieldKind::Int32List: ReadNumbers(in, type, *field.In<const Ref<List<int32_t>>>(record)); break;
            case FieldKind::BoolList: ReadNumbers(in, type, *field.In<const Ref<List<bool>>>(record)); break;
            case FieldKind::TextList:
                CountElement();
                field.In<const Ref<List<std::string>>>(record)->emplace_back(ReadDelimited(in, type));
                break;
            case FieldKind::Record:
            case FieldKind::RecordList: ReadNested(ReadDelimited(in, type), field, record); break;
        }
    }

    void ReadNested(std::string_view bytes, const Field& field, Record& record) {
        const RecordHolder& holder = *field.holder;
        // A single record that occurs again is merged into the first.
        Record* nested = field.kind == FieldKind::Record ? field.RecordIn(record) : nullptr;
        if (!nested) {
            CountElement();
            nested = &holder.add(field.AddressIn(record), nullptr);
        }
        ReadRecord(*holder.layout, bytes, *nested);
    }

    void CountElement() {
        if (++elements > Codec::MaxElements) throw Malformed{"the message has too many elements"};
    }

    size_t elements = 0;
};

}  // namespace

Ref<Record> Codec::Decode(const RecordLayout& layout, std::span<const uint8_t> bytes) {
    if (bytes.size() > MaxBytes) Fail(layout, nullptr, "the message is too large");
    Ref<Record> record = layout.create();
    Decoder().ReadRecord(layout, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, *record);
    return record;
}

}  // namespace Protocol
