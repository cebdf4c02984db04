// The only file that knows Asio. A socket is touched on the socket thread alone, except by `Write`'s short cut.

#include "engine/socket/socket_stream.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <asio/connect.hpp>
#include <asio/dispatch.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/ssl.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <sys/socket.h>

#include "engine/object/error.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"

namespace engine {
namespace {

using asio::ip::tcp;

// In seconds, about eleven and a half days. The limit keeps the conversion to the clock's integer
// ticks from overflowing.
constexpr double kLongestWait = 1e6;
/// An accept that fails, for lack of file descriptors say, would fail again at once.
constexpr double kAcceptRetrySeconds = 0.05;

// Negative numbers and NaN fail the comparison and become no wait at all.
std::chrono::steady_clock::duration Duration(double seconds) {
    const std::chrono::duration<double> length(seconds > 0 ? std::min(seconds, kLongestWait) : 0);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(length);
}

// No value means success. Codes not singled out below keep the kind that SocketError starts with.
SocketResult ResultOf(std::error_code code) {
    if (!code) return std::nullopt;
    SocketError error{.text = code.message()};
    if (code == asio::error::connection_refused) error.kind = SocketError::Kind::Refused;
    if (code == asio::error::eof || code == asio::ssl::error::stream_truncated) {
        error.kind = SocketError::Kind::ClosedByPeer;
    }
    return error;
}

class Channel;

/// Every channel shares it, so that it outlasts their sockets.
struct EventLoop {
    asio::io_context context;
    // Set once the socket thread has been joined; from then on OnSocketThread drops its calls,
    // since nobody would run them.
    std::atomic<bool> stopped = false;
    std::mutex mutex;
    // Weak, so that being listed does not keep a channel alive. The key is the bare address, which
    // a destructor can still erase when its weak pointer has expired.
    std::unordered_map<const Channel*, std::weak_ptr<Channel>> channels;
};

/// Something that may keep the socket thread busy, and which shutdown therefore has to end.
class Channel : public std::enable_shared_from_this<Channel> {
public:
    template <class T>
    static std::shared_ptr<T> Open(const std::shared_ptr<EventLoop>& loop) {
        // Kept calls shared_from_this, which works only once a shared_ptr owns the channel. So
        // channels are made here, and their constructors must not start any operation.
        auto channel = std::make_shared<T>(loop);
        const std::lock_guard lock(loop->mutex);
        loop->channels[channel.get()] = channel;
        return channel;
    }

    explicit Channel(std::shared_ptr<EventLoop> loop) : loop(std::move(loop)) {}

    virtual ~Channel() {
        const std::lock_guard lock(loop->mutex);
        loop->channels.erase(this);
    }

    /// Cancels all that is under way. On the socket thread.
    virtual void Abort() = 0;

protected:
    /// The same call, which now keeps this channel alive; that is what lets every handler here capture `this`.
    template <class Call>
    auto Kept(Call call) {
        return [self = shared_from_this(), call = std::move(call)](auto&&... args) mutable { call(args...); };
    }

    template <class Call>
    void OnSocketThread(Call call) {
        // On the socket thread itself, dispatch may run the call at once, inside this function.
        // The caller must therefore not hold a mutex that the call takes.
        if (!loop->stopped) asio::dispatch(loop->context, Kept(std::move(call)));
    }

    const std::shared_ptr<EventLoop> loop;
};

class SocketThread {
public:
    SocketThread() : thread([this] { Serve(); }) {}

    ~SocketThread() {
        // The aborting is posted while the guard still keeps run() going. Once the guard is gone,
        // run() returns as soon as the cancelled operations have called their handlers, and the
        // join waits for that. `stopped` comes last, so that those handlers can still use
        // OnSocketThread.
        asio::post(loop->context, [this] { AbortAll(); });
        keepRunning.reset();
        thread.join();
        loop->stopped = true;
    }

    const std::shared_ptr<EventLoop> loop = std::make_shared<EventLoop>();

private:
    // An exception from a handler leaves run(), and Asio allows run() to be called again
    // afterwards without a restart. The loop goes on until Guarded answers true.
    void Serve() {
        while (!Guarded([this] { loop->context.run(); })) continue;
    }

    void AbortAll() {
        // Works on a copy with the mutex released. The pointer locked below may turn out to be the
        // last owner, and the channel's destructor then takes this same mutex.
        std::unique_lock lock(loop->mutex);
        const auto channels = loop->channels;
        lock.unlock();
        for (const auto& [key, weak] : channels) {
            if (const auto channel = weak.lock()) channel->Abort();
        }
    }

    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{loop->context.get_executor()};
    // Declared last, so that the loop and its guard exist before the thread starts to run them.
    std::thread thread;
};

constinit Resettable<SocketThread> socketThread{ResetStage::Devices};

// Connecting goes from Connect through ConnectTo and, for TLS, Secure to FinishConnect. Writes
// wait in `outgoing`, of which only the front is under way; FinishWrite starts the next one.
class Stream final : public SocketStream, public Channel {
public:
    using Channel::Channel;

    void Connect(Target target, Done done) override {
        OnSocketThread([this, target = std::move(target), done = std::move(done)] {
            std::error_code notAnAddress;
            const asio::ip::address address = asio::ip::make_address(target.host, notAnAddress);
            // An address needs no lookup and goes straight to connecting.
            if (!notAnAddress) return ConnectTo({{address, target.port}}, target, done);

            resolver.async_resolve(target.host, std::to_string(target.port), tcp::resolver::numeric_service,
                                   Kept([this, target, done](std::error_code code, const auto& found) {
                                       if (code) {
                                           // Whatever made the lookup fail, the caller sees
                                           // NotFound with the text of the actual cause.
                                           SocketResult failure = ResultOf(code);
                                           failure->kind = SocketError::Kind::NotFound;
                                           return done(std::move(failure));
                                       }
                                       ConnectTo({found.begin(), found.end()}, target, done);
                                   }));
        });
    }

    bool IsConnected() const override { return connected; }

    std::string RemoteEndPoint() const override {
        const std::lock_guard lock(mutex);
        return remote;
    }

    // `room` is not copied, so the caller has to keep it valid until `done` is called.
    void Read(std::span<uint8_t> room, Received done) override {
        OnSocketThread([this, room, done = std::move(done)]() mutable {
            auto finish = Kept([this, done = std::move(done)](std::error_code code, size_t count) {
                const SocketResult failure = ResultOf(code);
                // The peer's end of data does not clear the flag, since it may have closed only
                // its sending side and still be reading.
                if (failure && failure->kind != SocketError::Kind::ClosedByPeer) connected = false;
                done(failure, count);
            });
            const asio::mutable_buffer buffer(room.data(), room.size());
            tls ? tls->stream.async_read_some(buffer, std::move(finish))
                : socket.async_read_some(buffer, std::move(finish));
        });
    }

    void Write(Bytes bytes, Done done) override {
        std::unique_lock lock(mutex);
        // Sending from the caller's thread saves waking the socket thread, which costs as much as the trip itself.
        size_t sent = 0;
        // Only with an empty queue, or these bytes would overtake older ones. The descriptor is
        // set only while a plain connection is open.
        if (outgoing.empty() && directSocket >= 0) {
            // MSG_DONTWAIT keeps the caller from blocking, and MSG_NOSIGNAL turns the SIGPIPE of a
            // broken connection into an error. A failure counts as nothing sent, so the bytes are
            // queued and the socket thread meets and reports the error.
            sent = std::max<ssize_t>(0, ::send(directSocket, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL));
        }
        if (closed || sent == bytes.size()) {
            const SocketResult result = closed ? ResultOf(asio::error::not_connected) : std::nullopt;
            // `done` runs here on the caller's thread. The mutex is released first, so that it may
            // call Write or Close itself.
            lock.unlock();
            if (done) done(result);
            return;
        }
        outgoing.push_back({std::move(bytes), sent, std::move(done)});
        // Only the write that finds the queue empty starts the sending. Later ones are picked up
        // by FinishWrite, so two never run at the same time.
        const bool wasIdle = outgoing.size() == 1;
        lock.unlock();
        if (wasIdle) OnSocketThread([this] { WriteOldest(); });
    }

    void Run(std::function<void()> call) override { OnSocketThread(std::move(call)); }

    void SetAlarm(double seconds, std::function<void()> call) override {
        OnSocketThread([this, seconds, call = std::move(call)] {
            // After Close the one timer serves the lingering, which a late SetAlarm or ClearAlarm
            // must not replace or cancel.
            if (!IsClosed()) StartAlarm(seconds, call);
        });
    }

    void ClearAlarm() override {
        OnSocketThread([this] {
            if (!IsClosed()) StopAlarm();
        });
    }

    void Shutdown(SocketDirection direction) override {
        OnSocketThread([this, direction] {
            std::error_code ignored;
            const bool both = direction == SocketDirection::Both;
            static_cast<void>(
                socket.shutdown(both ? tcp::socket::shutdown_both : tcp::socket::shutdown_receive, ignored));
        });
    }

    void Close(double lingerSeconds) override {
        // Only the first Close has an effect; a later one cannot change the linger time.
        if (!StopWrites()) return;
        OnSocketThread([this, lingerSeconds] {
            // With writes still queued, the socket stays open until FinishWrite has emptied the
            // queue or the alarm runs out, whichever comes first.
            if (aborted || !HasWrites()) return Abort();
            StartAlarm(lingerSeconds, [this] { Abort(); });
        });
    }

    void Abort() override {
        // Has to precede the closing of the socket. Write holds the mutex while it sends, so after
        // this no other thread is using the descriptor, whose number the system may soon give to
        // something else.
        StopWrites();
        aborted = true;
        StopAlarm();
        resolver.cancel();
        std::error_code ignored;
        // Closing cancels the operations under way; their handlers still run, with an error, and
        // so every queued write gets its answer.
        static_cast<void>(socket.close(ignored));
    }

    tcp::socket& Socket() { return socket; }

    /// The socket has just been connected or accepted. Answers false if the stream was closed meanwhile.
    bool Establish() {
        std::error_code ignored;
        // Small writes then go out at once instead of being held back to be merged with later
        // ones.
        static_cast<void>(socket.set_option(tcp::no_delay(true), ignored));
        const tcp::endpoint peer = socket.remote_endpoint(ignored);
        // The brackets keep the port apart from the address's own colons, as in [::1]:80.
        const char* form = peer.address().is_v6() ? "[{0}]:{1}" : "{0}:{1}";

        const std::lock_guard lock(mutex);
        // Checked under the same lock that sets the descriptor, so a stream that was closed
        // meanwhile never gets one.
        if (closed) return false;
        remote = Format(form, peer.address().to_string(), peer.port());
        // With TLS it stays unset, because a direct send would put plain bytes into the encrypted
        // stream.
        if (!tls) directSocket = socket.native_handle();
        connected = true;
        return true;
    }

private:
    struct Outgoing {
        Bytes bytes;
        // How many of the bytes the short cut has sent already.
        size_t sent;
        Done done;
    };

    struct Tls {
        Tls(tcp::socket& socket, const Target& target) : context(Trusting(target.trusted)), stream(socket, context) {
            stream.set_verify_mode(asio::ssl::verify_peer);
            // The certificate has to be valid and also issued for this host.
            stream.set_verify_callback(asio::ssl::host_name_verification(target.host));
            // The name tells a server with several certificates which one to present; the TLS
            // extension is meant for host names, not for addresses.
            if (!Addresses::IsValid(target.host)) SSL_set_tlsext_host_name(stream.native_handle(), target.host.c_str());
        }

        static asio::ssl::context Trusting(const std::string& certificates) {
            asio::ssl::context context(asio::ssl::context::tls_client);
            SSL_CTX_set_min_proto_version(context.native_handle(), TLS1_2_VERSION);
            context.set_default_verify_paths();
            // These are trusted in addition to the system's own authorities, not in their place.
            if (!certificates.empty()) context.add_certificate_authority(asio::buffer(certificates));
            return context;
        }

        // Declared before the stream, which is constructed from it.
        asio::ssl::context context;
        asio::ssl::stream<tcp::socket&> stream;
    };

    void ConnectTo(const std::vector<tcp::endpoint>& endpoints, const Target& target, const Done& done) {
        // The stream may have been closed during the lookup. Asio's connect opens the socket anew,
        // which would undo the closing.
        if (IsClosed()) return done(ResultOf(asio::error::operation_aborted));
        asio::async_connect(socket, endpoints, Kept([this, target, done](std::error_code code, const tcp::endpoint&) {
                                target.tls && !code ? Secure(target, done) : FinishConnect(code, done);
                            }));
    }

    void Secure(const Target& target, const Done& done) {
        try {
            // Setting up can throw, for example over certificates that cannot be read. The error
            // is passed on like any failed connect, so that `done` is still called.
            tls.emplace(socket, target);
        } catch (const std::system_error& failure) {
            return FinishConnect(failure.code(), done);
        }
        tls->stream.async_handshake(asio::ssl::stream_base::client,
                                    Kept([this, done](std::error_code code) { FinishConnect(code, done); }));
    }

    void FinishConnect(std::error_code code, const Done& done) {
        // Comes after the handshake, so a TLS stream does not count as connected before its peer
        // is verified.
        if (!code && !Establish()) code = asio::error::operation_aborted;
        done(ResultOf(code));
    }

    void WriteOldest() {
        std::unique_lock lock(mutex);
        // The buffer points into the front entry. That stays in place, because appending to a
        // deque does not move its elements and only FinishWrite removes them. If the short cut
        // sent 600 of 1000 bytes, this covers the last 400.
        const asio::const_buffer rest = asio::buffer(std::as_const(outgoing.front().bytes)) + outgoing.front().sent;
        lock.unlock();
        auto finish = Kept([this](std::error_code code, size_t) { FinishWrite(code); });
        tls ? asio::async_write(tls->stream, rest, std::move(finish))
            : asio::async_write(socket, rest, std::move(finish));
    }

    void FinishWrite(std::error_code code) {
        if (code) connected = false;
        std::unique_lock lock(mutex);
        // Told while it is still queued, so that a later write's short cut cannot be reported first.
        if (const Done done = std::move(outgoing.front().done)) {
            // `done` may call Write, which takes the mutex. As the finished entry is still in the
            // queue, such a write is appended and does not start the sending itself.
            lock.unlock();
            done(ResultOf(code));
            lock.lock();
        }
        outgoing.pop_front();
        // Read after `done`, so that writes queued by it are seen and started below.
        const bool more = !outgoing.empty();
        const bool lingering = closed;
        lock.unlock();

        if (more) {
            // Also after an error: each remaining write is tried, and its `done` hears of its own
            // result.
            WriteOldest();
        } else if (lingering) {
            Abort();
        }
    }

    /// Answers whether writes were taken until now.
    bool StopWrites() {
        const std::lock_guard lock(mutex);
        connected = false;
        directSocket = -1;
        return !std::exchange(closed, true);
    }

    bool IsClosed() const {
        const std::lock_guard lock(mutex);
        return closed;
    }

    bool HasWrites() const {
        const std::lock_guard lock(mutex);
        return !outgoing.empty();
    }

    // A timer that has run out cannot be cancelled any more, hence the number.
    void StartAlarm(double seconds, std::function<void()> call) {
        // Setting a new time cancels the wait before it, whose handler then still runs but holds
        // an old number. If alarm 1 has run out and alarm 2 is set before its handler runs, the
        // handler compares 1 with 2 and does nothing.
        alarm.expires_after(Duration(seconds));
        alarm.async_wait(Kept([this, number = ++alarmNumber, call = std::move(call)](std::error_code) {
            if (number == alarmNumber) call();
        }));
    }

    void StopAlarm() {
        // Changes the number too, so that a handler already waiting to run finds itself outdated.
        ++alarmNumber;
        alarm.cancel();
    }

    tcp::socket socket{loop->context};
    tcp::resolver resolver{loop->context};
    std::optional<Tls> tls;
    asio::steady_timer alarm{loop->context};
    uint64_t alarmNumber = 0;
    bool aborted = false;

    // Atomic, so that IsConnected can read it on any thread without the mutex.
    std::atomic<bool> connected = false;

    mutable std::mutex mutex;  // for the rest
    std::deque<Outgoing> outgoing;
    std::string remote;
    int directSocket = -1;
    bool closed = false;
};

}  // namespace

std::shared_ptr<SocketStream> SocketStream::Create() {
    return Channel::Open<Stream>(socketThread->loop);
}

// Must not be called on the socket thread, which would then wait for work that only it can do.
SocketResult SocketStream::WriteAndWait(Bytes bytes, double seconds) {
    // Shared with the callback, which may come long after this function has given up.
    const auto written = std::make_shared<std::promise<SocketResult>>();
    std::future<SocketResult> result = written->get_future();
    Write(std::move(bytes), [written](SocketResult failure) { written->set_value(std::move(failure)); });
    if (result.wait_for(Duration(seconds)) == std::future_status::ready) return result.get();
    // The write cannot be taken back and may be half sent, so the stream takes no more after it.
    Close(0);
    return ResultOf(asio::error::timed_out);
}

class SocketListener::Acceptor final : public Channel {
public:
    using Channel::Channel;

    // Everything up to the port is done on the caller's thread, so that a failure is thrown to it
    // directly. The socket thread does not touch the acceptor before AcceptNext is dispatched.
    uint16_t Listen(std::string_view address, uint16_t port, int32_t backlog, Accepted onAccepted) {
        acceptor.open(tcp::v4());
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind({asio::ip::make_address_v4(address), port});
        acceptor.listen(backlog);
        // If port 0 was asked for, the system has picked a free one, and this is where it becomes
        // known.
        port = acceptor.local_endpoint().port();
        accepted = std::move(onAccepted);
        OnSocketThread([this] { AcceptNext(); });
        return port;
    }

    void Close() {
        OnSocketThread([this] { Abort(); });
    }

    void Abort() override {
        std::error_code ignored;
        static_cast<void>(acceptor.close(ignored));
        retry.cancel();
    }

private:
    void AcceptNext() {
        // Cancelling the retry timer calls its handler too, which ends here once the acceptor is
        // closed.
        if (!acceptor.is_open()) return;
        // Each accept needs a new stream to receive the connection; the handler keeps it alive
        // until then.
        const auto stream = Open<Stream>(loop);
        acceptor.async_accept(stream->Socket(), Kept([this, stream](std::error_code code) {
                                  // An accept that ended because of Abort is not reported as a
                                  // failure.
                                  if (acceptor.is_open()) code ? Fail(code) : HandOver(stream);
                              }));
    }

    void HandOver(const std::shared_ptr<Stream>& stream) {
        // The next accept is under way before the callback runs, so an exception from the callback
        // does not stop the listening.
        AcceptNext();
        if (stream->Establish()) accepted(std::nullopt, stream);
    }

    void Fail(std::error_code code) {
        // The retry is scheduled before the failure is reported, for the same reason.
        retry.expires_after(Duration(kAcceptRetrySeconds));
        retry.async_wait(Kept([this](std::error_code) { AcceptNext(); }));
        accepted(ResultOf(code), nullptr);
    }

    tcp::acceptor acceptor{loop->context};
    asio::steady_timer retry{loop->context};
    Accepted accepted;
};

SocketListener::SocketListener(std::string_view address, uint16_t wantedPort, int32_t backlog, Accepted accepted)
    : acceptor(Channel::Open<Acceptor>(socketThread->loop)) {
    try {
        port = acceptor->Listen(address, wantedPort, backlog, std::move(accepted));
    } catch (const std::system_error& failure) {
        // Names the address and the port that were asked for, which the system's own message
        // lacks.
        throw Error(Format("Cannot listen on {0}:{1}: {2}", address, wantedPort, failure.code().message()));
    }
}

SocketListener::~SocketListener() {
    // Only asks for the closing. The call holds the acceptor, which so lives until the socket
    // thread has closed it.
    acceptor->Close();
}

// True for IPv4 and IPv6 addresses in text form; a host name fails, and nothing is looked up.
bool Addresses::IsValid(std::string_view text) {
    std::error_code invalid;
    asio::ip::make_address(text, invalid);
    return !invalid;
}

// Blocks the calling thread until the answer is there. It has a context of its own and so does not
// depend on the socket thread.
std::vector<std::string> Addresses::LookUp(std::string_view host) {
    asio::io_context context;
    std::error_code code;
    // The port is a mere filler, as only the addresses are kept.
    const auto found = tcp::resolver(context).resolve(host, "0", tcp::resolver::numeric_service, code);
    if (code) throw Error(Format("Cannot look up \"{0}\": {1}", host, code.message()));

    std::vector<std::string> addresses;
    for (const auto& entry : found) addresses.push_back(entry.endpoint().address().to_string());
    return addresses;
}

}  // namespace engine
