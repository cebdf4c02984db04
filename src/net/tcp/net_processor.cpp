/*
 * Finds the processor registered for a message id, runs it, and then logs its name with the
 * packet's remote end point, or logs the id as wrong if none is found.
 */
#include "net/tcp/net_processor.h"

#include "core/util/util.h"
#include "net/frames/net_packet.h"

namespace TesselNetwork {
namespace {

std::string Sender(const Ref<NetPacket>& packet) {
    if (packet && packet->peer) return " from " + packet->peer->RemoteEndPoint();
    return " and socket be closed";
}

}  // namespace

void MsgProcessor::Process(Ref<SocketList>, Ref<NetPacket>, Ref<NetBitStream>) {}

Ref<MsgProcessor> NetProcessor::Get(uint16_t id) const {
    const auto found = processors.find(id);
    return found == processors.end() ? nullptr : found->second;
}

void NetProcessor::Process(uint16_t id, Ref<SocketList> socketList, Ref<NetPacket> packet, Ref<NetBitStream> stream) {
    // The local reference keeps the processor alive even if it registers another one under its own
    // id while running.
    if (const Ref<MsgProcessor> processor = Get(id)) {
        processor->Process(socketList, packet, stream);
        Util::DebugLog(processor->ToString() + Sender(packet));
    } else {
        Util::DebugLog(Format("Wrong msgid: {0}{1}", id, Sender(packet)));
    }
}

}  // namespace TesselNetwork
