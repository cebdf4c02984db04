/*
 * Turns the sample record into 48 raw bytes and back, copying each field to or from a fixed
 * offset. Writing ends with `EncoderHeader`, which puts the length over whatever the record's own
 * `header` held; reading returns that length in `header` without checking it against the input.
 */
#include "net/tcp/net_struct_manager.h"

#include <cstring>

#include "core/log/qv_log.h"
#include "engine/object/utf.h"

namespace TesselNetwork {
namespace {

/// Where `TestStruct` keeps its fields: two bytes of padding after `msgid`, and 32 bytes of text.
struct TestLayout {
    static constexpr size_t header = 0;
    static constexpr size_t msgid = 4;
    static constexpr size_t n = 8;
    static constexpr size_t m = 12;
    static constexpr size_t str = 16;
    static constexpr size_t strRoom = 32;
    static constexpr size_t size = str + strRoom;
};

template <class T>
void Put(Bytes& bytes, size_t at, T value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

template <class T>
T Take(engine::ByteView bytes, size_t at) {
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

/// The longest start of the text that fits the room and ends with a whole character.
std::string_view Fitting(std::string_view text, size_t room) {
    // At this point the text is longer than the room, so `text[end]` exists. With 31 ASCII bytes
    // followed by a two-byte character, byte 32 is a continuation byte, so the cut moves back to
    // 31 and drops the whole character.
    if (text.size() <= room) return text;
    size_t end = room;
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

Bytes NetStructManager::getBytes(const TestStruct& structObj) {
    Bytes bytes(TestLayout::size);
    Put(bytes, TestLayout::header, structObj.header);
    Put(bytes, TestLayout::msgid, structObj.msgid);
    Put(bytes, TestLayout::n, structObj.n);
    Put(bytes, TestLayout::m, structObj.m);
    const std::string_view text = Fitting(structObj.str, TestLayout::strRoom);
    std::memcpy(bytes.data() + TestLayout::str, text.data(), text.size());
    // Has to follow the `Put` of `header`, which writes to the same four bytes. For this record
    // the result is 48 - 4 = 44.
    EncoderHeader(bytes);
    return bytes;
}

void NetStructManager::EncoderHeader(Bytes& bytes) {
    // Too short to hold the length, so the bytes stay as they are.
    if (bytes.size() < HeaderSize) return;
    Put(bytes, 0, static_cast<int32_t>(bytes.size() - HeaderSize));
}

std::optional<NetStructManager::TestStruct> NetStructManager::fromBytes(engine::ByteView bytes,
                                                                        const engine::Type& type) {
    if (type != TypeOf<TestStruct>()) {
        QVClient::QVLog::Error("{0} has no fixed layout", type.FullName());
        return std::nullopt;
    }
    // Longer input is accepted, and what follows the first 48 bytes is ignored.
    if (bytes.size() < TestLayout::size) return std::nullopt;
    // A text that fills all 32 bytes has no zero after it; `find` then gives `npos`, and `substr`
    // takes the whole room.
    const auto room = engine::AsText(bytes.subspan(TestLayout::str, TestLayout::strRoom));
    return TestStruct{.header = Take<int32_t>(bytes, TestLayout::header),
                      .msgid = Take<uint16_t>(bytes, TestLayout::msgid),
                      .n = Take<int32_t>(bytes, TestLayout::n),
                      .m = Take<float>(bytes, TestLayout::m),
                      .str = engine::Utf::Repaired(room.substr(0, room.find('\0')))};
}

}  // namespace TesselNetwork
