/*
 * Receives length-prefixed frames from a socket stream and carries results from the socket thread
 * to objects on the main thread. `Receive` starts a chain that alternates between a header read
 * and body reads, each completion starting the next, until one ends without a new read and
 * `stopped` is called. The chain knows no transport object: its callbacks are expected to go
 * through `PostTo`, which looks the owner up by the number that `Register` gave it. `FrameOf`
 * serves the other direction and copies an outgoing buffer into plain bytes.
 */
#include "net/tcp/internal/frame_link.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/object/reset.h"
#include "engine/os/worker.h"
#include "engine/socket/socket_stream.h"
#include "net/frames/internal/frame_layout.h"
#include "net/frames/net_bit_stream.h"

namespace TesselNetwork::FrameLink {
namespace {

using engine::Bytes, engine::SocketError, engine::SocketResult;
using namespace FrameLayout;

constexpr int64_t kHeaderLength = 4;
/// A body grows with what has arrived, so that a lying length costs no more than the bytes that back it.
constexpr int64_t kFirstBodyRoom = 64 * 1024;

class Chain : public std::enable_shared_from_this<Chain> {
public:
    Chain(const std::shared_ptr<engine::SocketStream>& stream, int32_t longestBody, bool server, Events events)
        : stream(stream), longestBody(longestBody), server(server), events(std::move(events)) {}

    void ReadHeader() {
        Read(frame.data() + readOffset, kHeaderLength - readOffset, kInHeader, [this](size_t count) {
            // A read may bring fewer bytes than asked for. After 3 of the 4 header bytes, the next
            // read asks for 1 byte at offset 3. Once the header is whole, `readOffset` starts
            // again at 0 and counts body bytes.
            readOffset += static_cast<int32_t>(count);
            if (readOffset < kHeaderLength) return ReadHeader();
            readOffset = 0;
            bodyLength = Load<int32_t>(frame, kLengthAt);
            // Checked before any room is made for the body. Returning without another read ends
            // the chain.
            if (bodyLength < 0 || bodyLength > longestBody)
                return events.stopped("In ReceiveHeader, receive too long.");
            ReadBody();
        });
    }

private:
    void ReadBody() {
        const int64_t total = kBodyAt + int64_t{bodyLength};
        const int64_t filled = kHeaderLength + readOffset;
        if (filled == total) return Deliver();
        // The room is always larger than `filled`, so the read below never asks for zero bytes.
        // For a total of 200,000 bytes whose reads fill their room, it goes 65,536, then 131,072,
        // then 200,000. Capping it at the total keeps the read from taking bytes of the next
        // frame.
        const int64_t room = std::min(total, std::max(2 * filled, kFirstBodyRoom));
        if (std::ssize(frame) < room) frame.resize(room);
        // The address is taken after the resize, which may move the storage.
        Read(frame.data() + filled, room - filled, kInBody, [this](size_t count) {
            readOffset += static_cast<int32_t>(count);
            ReadBody();
        });
    }

    void Deliver() {
        // The receiver gets the storage itself, and the chain goes on with a fresh buffer, so
        // later reads cannot touch a delivered frame.
        events.frame(std::exchange(frame, Bytes(kDefaultSize)));
        readOffset = 0;
        ReadHeader();
    }

    struct Step {
        const char* closed;
        const char* failed;
    };
    static constexpr Step kInHeader = {"In ReceiveHeader", " From function ReceiveHeader."};
    static constexpr Step kInBody = {"In ReceiveBody", " From function ReceiveBody."};

    template <class Next>
    void Read(uint8_t* at, int64_t count, Step step, Next next) {
        // The pending read holds the chain through `self`, which is what keeps the bare `this`
        // inside `next` valid. When no further read is started, the last reference goes with the
        // callback.
        stream->Read({at, static_cast<size_t>(count)},
                     [self = shared_from_this(), step, next](SocketResult failure, size_t received) {
                         if (failure && failure->kind == SocketError::Kind::ClosedByPeer) received = 0;
                         if (!failure && received > 0) return next(received);
                         // A read of zero bytes without a failure counts as a close by the peer,
                         // and both give the step's `closed` text.
                         if (!failure || failure->kind == SocketError::Kind::ClosedByPeer) {
                             return self->events.stopped(step.closed);
                         }
                         std::string text = failure->text;
                         if (self->server) text += step.failed;
                         self->events.stopped(std::move(text));
                     });
    }

    const std::shared_ptr<engine::SocketStream> stream;
    const int32_t longestBody;
    const bool server;
    const Events events;
    Bytes frame = Bytes(kDefaultSize);
    int32_t readOffset = 0;
    int32_t bodyLength = 0;
};

struct Owners {
    std::unordered_map<uint64_t, Weak<Object>> byNumber;
};

/// Never restarts, so that a call posted before a reset cannot reach an owner made after it.
uint64_t lastNumber = 0;

constinit engine::Resettable<Owners> owners{engine::ResetStage::Game};

}  // namespace

std::optional<Bytes> FrameOf(const NetBitStream& stream, std::string& failure) {
    const int64_t length = stream.Length();
    const Ref<List<uint8_t>> storage = stream.BYTES();
    // The null test comes first because the last comparison dereferences the storage.
    if (!storage || length < kBodyAt || length > std::ssize(*storage)) {
        failure = engine::Format("A frame of {0} bytes lies outside its storage of {1}", length,
                                 storage ? storage->size() : 0);
        return std::nullopt;
    }
    return Bytes(storage->begin(), storage->begin() + length);
}

void Receive(const std::shared_ptr<engine::SocketStream>& stream, int32_t longestBody, bool server, Events events) {
    std::make_shared<Chain>(stream, longestBody, server, std::move(events))->ReadHeader();
}

uint64_t Register(const Weak<Object>& owner) {
    const uint64_t number = ++lastNumber;
    owners->byNumber[number] = owner;
    return number;
}

void Unregister(uint64_t number) {
    if (Owners* known = owners.Peek()) known->byNumber.erase(number);
}

void PostTo(uint64_t owner, std::function<void(const Ref<Object>& owner)> call) {
    // The lookup waits until the job runs, so the map is used on the main thread alone and an
    // owner unregistered in the meantime is skipped. `alive` holds the owner until the call
    // returns.
    engine::MainThread::Post([owner, call = std::move(call)] {
        Owners* known = owners.Peek();
        if (!known) return;
        const auto found = known->byNumber.find(owner);
        if (found == known->byNumber.end()) return;
        if (const Ref<Object> alive = found->second.Lock()) call(alive);
    });
}

}  // namespace TesselNetwork::FrameLink
