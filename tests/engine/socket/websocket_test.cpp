// The WebSocket client against a standard server, and its framing alone.

#include <mutex>

#include <gmock/gmock.h>

#include "engine/object/strings.h"
#include "engine/socket/websocket_connection.h"
#include "engine/socket/websocket_framing.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/python_peer.h"
#include "support/engine/wait_until.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing_support::PythonPeer, testing_support::WaitUntil;

/// Notes what the socket thread tells.
class Heard : public WebSocketConnection::Listener {
public:
    bool OnMessage(Bytes message) override {
        const std::lock_guard lock(mutex);
        messages.push_back(std::move(message));
        return true;
    }
    void OnError(const std::string& message) override {
        const std::lock_guard lock(mutex);
        errors.push_back(message);
    }
    void OnClose(uint16_t status) override {
        const std::lock_guard lock(mutex);
        closed = status;
    }

    // The readers lock as well and return copies, so a test never holds a reference into a vector
    // that the socket thread may be growing.
    size_t MessageCount() {
        const std::lock_guard lock(mutex);
        return messages.size();
    }
    Bytes Message(size_t index) {
        const std::lock_guard lock(mutex);
        return messages.at(index);
    }
    std::optional<uint16_t> Closed() {
        const std::lock_guard lock(mutex);
        return closed;
    }

private:
    // Guards all the fields below: the callbacks write them on the socket thread while the test's
    // thread polls them.
    std::mutex mutex;
    std::vector<Bytes> messages;
    std::vector<std::string> errors;
    std::optional<uint16_t> closed;
};

// Runs every test once over plain TCP and once over TLS, as the parameter says. Members are
// destroyed in reverse order, so the connection goes before the listener and the peer it talks to.
class WebSocketTest : public testing_support::CheckedFixture, public testing::WithParamInterface<bool> {
protected:
    WebSocketTest() : peer("tests/engine/socket/websocket_peer.py", {GetParam() ? "tls" : "plain"}) {
        // The peer's first line holds its port and, with TLS, a space and the certificate to
        // trust, with '|' in place of line breaks. For example "5000 A|B" gives port "5000" and
        // the trusted text "A", line break, "B". Without a space, substr takes the whole line as
        // the port.
        const std::string line = peer.ReadLine();
        const size_t space = line.find(' ');
        const std::string port = line.substr(0, space);
        WebSocketConnection::Options options;
        if (space != std::string::npos) {
            options.trusted = line.substr(space + 1);
            for (char& c : options.trusted) c = c == '|' ? '\n' : c;
        }
        const std::string url = (GetParam() ? "wss://localhost:" : "ws://127.0.0.1:") + port;
        connection.emplace(WebSocketUrl::Parse(url), options, heard);
        // Connecting goes on in the background. Waiting for any state but Connecting ends the wait
        // on a failure too, which the next line then reports.
        WaitUntil([&] { return connection->GetState() != WebSocketConnection::State::Connecting; });
        EXPECT_EQ(connection->GetState(), WebSocketConnection::State::Open);
    }

    /// Sends and waits for the next message.
    Bytes Exchange(ByteView message) {
        // Counted before sending, since the reply may arrive before Send returns. With one message
        // already heard, the reply is the one at index 1. A close ends the wait as well and gives
        // empty bytes, which match none of the expected replies.
        const size_t before = heard->MessageCount();
        connection->Send(message);
        WaitUntil([&] { return heard->MessageCount() > before || heard->Closed(); });
        return heard->MessageCount() > before ? heard->Message(before) : Bytes{};
    }

    PythonPeer peer;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::optional<WebSocketConnection> connection;
};

TEST_P(WebSocketTest, MessagesLongAndFragmentedCrossBothWays) {
    EXPECT_EQ(Exchange(ToBytes("hello")), ToBytes("hello"));
    // The bytes repeat only every 256, and 1016 is no multiple of that, so a lost or misplaced
    // fragment changes the result. The message takes 295 full fragments and one of 280 bytes.
    Bytes large(300'000);
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i * 7);
    // Out in fragments of 1016 bytes, back as one frame with a 64-bit length.
    EXPECT_EQ(Exchange(large), large);
    // To the peer these two words are commands, not text to echo, hence the different replies.
    EXPECT_EQ(Exchange(ToBytes("fragments")), ToBytes("abcdef"));
    EXPECT_EQ(Exchange(ToBytes("ping")), ToBytes("ponged"));
    // Returns once the connection has closed, so the status can be read without another wait.
    connection->CloseAndWait();
    EXPECT_EQ(heard->Closed(), WebSocketStatus::kNormal);
}

// Status 4000 lies in the range the protocol leaves to applications, so it must be passed on as it
// is.
TEST_P(WebSocketTest, TheServersCloseIsHeardWithItsStatus) {
    connection->Send(ToBytes("close"));
    WaitUntil([&] { return heard->Closed().has_value(); });
    EXPECT_EQ(heard->Closed(), 4000);
    // Read as soon as the listener has its status, so the connection must enter Closed before it
    // calls OnClose.
    EXPECT_EQ(connection->GetState(), WebSocketConnection::State::Closed);
    EXPECT_THROW(connection->Send(ToBytes("late")), Error);
}

// Bool() gives false and then true: plain first, then TLS.
INSTANTIATE_TEST_SUITE_P(PlainAndTls, WebSocketTest, testing::Bool());

class FramingTest : public testing_support::CheckedFixture {};

/// A frame from the server, unmasked.
Bytes ServerFrame(uint8_t first, ByteView payload) {
    // The second byte is the length with the mask bit clear. This form holds up to 125 bytes, as
    // 126 and 127 announce a longer length field.
    Bytes frame = {first, static_cast<uint8_t>(payload.size())};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

// A ping may come between the fragments of a message. It is handed out first, because the binary
// message is complete only with its last fragment.
TEST_F(FramingTest, ReadsWhateverWayTheBytesArrive) {
    Bytes input = ServerFrame(0x02, ToBytes("ab"));  // binary, not final
    const Bytes rest = ServerFrame(0x80, ToBytes("cd"));
    input.insert(input.end(), rest.begin(), rest.end());
    const Bytes ping = ServerFrame(0x89, ToBytes("p"));
    // The first fragment takes 4 bytes, two of header and two of payload, so the ping goes in at
    // offset 4.
    input.insert(input.begin() + 4, ping.begin(), ping.end());  // a control frame between the fragments

    // Single bytes split every header, pieces of 3 cut across frame borders, and the whole input
    // holds two messages in one chunk.
    for (size_t piece : {size_t{1}, size_t{3}, input.size()}) {
        SCOPED_TRACE(piece);
        WebSocketFraming framing;
        std::vector<WebSocketFraming::Received> received;
        // Read moves the chunk past what it has taken and keeps unfinished frames in the framing
        // object. It is called until it returns nothing, since one chunk can complete several
        // messages.
        for (size_t at = 0; at < input.size(); at += piece) {
            ByteView chunk = ByteView(input).subspan(at, std::min(piece, input.size() - at));
            while (auto message = framing.Read(chunk)) received.push_back(std::move(*message));
        }
        ASSERT_EQ(received.size(), 2U);
        EXPECT_EQ(received[0].opcode, WebSocketOpcode::Ping);
        EXPECT_EQ(received[1].opcode, WebSocketOpcode::Binary);
        EXPECT_EQ(received[1].payload, ToBytes("abcd"));
    }
}

/// A coder that notes each key it is given, and adds 1 to every byte on the way out and takes it off on the way in.
struct NotingCoder {
    // Static because the coder is passed as two plain functions with no object behind them. Each
    // test that uses it must clear the list first.
    static inline std::vector<uint32_t> keys;

    static void Encode(Bytes& payload, uint32_t key) {
        keys.push_back(key);
        // Wraps from 255 to 0, and Decode wraps back, so every byte value survives the round trip.
        for (uint8_t& byte : payload) ++byte;
    }
    static void Decode(Bytes& payload, uint32_t key) {
        keys.push_back(key);
        for (uint8_t& byte : payload) --byte;
    }
};

TEST_F(FramingTest, OnlyBinaryFramesAreCodedAndOnlyTheirFirstFragment) {
    const WebSocketFraming framing({NotingCoder::Encode, NotingCoder::Decode});
    NotingCoder::keys.clear();
    const Bytes message(100, 'a');
    const Bytes frame = framing.Write(WebSocketOpcode::Binary, message);
    // Two header bytes, four of masking key, then the payload. Up to 125 bytes need no longer
    // length field.
    ASSERT_EQ(frame.size(), 2 + 4 + message.size());
    EXPECT_EQ(frame[0], 0xA2) << "final, RSV2, binary";
    EXPECT_EQ(frame[1], 0x80 | 100);
    // The key is random to the test, so it is read back from the frame and compared with the one
    // the coder was given.
    const uint32_t mask = uint32_t{frame[2]} << 24 | uint32_t{frame[3]} << 16 | uint32_t{frame[4]} << 8 | frame[5];
    EXPECT_THAT(NotingCoder::keys, ElementsAre(mask)) << "the masking key, read big-endian";
    EXPECT_EQ(frame[6], static_cast<uint8_t>(('a' ^ frame[2]) + 1)) << "coded after masking";

    NotingCoder::keys.clear();
    // 2000 bytes split into 1016 and 984. Both lengths exceed 125, so each header has two more
    // length bytes before its four-byte key.
    const Bytes fragments = framing.Write(WebSocketOpcode::Binary, Bytes(2000, 'b'));
    ASSERT_EQ(fragments.size(), (4 + 4 + 1016) + (4 + 4 + 984));
    // 0x22 is RSV2 and binary without the final bit, and 126 says that a 16-bit length follows:
    // 1016 is 3 * 256 + 248.
    EXPECT_THAT(Bytes(fragments.begin(), fragments.begin() + 4), ElementsAre(0x22, 0x80 | 126, 1016 >> 8, 1016 & 0xFF));
    const size_t second = 4 + 4 + 1016;
    // 0x80 is the final bit with opcode 0. RSV2 is clear, so the receiver knows this fragment is
    // not coded.
    EXPECT_THAT(Bytes(fragments.begin() + second, fragments.begin() + second + 4),
                ElementsAre(0x80, 0x80 | 126, 984 >> 8, 984 & 0xFF))
        << "a plain continuation";
    EXPECT_EQ(NotingCoder::keys.size(), 1U);

    NotingCoder::keys.clear();
    EXPECT_EQ(framing.Write(WebSocketOpcode::Text, ToBytes("t")).at(0), 0x81);
    EXPECT_TRUE(NotingCoder::keys.empty());
}

TEST_F(FramingTest, AnyFrameMarkedCodedIsDecodedWithItsHeadersLastBytes) {
    WebSocketFraming framing({NotingCoder::Encode, NotingCoder::Decode});
    NotingCoder::keys.clear();
    // Taking 1 off "ij" gives "hi". The binary frame without RSV2 stays "ij" and the text frame
    // with it is decoded, so the bit decides and not the opcode.
    Bytes input = ServerFrame(0xA2, ToBytes("ij"));
    for (const Bytes& more : {ServerFrame(0x82, ToBytes("ij")), ServerFrame(0xA1, ToBytes("ij"))}) {
        input.insert(input.end(), more.begin(), more.end());
    }
    ByteView bytes = input;
    std::vector<Bytes> payloads;
    while (auto received = framing.Read(bytes)) payloads.push_back(received->payload);
    EXPECT_THAT(payloads, ElementsAre(ToBytes("hi"), ToBytes("ij"), ToBytes("hi")));
    // A masked frame's header ends in its four-byte key. These headers have just two bytes, such
    // as 0xA2 and the length 2, which read as 0xA202.
    EXPECT_THAT(NotingCoder::keys, ElementsAre(0xA202, 0xA102)) << "an unmasked short frame's two header bytes";
}

TEST_F(FramingTest, FaultsEndReadingWithTheirStatus) {
    struct Case {
        Bytes input;
        uint16_t status;
    };
    // A header alone that announces 2^64 - 1 bytes. It has to be refused from the length field,
    // before anything is allocated, waited for or added to that length.
    const Bytes huge = {0x82, 127, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // In turn: RSV2 set although no coder was given, a continuation with no message begun, and a
    // length beyond the limit.
    for (const auto& [input, status] : {Case{ServerFrame(0xA2, ToBytes("x")), WebSocketStatus::kProtocolError},
                                        Case{ServerFrame(0x80, ToBytes("x")), WebSocketStatus::kProtocolError},
                                        Case{huge, WebSocketStatus::kTooBig}}) {
        WebSocketFraming framing;
        ByteView bytes = input;
        try {
            while (framing.Read(bytes)) continue;
            ADD_FAILURE() << "no fault";
        } catch (const WebSocketFault& fault) {
            EXPECT_EQ(fault.status, status);
        }
    }
}

}  // namespace
}  // namespace engine
