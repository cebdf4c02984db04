// A WebSocket client for "ws" and "wss". It starts connecting when it is made, and never blocks unless a name says so.
//
//   WebSocketConnection connection(WebSocketUrl::Parse("ws://127.0.0.1:9000"), {}, listener);
//   if (connection.GetState() == WebSocketConnection::State::Open) connection.Send(bytes);

#pragma once

#include <memory>
#include <string>

#include "engine/socket/websocket_framing.h"
#include "engine/socket/websocket_url.h"

namespace engine {

class NO_SCRIPT WebSocketConnection {
public:
    enum class State { Connecting, Open, Closing, Closed };

    /// Called on the socket thread.
    class Listener {
    public:
        virtual ~Listener() = default;

        /// A text or binary message. Answering false stops the reading, after the messages that have been read
        /// already, until `ResumeReceiving`.
        virtual bool OnMessage(Bytes message) = 0;
        /// `OnClose` follows.
        virtual void OnError(const std::string& message) = 0;
        /// Always the last call, even if the connection never opened.
        virtual void OnClose(uint16_t status) = 0;
    };

    struct Options {
        WebSocketCoder coder;
        /// How long a close waits for the server's answer, and how long a silence makes the connection inactive.
        double waitSeconds = 5;
        /// How long `SendAndWait` may block; 0 means the wait time.
        double sendTimeoutSeconds = 0;
        /// A silence of this length is an error; 0 means never.
        double receiveTimeoutSeconds = 0;
        /// Certificates (PEM) to trust besides the system's.
        std::string trusted;
    };

    WebSocketConnection(const WebSocketUrl& url, Options options, std::shared_ptr<Listener> listener);
    WebSocketConnection(const WebSocketConnection&) = delete;
    WebSocketConnection& operator=(const WebSocketConnection&) = delete;
    /// Closes without waiting.
    ~WebSocketConnection();

    State GetState() const;
    /// A message has come, but none for the wait time on the engine's clock.
    bool IsInactive() const;

    // These send one binary message, and throw `Error` unless the connection is open.
    void Send(ByteView message);
    /// Returns once the system has taken it. Throws if that fails or takes too long, which also ends the connection.
    void SendAndWait(ByteView message);

    void ResumeReceiving();

    /// Starts the closing handshake, or gives up connecting.
    void Close(uint16_t status = WebSocketStatus::kNormal);
    /// Blocks until it is closed, which takes no longer than the wait time.
    void CloseAndWait(uint16_t status = WebSocketStatus::kNormal);

private:
    class Session;

    std::shared_ptr<Session> session;
};

}  // namespace engine
