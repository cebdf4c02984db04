/*
 * Runs a WebSocket client over one stream, with a shared session behind the public class. Once the
 * stream connects, the session writes the handshake request and starts reading; what arrives goes
 * to the handshake until the connection opens, then through the framing to the listener, and then
 * the next read begins. The owner's calls may come from other threads, so they meet the socket
 * thread through atomics and a mutex, or are run on it. Every ending passes through `Finish`,
 * which tells the listener once.
 */
#include "engine/socket/websocket_connection.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include "engine/codec/crypto.h"
#include "engine/os/worker.h"
#include "engine/socket/socket_stream.h"
#include "engine/socket/websocket_handshake.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

constexpr size_t kNonceSize = 16;
constexpr size_t kReadSize = 16 << 10;
/// What the socket thread gets for its last steps, such as sending a close frame.
constexpr double kGraceSeconds = 1;
constexpr double kNever = -1;

}  // namespace

/// The connection itself, which its pending reads and alarms keep alive after its owner has gone.
class WebSocketConnection::Session : public std::enable_shared_from_this<Session> {
public:
    // `this->options` is the member: the parameter of that name has been moved from by then.
    Session(Options options, std::shared_ptr<Listener> listener)
        : options(std::move(options)), listener(std::move(listener)), framing(this->options.coder) {}

    // The owner's side.

    void Start(const WebSocketUrl& url) {
        // Not part of the constructor, since `shared_from_this` needs a `shared_ptr` that already
        // owns the session. The request is built now, as `url` is only a reference.
        stream->Connect({url.host, url.port, url.secure, options.trusted},
                        [self = shared_from_this(), request = handshake.Request(url)](SocketResult failure) {
                            if (failure) return self->Fail(failure->text);
                            self->stream->Write(ToBytes(request), {});
                            self->ReadMore();
                        });
    }

    State GetState() const { return state; }

    /// Silent for the wait time on the program's clock and on the server's alike: a test's stepped clock may run far
    /// ahead of a server that a busy machine keeps waiting, which a player's network would not call silent yet.
    bool IsInactive() const {
        // Before the first message this is `kNever`, so the answer is false. With a wait of 5 and
        // a message at 10 on both clocks, 100 here but 12 on the peer's is not inactive, since 12
        // - 10 < 5.
        const double last = lastMessageAt;
        return last != kNever && Clock::MonotonicSeconds() - last >= options.waitSeconds &&
               Clock::PeerSeconds() - lastMessageAtPeer >= options.waitSeconds;
    }

    void Send(ByteView message) { stream->Write(FramesOf(message), {}); }

    void SendAndWait(ByteView message) {
        // A wait time of 5 gives 5, and a wait time of 0 still gives 1.
        const double limit =
            options.sendTimeoutSeconds > 0 ? options.sendTimeoutSeconds : std::max(options.waitSeconds, kGraceSeconds);
        if (const SocketResult failure = stream->WriteAndWait(FramesOf(message), limit)) throw Error(failure->text);
    }

    void ResumeReceiving() {
        // `paused` belongs to the socket thread. Exchanging it makes a repeated call do nothing,
        // as the stream takes one read at a time.
        stream->Run([self = shared_from_this()] {
            if (std::exchange(self->paused, false)) self->ReadMore();
        });
    }

    void Close(uint16_t status) {
        const auto giveUp = [self = shared_from_this()] { self->Finish(WebSocketStatus::kAbnormal); };
        // While connecting, this goes straight to `Closed`, so a late handshake answer can no
        // longer open the connection. Once open, the alarm ends the wait for the server's close.
        // In the other states nothing happens.
        if (Advance(State::Connecting, State::Closed)) {
            stream->Run(giveUp);
        } else if (SendClose(status)) {
            stream->SetAlarm(options.waitSeconds, giveUp);
        }
    }

    // Longer than the alarm in `Close`, so that the alarm can still finish the connection: with a
    // wait of 5, this blocks for up to 6 seconds.
    void WaitUntilClosed() const { finished.WaitFor(std::max(options.waitSeconds, 0.0) + kGraceSeconds); }

private:
    bool Advance(State from, State to) { return state.compare_exchange_strong(from, to); }

    Bytes FramesOf(ByteView message) const {
        if (state != State::Open) throw Error("The WebSocket is not open");
        return framing.Write(WebSocketOpcode::Binary, message);
    }

    /// Answers false unless the connection was open.
    bool SendClose(uint16_t status) {
        // A second caller waits until the first has queued its frame, so the `Finish` that follows
        // in `Handle` cannot close the stream ahead of it.
        const std::lock_guard lock(closeMutex);
        if (!Advance(State::Open, State::Closing)) return false;
        stream->Write(framing.WriteClose(status), {});
        return true;
    }

    // The socket thread's side.

    void ReadMore() {
        if (finished.IsSet()) return;
        // Each read sets the alarm afresh. While closing it is left alone, as the stream has one
        // alarm and `Close` uses it; while paused it is cleared, as the silence is then our own
        // doing.
        if (options.receiveTimeoutSeconds > 0 && state != State::Closing) {
            if (paused) return stream->ClearAlarm();
            stream->SetAlarm(options.receiveTimeoutSeconds,
                             [self = shared_from_this()] { self->Fail("Nothing was received in time"); });
        }
        if (paused) return;
        stream->Read(buffer, [self = shared_from_this()](SocketResult failure, size_t count) {
            if (!failure) return self->OnReceived(ByteView(self->buffer).first(count));
            const bool cut = failure->kind == SocketError::Kind::ClosedByPeer;
            self->Fail(cut ? "The server cut the connection" : failure->text);
        });
    }

    void OnReceived(ByteView input) {
        try {
            // The loop goes on with the same `input`, as frames may come right behind the answer.
            if (state == State::Connecting && handshake.ReadAnswer(input)) Advance(State::Connecting, State::Open);
            while (state == State::Open || state == State::Closing) {
                auto received = framing.Read(input);
                if (!received) break;
                Handle(std::move(*received));
            }
            ReadMore();
        } catch (const WebSocketFault& fault) {
            Fail(fault.what(), fault.status);
        } catch (const std::exception& failure) {
            // Also catches what the listener throws; it ends the connection without a close frame.
            Fail(failure.what());
        }
    }

    void Handle(WebSocketFraming::Received received) {
        switch (received.opcode) {
            // Echoes the server's status, or sends nothing if our own close went out first.
            case WebSocketOpcode::Close: SendClose(received.status); return Finish(received.status);
            case WebSocketOpcode::Ping: owedPong = std::move(received.payload); return SendOwedPong();
            case WebSocketOpcode::Pong: return;
            default:
                // Stored before `lastMessageAt`, so a thread that sees the first message there
                // finds this time set too. Pings and pongs do not count.
                lastMessageAtPeer = Clock::PeerSeconds();
                lastMessageAt = Clock::MonotonicSeconds();
                paused = !listener->OnMessage(std::move(received.payload));
        }
    }

    /// While one pong waits to go out, only the latest ping is remembered, so a flood of them takes no memory.
    void SendOwedPong() {
        if (pongUnderWay || !owedPong || state != State::Open) return;
        // Set before the write, whose callback may run inside the call; set afterwards, it would
        // stay true and block later pongs.
        pongUnderWay = true;
        stream->Write(framing.Write(WebSocketOpcode::Pong, *std::exchange(owedPong, std::nullopt)),
                      [self = shared_from_this()](SocketResult) {
                          self->pongUnderWay = false;
                          self->SendOwedPong();
                      });
    }

    void Fail(const std::string& message, uint16_t status = WebSocketStatus::kAbnormal) {
        if (state != State::Closed) listener->OnError(message);
        if (status != WebSocketStatus::kAbnormal) SendClose(status);
        Finish(status);
    }

    void Finish(uint16_t status) {
        // Tests the event and not the state, which `Close` may already have moved to `Closed`
        // before this runs.
        if (finished.IsSet()) return;
        // Closed before it is told, so that whoever hears the close finds the connection closed.
        state = State::Closed;
        listener->OnClose(status);
        stream->Close(kGraceSeconds);
        finished.Set();
    }

    const Options options;
    const std::shared_ptr<Listener> listener;
    const std::shared_ptr<SocketStream> stream = SocketStream::Create();
    WebSocketFraming framing;

    std::atomic<State> state = State::Connecting;
    std::atomic<double> lastMessageAt = kNever;
    std::atomic<double> lastMessageAtPeer = kNever;
    /// Keeps the stream from being closed between one thread's move to `Closing` and its close frame.
    std::mutex closeMutex;
    ManualResetEvent finished;

    // The socket thread's own.
    WebSocketHandshake handshake{SecureRandomBytes(kNonceSize)};
    std::array<uint8_t, kReadSize> buffer;
    std::optional<Bytes> owedPong;
    bool pongUnderWay = false;
    bool paused = false;
};

WebSocketConnection::WebSocketConnection(const WebSocketUrl& url, Options options, std::shared_ptr<Listener> listener)
    : session(std::make_shared<Session>(std::move(options), std::move(listener))) {
    session->Start(url);
}

WebSocketConnection::~WebSocketConnection() {
    Close(WebSocketStatus::kGoingAway);
}

WebSocketConnection::State WebSocketConnection::GetState() const {
    return session->GetState();
}

bool WebSocketConnection::IsInactive() const {
    return session->IsInactive();
}

void WebSocketConnection::Send(ByteView message) {
    session->Send(message);
}

void WebSocketConnection::SendAndWait(ByteView message) {
    session->SendAndWait(message);
}

void WebSocketConnection::ResumeReceiving() {
    session->ResumeReceiving();
}

void WebSocketConnection::Close(uint16_t status) {
    session->Close(status);
}

void WebSocketConnection::CloseAndWait(uint16_t status) {
    // On the socket thread, an open connection could not finish during the wait, as its callbacks
    // run there.
    session->Close(status);
    session->WaitUntilClosed();
}

}  // namespace engine
