/*
 * Holds a frame's storage, either taken from the pool or shared with a buffer, and reads and
 * writes the id and order in place. TakeFromPool sets `_ownership` and Release clears it, so
 * storage shared through Init is not given to the pool from here. The id and order methods need
 * storage: after Clean, call Reset or Init first.
 */
#include "net/frames/net_packet.h"

#include <algorithm>

#include "net/frames/internal/frame_layout.h"
#include "net/frames/net_bit_stream.h"
#include "net/frames/net_pool_manager.h"

namespace TesselNetwork {

using namespace FrameLayout;

NetPacket::NetPacket() {
    TakeFromPool(kDefaultSize);
}

NetPacket::NetPacket(Ref<NetBitStream> stream) {
    // Init has to come first, since the buffer has no storage to share after its Clean.
    Init(stream);
    stream->Clean();
}

NetPacket::~NetPacket() {
    Release();
}

Ref<NetPacket> NetPacket::Event(uint16_t msgid, std::string text) {
    auto packet = Make<NetPacket>();
    packet->SetIDOnly(msgid);
    packet->error = std::move(text);
    return packet;
}

Ref<List<uint8_t>> NetPacket::bytes() const {
    return _bytes;
}

void NetPacket::TakeFromPool(int32_t length) {
    _bytes = NetPoolManager::Instance()->TakeBytes(length);
    _ownership = true;
}

void NetPacket::Release() {
    // The flag is cleared whatever the count is, so storage that someone else still holds stays
    // here unowned, and a second call does nothing.
    if (std::exchange(_ownership, false) && _bytes && _bytes->ReferenceCount() == 1) {
        NetPoolManager::Instance()->BackBytes(std::move(_bytes));
    }
}

void NetPacket::Clean() {
    Release();
    _bytes = nullptr;
    peer = nullptr;
    userData = nullptr;
    error.clear();
}

void NetPacket::Reset() {
    Clean();
    TakeFromPool(kDefaultSize);
}

void NetPacket::Init(Ref<NetBitStream> stream) {
    Release();
    _bytes = stream->BYTES();
    peer = stream->socket;
    userData = stream->userData;
}

void NetPacket::CopyBytes(Ref<NetBitStream> stream) {
    const Ref<List<uint8_t>> frame = stream->BYTES();
    if (!_bytes || _bytes->size() < frame->size()) {
        Release();
        TakeFromPool(static_cast<int32_t>(frame->size()));
    }
    // A packet that already shares this storage needs no copy, and std::ranges::copy does not
    // allow a destination inside its source.
    if (frame != _bytes) std::ranges::copy(*frame, _bytes->begin());
}

void NetPacket::SetIDOnly(uint16_t msgid) {
    Store(*_bytes, kIdAt, msgid);
}

void NetPacket::TOID(uint16_t& msg_id) const {
    msg_id = Load<uint16_t>(*_bytes, kIdAt);
}

void NetPacket::TOORDER(uint32_t& msg_order) const {
    msg_order = Load<uint32_t>(*_bytes, kOrderAt);
}

}  // namespace TesselNetwork
