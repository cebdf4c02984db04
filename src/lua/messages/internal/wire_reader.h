// Reads protobuf's wire format one field at a time.
//
//   while (int32_t number = reader.NextField()) {
//       if (number == 1) name = reader.ReadText(); else reader.Skip();
//   }
//
// A value that is malformed, of the wrong wire type or out of range throws `FormatError`; `Skip` then steps over it.

#pragma once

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
    int32_t Key();
    uint64_t Varint();
    std::string_view Take(uint64_t count);
    template <class T>
    T Fixed();
    void SkipValue(int32_t field, int groupDepth);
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

}  // namespace QVClient::Protobuf
