/*
 * Turns messages into masked client frames, and the server's bytes back into messages. Writing
 * cuts a message into parts and gives each a header, a mask and, where it applies, the coding,
 * without touching the object's state. Reading can stop after any byte: the header, payload and
 * fragments so far stay in members until more input comes, and are cleared as a frame or message
 * completes. Whatever breaks the protocol is thrown as a `WebSocketFault` that carries the status
 * to close with.
 */
#include "engine/socket/websocket_framing.h"

#include <algorithm>
#include <utility>

#include "engine/object/utf.h"
#include "engine/os/entropy.h"

namespace engine {
namespace {

using Opcode = WebSocketOpcode;
using MaskingKey = std::array<uint8_t, 4>;

// The first byte of a header.
constexpr uint8_t kFinal = 0x80;
constexpr uint8_t kReserved = 0x70;
constexpr uint8_t kCoded = 0x20;
constexpr uint8_t kControl = 0x08;
constexpr uint8_t kOpcodeBits = 0x0F;

// The second.
constexpr uint8_t kMasked = 0x80;
constexpr uint8_t kLengthBits = 0x7F;
constexpr uint8_t kLongestShort = 125;
constexpr uint8_t kLengthIn16Bits = 126;
constexpr uint8_t kLengthIn64Bits = 127;

constexpr size_t kBaseHeader = 2;

/// Of more than eight bytes, the last ones count.
uint64_t BigEndian(ByteView bytes) {
    uint64_t value = 0;
    for (const uint8_t byte : bytes) value = value << 8 | byte;
    return value;
}

/// The key update of a coded frame, applied to each header byte in turn: the key ends as the last four bytes of the
/// header, read big-endian.
uint32_t ShiftEncryptKey(uint32_t key, uint8_t byte) {
    return key << 8 | byte;
}

uint32_t KeyOfHeader(ByteView header) {
    // A header of A2 05 gives 0x0000A205. A frame we send has its mask at the end of the header,
    // so there the key is the mask.
    uint32_t key = 0;
    for (const uint8_t byte : header) key = ShiftEncryptKey(key, byte);
    return key;
}

/// Drawn in batches, since each draw is a system call.
MaskingKey NewMaskingKey() {
    thread_local std::array<uint8_t, 256> drawn;
    // Starts as used up, so a thread's first call draws. 256 bytes make exactly 64 keys, so a key
    // never runs past the end.
    thread_local size_t used = drawn.size();
    if (used == drawn.size()) {
        Entropy::Fill(drawn);
        used = 0;
    }
    MaskingKey key;
    for (uint8_t& byte : key) byte = drawn[used++];
    return key;
}

ByteView TakeFront(ByteView& input, size_t most) {
    const ByteView front = input.first(std::min(most, input.size()));
    input = input.subspan(front.size());
    return front;
}

void Require(bool sound, const char* fault, uint16_t status = WebSocketStatus::kProtocolError) {
    if (!sound) throw WebSocketFault(status, std::string("The server sent ") + fault);
}

bool MayBeSent(uint16_t status) {
    return (status >= 1000 && status <= 1003) || (status >= 1007 && status <= 1014) ||
           (status >= 3000 && status < 5000);
}

uint16_t StatusOfClose(ByteView payload) {
    if (payload.empty()) return WebSocketStatus::kNone;
    // A payload of one byte gives at most 255, which the next check refuses. 03 E8 gives 1000.
    const auto status = static_cast<uint16_t>(BigEndian(TakeFront(payload, sizeof(uint16_t))));
    Require(MayBeSent(status), "a close with an invalid status");
    Require(Utf::IsValid(AsText(payload)), "a reason that is not UTF-8", WebSocketStatus::kBadText);
    return status;
}

}  // namespace

Bytes WebSocketFraming::Write(Opcode opcode, ByteView whole) const {
    // Two base bytes, two of length and four of mask.
    constexpr size_t kLongestOwnHeader = 8;
    Bytes frames;
    frames.reserve(whole.size() + (whole.size() / kFragmentLength + 1) * kLongestOwnHeader);
    // Runs at least once, so an empty message still gets a frame. 2000 bytes become 1016 with the
    // opcode, then 984 as a final `Continuation`.
    do {
        const ByteView part = TakeFront(whole, kFragmentLength);
        AppendFrame(frames, std::exchange(opcode, Opcode::Continuation), whole.empty(), part);
    } while (!whole.empty());
    return frames;
}

Bytes WebSocketFraming::WriteClose(uint16_t status) const {
    if (!MayBeSent(status)) return Write(Opcode::Close, {});
    return Write(Opcode::Close, Bytes{static_cast<uint8_t>(status >> 8), static_cast<uint8_t>(status)});
}

void WebSocketFraming::AppendFrame(Bytes& frames, Opcode opcode, bool final, ByteView part) const {
    static_assert(kFragmentLength <= UINT16_MAX);
    // Later fragments have the opcode `Continuation`, so only the first frame of a long binary
    // message is coded.
    const bool coded = coder.encode && opcode == Opcode::Binary;
    const size_t headerAt = frames.size();
    frames.push_back((final ? kFinal : 0) | (coded ? kCoded : 0) | static_cast<uint8_t>(opcode));
    if (part.size() <= kLongestShort) {
        frames.push_back(kMasked | static_cast<uint8_t>(part.size()));
    } else {
        // 200 bytes are written as FE 00 C8. The assertion above rules out the 64-bit form.
        frames.push_back(kMasked | kLengthIn16Bits);
        frames.push_back(static_cast<uint8_t>(part.size() >> 8));
        frames.push_back(static_cast<uint8_t>(part.size()));
    }
    const MaskingKey mask = NewMaskingKey();
    frames.insert(frames.end(), mask.begin(), mask.end());

    Bytes masked = ToBytes(part);
    for (size_t i = 0; i < masked.size(); ++i) masked[i] ^= mask[i % mask.size()];
    // Coding comes after masking, and needs the whole header in `frames` for its key.
    if (coded) coder.encode(masked, KeyOfHeader(ByteView(frames).subspan(headerAt)));
    frames.insert(frames.end(), masked.begin(), masked.end());
}

std::optional<WebSocketFraming::Received> WebSocketFraming::Read(ByteView& input) {
    // A set `payloadLength` means that the header is done and an earlier call ran out of payload.
    while (payloadLength || ReadHeader(input)) {
        const ByteView part = TakeFront(input, *payloadLength - payload.size());
        payload.insert(payload.end(), part.begin(), part.end());
        if (payload.size() < *payloadLength) break;
        if (auto received = FinishFrame()) return received;
    }
    return std::nullopt;
}

bool WebSocketFraming::FillHeader(ByteView& input, size_t size) {
    while (headerSize < size && !input.empty()) header[headerSize++] = TakeFront(input, 1).front();
    return headerSize >= size;
}

bool WebSocketFraming::ReadHeader(ByteView& input) {
    if (!FillHeader(input, kBaseHeader)) return false;
    // Done before the longer length is awaited, so a bad frame is refused after two bytes.
    CheckFrameStart();

    const uint8_t shortLength = header[1] & kLengthBits;
    const size_t extension = shortLength == kLengthIn64Bits ? 8 : shortLength == kLengthIn16Bits ? 2 : 0;
    if (!FillHeader(input, kBaseHeader + extension)) return false;

    const uint64_t length = extension ? BigEndian(ByteView(header).subspan(kBaseHeader, extension)) : shortLength;
    const size_t soFar = message ? message->payload.size() : 0;
    // Subtracting avoids the overflow that adding to a 64-bit length could cause. It cannot wrap,
    // as earlier fragments passed this same check.
    Require(length <= kLongestMessage - soFar, "a message that is too long", WebSocketStatus::kTooBig);
    payloadLength = length;
    return true;
}

void WebSocketFraming::CheckFrameStart() const {
    // With a decoder the mask is 0x70 without 0x20, so 0x50 is still refused.
    Require(!(header[0] & kReserved & ~(coder.decode ? kCoded : 0)), "a frame with a reserved bit set");
    Require(!(header[1] & kMasked), "a masked frame");
    switch (static_cast<Opcode>(header[0] & kOpcodeBits)) {
        case Opcode::Continuation: return Require(message.has_value(), "a fragment that continues nothing");
        case Opcode::Text:
        case Opcode::Binary: return Require(!message, "a message inside another");
        case Opcode::Close:
        case Opcode::Ping:
        case Opcode::Pong:
            // The mask bit is known to be clear here, so `header[1]` is the bare length.
            return Require(header[0] & kFinal && header[1] <= kLongestShort, "a long or fragmented control frame");
    }
    // Reached by opcodes 3 to 7 and 11 to 15.
    Require(false, "a frame of an unknown kind");
}

std::optional<WebSocketFraming::Received> WebSocketFraming::FinishFrame() {
    const uint8_t flags = header[0];
    // Taken before `headerSize` is reset, which would leave no header to read the key from.
    const uint32_t key = KeyOfHeader(ByteView(header).first(headerSize));
    Received frame{static_cast<Opcode>(flags & kOpcodeBits), std::exchange(payload, {})};
    headerSize = 0;
    payloadLength.reset();
    if (flags & kCoded) coder.decode(frame.payload, key);

    if (frame.opcode == Opcode::Close) frame.status = StatusOfClose(frame.payload);
    // Leaves `message` alone, so a control frame may come between two fragments.
    if (flags & kControl) return frame;

    if (message) {
        message->payload.insert(message->payload.end(), frame.payload.begin(), frame.payload.end());
    } else {
        message = std::move(frame);
    }
    if (!(flags & kFinal)) return std::nullopt;
    // Checked on the whole message, since a fragment may end inside a character.
    Require(message->opcode != Opcode::Text || Utf::IsValid(AsText(message->payload)), "a text that is not UTF-8",
            WebSocketStatus::kBadText);
    return std::exchange(message, std::nullopt);
}

}  // namespace engine
