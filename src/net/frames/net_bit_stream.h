// One frame of the game server's protocol (docs/formats.md), while it is written or read.
//
//   auto request = Make<NetBitStream>(MessageIdentifiers::ID::QUIT_BATTLE_REQ);
//   request->WriteString(userId);
//
//   Ref<Protocol::KickOut> notice = received->ReadProtoBuf<Protocol::KickOut>();
//
// The body length is also the read cursor, so a buffer is either written or read, never both. Readers grow the storage
// as writers do: past the end of a frame they find zeros.

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/runtime/pooled_object.h"
#include "engine/object/bytes.h"
#include "engine/socket/tcp_socket.h"
#include "protocol/codec.h"
#include "protocol/message_identifiers.h"

namespace QVClient::Protobuf {
class DynamicProto;
}

namespace TesselNetwork {

class NetPacket;

class NetBitStream : public QVClient::PooledObject {
public:
    static constexpr int32_t BYTE_LEN = 1;
    static constexpr int32_t SHORT16_LEN = 2;
    static constexpr int32_t INT32_LEN = 4;
    static constexpr int32_t FLOAT_LEN = 4;
    static constexpr int32_t HEADER_LENGTH = 4;
    static constexpr int32_t ORDER_LENGTH = 4;
    static constexpr int32_t DEFAULT_BODY_LENGTH = 64;

    NetBitStream();
    /// With exactly this much storage, the header's included.
    explicit NetBitStream(int32_t length);
    /// The start of a request: its id is written.
    explicit NetBitStream(::MessageIdentifiers::ID msgid);
    NO_SCRIPT explicit NetBitStream(uint16_t msgid);
    /// Shares a recorded frame from the server, and stands at its payload.
    explicit NetBitStream(Ref<List<uint8_t>> data);
    /// Takes over the packet's storage, empties the packet, and stands behind the id.
    NetBitStream(Ref<NetPacket> packet, uint16_t& msgid, std::string& error);
    /// A frame as the socket received it, whole, with its header read.
    NO_SCRIPT static Ref<NetBitStream> OfReceivedFrame(Bytes frame);

    /// The whole storage, which usually ends in zeros. None after `Clean`.
    Ref<List<uint8_t>> BYTES() const;
    void SetBYTES(Ref<List<uint8_t>> value);
    int32_t BodyLength() const;
    /// With the header.
    int32_t Length() const;
    /// The id as last set or read. Setting it writes nothing.
    uint16_t MSGID() const;
    void SetMSGID(uint16_t value);

    // The header.

    void EncodeHeader();
    void DecodeHeader();
    void SetOrder(uint32_t order);
    /// The id in the storage.
    uint16_t GetMsgID() const;
    /// Sets it to 0, whatever is given.
    void SetBodyLenght(int32_t length);

    // Writing.

    void BeginWrite(uint16_t msgid);
    void WriteByte(uint8_t value);
    /// As the character "1" or "0".
    void WriteBool(bool value);
    void WriteShort(int16_t value);
    void WriteUShort(uint16_t value);
    void WriteInt(int32_t value);
    void WriteUInt(uint32_t value);
    void WriteFloat(float value);
    /// Throws, and writes nothing, for more than 65535 bytes.
    void WriteString(std::string_view str);
    /// Without a count.
    void WriteBytes(engine::ByteView data);
    /// Appends a trailer at the end that the header gives, and updates the header.
    void WriteStringAtEnd(std::string_view str);
    /// A count and the bytes.
    NO_SCRIPT void WritePayload(engine::ByteView payload);
    /// A compressed payload, in which defaults are left out.
    void WriteProtoBuf7Z(Ref<Protocol::Record> record);
    /// The payload of a typed request: `WriteProtoBufDynamic`.
    void WriteProtoBuf(Ref<Protocol::Record> record);
    // These two log what cannot be encoded, and write the rest.
    /// By the router's descriptors, defaults included.
    void WriteProtoBufDynamic(Ref<Protocol::Record> record);
    void WriteDynamicProto(Ref<QVClient::Protobuf::DynamicProto> dynamicProto);

    // Reading.

    void ReadByte(uint8_t& value);
    void ReadBool(bool& value);
    void ReadShort(int16_t& value);
    void ReadUShort(uint16_t& value);
    void ReadInt(int32_t& value);
    void ReadUInt(uint32_t& value);
    void ReadFloat(float& value);
    void ReadString(std::string& str);
    /// Takes the trailer off the frame as the header describes it; "" if there is none. The cursor stays.
    std::string ReadStringAtEnd();
    /// A view into the storage, good until the buffer is next used. None if the count is negative or absurd.
    NO_SCRIPT std::optional<engine::ByteView> TryReadPayload();
    /// The payload as the router's type of that full name, for the caller to give back to the router's factory. None,
    /// with an error logged, if it does not decode.
    Ref<QVClient::Protobuf::DynamicProto> ReadProtoBufDynamic(std::string_view path);

    // These throw `Protocol::DecodeError` for a payload that does not decode.

    template <class T>
    Ref<T> ReadProtoBuf() {
        return Protocol::Codec::Decode<T>(ReadPayload());
    }
    Ref<Protocol::Record> ReadProtoBufByType(const engine::Type& type);
    Bytes ReadProtoForLua();
    template <class T>
    Ref<T> ReadProtoBuf7Z() {
        return Protocol::Codec::Decode<T>(ReadCompressedPayload());
    }
    Ref<Protocol::Record> ReadProtoBuf7Z(const engine::Type& type);

    // The whole buffer.

    /// Copies the packet and reads its id.
    void BeginRead(Ref<NetPacket> packet, uint16_t& msgid);
    /// Copies the packet and skips its id.
    void BeginRead2(Ref<NetPacket> packet);
    /// Shares the packet's storage. The cursor stays.
    void Init(Ref<NetPacket> packet, std::string& error);
    /// Copies a frame in and takes its body length; answers false if the storage is too short for it.
    bool CopyBytes(engine::ByteView bs);
    Ref<NetBitStream> Clone() const;
    /// Makes room for this many bytes at the cursor.
    void ResizeInternal(int32_t writeSize);
    /// Makes room for the packet. If that takes new storage, the contents are lost.
    void ResizeInternal(Ref<NetPacket> packet);
    /// Gives up the ownership of the storage, which stays usable.
    void Release();
    void Clean();
    void Reset();
    /// Compresses the body, its id included.
    void EnCode7z();
    void DeCode7z();

    /// `align` is a power of two.
    static int32_t Align(int32_t size, int32_t align);
    static int32_t Align16(int32_t size);

    // Only the TCP transport uses these three.
    int32_t readOffset = 0;
    int32_t sendOffset = 0;
    Ref<engine::TcpSocket> socket;
    /// The transport that received or sends this frame; on a TCP server, what is attached to its connection.
    Weak<Object> userData;

private:
    /// The room for the body; negative while the storage is shorter than a header.
    int64_t Capacity() const;
    /// Whether a place in the body, as a frame names it, is worth growing to.
    bool IsWithinReach(int64_t position) const;
    void Allocate(int64_t length);
    /// Moves the cursor over this many bytes, growing as needed, and answers with their place in the storage.
    int64_t Advance(int64_t count);
    engine::ByteView Take(int64_t count);
    engine::ByteView ReadPayload();
    Bytes ReadCompressedPayload();
    Bytes CopyOfBody() const;
    void ReplaceBody(engine::ByteView body);

    template <class T>
    void WriteNumber(T value);
    template <class T>
    T ReadNumber();

    Ref<List<uint8_t>> bytes;
    int32_t bodyLenght = 0;
    bool _ownership = false;
    uint16_t mMsgId = 0;
};

}  // namespace TesselNetwork
