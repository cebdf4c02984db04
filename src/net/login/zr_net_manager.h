// The game's side of the connection to the game server: the handlers of the messages that host code takes, the order
// check of what arrives, where the server is, and what a lost connection sets off.
//
//   ZRNetClient::Instance()->SetManager(Make<ZRNetManager>());
//
// Every message id without a handler here belongs to the scripts, whose router adds its own. The battle channel's
// handlers are in zr_net_manager_battle.cpp.

#pragma once

#include <string>

#include "net/connection/net_manager.h"
#include "net/routing/reconnect_events.h"
#include "protocol/records/common.h"

namespace QVClient {
class ZRPrize;
}

namespace ZR {

using Framework::NetBitStream;

class ZRNetManager : public Framework::NetManager {
public:
    /// Binds the host handlers; the base has bound the connection's own messages before.
    void OnStart() override;
    /// The address of the next attempt to connect.
    void SetServerIPPort(std::string ip, int32_t port) override;
    bool OnSetGameServerIPPort() override;
    void OnConnectServerSuccess(Ref<NetBitStream> stream) override;
    void OnConnectFailed(Ref<NetBitStream> stream) override;
    /// Skips the user id and token that lead every body.
    void OnReadStreamGlobal(Ref<NetBitStream> stream) override;
    /// A numbered message is taken only with the next number of its channel, or while that channel has none yet.
    bool OnSetOrder(uint16_t msgid, uint32_t order) override;
    void OnGameServerLost() override;

    static void ReconnectFailed(QVClient::EventWeakReconnectFailed::E_FailedType failedType);
    static void ReconnectError(int32_t error);

    // The account, logic and notice messages.

    void OnLiveLuaRep(Ref<NetBitStream> stream);
    void OnCommonError(Ref<NetBitStream> stream);
    void OnRegister(Ref<NetBitStream> stream);
    void OnSkipPVE(Ref<NetBitStream> stream);
    void OnMatchLadderRoom(Ref<NetBitStream> stream);
    void OnEditSetting(Ref<NetBitStream> stream);
    void OnGetGiftCodePrize(Ref<NetBitStream> stream);
    void OnPushActiveInfo(Ref<NetBitStream> stream);
    void OnOffline(Ref<NetBitStream> stream);
    void OnAnnounceCancel(Ref<NetBitStream> stream);
    void OnInfiExitStage(Ref<NetBitStream> stream);
    void OnInfiAssetChange(Ref<NetBitStream> stream);
    void OnChallengeHero(Ref<NetBitStream> stream);
    void OnKickOut(Ref<NetBitStream> stream);

    // The battle channel's messages.

    void OnBattleStart(Ref<NetBitStream> stream);
    void OnChangeCard(Ref<NetBitStream> stream);
    void FightStartResponse(Ref<NetBitStream> stream);
    void OnBattleBegin(Ref<NetBitStream> stream);
    void OnDeal(Ref<NetBitStream> stream);
    void OnDeploymentStart(Ref<NetBitStream> stream);
    void OnBattleEnd(Ref<NetBitStream> stream);
    void OnBattleReconnect(Ref<NetBitStream> stream);
    void OnBattleCommonError(Ref<NetBitStream> stream);
    void OnBattleGM(Ref<NetBitStream> stream);

    /// One prize line for each entry, in order.
    static Ref<List<Ref<QVClient::ZRPrize>>> PrizeSimplesToZRPrizes(
        Ref<List<Ref<Protocol::PrizeInfoSimple::PrizeSimple>>> simples);

    /// The host of the game server; empty until a web login has named it.
    std::string mainServerIP;
    /// While it is 0, nothing connects.
    int32_t mainServerPort = 0;
};

}  // namespace ZR
