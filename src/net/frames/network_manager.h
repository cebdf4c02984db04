// The queue in which packets wait for their handlers.

#pragma once

#include <deque>
#include <mutex>

#include "core/runtime/prelude.h"

namespace TesselNetwork {

class NetPacket;

class NetworkManager : public Object {
public:
    /// Any thread may add a packet, if it moves the only reference in.
    void AddPacket(Ref<NetPacket> packet);
    /// The oldest; none when the queue is empty.
    Ref<NetPacket> GetPacket();
    int32_t PacketSize() const;

    /// Once in each logic tick.
    virtual void Tick();
    virtual void OnPause(bool pause);

private:
    mutable std::mutex mutex;
    std::deque<Ref<NetPacket>> Packets;
};

}  // namespace TesselNetwork
