// A small game frame's round trip on loopback, through the coded WebSocket and up to the receive queue, against a raw
// TCP echo of the same bytes. The echo servers run in this process, on the socket thread, so that both trips pay for
// the same threads and system calls, and differ only by what the WebSocket adds.

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "bench/support/figures.h"
#include "boot/data/game_api.h"
#include "engine/codec/ascii.h"
#include "engine/object/reset.h"
#include "engine/socket/socket_stream.h"
#include "engine/socket/websocket_connection.h"
#include "engine/socket/websocket_handshake.h"

namespace {

using engine::Bytes, engine::SocketStream;
using ZR::Framework::GameAPI;

constexpr size_t kFrameSize = 72;  // a new frame buffer's storage, which is what goes out
constexpr int kTrips = 200;
constexpr std::string_view kSecret = "00000000-1111-2222-3333-444444444444";

// Works in place on the payload. The cast keeps all 32 bits of the key, so keys with the top bit
// set simply turn negative, here and in Decode alike.
void Encode(Bytes& payload, uint32_t key) {
    GameAPI::Encrypt_EncodeBuffer(payload, static_cast<int32_t>(payload.size()), static_cast<int32_t>(key), true);
}

void Decode(Bytes& payload, uint32_t key) {
    GameAPI::Encrypt_DecodeBuffer(payload, static_cast<int32_t>(payload.size()), static_cast<int32_t>(key), true);
}

/// Reads a stream for ever, handing what arrives to `take`, which answers with bytes to send back.
class Echo : public std::enable_shared_from_this<Echo> {
public:
    using Take = std::function<Bytes(Bytes& pending)>;

    Echo(std::shared_ptr<SocketStream> stream, Take take) : stream(std::move(stream)), take(std::move(take)) {}

    void Next() {
        // The handler's shared pointer is what keeps the Echo alive between reads, so it must be
        // made by make_shared before Next is called. A failed read asks for no other, which lets
        // the last reference go. With one read outstanding at a time, room is never filled twice
        // at once.
        stream->Read(room, [self = shared_from_this()](engine::SocketResult failure, size_t count) {
            if (failure) return;
            self->pending.insert(self->pending.end(), self->room.begin(), self->room.begin() + count);
            // The taker removes what it has used from pending; a message that is still incomplete
            // gives an empty answer and stays there until more bytes arrive.
            if (Bytes answer = self->take(self->pending); !answer.empty()) self->stream->Write(std::move(answer), {});
            self->Next();
        });
    }

private:
    std::shared_ptr<SocketStream> stream;
    Take take;
    std::array<uint8_t, 4096> room{};
    Bytes pending;
};

/// The server's side of the WebSocket: the handshake, then each coded client frame back as a plain server frame.
Bytes AnswerWebSocket(Bytes& pending, bool& open) {
    const std::string_view text = engine::AsText(pending);
    if (!open) {
        const size_t end = text.find("\r\n\r\n");
        // The request may come in pieces, so nothing is answered before the blank line that ends
        // it.
        if (end == std::string_view::npos) return {};
        // 19 is the length of the header's name with its colon and space.
        const size_t at = text.find("Sec-WebSocket-Key: ") + 19;
        // The key is copied out because text is only a view of pending, which the erase below
        // changes.
        const std::string key(text.substr(at, text.find("\r\n", at) - at));
        const engine::WebSocketHandshake handshake(engine::Base64::Decode(key));
        pending.erase(pending.begin(), pending.begin() + static_cast<ptrdiff_t>(end + 4));
        open = true;
        return engine::ToBytes(
            engine::Format("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           "Sec-WebSocket-Accept: {0}\r\n\r\n",
                           handshake.ExpectedAccept()));
    }
    Bytes answer;
    // A client frame has two header bytes, four mask bytes and the payload. For a payload of 72
    // the second byte is 0xC8, its low seven bits give 72, and the frame is whole at 78 bytes. The
    // size is checked first so that pending[1] exists. Several frames in one read are answered
    // together.
    while (pending.size() >= 6 && pending.size() >= 6 + (pending[1] & 0x7F)) {
        // Values of 126 and 127 would announce a longer length field, so payloads have to stay
        // below 126.
        const size_t length = pending[1] & 0x7F;  // small frames only
        // The mask doubles as the coder's key, first byte highest: 01 02 03 04 gives 0x01020304.
        const uint32_t key = uint32_t{pending[2]} << 24 | uint32_t{pending[3]} << 16 | pending[4] << 8 | pending[5];
        Bytes payload(pending.begin() + 6, pending.begin() + static_cast<ptrdiff_t>(6 + length));
        // This bit of the first byte marks a coded payload. The coding lies on top of the mask, so
        // it is undone before the mask is.
        if (pending[0] & 0x20) Decode(payload, key);
        for (size_t i = 0; i < payload.size(); ++i) payload[i] ^= pending[2 + i % 4];
        // 0x82 is a final binary frame. The length byte after it carries no mask bit, as a server
        // sends its frames unmasked.
        answer.push_back(0x82);
        answer.push_back(static_cast<uint8_t>(length));
        answer.insert(answer.end(), payload.begin(), payload.end());
        pending.erase(pending.begin(), pending.begin() + static_cast<ptrdiff_t>(6 + length));
    }
    return answer;
}

// Messages arrive on the socket thread while main waits on the counter, hence the lock and the
// atomic.
class Queue : public engine::WebSocketConnection::Listener {
public:
    bool OnMessage(Bytes message) override {
        {
            const std::lock_guard lock(mutex);
            last = std::move(message);
        }
        // Counted only after the message is stored, so whoever sees the new count knows that the
        // store is done.
        ++received;
        return true;
    }
    void OnError(const std::string&) override {}
    void OnClose(uint16_t) override {}

    std::atomic<int> received = 0;

private:
    std::mutex mutex;
    Bytes last;
};

// Waits without sleeping, so the time to wake main is not added to a trip. It has no time limit
// and keeps a core busy.
void Spin(const std::atomic<int>& counter, int until) {
    while (counter.load() < until) continue;
}

}  // namespace

int main() {
    // The secret is set before any frame is coded, and serves both ends since they share this
    // process.
    GameAPI::Encrypt_SetSecretKey(kSecret);
    const Bytes frame(kFrameSize, 7);

    // Port 0 lets the system pick a free port, which Port() then tells the client.
    engine::SocketListener webSocketServer("127.0.0.1", 0, 8, [](auto failure, auto stream) {
        if (failure) return;
        // One flag for each connection, kept alive by the taker that holds it, remembers whether
        // the handshake is over.
        auto open = std::make_shared<bool>(false);
        std::make_shared<Echo>(stream, [open](Bytes& pending) { return AnswerWebSocket(pending, *open); })->Next();
    });
    engine::SocketListener tcpServer("127.0.0.1", 0, 8, [](auto failure, auto stream) {
        if (failure) return;
        // The raw echo sends back whatever has come and leaves pending empty, so it needs no
        // framing.
        std::make_shared<Echo>(stream, [](Bytes& pending) { return std::exchange(pending, {}); })->Next();
    });

    const auto queue = std::make_shared<Queue>();
    engine::WebSocketConnection::Options options;
    options.coder = {Encode, Decode};
    engine::WebSocketConnection webSocket(
        engine::WebSocketUrl::Parse(engine::Format("ws://127.0.0.1:{0}", webSocketServer.Port())), options, queue);
    while (webSocket.GetState() == engine::WebSocketConnection::State::Connecting) continue;

    const std::shared_ptr<SocketStream> tcp = SocketStream::Create();
    std::atomic<int> connected = 0;
    tcp->Connect({"127.0.0.1", tcpServer.Port()}, [&](engine::SocketResult) { ++connected; });
    Spin(connected, 1);
    std::array<uint8_t, kFrameSize> room{};
    std::atomic<int> echoed = 0;
    size_t got = 0;
    // TCP may deliver the frame in parts: after 40 bytes the next read asks for the remaining 32.
    // It is a std::function so that the handler can call it again by name.
    std::function<void()> readAll = [&] {
        tcp->Read(std::span(room).subspan(got), [&](engine::SocketResult failure, size_t count) {
            if (failure) return;
            got += count;
            if (got < kFrameSize) return readAll();
            // Reset before the count goes up, because main may start the next read as soon as it
            // sees the new count.
            got = 0;
            ++echoed;
        });
    };

    // Both sides make 200 trips one at a time, so the ratio compares latency and not throughput.
    // Wall time is used because processor time would also count main's spinning.
    bench::CompareTimes(
        "network: small frame's round trip through the WebSocket / raw TCP echo", 1.5,
        [&] {
            for (int i = 0; i < kTrips; ++i) {
                // Read before sending, as the reply might otherwise be counted before the wait
                // begins.
                const int before = queue->received;
                webSocket.Send(frame);
                Spin(queue->received, before + 1);
            }
        },
        [&] {
            for (int i = 0; i < kTrips; ++i) {
                const int before = echoed;
                readAll();
                tcp->Write(frame, {});
                Spin(echoed, before + 1);
            }
        },
        bench::Clock::Wall);

    // Open and silent, neither side should wake.
    const std::clock_t before = std::clock();
    // Main sleeps, so processor time used in this second comes from other threads of the process;
    // one that polled without pause would bring the figure near 1.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double idleCpu = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
    bench::Report("network: CPU seconds of a second with both connections idle", idleCpu, 0.01);

    webSocket.Close();
    tcp->Close(0);
    engine::ResetAll();
    return bench::Finish();
}
