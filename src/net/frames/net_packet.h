// A received frame, or an event of a connection, on its way to its handler.

#pragma once

#include <string>

#include "core/runtime/prelude.h"
#include "engine/socket/tcp_socket.h"

namespace TesselNetwork {

class NetBitStream;

class NetPacket : public Object {
public:
    /// An empty frame, in storage from the pool.
    NetPacket();
    /// Takes over the buffer's storage, and leaves the buffer without any.
    explicit NetPacket(Ref<NetBitStream> stream);
    ~NetPacket() override;

    /// An event: a frame that holds nothing but the id.
    NO_SCRIPT static Ref<NetPacket> Event(uint16_t msgid, std::string text);

    Ref<List<uint8_t>> bytes() const;

    /// Gives storage from the pool back, which leaves the packet without any. Storage that a buffer or a script still
    /// uses is not recycled.
    void Release();
    void Clean();
    void Reset();
    /// Shares the buffer's storage.
    void Init(Ref<NetBitStream> stream);
    void CopyBytes(Ref<NetBitStream> stream);

    void SetIDOnly(uint16_t msgid);
    void TOID(uint16_t& msg_id) const;
    void TOORDER(uint32_t& msg_order) const;

    /// Only the TCP transport sets it.
    Ref<engine::TcpSocket> peer;
    /// The transport that received it; on a TCP server, what is attached to its connection.
    Weak<Object> userData;
    /// The text that comes with an event.
    std::string error;

private:
    void TakeFromPool(int32_t length);

    Ref<List<uint8_t>> _bytes;
    bool _ownership = false;
};

}  // namespace TesselNetwork
