// What the TCP transport keeps off the main thread. The socket thread receives frames into plain bytes and hands them,
// and every event, to the main thread by number: it never touches a counted object, which belongs to one thread.

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/bytes.h"

namespace engine {
class SocketStream;
}

namespace TesselNetwork {
class NetBitStream;
}

namespace TesselNetwork::FrameLink {

/// The `Length` bytes that go out for the buffer: its header says how many. None, with the reason, if the storage is
/// shorter.
std::optional<engine::Bytes> FrameOf(const NetBitStream& stream, std::string& failure);

/// Where a receive chain reports. Both run on the socket thread, and should only post onward.
struct Events {
    /// One whole frame, header included; its storage is never shorter than a new buffer's.
    std::function<void(engine::Bytes frame)> frame;
    /// The chain has stopped, for the reason given.
    std::function<void(std::string text)> stopped;
};

/// Receives frames one after another until the peer closes, a receive fails or a header names a body length below 0
/// or above `longestBody`. On a server the texts of failures say where they happened.
void Receive(const std::shared_ptr<engine::SocketStream>& stream, int32_t longestBody, bool server, Events events);

/// A transport object by number, which calls from the socket thread can name without holding it. Main thread only.
uint64_t Register(const Weak<Object>& owner);
void Unregister(uint64_t number);
/// Runs the call in the main thread's next jobs phase, if the owner still lives then.
void PostTo(uint64_t owner, std::function<void(const Ref<Object>& owner)> call);

}  // namespace TesselNetwork::FrameLink
