// The client's side of WebSocket framing (RFC 6455). Bytes in, bytes out: it knows no socket and no thread.
//
//   WebSocketFraming framing;
//   socket.Write(framing.Write(WebSocketOpcode::Binary, message));
//   while (auto received = framing.Read(input)) Handle(*received);
//
// Beyond the standard, payloads can be coded (docs/formats.md). Memory is taken as bytes arrive, never for a length
// that a frame only announces.

#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/object/annotations.h"
#include "engine/object/bytes.h"
#include "engine/object/error.h"

namespace engine {

enum class WebSocketOpcode : uint8_t { Continuation = 0, Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };

/// Why a connection closes.
namespace WebSocketStatus {
inline constexpr uint16_t kNormal = 1000;
inline constexpr uint16_t kGoingAway = 1001;
inline constexpr uint16_t kProtocolError = 1002;
inline constexpr uint16_t kNone = 1005;      ///< a close frame without a status; never sent as a number
inline constexpr uint16_t kAbnormal = 1006;  ///< no close frame; never sent
inline constexpr uint16_t kBadText = 1007;
inline constexpr uint16_t kTooBig = 1009;
}  // namespace WebSocketStatus

/// The server has broken the protocol.
class NO_SCRIPT WebSocketFault : public Error {
public:
    WebSocketFault(uint16_t status, const std::string& message) : Error(message), status(status) {}

    /// What to close with.
    const uint16_t status;
};

/// Changes a masked payload in place, keeping its length. The key is the last four bytes of the frame's header.
struct NO_SCRIPT WebSocketCoder {
    void (*encode)(Bytes& payload, uint32_t key) = nullptr;
    void (*decode)(Bytes& payload, uint32_t key) = nullptr;
};

/// Writing changes nothing, so any thread may write while one reads.
class NO_SCRIPT WebSocketFraming {
public:
    /// A longer message goes out in fragments.
    static constexpr size_t kFragmentLength = 1016;
    static constexpr size_t kLongestMessage = 256 << 20;

    /// A whole message, or a control frame.
    struct Received {
        WebSocketOpcode opcode;
        Bytes payload;
        /// Of a close.
        uint16_t status = WebSocketStatus::kNone;
    };

    /// With a coder, binary frames are marked with RSV2 and encoded, and any frame so marked is decoded. Without one,
    /// the mark is a fault.
    explicit WebSocketFraming(WebSocketCoder coder = {}) : coder(coder) {}

    /// The frames of a message, or a control frame, masked with fresh random keys.
    Bytes Write(WebSocketOpcode opcode, ByteView payload) const;
    Bytes WriteClose(uint16_t status) const;

    /// Takes bytes off the front of `input` until something is complete, or none are left. Throws `WebSocketFault`,
    /// after which nothing more can be read.
    std::optional<Received> Read(ByteView& input);

private:
    static constexpr size_t kLongestHeader = 10;

    void AppendFrame(Bytes& frames, WebSocketOpcode opcode, bool final, ByteView part) const;

    bool ReadHeader(ByteView& input);
    bool FillHeader(ByteView& input, size_t size);
    void CheckFrameStart() const;
    std::optional<Received> FinishFrame();

    WebSocketCoder coder;

    // The frame that is being read.
    std::array<uint8_t, kLongestHeader> header{};
    size_t headerSize = 0;
    std::optional<uint64_t> payloadLength;
    Bytes payload;

    /// The fragments so far of the message that is being read.
    std::optional<Received> message;
};

}  // namespace engine
