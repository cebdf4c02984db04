// Frames as they are written and read, packets, and the pool of their arrays.

#include <gmock/gmock.h>

#include "net/frames/net_bit_stream.h"
#include "net/frames/net_packet.h"
#include "net/frames/net_pool_manager.h"
#include "net/frames/network_manager.h"
#include "protocol/records/login.h"
#include "support/engine/checked_fixture.h"

namespace TesselNetwork {
namespace {

using testing::ElementsAre, testing::Each;

// Copies the whole array with header and unused tail, whereas Length() covers only the bytes in
// use.
Bytes Storage(const NetBitStream& stream) {
    return *stream.BYTES();
}

class FramesTest : public testing_support::CheckedFixture {};

TEST_F(FramesTest, WritesTheWireForms) {
    auto frame = Make<NetBitStream>(uint16_t{10005});
    frame->WriteBool(true);
    frame->WriteBool(false);
    frame->WriteString("");
    frame->WriteString("h\u00e9");
    frame->WriteShort(-2);
    frame->WriteFloat(1.0f);
    // Writes the body length into bytes 0 to 3. The order number has its own place in bytes 4 to
    // 7, so it can be set afterwards.
    frame->EncodeHeader();
    frame->SetOrder(9);
    const Bytes storage = Storage(*frame);
    // The 17 at the front is the body: 2 for the id, 1 + 1 for the bools, 2 for the empty string,
    // 2 + 3 for the other one, 2 for the short and 4 for the float. Numbers are little-endian, so
    // 10005 (0x2715) appears as 0x15, 0x27. Bools are the characters '1' and '0', and a string's
    // length counts bytes, not characters.
    EXPECT_THAT(Bytes(storage.begin(), storage.begin() + frame->Length()),
                ElementsAre(17, 0, 0, 0, 9, 0, 0, 0, 0x15, 0x27, '1', '0', 0, 0, 3, 0, 'h', 0xC3, 0xA9, 0xFE, 0xFF, 0,
                            0, 0x80, 0x3F));
    EXPECT_EQ(storage.size(), 72U);
    EXPECT_EQ(frame->GetMsgID(), 10005);

    const size_t before = frame->BodyLength();
    // The length prefix has 16 bits, so 65,535 is the longest string. The refusal has to come
    // before anything is written, or the frame would keep half an entry.
    EXPECT_THROW(frame->WriteString(std::string(65536, 'x')), engine::Error);
    EXPECT_EQ(frame->BodyLength(), before);

    frame->SetBodyLenght(40);
    EXPECT_EQ(frame->BodyLength(), 0);
}

TEST_F(FramesTest, GrowsByTwiceTheBodyAndTheRequest) {
    auto frame = Make<NetBitStream>();
    // Without an id the body starts empty, so 64 bytes exactly fill the first array of 8 + 64 and
    // do not make it grow.
    for (int i = 0; i < 64; ++i) frame->WriteByte(1);
    EXPECT_EQ(Storage(*frame).size(), 72U);
    frame->WriteBytes(Bytes(8, 2));
    // The new size is the header plus twice the sum of body and request: 8 + 2 * (64 + 8) = 152.
    EXPECT_EQ(Storage(*frame).size(), 152U);
    frame->EncodeHeader();
    EXPECT_EQ(frame->Length(), 80);
    EXPECT_EQ(Storage(*frame)[79], 2);
}

TEST_F(FramesTest, ReadsZerosPastTheFrameButRefusesLengthsThatLie) {
    uint8_t byte = 7;
    bool flag = true;
    auto frame = Make<NetBitStream>(uint16_t{10002});
    frame->WriteByte(0x01);
    // Puts the cursor back to the start of the body, so what was written can be read.
    frame->SetBodyLenght(0);
    // Reads past the id into a value nobody needs; the temporary lives until the end of the
    // statement.
    frame->ReadUShort(*std::make_unique<uint16_t>());
    frame->ReadBool(flag);
    EXPECT_FALSE(flag);  // only "1" is true
    frame->ReadByte(byte);
    EXPECT_EQ(byte, 0);

    // A payload that runs past the bytes received is read as zeros.
    auto shortPayload = Make<NetBitStream>(uint16_t{10002});
    shortPayload->WriteInt(300);
    shortPayload->SetBodyLenght(0);
    shortPayload->ReadUShort(*std::make_unique<uint16_t>());
    const Bytes zeros = shortPayload->ReadProtoForLua();
    EXPECT_EQ(zeros.size(), 300U);
    EXPECT_THAT(zeros, Each(0));

    // Negative, a little over a mebibyte, and the largest int. Such a length must be refused
    // before an array is made for it, while the 300 above, also longer than the frame, is
    // accepted.
    for (const int32_t lie : {-1, (1 << 20) + 100, INT32_MAX}) {
        SCOPED_TRACE(lie);
        auto liar = Make<NetBitStream>(uint16_t{10002});
        liar->WriteInt(lie);
        liar->SetBodyLenght(0);
        liar->ReadUShort(*std::make_unique<uint16_t>());
        EXPECT_THROW(liar->ReadProtoForLua(), Protocol::DecodeError);
        EXPECT_EQ(Storage(*liar).size(), 72U) << "nothing allocated for a lie";
    }

    auto compressed = Make<NetBitStream>(uint16_t{10002});
    compressed->WriteInt(-5);
    // Two bytes in is just past the id, which saves reading it. The compressed form gives a record
    // even for a negative length, where the plain form throws.
    compressed->SetBodyLenght(2);
    EXPECT_TRUE(compressed->ReadProtoBuf7Z<Protocol::KickOut>());
}

TEST_F(FramesTest, TheTrailerComesOffTheFrame) {
    auto frame = Make<NetBitStream>(uint16_t{7});
    frame->WriteInt(5);
    frame->EncodeHeader();
    // The trailer's length is in the last two bytes of the frame. The int 5 is stored as 5, 0, 0,
    // 0, so that length is 0 and the string is empty.
    EXPECT_EQ(frame->ReadStringAtEnd(), "") << "the last two bytes are zeros";
    EXPECT_EQ(frame->BodyLength(), 6);

    frame->WriteStringAtEnd("tail");
    EXPECT_EQ(frame->Length(), 8 + 6 + 4 + 2);
    frame->SetBodyLenght(0);
    EXPECT_EQ(frame->ReadStringAtEnd(), "tail");
    EXPECT_EQ(frame->BodyLength(), 0) << "the cursor stays";
    frame->DecodeHeader();
    // The header's length has shrunk from 12 to 6 with the trailer, which leaves the id and the
    // int.
    EXPECT_EQ(frame->BodyLength(), 6);

    for (const int32_t lie : {-3, 1 << 30}) {
        auto liar = Make<NetBitStream>(uint16_t{7});
        liar->SetBodyLenght(0);
        liar->WriteInt(lie);
        liar->SetBodyLenght(0);
        const Bytes before = Storage(*liar);
        EXPECT_EQ(liar->ReadStringAtEnd(), "");
        EXPECT_EQ(Storage(*liar), before);
    }
}

TEST_F(FramesTest, CompressedRecordsLeaveDefaultsOut) {
    auto frame = Make<NetBitStream>(uint16_t{7});
    frame->WriteProtoBuf7Z(Make<Protocol::LoginRequest>());
    // A record with only default values encodes to no bytes, so just the id and the 4-byte payload
    // length remain.
    EXPECT_EQ(frame->BodyLength(), 2 + 4);

    auto body = Make<NetBitStream>(uint16_t{7});
    body->WriteString("a longer body, a longer body, a longer body");
    // Coding relies on the header's length, so it has to be written first.
    body->EncodeHeader();
    const Bytes plain = Storage(*body);
    body->EnCode7z();
    // The plain body has 47 bytes: 2 for the id, 2 for the string's length and 43 characters. The
    // comparison below covers 8 + 47 = 55 bytes, so the header has to be restored as well.
    EXPECT_NE(body->BodyLength(), 47);
    body->DeCode7z();
    EXPECT_EQ(body->BodyLength(), 47);
    EXPECT_TRUE(std::equal(plain.begin(), plain.begin() + 55, Storage(*body).begin()));
}

TEST_F(FramesTest, PacketsTakeOverTheirFramesAndPoolOnlyTheirOwnArrays) {
    auto frame = Make<NetBitStream>(uint16_t{20001});
    frame->EncodeHeader();
    frame->SetOrder(4);
    const Ref<List<uint8_t>> storage = frame->BYTES();
    auto packet = Make<NetPacket>(frame);
    // The array itself has moved, not a copy of it, and the frame is left without one. The same
    // happens again when a reader is made from the packet.
    EXPECT_EQ(packet->bytes(), storage);
    EXPECT_FALSE(frame->BYTES());
    uint16_t id = 0;
    uint32_t order = 0;
    packet->TOID(id);
    packet->TOORDER(order);
    EXPECT_EQ(id, 20001);
    EXPECT_EQ(order, 4U);

    std::string error;
    auto reader = Make<NetBitStream>(packet, id, error);
    EXPECT_EQ(reader->BYTES(), storage);
    EXPECT_FALSE(packet->bytes());
    // The packet is destroyed without its array, so it must not hand that array to the pool while
    // the reader still uses it. Byte 8 is the low half of 20001, which is 0x4E21.
    packet = nullptr;
    EXPECT_EQ(reader->BYTES()->at(8), 0x21) << "the reader keeps the storage";

    // An event is a packet without a message from the server: a frame of the usual size that holds
    // only the id, with order 0.
    auto event = NetPacket::Event(3, "lost");
    event->TOID(id);
    event->TOORDER(order);
    EXPECT_EQ(event->bytes()->size(), 72U);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(order, 0U);

    const Ref<NetPoolManager> pool = NetPoolManager::Instance();
    // Neither 72 nor 600 is a size the pool keeps. A request for 100 therefore gets a new array of
    // exactly that length, not a longer spare one.
    for (const int32_t length : {72, 600}) pool->BackBytes(MakeList(Bytes(length)));
    EXPECT_EQ(pool->TakeBytes(100)->size(), 100U) << "neither was kept";
    pool->BackBytes(MakeList(Bytes(128, 9)));
    // The returned array of 128 serves a request for 72 and keeps its full size. Its nines must be
    // cleared, because a frame is read as zeros wherever nothing was written.
    const Ref<List<uint8_t>> spare = pool->TakeBytes(72);
    EXPECT_EQ(spare->size(), 128U);
    EXPECT_THAT(*spare, Each(0));
}

TEST_F(FramesTest, WholeBufferOperationsShareOrCopyTheStorage) {
    // A recorded down frame: id, two strings that are skipped, then the payload.
    auto down = Make<NetBitStream>(uint16_t{25002});
    down->WriteString("a");
    down->WriteString("bc");
    down->WriteInt(0);
    down->EncodeHeader();
    const Ref<List<uint8_t>> recorded = down->BYTES();
    auto replay = Make<NetBitStream>(recorded);
    EXPECT_EQ(replay->BYTES(), recorded) << "shared, not copied";
    // The cursor stands at the payload: after the id, "a" with its length and "bc" with its
    // length.
    EXPECT_EQ(replay->BodyLength(), 2 + 3 + 4);

    const Ref<NetBitStream> copy = down->Clone();
    EXPECT_NE(copy->BYTES(), recorded);
    EXPECT_EQ(*copy->BYTES(), *recorded);
    EXPECT_EQ(copy->BodyLength(), down->BodyLength());

    // The argument's type chooses the constructor: int32_t gives a size and uint16_t an id.
    auto tiny = Make<NetBitStream>(int32_t{10});
    EXPECT_FALSE(tiny->CopyBytes(*recorded));
    EXPECT_THAT(*tiny->BYTES(), Each(0));
    auto roomy = Make<NetBitStream>();
    EXPECT_TRUE(roomy->CopyBytes(*recorded));
    EXPECT_EQ(roomy->BodyLength(), down->BodyLength());

    // Reading a packet copies it in, growing only where the packet is longer.
    for (const size_t length : {size_t{40}, size_t{100}}) {
        SCOPED_TRACE(length);
        auto sent = Make<NetBitStream>(int32_t{0});
        Bytes frame(length, 0);
        // Bytes 8 and 9 hold the id, low byte first: 0x4E22 is 20002.
        frame[8] = 0x22;
        frame[9] = 0x4E;
        frame[length - 1] = 7;
        sent->SetBYTES(MakeList(std::move(frame)));
        const auto packet = Make<NetPacket>(sent);
        auto reader = Make<NetBitStream>();
        const Ref<List<uint8_t>> before = reader->BYTES();
        uint16_t id = 0;
        // Unlike the constructor that takes a packet, this copies, so the packet can still be used
        // afterwards.
        reader->BeginRead(packet, id);
        EXPECT_EQ(id, 20002);
        EXPECT_EQ(reader->MSGID(), 20002);
        EXPECT_EQ(reader->BodyLength(), 2);
        EXPECT_EQ(reader->BYTES()->size(), std::max<size_t>(length, 72));
        EXPECT_EQ(reader->BYTES() == before, length <= 72);
        EXPECT_EQ(reader->BYTES()->at(length - 1), 7);
        EXPECT_EQ(packet->bytes()->size(), length) << "the packet keeps its own";
    }

    // Clean gives the array away and leaves the stream without one, so Reset has to come before it
    // is used again.
    roomy->Clean();
    EXPECT_FALSE(roomy->BYTES());
    EXPECT_EQ(roomy->BodyLength(), 0);
    roomy->Reset();
    EXPECT_EQ(roomy->BYTES()->size(), 72U);
    EXPECT_THAT(*roomy->BYTES(), Each(0));
}

TEST_F(FramesTest, APoolTrimsAClassThatFewUse) {
    const Ref<NetPoolManager> pool = NetPoolManager::Instance();
    // Keeps references to the eight arrays, so their addresses cannot be used for new ones and the
    // comparison by identity below holds.
    std::vector<Ref<List<uint8_t>>> arrays;
    arrays.reserve(8);
    for (int i = 0; i < 8; ++i) arrays.push_back(pool->TakeBytes(512));
    for (auto& array : arrays) pool->BackBytes(array);
    // cap 8, 8 queued: one take trims to 4 and hands one out.
    std::vector<Ref<List<uint8_t>>> taken;
    // A request for 300 is served from the arrays of 512. After the trim to 4 this take leaves 3,
    // and the next three use those up. The last one must still be one of the eight, and a fifth is
    // made new at exactly 300.
    taken.push_back(pool->TakeBytes(300));
    for (int i = 0; i < 3; ++i) taken.push_back(pool->TakeBytes(300));
    EXPECT_EQ(std::ranges::count(arrays, taken.back()), 1);
    EXPECT_EQ(pool->TakeBytes(300)->size(), 300U) << "the class is empty";
}

TEST_F(FramesTest, TheQueueIsFirstInFirstOutAcrossThreads) {
    auto queue = Make<NetworkManager>();
    EXPECT_FALSE(queue->GetPacket());
    std::vector<Ref<NetPacket>> made;
    // The packets are made before the second thread starts, and the threads then move from
    // separate halves of the vector, so the queue is the only thing they share.
    for (uint16_t id = 1; id <= 200; ++id) made.push_back(NetPacket::Event(id, ""));
    std::thread other([&] {
        for (size_t i = 100; i < 200; ++i) queue->AddPacket(std::move(made[i]));
    });
    for (size_t i = 0; i < 100; ++i) queue->AddPacket(std::move(made[i]));
    other.join();
    EXPECT_EQ(queue->PacketSize(), 200);
    // The threads may interleave in any way, so only the order within each is checked. Ids 1 to
    // 100 come from this thread and 101 to 200 from the other, and the starting values lie just
    // below the two ranges.
    uint16_t lastOfEach[2] = {0, 100};
    // An empty queue returns a null packet, which ends the loop.
    while (const Ref<NetPacket> packet = queue->GetPacket()) {
        uint16_t id = 0;
        packet->TOID(id);
        uint16_t& last = lastOfEach[id > 100];
        EXPECT_GT(id, last);
        last = id;
    }
}

}  // namespace
}  // namespace TesselNetwork
