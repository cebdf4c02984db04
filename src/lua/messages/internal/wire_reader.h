// Reads protobuf's wire format one field at a time.
//
//   while (int32_t number = reader.NextField()) {
//       if (number == 1) name = reader.ReadText(); else reader.Skip();
//   }
//
// A value that is malformed, of the wrong wire type or out of range throws `FormatError`; `Skip` then steps over it.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/bytes.h"
#include "lua/messages/internal/wire_format.h"

namespace QVClient::Protobuf {

class WireReader {
public:
    // Two bytes can stand for a value or a complaint that takes a hundred times as much memory.
    static constexpr int kMaxFields = 1 << 18;
    static constexpr int kMaxFaults = 1000;

    /// Confines the reader to the current field's bytes, and leaves it behind them.
    class Block {
    public:
        explicit Block(WireReader& reader);
        Block(const Block&) = delete;
        ~Block();

    private:
        WireReader& reader;
        const char* outerEnd;
    };

    explicit WireReader(engine::ByteView bytes);

    /// The field's number; 0 at the end of the data or of the block.
    int32_t NextField();
    /// Goes past the current field, however much of it has been read.
    void Skip();

    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    bool ReadBool();
    float ReadFloat();
    double ReadDouble();
    /// A view into the input.
    std::string_view ReadDelimited();

    /// Notes that a field was bad.
    void CountFault();

private:
    // The common cases, a key or a number of one byte, are inline; the rest is in the source.
    int32_t Key();
    int32_t LongKey();
    uint64_t Varint();
    uint64_t LongVarint();
    std::string_view Take(uint64_t count);
    template <class T>
    T Fixed();
    uint64_t OtherUInt64();
    void SkipValue(int32_t field, int groupDepth);
    [[noreturn]] static void ThrowTooManyFields();
    [[noreturn]] static void ThrowTooWide(int64_t value);
    [[noreturn]] static void ThrowTooWide(uint64_t value);
    [[noreturn]] void ThrowWrongWireType() const;

    const char* position;
    const char* end;
    const char* valueStart = nullptr;
    int32_t number = 0;
    WireType wireType = WireType::Varint;
    int depth = 0;
    int fields = 0;
    int faults = 0;
};

inline int32_t WireReader::NextField() {
    if (position == end) return 0;
    if (++fields > kMaxFields) [[unlikely]]
        ThrowTooManyFields();
    number = Key();
    valueStart = position;
    return number;
}

inline int32_t WireReader::Key() {
    // One byte holds the numbers 1 to 15.
    if (position == end) return LongKey();
    const auto first = static_cast<uint8_t>(*position);
    if (first >= 0x80 || first >> kWireTypeBits == 0) return LongKey();
    ++position;
    wireType = static_cast<WireType>(first & ((1 << kWireTypeBits) - 1));
    return first >> kWireTypeBits;
}

inline uint64_t WireReader::Varint() {
    if (position != end && static_cast<uint8_t>(*position) < 0x80) return static_cast<uint8_t>(*position++);
    return LongVarint();
}

inline uint64_t WireReader::ReadUInt64() {
    return wireType == WireType::Varint ? Varint() : OtherUInt64();
}

inline int64_t WireReader::ReadInt64() {
    return wireType == WireType::Fixed32 ? Fixed<int32_t>() : static_cast<int64_t>(ReadUInt64());
}

inline int32_t WireReader::ReadInt32() {
    const int64_t wide = ReadInt64();
    if (wide < INT32_MIN || wide > INT32_MAX) [[unlikely]]
        ThrowTooWide(wide);
    return static_cast<int32_t>(wide);
}

inline uint32_t WireReader::ReadUInt32() {
    const uint64_t wide = ReadUInt64();
    if (wide > UINT32_MAX) [[unlikely]]
        ThrowTooWide(wide);
    return static_cast<uint32_t>(wide);
}

inline bool WireReader::ReadBool() {
    return ReadUInt64() != 0;
}

}  // namespace QVClient::Protobuf
