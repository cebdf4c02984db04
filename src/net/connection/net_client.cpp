/*
 * Passes the game's calls on to the network manager, and decides for each request whether it may
 * leave. SetManager has to come before Launch, which uses the manager unchecked, as do the
 * connection queries and ResetConnection; Tick, OnPause and Send allow for its absence. Send
 * applies the testers' drops first, then the session check, and stamps the request last.
 */
#include "net/connection/net_client.h"

#include "core/log/qv_log.h"
#include "net/connection/msg_drop_debug.h"
#include "net/frames/net_bit_stream.h"
#include "net/routing/qv_net_manager.h"

namespace ZR::Framework {

using QVClient::QVLog;

void NetClientBase::SetManager(Ref<NetManager> manager) {
    netMgr = manager;
}

Ref<NetManager> NetClientBase::GetNetManager() const {
    return netMgr;
}

void NetClientBase::Launch(Ref<Component> routineHost) {
    GetNetManager()->Launch(routineHost);
    // Comes after the manager's launch, so an override of OnStart finds the manager already
    // launched.
    OnStart();
}

void NetClientBase::OnStart() {}

void NetClientBase::Tick(float) {
    if (const Ref<NetManager> manager = netMgr) manager->Tick();
}

void NetClientBase::OnPause(bool pause) {
    if (const Ref<NetManager> manager = netMgr) manager->OnPause(pause);
}

bool NetClientBase::IsConnected() const {
    return netMgr->isConnected();
}

bool NetClientBase::IsConnectedForRecon() const {
    return netMgr->IsConnectedForRecon();
}

void NetClientBase::ResetConnection(bool async) {
    GetNetManager()->CloseConnect(async);
    GetNetManager()->ResetBattle();
}

bool NetClientBase::Send(Ref<NetBitStream> stream) {
    const uint16_t msgid = stream->MSGID();
    if (!netMgr) {
        QVLog::Error("[Net] The network has not started, so {0} is not sent", MessageIdentifiers::ID{msgid});
        return false;
    }
    // Reading the flag also clears it, so one request is lost. Standing before the drop rules, it
    // uses up none of their counts.
    if (std::exchange(dropUp, false)) return false;
    if (MsgDropDebug::CheckDropUp(msgid)) {
        MsgDropDebug::MsgUp(msgid);
        MsgDropDebug::LogUp(msgid);
        return false;
    }
    const Ref<QVClient::QVNetManager> router = QVClient::QVNetManager::Ins();
    if (router->SessionEnded()) {
        QVLog::Info("[Net] The server has ended the session, so {0} is not sent", MessageIdentifiers::ID{msgid});
        return false;
    }
    // Reached only by requests that go to the manager; a dropped or refused one leaves the common
    // error as it was.
    router->ResetCommonError();
    LogSend(msgid);
    // Stamping waits until nothing can stop the request any more, so one that is dropped or
    // refused above never reaches OnSetOrder and takes no order number there.
    OnSetOrder(stream);
    GetNetManager()->Send(stream);
    return true;
}

void NetClientBase::OnSetOrder(Ref<NetBitStream>) {}

void NetClientBase::LogSend(uint16_t msgId) const {
    if (QVLog::ENABLE_INFO()) QVLog::Info("[Net] Send Msg ID : {0}", MessageIdentifiers::ID{msgId});
}

Ref<NetBitStream> NetClientBase::CreateNetBitStream(engine::ByteView bytes) {
    auto stream = Make<NetBitStream>(static_cast<int32_t>(bytes.size()));
    stream->WriteString("");  // grows the storage if it has no room for an id
    stream->CopyBytes(bytes);
    return stream;
}

}  // namespace ZR::Framework
