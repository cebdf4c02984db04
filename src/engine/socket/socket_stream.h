// TCP connections, all served by one thread that sleeps while they are idle.
//
//   std::shared_ptr<SocketStream> stream = SocketStream::Create();
//   stream->Connect({"example.net", 80}, [stream](SocketResult failure) {
//       if (!failure) stream->Write(ToBytes("Hello"), {});
//   });
//
// Any thread may use a stream. Its callbacks run on the socket thread, so they hold plain data and never an `Object`.
// `ResetAll` closes what is still open, and ends the thread.

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/annotations.h"
#include "engine/object/bytes.h"

namespace engine {

struct NO_SCRIPT SocketError {
    /// `NotFound`: the host's name could not be looked up, so no connection was tried.
    enum class Kind { Refused, ClosedByPeer, NotFound, Other };

    Kind kind = Kind::Other;
    std::string text;
};

/// None for success.
using SocketResult = std::optional<SocketError>;

enum class SocketDirection { Receive, Both };

class NO_SCRIPT SocketStream {
public:
    using Done = std::function<void(SocketResult failure)>;
    using Received = std::function<void(SocketResult failure, size_t count)>;

    struct Target {
        /// A name, which is looked up in the background, or an address.
        std::string host;
        uint16_t port = 0;
        /// With TLS, the server must prove that it is `host`.
        bool tls = false;
        /// Certificates (PEM) to trust besides the system's.
        std::string trusted = {};
    };

    /// Main thread only.
    static std::shared_ptr<SocketStream> Create();
    virtual ~SocketStream() = default;

    /// Once for each stream.
    virtual void Connect(Target target, Done done) = 0;
    /// From a successful connect until it is closed or fails. The peer's orderly close does not end this.
    virtual bool IsConnected() const = 0;
    /// "127.0.0.1:80" or "[::1]:80"; empty if it never connected.
    virtual std::string RemoteEndPoint() const = 0;

    /// Waits for at least one byte. One read at a time; `room` must last until `done` runs.
    virtual void Read(std::span<uint8_t> room, Received done) = 0;
    /// Writes go out whole and in order. `done` may be empty; it runs inside this call if there is no need to wait.
    virtual void Write(Bytes bytes, Done done) = 0;
    /// Blocks, so not on the socket thread. When the time is up, the stream is closed.
    SocketResult WriteAndWait(Bytes bytes, double seconds);

    /// Runs a call on the socket thread; at once, if this is it.
    virtual void Run(std::function<void()> call) = 0;
    /// A stream has one alarm, on the real clock. Setting it again, clearing it and closing all cancel it.
    virtual void SetAlarm(double seconds, std::function<void()> call) = 0;
    virtual void ClearAlarm() = 0;

    virtual void Shutdown(SocketDirection direction) = 0;
    /// Gives the queued writes this long to go out, without blocking. Whatever is still under way then fails.
    virtual void Close(double lingerSeconds) = 0;
};

/// Accepts connections for as long as it lives.
class NO_SCRIPT SocketListener {
public:
    /// Gets a stream or a failure; either way, accepting goes on.
    using Accepted = std::function<void(SocketResult failure, std::shared_ptr<SocketStream> stream)>;

    /// On an IPv4 address; port 0 takes any that is free. Main thread only. Throws `Error`.
    SocketListener(std::string_view address, uint16_t port, int32_t backlog, Accepted accepted);
    SocketListener(const SocketListener&) = delete;
    SocketListener& operator=(const SocketListener&) = delete;
    ~SocketListener();

    uint16_t Port() const { return port; }

private:
    class Acceptor;

    std::shared_ptr<Acceptor> acceptor;
    uint16_t port;
};

namespace Addresses {

/// Whether the text is an IPv4 or IPv6 address.
bool IsValid(std::string_view text);
/// A host's addresses, as texts. Blocks, and throws `Error` if the look-up fails.
std::vector<std::string> LookUp(std::string_view host);

}  // namespace Addresses
}  // namespace engine
