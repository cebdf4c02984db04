// Received packets routed by message id to processor objects, which scripts or a server program register.
//
//   NetProcessor::Instance()->Register<LoginProcessor>(10001);
//   NetProcessor::Instance()->Process(id, sockets, packet, stream);

#pragma once

#include <unordered_map>

#include "core/runtime/prelude.h"
#include "core/runtime/singleton.h"
#include "engine/socket/tcp_socket.h"

namespace TesselNetwork {

class NetBitStream;
class NetPacket;

using SocketList = List<Ref<engine::TcpSocket>>;

/// Handles one message id; the base does nothing.
class MsgProcessor : public Object {
public:
    virtual void Process(Ref<SocketList> socketList, Ref<NetPacket> packet, Ref<NetBitStream> stream);
};

class NetProcessor : public ZR::Framework::Singleton<NetProcessor> {
public:
    /// Replaces whatever was registered under the id.
    template <class T>
    NO_SCRIPT void Register(uint16_t id) {
        processors[id] = Make<T>();
    }
    Ref<MsgProcessor> Get(uint16_t id) const;
    /// Runs the processor of the id, and says on the console which ran and for whom.
    void Process(uint16_t id, Ref<SocketList> socketList, Ref<NetPacket> packet, Ref<NetBitStream> stream);

private:
    std::unordered_map<uint16_t, Ref<MsgProcessor>> processors;
};

}  // namespace TesselNetwork
