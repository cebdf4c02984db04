/*
 * Passes packets between threads in arrival order, with each access to the deque under one mutex.
 */
#include "net/frames/network_manager.h"

namespace TesselNetwork {

void NetworkManager::AddPacket(Ref<NetPacket> packet) {
    const std::lock_guard lock(mutex);
    Packets.push_back(std::move(packet));
}

Ref<NetPacket> NetworkManager::GetPacket() {
    const std::lock_guard lock(mutex);
    if (Packets.empty()) return nullptr;
    Ref<NetPacket> packet = std::move(Packets.front());
    Packets.pop_front();
    return packet;
}

// The count can be out of date once the lock is released, so check GetPacket's result for null.
int32_t NetworkManager::PacketSize() const {
    const std::lock_guard lock(mutex);
    return static_cast<int32_t>(Packets.size());
}

void NetworkManager::Tick() {}

void NetworkManager::OnPause(bool) {}

}  // namespace TesselNetwork
