/*
 * Writes and reads frames: the body length at byte 0, the order number at 4 and, from 8 on, the
 * body, which starts with the message id. A single cursor, `bodyLenght`, counted from the start of
 * the body, serves reading and writing alike, and doubles as the body's length. Numbers, strings
 * and payloads pass through `Advance`, which enlarges the storage if needed and moves the cursor.
 * The header follows only on `EncodeHeader`, so that must come after writing, while `DecodeHeader`
 * puts the cursor at the end of the body.
 */
#include "net/frames/net_bit_stream.h"

#include <algorithm>

#include "core/util/util.h"
#include "engine/object/utf.h"
#include "net/frames/internal/frame_layout.h"
#include "net/frames/net_packet.h"
#include "protocol/catalogue.h"

namespace TesselNetwork {

using engine::ByteView, engine::Error;
using namespace FrameLayout;

namespace {

/// How far past the storage a length from a frame may reach, and so how many zeros a lie can cost.
constexpr int64_t kMaxOverrun = 1 << 20;
// The 32 bytes to spare cover rounding up to 16 and the 8 header bytes, so the size computed in
// `ResizeInternal` still fits an int32.
constexpr int64_t kMaxLength = INT32_MAX - 32;

uint16_t CountOf(std::string_view text) {
    // 65535 bytes still fit the 16-bit count. Without the check, 65536 would be written as 0 and
    // the text would be read as the next fields.
    if (text.size() > UINT16_MAX) throw Error(Format("A string of {0} bytes does not fit a frame", text.size()));
    return static_cast<uint16_t>(text.size());
}

const Protocol::RecordLayout& LayoutOf(const engine::Type& type) {
    const Protocol::RecordLayout* layout = Protocol::Catalogue::FindRecord(type.FullName());
    if (!layout) throw Error(Format("{0} is not a record", type.FullName()));
    return *layout;
}

}  // namespace

NetBitStream::NetBitStream() {
    Allocate(kDefaultSize);
}

// The argument's type picks the constructor: an `int32_t` 72 makes a buffer of 72 bytes, a
// `uint16_t` 72 a default buffer that starts with message id 72.
NetBitStream::NetBitStream(int32_t length) {
    Allocate(length);
}

NetBitStream::NetBitStream(::MessageIdentifiers::ID msgid) : NetBitStream(static_cast<uint16_t>(msgid)) {}

NetBitStream::NetBitStream(uint16_t msgid) : mMsgId(msgid) {
    Allocate(kDefaultSize);
    WriteUShort(msgid);
}

// Uses the given list itself and no copy. The cursor starts behind the id, and two strings are
// read only to move it past them.
NetBitStream::NetBitStream(Ref<List<uint8_t>> data) : bytes(data), bodyLenght(SHORT16_LEN), _ownership(true) {
    std::string skipped;
    ReadString(skipped);
    ReadString(skipped);
}

NetBitStream::NetBitStream(Ref<NetPacket> packet, uint16_t& msgid, std::string& error) {
    // Takes the packet's array, peer and error, so it must run before the packet is cleaned.
    Init(packet, error);
    packet->Clean();
    ReadUShort(msgid);
    mMsgId = msgid;
}

Ref<NetBitStream> NetBitStream::OfReceivedFrame(Bytes frame) {
    // The frame's bytes take the place of the storage, so none is allocated first.
    constexpr int32_t kNoStorage = 0;
    auto stream = Make<NetBitStream>(kNoStorage);
    stream->SetBYTES(MakeList(std::move(frame)));
    // Throws for a frame under 4 bytes. A 30-byte frame whose header says 22 leaves the cursor at
    // 22, and `Length` answers 30.
    stream->DecodeHeader();
    return stream;
}

Ref<List<uint8_t>> NetBitStream::BYTES() const {
    return bytes;
}

void NetBitStream::SetBYTES(Ref<List<uint8_t>> value) {
    bytes = value;
}

int32_t NetBitStream::BodyLength() const {
    return bodyLenght;
}

int32_t NetBitStream::Length() const {
    return bodyLenght + kBodyAt;
}

uint16_t NetBitStream::MSGID() const {
    return mMsgId;
}

void NetBitStream::SetMSGID(uint16_t value) {
    mMsgId = value;
}

void NetBitStream::EncodeHeader() {
    Store(*bytes, kLengthAt, bodyLenght);
}

void NetBitStream::DecodeHeader() {
    // The number is taken as it comes, even negative or huge; it is checked where the cursor is
    // used.
    bodyLenght = Load<int32_t>(*bytes, kLengthAt);
}

void NetBitStream::SetOrder(uint32_t order) {
    Store(*bytes, kOrderAt, order);
}

uint16_t NetBitStream::GetMsgID() const {
    // Comes from the frame, so `SetMSGID` does not change it. Throws if the storage ends before
    // byte 10.
    return Load<uint16_t>(*bytes, kIdAt);
}

void NetBitStream::SetBodyLenght(int32_t) {
    bodyLenght = 0;
}

// Storage and cursor.

int64_t NetBitStream::Capacity() const {
    // Room for the body alone: 64 for the default 72 bytes, and -8 without storage, which makes
    // even an empty write allocate.
    return (bytes ? std::ssize(*bytes) : 0) - kBodyAt;
}

bool NetBitStream::IsWithinReach(int64_t position) const {
    return position >= 0 && position <= Capacity() + kMaxOverrun;
}

void NetBitStream::Allocate(int64_t length) {
    if (length < 0) throw Error(Format("A buffer cannot have {0} bytes", length));
    bytes = MakeList(Bytes(length));
    _ownership = true;
}

void NetBitStream::ResizeInternal(int32_t writeSize) {
    // `DecodeHeader` puts the cursor wherever the frame says.
    const int64_t wanted = writeSize + 2 * int64_t{bodyLenght};
    // Comes before the shortcut below, so a bad cursor throws even when nothing has to grow. It
    // also keeps the int32 sum in that line from overflowing.
    if (writeSize < 0 || !IsWithinReach(bodyLenght) || wanted > kMaxLength) {
        throw Error(Format("A frame has no room for {0} bytes at {1}", writeSize, bodyLenght));
    }
    if (bodyLenght + writeSize <= Capacity()) return;

    const Ref<List<uint8_t>> old = bytes;
    // With the cursor at 60 in 72 bytes, writing 10 needs 70 of the 64 available: 10 + 120 = 130
    // is rounded up to 144, and with the header the new storage has 152 bytes.
    Allocate(Align16(static_cast<int32_t>(wanted)) + kBodyAt);
    if (old) std::ranges::copy(*old, bytes->begin());
}

void NetBitStream::ResizeInternal(Ref<NetPacket> packet) {
    const int64_t length = std::ssize(*packet->bytes());
    // Never shrinks, so a longer buffer keeps its old bytes behind a shorter frame.
    if (!bytes || std::ssize(*bytes) < length) Allocate(length);
}

int64_t NetBitStream::Advance(int64_t count) {
    // Capped before the cast, so a count such as 2^32 + 4 is refused as too large instead of
    // turning into 4.
    ResizeInternal(static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX)));
    const int64_t at = kBodyAt + int64_t{bodyLenght};
    Require(*bytes, at, count);
    // Moves only after the checks, so a failed call leaves the cursor where it was. The result is
    // an index into the whole array: a cursor of 2 gives 10.
    bodyLenght += static_cast<int32_t>(count);
    return at;
}

ByteView NetBitStream::Take(int64_t count) {
    const int64_t at = Advance(count);
    // The view points into the storage and may dangle once a later read or write enlarges it;
    // whoever keeps the data must copy it.
    return ByteView(*bytes).subspan(at, count);
}

template <class T>
void NetBitStream::WriteNumber(T value) {
    // Done first, since it may replace `bytes`.
    const int64_t at = Advance(sizeof value);
    Store(*bytes, at, value);
}

template <class T>
T NetBitStream::ReadNumber() {
    // Reading also goes through `Advance`: slightly past the end, the storage grows and the value
    // is made up of zeros instead of an error.
    return Load<T>(Take(sizeof(T)), 0);
}

// Writing.

void NetBitStream::BeginWrite(uint16_t msgid) {
    bodyLenght = 0;
    WriteUShort(msgid);
}

void NetBitStream::WriteByte(uint8_t value) {
    WriteNumber(value);
}

void NetBitStream::WriteBool(bool value) {
    // Stored as the character, byte 49 or 48. `ReadBool` takes anything but '1' for false, even a
    // byte of value 1.
    WriteNumber(value ? '1' : '0');
}

void NetBitStream::WriteShort(int16_t value) {
    WriteNumber(value);
}

void NetBitStream::WriteUShort(uint16_t value) {
    WriteNumber(value);
}

void NetBitStream::WriteInt(int32_t value) {
    WriteNumber(value);
}

void NetBitStream::WriteUInt(uint32_t value) {
    WriteNumber(value);
}

void NetBitStream::WriteFloat(float value) {
    WriteNumber(value);
}

void NetBitStream::WriteString(std::string_view str) {
    // The count goes first, in bytes: "abc" takes 2 + 3 = 5.
    WriteUShort(CountOf(str));
    WriteBytes(str);
}

void NetBitStream::WriteBytes(ByteView data) {
    const Ref<List<uint8_t>> old = bytes;  // the data may lie in it
    const int64_t at = Advance(std::ssize(data));
    // Source and target may overlap when the data lies in this storage, which `memcpy` does not
    // allow.
    if (!data.empty()) std::memmove(bytes->data() + at, data.data(), data.size());
}

void NetBitStream::WriteStringAtEnd(std::string_view str) {
    if (static_cast<uint16_t>(str.size()) == 0) return;
    const uint16_t count = CountOf(str);
    // Appends at the length in the header, not at the cursor, so the header must be encoded
    // already. The count goes behind the text, where a reader can find it from the end: with a
    // body of 20, "abc" lies at 20, its count at 23, and the new length is 25.
    DecodeHeader();
    WriteBytes(str);
    WriteUShort(count);
    EncodeHeader();
}

void NetBitStream::WritePayload(ByteView payload) {
    WriteInt(static_cast<int32_t>(payload.size()));
    WriteBytes(payload);
}

void NetBitStream::WriteProtoBuf7Z(Ref<Protocol::Record> record) {
    const Bytes plain = Protocol::Codec::EncodeWithoutDefaults(*record);
    // An empty record is written as a bare count of 0, which `ReadCompressedPayload` answers
    // without decompressing.
    WritePayload(plain.empty() ? plain : Util::LzmaCompress(plain, std::ssize(plain)));
}

// Reading.

void NetBitStream::ReadByte(uint8_t& value) {
    value = ReadNumber<uint8_t>();
}

void NetBitStream::ReadBool(bool& value) {
    value = ReadNumber<char>() == '1';
}

void NetBitStream::ReadShort(int16_t& value) {
    value = ReadNumber<int16_t>();
}

void NetBitStream::ReadUShort(uint16_t& value) {
    value = ReadNumber<uint16_t>();
}

void NetBitStream::ReadInt(int32_t& value) {
    value = ReadNumber<int32_t>();
}

void NetBitStream::ReadUInt(uint32_t& value) {
    value = ReadNumber<uint32_t>();
}

void NetBitStream::ReadFloat(float& value) {
    value = ReadNumber<float>();
}

void NetBitStream::ReadString(std::string& str) {
    str = engine::Utf::Repaired(engine::AsText(Take(ReadNumber<uint16_t>())));
}

std::string NetBitStream::ReadStringAtEnd() {
    const int32_t length = Load<int32_t>(*bytes, kLengthAt);
    // A length that cannot hold a count, or lies too far out, means no trailer; the cursor has not
    // been touched yet.
    if (length < SHORT16_LEN || !IsWithinReach(length)) return "";

    const int32_t cursor = std::exchange(bodyLenght, length - SHORT16_LEN);
    const uint16_t count = ReadNumber<uint16_t>();
    const int32_t start = length - SHORT16_LEN - count;
    std::string trailer;
    if (count != 0 && start >= 0) {
        bodyLenght = start;
        // Cuts the trailer off the header's length, 25 back to 20 for "abc", so the next call
        // looks at what lies before it. A count of 0, or one larger than the body, leaves the
        // header alone.
        EncodeHeader();
        trailer = engine::Utf::Repaired(engine::AsText(Take(count)));
    }
    bodyLenght = cursor;
    return trailer;
}

std::optional<ByteView> NetBitStream::TryReadPayload() {
    const int64_t count = ReadNumber<int32_t>();
    // Added up in 64 bits, so a huge count cannot wrap. On failure the cursor stays behind the
    // count's four bytes.
    if (count < 0 || !IsWithinReach(bodyLenght + count)) return std::nullopt;
    return Take(count);
}

ByteView NetBitStream::ReadPayload() {
    if (const auto payload = TryReadPayload()) return *payload;
    throw Protocol::DecodeError(Format("The payload of message {0} has an impossible length", GetMsgID()));
}

Bytes NetBitStream::ReadCompressedPayload() {
    if (ReadNumber<int32_t>() <= 0) return {};
    // Steps back so that `ReadPayload` reads the count again. A negative count has already given
    // an empty result above, while `ReadPayload` would throw for it.
    bodyLenght -= INT32_LEN;
    const Bytes compressed = engine::ToBytes(ReadPayload());
    return Util::LzmaDecompress(compressed, std::ssize(compressed));
}

Ref<Protocol::Record> NetBitStream::ReadProtoBufByType(const engine::Type& type) {
    return Protocol::Codec::Decode(LayoutOf(type), ReadPayload());
}

Bytes NetBitStream::ReadProtoForLua() {
    return engine::ToBytes(ReadPayload());
}

Ref<Protocol::Record> NetBitStream::ReadProtoBuf7Z(const engine::Type& type) {
    return Protocol::Codec::Decode(LayoutOf(type), ReadCompressedPayload());
}

// The whole buffer.

void NetBitStream::BeginRead(Ref<NetPacket> packet, uint16_t& msgid) {
    BeginRead2(packet);
    // `BeginRead2` leaves the cursor behind the id, so it goes back to read it.
    bodyLenght = 0;
    ReadUShort(msgid);
    mMsgId = msgid;
}

void NetBitStream::BeginRead2(Ref<NetPacket> packet) {
    ResizeInternal(packet);
    const Ref<List<uint8_t>> frame = packet->bytes();
    Require(*bytes, 0, std::ssize(*frame));
    // Copies the frame, so later writes do not reach the packet; `Init` shares the packet's array
    // instead.
    if (frame != bytes) std::ranges::copy(*frame, bytes->begin());
    socket = packet->peer;
    userData = packet->userData;
    bodyLenght = SHORT16_LEN;
}

void NetBitStream::Init(Ref<NetPacket> packet, std::string& error) {
    Release();
    bytes = packet->bytes();
    socket = packet->peer;
    userData = packet->userData;
    error = packet->error;
}

bool NetBitStream::CopyBytes(ByteView bs) {
    // Never enlarges: a longer input is refused with nothing changed. A shorter one leaves the old
    // bytes behind it, and the cursor goes to the length in the copied header.
    if (bytes->size() < bs.size()) return false;
    std::ranges::copy(bs, bytes->begin());
    DecodeHeader();
    return true;
}

Ref<NetBitStream> NetBitStream::Clone() const {
    auto copy = Make<NetBitStream>();
    // The copy gets its own storage, so the two can be changed apart. The id from `SetMSGID`,
    // `userData` and `socket` are not carried over.
    copy->bytes = MakeList<uint8_t>(*bytes);
    copy->bodyLenght = bodyLenght;
    return copy;
}

void NetBitStream::Release() {
    _ownership = false;
}

void NetBitStream::Clean() {
    Release();
    // Without storage, calls that look at the header directly must wait; the next write allocates
    // anew. `mMsgId` keeps its value.
    bytes = nullptr;
    userData = nullptr;
    socket = nullptr;
    bodyLenght = readOffset = sendOffset = 0;
}

void NetBitStream::Reset() {
    Clean();
    Allocate(kDefaultSize);
}

Bytes NetBitStream::CopyOfBody() const {
    // The cursor serves as the body's length, so it must stand at the end of the body; after
    // `BeginRead2` this would copy the id alone.
    Require(*bytes, kBodyAt, bodyLenght);
    return engine::ToBytes(ByteView(*bytes).subspan(kBodyAt, bodyLenght));
}

void NetBitStream::ReplaceBody(ByteView body) {
    // May replace the storage before `WriteBytes` can hold on to it, so `body` must not point into
    // this buffer. Both callers pass fresh bytes.
    ResizeInternal(static_cast<int32_t>(body.size()));
    bodyLenght = 0;
    WriteBytes(body);
    EncodeHeader();
}

void NetBitStream::EnCode7z() {
    // The message id is compressed along with the rest, so `GetMsgID` gives no usable id until
    // `DeCode7z` has run.
    ReplaceBody(Util::LzmaCompress(CopyOfBody(), bodyLenght));
}

void NetBitStream::DeCode7z() {
    ReplaceBody(Util::LzmaDecompress(CopyOfBody(), bodyLenght));
}

int32_t NetBitStream::Align(int32_t size, int32_t align) {
    // Works only for powers of two: 130 with 16 gives 145, and clearing the low four bits leaves
    // 144. A multiple such as 144 stays as it is.
    return (size + align - 1) & ~(align - 1);
}

int32_t NetBitStream::Align16(int32_t size) {
    return Align(size, 16);
}

}  // namespace TesselNetwork
