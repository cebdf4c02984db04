/*
 * Wraps one socket connection for the main thread. `Connect` creates the connection and hands it
 * the `Inbox` as listener; the socket's thread puts messages and errors in there, and `Recv` and
 * `error` fetch them under the same mutex. A full inbox pauses reading, and `Recv` resumes it once
 * there is room. A close is recorded as an error too, so a caller that watches `error` learns of
 * every recorded end in one place. The error is never cleared, so a new connection after an error
 * needs a new `WebSocket`.
 */
#include "net/connection/web_socket.h"

#include <cmath>
#include <deque>
#include <mutex>

#include "boot/data/game_api.h"
#include "core/log/qv_log.h"
#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/object/utf.h"
#include "engine/socket/websocket_connection.h"
#include "engine/time/clock.h"
#include "keys/frame_key.h"
#include "lua/qv_lua_manager.h"
#include "net/routing/qv_net_manager.h"

namespace ZR::Framework {

using engine::ByteView, engine::Clock, engine::WebSocketConnection;
using QVClient::QVLog, QVClient::QVLuaManager;
using State = WebSocketConnection::State;

namespace {

/// With this many messages waiting, which is over a minute's worth, the socket is not read: a flood stays in the
/// sender's buffers.
constexpr size_t kMaxWaiting = 4096;

// Raised before it is used, so the first socket after a reset has number 1.
constinit engine::Resettable<int32_t> socketsMade{engine::ResetStage::Game};

void Encode(Bytes& payload, uint32_t key) {
    // Works on the payload in place. The cast keeps the key's bits, so 0xFFFFFFFF is passed as -1,
    // and `Decode` casts in the same way.
    GameAPI::Encrypt_EncodeBuffer(payload, static_cast<int32_t>(payload.size()), static_cast<int32_t>(key), true);
}

void Decode(Bytes& payload, uint32_t key) {
    GameAPI::Encrypt_DecodeBuffer(payload, static_cast<int32_t>(payload.size()), static_cast<int32_t>(key), true);
}

// A failing script must not leave the socket open.
void StopPing() {
    engine::Guarded([] { QVLuaManager::FireEventToLua("StopPing"); });
}

}  // namespace

/// All that the socket's thread shares with the main one.
class WebSocket::Inbox final : public WebSocketConnection::Listener {
public:
    bool OnMessage(Bytes message) override {
        const std::lock_guard lock(mutex);
        m_Messages.push_back(std::move(message));
        // The message is kept even when the answer is false. The 4096th one is stored and stops
        // the reading; `Take` must then report the room, or reading would not go on.
        return m_Messages.size() < kMaxWaiting;
    }

    // The error is set before it is logged, so that whoever reads the log line finds it set.
    void OnError(const std::string& message) override {
        SetError(message);
        QVLog::Info("[########]: OnError {0}", message);
    }

    void OnClose(uint16_t status) override {
        // Replaces any earlier error. A normal close leaves "1000" here, which the client compares
        // with the normal status to tell it from a fault.
        SetError(std::to_string(status));
        QVLog::Info("[########]: OnClose {0}", status);
    }

    /// `roomAgain` tells that this has made room in a full queue.
    std::optional<Bytes> Take(bool& roomAgain) {
        const std::lock_guard lock(mutex);
        if (m_Messages.empty()) return std::nullopt;
        // Measured before the removal: going from 4096 to 4095 sets it, going from 4095 to 4094
        // does not, so reading is resumed once for each time the queue was full. An empty queue
        // leaves it untouched, so the caller sets it to false first.
        roomAgain = m_Messages.size() == kMaxWaiting;
        Bytes message = std::move(m_Messages.front());
        m_Messages.pop_front();
        return message;
    }

    size_t Count() {
        const std::lock_guard lock(mutex);
        return m_Messages.size();
    }

    void SetError(std::string text) {
        // Needed even for the main thread's own call, the timeout in `Connect`, since the socket's
        // thread may report an error at the same moment.
        const std::lock_guard lock(mutex);
        m_Error = std::move(text);
    }

    std::optional<std::string> Error() {
        const std::lock_guard lock(mutex);
        // Returns a copy made under the lock, because the other thread may replace the text right
        // after.
        return m_Error;
    }

private:
    std::mutex mutex;
    std::deque<Bytes> m_Messages;
    std::optional<std::string> m_Error;
};

const std::string_view WebSocket::secretKey = BRINDLEMOOR_FRAME_KEY;

WebSocket::WebSocket(std::string_view url)
    : mUrl(engine::WebSocketUrl::Parse(url)), number(++*socketsMade), inbox(std::make_shared<Inbox>()) {
    // `Encode` and `Decode` do not pass this key themselves, so it is set before a connection can
    // exist.
    GameAPI::Encrypt_SetSecretKey(secretKey);
}

WebSocket::~WebSocket() = default;

Routine WebSocket::Connect() {
    const float waitTime = QVClient::QVNetManager::Ins()->CONNECT_WAITTIME();
    const double start = Clock::MonotonicSeconds();

    WebSocketConnection::Options options;
    options.coder = {Encode, Decode};
    options.waitSeconds = waitTime;
    // Dividing by 1000.0 keeps fractions: 1500 becomes 1.5 seconds, where whole numbers would give
    // 1. The value is read here, so a later setter does not reach this connection.
    options.sendTimeoutSeconds = _sendTimeout / 1000.0;
    options.receiveTimeoutSeconds = _recvTimeout / 1000.0;
    // The inbox is shared and not owned by the socket alone, as the connection's thread reports to
    // it.
    m_Socket = std::make_shared<WebSocketConnection>(mUrl, std::move(options), inbox);

    while (!IsConnected() && !error()) {
        // Rounding down delays the timeout: with a wait time of 10 seconds, 10.9 still counts as
        // 10, and the error is set from 11 on. The loop notices it in the next frame.
        if (std::floor(Clock::MonotonicSeconds() - start) > waitTime) inbox->SetError("[########]: OnTimeOut ");
        co_yield engine::Wait::NextFrame();
    }
}

WebSocketConnection& WebSocket::Socket() const {
    // Turns a use before `Connect` into an exception instead of following a null pointer.
    if (!m_Socket) throw engine::Error("The WebSocket has not been connected");
    return *m_Socket;
}

void WebSocket::Send(ByteView buffer) {
    Socket().SendAndWait(buffer);
}

void WebSocket::SendAsync(ByteView buffer) {
    Socket().Send(buffer);
}

void WebSocket::SendString(std::string_view str) {
    Send(str);
}

std::optional<Bytes> WebSocket::Recv() {
    bool roomAgain = false;
    std::optional<Bytes> message = inbox->Take(roomAgain);
    // Called after `Take` has released the mutex, so the connection is not entered with the inbox
    // locked.
    if (roomAgain) Socket().ResumeReceiving();
    return message;
}

std::optional<std::string> WebSocket::RecvString() {
    const std::optional<Bytes> message = Recv();
    if (!message) return std::nullopt;
    // The repair can change bytes that are not valid text, so binary messages must be read with
    // `Recv`.
    return engine::Utf::Repaired(engine::AsText(*message));
}

size_t WebSocket::MessagesWaiting() const {
    // Only a snapshot, as more may arrive at once. It shrinks only through `Recv`, so one reader
    // can rely on at least this many.
    return inbox->Count();
}

void WebSocket::Close() {
    // The scripts are told even if there is no socket, and before the close, which may block.
    StopPing();
    if (m_Socket) m_Socket->CloseAndWait();
}

void WebSocket::CloseAsync() {
    StopPing();
    CloseAndKeepPing();
}

void WebSocket::CloseAndKeepPing() {
    if (m_Socket) m_Socket->Close();
}

bool WebSocket::IsOpen() const {
    return m_Socket && m_Socket->GetState() == State::Open;
}

bool WebSocket::IsClosed() const {
    // Before `Connect` there is no connection, and that counts as closed; the other state checks
    // answer false then.
    return !m_Socket || m_Socket->GetState() == State::Closed;
}

bool WebSocket::IsClosing() const {
    return m_Socket && m_Socket->GetState() == State::Closing;
}

bool WebSocket::IsConnected() const {
    // Closing counts as well, so `Connect` also ends for a server that accepts and closes between
    // two frames.
    return IsOpen() || IsClosing();
}

bool WebSocket::IsInactive() const {
    return m_Socket && m_Socket->IsInactive();
}

std::optional<std::string> WebSocket::error() const {
    return inbox->Error();
}

int32_t WebSocket::SendTimeout() const {
    return _sendTimeout;
}

void WebSocket::SetSendTimeout(int32_t value) {
    _sendTimeout = value;
}

int32_t WebSocket::RecvTimeout() const {
    return _recvTimeout;
}

void WebSocket::SetRecvTimeout(int32_t value) {
    _recvTimeout = value;
}

}  // namespace ZR::Framework
