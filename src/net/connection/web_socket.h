// One WebSocket connection with coded frames. What it receives, and its last error, wait here for the main thread.
//
//   auto socket = Make<WebSocket>("ws://127.0.0.1:9000");
//   co_yield socket->Connect();
//   if (!socket->error()) socket->Send(bytes);

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "engine/object/bytes.h"
#include "engine/routine/routine.h"
#include "engine/socket/websocket_url.h"

namespace engine {
class WebSocketConnection;
}

namespace ZR::Framework {

class WebSocket : public Object {
public:
    /// Throws for a text that is no "ws" or "wss" address.
    explicit WebSocket(std::string_view url);
    /// Closes without waiting.
    ~WebSocket() override;

    /// Ends once the socket is connected or has an error, as it does when the wait time is over.
    Routine Connect();

    // These throw unless the socket is open.
    void Send(engine::ByteView buffer);
    void SendAsync(engine::ByteView buffer);
    void SendString(std::string_view str);

    /// The oldest message that is waiting.
    std::optional<Bytes> Recv();
    SCRIPT_METHOD std::optional<std::string> RecvString();
    NO_SCRIPT size_t MessagesWaiting() const;

    /// Stops the scripts' ping, and blocks until the server has answered or the wait time has passed.
    void Close();
    /// Stops the scripts' ping.
    void CloseAsync();
    /// For a socket whose successor the scripts are pinging already.
    NO_SCRIPT void CloseAndKeepPing();

    bool IsOpen() const;
    bool IsClosed() const;
    bool IsClosing() const;
    /// Open or closing.
    bool IsConnected() const;
    /// It has received a message, but none for the wait time.
    bool IsInactive() const;
    /// Once the socket has closed, the status code.
    SCRIPT_PROPERTY std::optional<std::string> error() const;

    // In milliseconds, for the next `Connect`; 0 leaves the default.
    int32_t SendTimeout() const;
    void SetSendTimeout(int32_t value);
    int32_t RecvTimeout() const;
    void SetRecvTimeout(int32_t value);

    /// Tells sockets apart in the log.
    NO_SCRIPT int32_t Number() const { return number; }

private:
    class Inbox;

    /// The build's setting BRINDLEMOOR_FRAME_KEY.
    static const std::string_view secretKey;

    engine::WebSocketConnection& Socket() const;

    engine::WebSocketUrl mUrl;
    int32_t number;
    int32_t _sendTimeout = 0;
    int32_t _recvTimeout = 0;
    std::shared_ptr<Inbox> inbox;
    std::shared_ptr<engine::WebSocketConnection> m_Socket;
};

}  // namespace ZR::Framework
