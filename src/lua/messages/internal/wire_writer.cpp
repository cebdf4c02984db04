/*
 * Appends protobuf fields to one growing byte buffer, each as a varint key followed by its
 * payload. A nested message is written in place inside a `Block`, whose destructor fills in the
 * length, so blocks have to end in reverse order of their opening and before the buffer is read.
 * Opening a block beyond the depth limit throws `LimitExceeded`.
 */
#include "lua/messages/internal/wire_writer.h"

#include <algorithm>

#include <protozero/varint.hpp>

#include "lua/messages/dynamic_proto.h"

namespace QVClient::Protobuf {

namespace {

void CheckRoom(size_t written, size_t more) {
    // Clamping `written` keeps the unsigned subtraction from wrapping once the buffer has passed
    // the limit. From there on a `more` above 0 throws.
    if (more > DynamicProto::kMaxBytes - std::min(written, DynamicProto::kMaxBytes)) {
        throw LimitExceeded("the message is too large to write");
    }
}

}  // namespace

WireWriter::Block::Block(WireWriter& writer, int32_t field) : writer(writer) {
    // Thrown before `depth` is raised, because a constructor that throws gets no destructor call
    // to lower it again.
    if (writer.depth == DynamicProto::kMaxDepth) throw LimitExceeded("the messages are nested too deeply");
    CheckRoom(writer.bytes.size(), 0);
    ++writer.depth;
    writer.Key(field, WireType::Delimited);
    // Most blocks are short enough for a length of one byte, and then nothing has to move.
    writer.bytes.push_back(0);
    // Points behind the placeholder, so the length computed at the end covers the value alone.
    start = writer.bytes.size();
}

WireWriter::Block::~Block() {
    --writer.depth;
    char length[protozero::max_varint_length];
    const int size = protozero::add_varint_to_buffer(length, writer.bytes.size() - start);
    // A value of 300 bytes has the length AC 02: AC replaces the placeholder and 02 is inserted at
    // `start`, which moves the value up by one byte.
    writer.bytes[start - 1] = length[0];
    writer.bytes.insert(writer.bytes.begin() + start, length + 1, length + size);
}

void WireWriter::WriteVarint(int32_t field, uint64_t value) {
    Key(field, WireType::Varint);
    Varint(value);
}

void WireWriter::WriteFixed32(int32_t field, uint32_t bits) {
    Key(field, WireType::Fixed32);
    LittleEndian(bits, sizeof bits);
}

void WireWriter::WriteFixed64(int32_t field, uint64_t bits) {
    Key(field, WireType::Fixed64);
    LittleEndian(bits, sizeof bits);
}

void WireWriter::WriteDelimited(int32_t field, engine::ByteView value) {
    CheckRoom(bytes.size(), value.size());
    Key(field, WireType::Delimited);
    Varint(value.size());
    bytes.insert(bytes.end(), value.begin(), value.end());
}

void WireWriter::Key(int32_t field, WireType type) {
    // Field 2 with a delimited value gives 2 << 3 | 2, the single byte 0x12. From field 16 on the
    // key takes more bytes.
    Varint(static_cast<uint32_t>(field) << kWireTypeBits | static_cast<uint32_t>(type));
}

void WireWriter::Varint(uint64_t value) {
    char buffer[protozero::max_varint_length];
    bytes.insert(bytes.end(), buffer, buffer + protozero::add_varint_to_buffer(buffer, value));
}

void WireWriter::LittleEndian(uint64_t bits, size_t size) {
    for (; size > 0; --size, bits >>= 8) bytes.push_back(static_cast<uint8_t>(bits));
}

}  // namespace QVClient::Protobuf
