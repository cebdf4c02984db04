// Writes protobuf's wire format, each value behind its field's key.

#pragma once

#include "engine/object/bytes.h"
#include "lua/messages/internal/wire_format.h"

namespace QVClient::Protobuf {

class WireWriter {
public:
    /// What is written while this lives is the field's value. Its length goes in front at the end.
    class Block {
    public:
        Block(WireWriter& writer, int32_t field);
        Block(const Block&) = delete;
        ~Block();

    private:
        WireWriter& writer;
        size_t start;
    };

    /// A negative number takes ten bytes.
    void WriteVarint(int32_t field, uint64_t value);
    void WriteFixed32(int32_t field, uint32_t bits);
    void WriteFixed64(int32_t field, uint64_t bits);
    void WriteDelimited(int32_t field, engine::ByteView value);

    const engine::Bytes& Written() const { return bytes; }

private:
    void Key(int32_t field, WireType type);
    void Varint(uint64_t value);
    void LittleEndian(uint64_t bits, size_t size);

    engine::Bytes bytes;
    int depth = 0;
};

}  // namespace QVClient::Protobuf
