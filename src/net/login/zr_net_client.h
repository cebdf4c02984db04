// The game's one client of the game server, and its calls to the web server for the login.
//
//   Ref<NetBitStream> request = ZRNetClient::CreateNetBitStream(msgid);
//   request->WriteProtoBuf(record);
//   ZRNetClient::Instance()->Send(request);
//
// Every request body starts with the account's user id and, on the logic and battle channels, that channel's token;
// the header carries the last order number accepted from the server on the same channel. The request builders are in
// zr_net_client_requests.cpp, the web login in zr_net_client_web.cpp, the desktop store's purchases in
// zr_net_client_steam.cpp.

#pragma once

#include <optional>
#include <string>

#include "engine/object/bytes.h"
#include "engine/object/delegate.h"
#include "net/connection/net_client.h"
#include "player/qv_game_deck_mgr.h"

namespace QVClient::Protobuf {
class DynamicProto;
}

namespace ZR {

using Framework::NetBitStream;

class ZRNetClient : public Framework::NetClient<ZRNetClient> {
public:
    using NetClientBase::CreateNetBitStream;

    // Framing.

    /// A request for `msgId` with its leading strings, to which the caller adds the payload, if any.
    static Ref<NetBitStream> CreateNetBitStream(uint16_t msgId);
    void OnSetOrder(Ref<NetBitStream> stream) override;
    /// A request whose record the scripts built; none sends the leading strings alone. Answers whether it went to
    /// the transport (which sends it, or keeps it until connected) rather than to a tester's drop rule.
    bool SendDynamic(uint16_t reqId, Ref<QVClient::Protobuf::DynamicProto> dynamic);
    void OnApplicationPause(bool pause);

    // The web login.

    void Login(std::string userName, std::string password, std::string version);
    /// The login of the publisher's account that the platform SDK has logged in.
    void SDKLogin();
    void Register(std::string userName, std::string password, std::string version);
    /// Leaves the login queue.
    void Deque();
    /// Posts a step of the start-up for the statistics.
    void DeviceRecord(int32_t step);

    void OnLogin(const std::optional<std::string>& text, const std::optional<Bytes>& bytes, int32_t size,
                 const std::optional<std::string>& errorStr);
    void OnRegister(const std::optional<std::string>& text, const std::optional<Bytes>& bytes, int32_t size,
                    const std::optional<std::string>& errorStr);
    void OnDeque(const std::optional<std::string>& text, const std::optional<Bytes>& bytes, int32_t size,
                 const std::optional<std::string>& errorStr);
    static std::string idfaImei();

    // Requests that host code sends.

    /// The login token is forgotten once the request has gone.
    void Logout();
    void SwapCard(Ref<List<int32_t>> ids);
    /// Ends the deployment: the current round's actions go to the server, with `isTimeout` as the penalty flag.
    void BattleBegin(bool isTimeout);
    void BattleReconnect();
    void MainTownReconnect();
    void BattleQuit();
    void SendShowEnd();
    /// Unless the name holds a filtered word, which a message box then says.
    void EditDeck(Ref<QVClient::QVGameDeckMgr::DeckInfo> deckInfo);
    void SendSkipPVE(int32_t stageId, int32_t chapterId);
    /// Tells the scripts that the settings were saved, and then sends them.
    void EditSetting(float bgmVolume, float seVolume, bool isBGMMute, bool isSEMute, int32_t boardGirl);
    /// Sends the current settings with the stored acceleration choice of the running battle's kind.
    void SetSpeedUp();
    void GetGiftCodePrize(std::string code);
    void SetPlayerName(std::string name, int32_t gender);
    void SetDeckName(int32_t deckId, std::string deckName);
    void InfiBuyCard(int32_t cardId, int32_t index, int32_t replaceId);
    void InfiExitStage();
    void InfiTakeChest(int32_t slot);
    void InfiRemoveTreasueEquip(int32_t slot);
    void SkipStoryReq(int32_t storyID);
    void SendBattleGM(std::string command, std::string paramlist);

    // Requests that the scripts send.

    /// The section is not passed on.
    NO_SCRIPT void CreatePVERoom(int32_t chapterId, int32_t sectionId, int32_t stageId, int32_t deckId);
    void ReceiveGift();
    void InfiSelectJobReq(int32_t classCfgId);
    NO_SCRIPT void InfiSelBattleReward(int32_t type, int32_t id, int32_t id2);
    NO_SCRIPT void InfiSelectEvt(int32_t evtIdx, int32_t order, int32_t optionalId, int32_t slot, bool isGiveUp);
    // These ask for nothing.
    void GetMatchedInfo();
    void GetGameAnnounce();
    void BattleResultRequest();

    /// For the scripts alone.
    bool isChangeIP = false;
    bool timeOutReceived = false;
    /// Of the last login reply that named one.
    std::string uid;

    // Purchases in the desktop store, which the scripts drive.

    /// The web server's reply: its text, or its bytes and their count; a non-empty error text means that it failed.
    using OnPost = Delegate<void(const std::optional<std::string>& text, const std::optional<Bytes>& bytes,
                                 int32_t size, const std::optional<std::string>& errorStr)>;
    void SteamPayment(std::string steamID, std::string productID, int32_t count, int32_t price, std::string desc,
                      std::string language, OnPost onPost);
    void SteamPaymentCanceled(OnPost onPost);
    void SteamPaymentVerify(std::string steamID, std::string orderId, OnPost onPost);
    /// Checks an order of the store account that the platform SDK logged in, and shows the store's verdict.
    void SteamPaymentVerify(std::string orderID);

private:
    void OnSteamPaymentVerify(const std::optional<std::string>& text, const std::optional<Bytes>& bytes, int32_t size,
                              const std::optional<std::string>& errorStr);

    /// Made on the first order check by id, and kept.
    OnPost steamPaymentVerifyHandler;
};

}  // namespace ZR
