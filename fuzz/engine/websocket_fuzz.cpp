// Bytes from a WebSocket server, cut into pieces whose length the first byte chooses. Whatever is read must come from
// the input: a message is never longer than the bytes that carried it, and a fault ends the reading.

#include <cstdlib>

#include "engine/socket/websocket_framing.h"

namespace {

using namespace engine;

void Flip(Bytes& payload, uint32_t key) {
    for (uint8_t& byte : payload) byte ^= static_cast<uint8_t>(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t piece = data[0] % 16 + 1;
    const ByteView input(std::span(data + 1, size - 1));
    WebSocketFraming framing(data[0] & 0x80 ? WebSocketCoder{.encode = Flip, .decode = Flip} : WebSocketCoder{});
    try {
        for (size_t at = 0; at < input.size(); at += piece) {
            ByteView chunk = input.subspan(at, std::min(piece, input.size() - at));
            while (const auto received = framing.Read(chunk)) {
                if (received->payload.size() > input.size()) std::abort();
            }
        }
    } catch (const WebSocketFault&) {
        // Rejected: the server broke the protocol, which is what most inputs do.
    }
    return 0;
}
