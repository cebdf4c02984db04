// The client's side of the HTTP exchange that opens a WebSocket. Bytes in, bytes out: it knows no socket.

#pragma once

#include <string>

#include "engine/object/bytes.h"
#include "engine/socket/websocket_url.h"

namespace engine {

class NO_SCRIPT WebSocketHandshake {
public:
    /// `nonce` is 16 random bytes.
    explicit WebSocketHandshake(ByteView nonce);

    /// Asks for no subprotocol and no extension.
    std::string Request(const WebSocketUrl& url) const;
    /// The value by which a server shows that it has understood the request.
    std::string ExpectedAccept() const;

    /// Takes the server's answer off the front of `input`, and tells whether it is complete; what is left are frames.
    /// Throws `Error` for anything but an agreement.
    bool ReadAnswer(ByteView& input);

private:
    void CheckAnswer() const;

    std::string key;
    std::string answer;
};

}  // namespace engine
