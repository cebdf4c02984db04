#include <algorithm>
#include <bit>

#include <protozero/types.hpp>
#include <protozero/varint.hpp>

#include "protocol/codec.h"
#include "protocol/record_layout.h"

namespace Protocol {
namespace {

using WireType = protozero::pbf_wire_type;

/// Room for a key and the number or length that follows it.
constexpr size_t MaxHeadSize = 2 * protozero::max_varint_length;
constexpr uint64_t OneByteLimit = 0x80;
constexpr size_t FirstCapacity = 256;

[[gnu::always_inline]] inline char* PutVarint(char* out, uint64_t value) {
    if (value < OneByteLimit) [[likely]] {
        *out = static_cast<char>(value);
        return out + 1;
    }
    return out + protozero::add_varint_to_buffer(out, value);
}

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
        buffer.resize(out - Begin());
        return std::move(buffer);
    }

private:
    char* WriteRecord(char* out, const RecordLayout& layout, const Record& record) {
        // Room for all fields with a short key is kept ready, so that they need no check of their own.
        const size_t room = layout.fields.size() * MaxHeadSize;
        out = Reserve(out, room);
        for (const Field& field : layout.fields) {
            if (field.shortKey) [[likely]] {
                int32_t value = field.NumberIn(record);
                if (IsLeftOut(field, value == field.defaultNumber)) continue;
                *out = static_cast<char>(field.shortKey);
                out = PutVarint(out + 1, static_cast<uint64_t>(value));
            } else {
                out = Reserve(WriteField(out, field, record), room);
            }
        }
        if constexpr (defaults == Defaults::LeftOut) {
            if (auto extension = record.GetExtension(false)) out = WriteRaw(out, *extension);
        }
        return out;
    }

    [[gnu::always_inline]] char* WriteField(char* out, const Field& field, const Record& record) {
        switch (field.kind) {
            case FieldKind::Int32:
            case FieldKind::Enum: return WriteSingleNumber(out, field, field.NumberIn(record));
            case FieldKind::UInt32: return WriteSingleNumber(out, field, field.In<uint32_t>(record));
            case FieldKind::Int64: return WriteSingleNumber(out, field, field.In<int64_t>(record));
            case FieldKind::Bool: return WriteSingleNumber(out, field, field.In<bool>(record));
            case FieldKind::Float: return WriteFloat(out, field, field.In<float>(record));
            case FieldKind::Text: {
                const auto& text = field.In<std::string>(record);
                return IsLeftOut(field, text.empty()) ? out : WriteDelimited(out, field, text);
            }
            case FieldKind::OptionalText: return WriteIfSet(out, field, field.In<std::optional<std::string>>(record));
            case FieldKind::Bytes: return WriteIfSet(out, field, field.In<std::optional<Bytes>>(record));
            case FieldKind::Int32List:
                for (int32_t value : *field.In<Ref<List<int32_t>>>(record)) out = WriteNumber(out, field, value);
                return out;
            case FieldKind::BoolList:
                for (bool value : *field.In<Ref<List<bool>>>(record)) out = WriteNumber(out, field, value);
                return out;
            case FieldKind::TextList:
                for (const auto& text : *field.In<Ref<List<std::string>>>(record))
                    out = WriteDelimited(out, field, text);
                return out;
            case FieldKind::Record: {
                const Record* nested = field.RecordIn(record);
                return nested ? WriteNested(out, field, *nested) : out;
            }
            case FieldKind::RecordList: return WriteRecordList(out, field, record);
        }
        return out;
    }

    static bool IsLeftOut(const Field& field, bool holdsDefault) {
        return defaults == Defaults::LeftOut && holdsDefault && !field.required;
    }

    [[gnu::always_inline]] char* WriteSingleNumber(char* out, const Field& field, int64_t value) {
        return IsLeftOut(field, value == field.defaultNumber) ? out : WriteNumber(out, field, value);
    }

    /// A negative number takes ten bytes, whatever the width of its field.
    [[gnu::always_inline]] char* WriteNumber(char* out, const Field& field, int64_t value) {
        return PutVarint(PutKey(Reserve(out, MaxHeadSize), field, WireType::varint), static_cast<uint64_t>(value));
    }

    char* WriteFloat(char* out, const Field& field, float value) {
        auto bits = std::bit_cast<uint32_t>(value);
        if (IsLeftOut(field, bits == 0)) return out;
        out = PutKey(Reserve(out, MaxHeadSize), field, WireType::fixed32);
        for (int shift = 0; shift < 32; shift += 8) *out++ = static_cast<char>(bits >> shift);
        return out;
    }

    char* WriteIfSet(char* out, const Field& field, const auto& bytes) {
        return bytes ? WriteDelimited(out, field, *bytes) : out;
    }

    char* WriteDelimited(char* out, const Field& field, const auto& bytes) {
        out = PutKey(Reserve(out, MaxHeadSize), field, WireType::length_delimited);
        return WriteRaw(PutVarint(out, bytes.size()), bytes);
    }

    char* WriteRaw(char* out, const auto& bytes) {
        return std::copy(bytes.begin(), bytes.end(), Reserve(out, bytes.size()));
    }

    char* WriteRecordList(char* out, const Field& field, const Record& record) {
        const void* member = field.AddressIn(record);
        for (size_t index = 0, count = field.holder->count(member); index < count; ++index) {
            const Record* element = field.holder->at(member, index);
            if (!element) field.ThrowAbsentElement(record);
            out = WriteNested(out, field, *element);
        }
        return out;
    }

    /// The length comes first but is known last. Most records need one byte for it; a longer one is moved up.
    [[gnu::always_inline]] char* WriteNested(char* out, const Field& field, const Record& nested) {
        out = PutKey(Reserve(out, MaxHeadSize), field, WireType::length_delimited) + 1;
        size_t bodyOffset = out - Begin();
        out = WriteRecord(out, *field.holder->layout, nested);

        size_t length = out - (Begin() + bodyOffset);
        if (length >= OneByteLimit) [[unlikely]] {
            size_t extra = protozero::length_of_varint(length) - 1;
            out = Reserve(out, extra) + extra;
            std::memmove(Begin() + bodyOffset + extra, Begin() + bodyOffset, length);
        }
        PutVarint(Begin() + bodyOffset - 1, length);
        return out;
    }

    char* Begin() { return reinterpret_cast<char*>(buffer.data()); }

    char* Reserve(char* out, size_t size) {
        if (static_cast<size_t>(limit - out) < size) [[unlikely]]
            return Grow(out, size);
        return out;
    }

    [[gnu::noinline]] char* Grow(char* out, size_t size) {
        size_t used = out - Begin();
        buffer.resize(std::max(2 * buffer.size(), used + size));
        limit = Begin() + buffer.size();
        return Begin() + used;
    }

    Bytes buffer;
    char* limit = nullptr;
};

}  // namespace

Bytes Codec::EncodeWithDefaults(const Record& record) {
    return Encoder<Defaults::Written>().Encode(record);
}

Bytes Codec::EncodeWithoutDefaults(const Record& record) {
    return Encoder<Defaults::LeftOut>().Encode(record);
}

}  // namespace Protocol
