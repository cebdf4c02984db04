#include "net/login/zr_net_manager.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/settings/zr_setting.h"
#include "core/settings/zr_user_info.h"
#include "core/util/signed_script.h"
#include "events/game_event_service.h"
#include "lua/qv_lua_manager.h"
#include "net/frames/net_bit_stream.h"
#include "net/login/login_events.h"
#include "net/login/zr_net_client.h"
#include "net/routing/qv_net_manager.h"
#include "player/qv_game_announce_lamp_mgr.h"
#include "player/zr_prize.h"
#include "protocol/message_identifiers.h"
#include "protocol/records/common.h"
#include "protocol/records/game_master.h"
#include "protocol/records/hero_challenge.h"
#include "protocol/records/login.h"
#include "protocol/records/mail.h"
#include "protocol/records/matching.h"
#include "protocol/records/notices.h"
#include "protocol/records/pve.h"
#include "protocol/records/settings.h"
#include "protocol/records/tower_entry.h"
#include "protocol/records/tower_selection.h"
#include "tables/rows/interface.h"
#include "tables/table_string.h"
#include "tower/infi_procedure_service.h"
#include "tower/infi_stage_service.h"
#include "ui/widgets/ui_message_box.h"

namespace ZR {

using ID = MessageIdentifiers::ID;
using QVClient::QVLog;
using QVClient::QVLuaManager;
using QVClient::QVNetManager;
using FailedType = QVClient::EventWeakReconnectFailed::E_FailedType;

namespace {

constexpr int32_t kTitle = 21;
constexpr int32_t kSettingRefused = 57;
constexpr int32_t kGiftCodeRedeemed = 74;
constexpr int32_t kTowerTitle = 1137;
constexpr int32_t kBandMessage = -103;
constexpr int32_t kLoginElsewhere = -311;
constexpr int32_t kKickedByGM = -312;
constexpr int32_t kPingPong = 7;

int32_t Code(Protocol::ErrorCode error) {
    return static_cast<int32_t>(error);
}

void ShowCodeBox(int32_t code) {
    UIMessageBox::Instance()->Show(TableString::Get(kTitle), UIMessageBox::ErrorText(code));
}

/// Takes an order number on the channel whose counter this is.
bool AcceptOrder(uint32_t& counter, uint32_t order) {
    if (counter != 0 && order != counter + 1) return false;
    counter = order;
    return true;
}

}  // namespace

void ZRNetManager::OnStart() {
    struct Row {
        ID id;
        void (ZRNetManager::*handler)(Ref<NetBitStream>);
        const char* name;
    };
    static constexpr Row kHandlers[] = {
        {ID::CLIENT_LUA_RESPONSE, &ZRNetManager::OnLiveLuaRep, "OnLiveLuaRep"},
        {ID::COMMON_ERROR, &ZRNetManager::OnCommonError, "OnCommonError"},
        {ID::REGISTER_REP, &ZRNetManager::OnRegister, "OnRegister"},
        {ID::BATTLE_START_REP, &ZRNetManager::OnBattleStart, "OnBattleStart"},
        {ID::CHANGE_CARD_REP, &ZRNetManager::OnChangeCard, "OnChangeCard"},
        {ID::FIGHT_START_REP, &ZRNetManager::FightStartResponse, "FightStartResponse"},
        {ID::FIGHT_STEP_REP, &ZRNetManager::OnBattleBegin, "OnBattleBegin"},
        {ID::DEAL_STEP_REP, &ZRNetManager::OnDeal, "OnDeal"},
        {ID::DEPLOYMENT_START_REP, &ZRNetManager::OnDeploymentStart, "OnDeploymentStart"},
        {ID::PVE_SKIP_REP, &ZRNetManager::OnSkipPVE, "OnSkipPVE"},
        {ID::BATTLE_END_REP, &ZRNetManager::OnBattleEnd, "OnBattleEnd"},
        {ID::BATTLE_RECONNECTION_REP, &ZRNetManager::OnBattleReconnect, "OnBattleReconnect"},
        {ID::MATCH_LADDERROOM_REP, &ZRNetManager::OnMatchLadderRoom, "OnMatchLadderRoom"},
        {ID::EDIT_SETTING_REP, &ZRNetManager::OnEditSetting, "OnEditSetting"},
        {ID::EXCHANGE_GIFTCODE_REP, &ZRNetManager::OnGetGiftCodePrize, "OnGetGiftCodePrize"},
        {ID::PUSH_ACTIVITYINFO, &ZRNetManager::OnPushActiveInfo, "OnPushActiveInfo"},
        {ID::BATTLE_COMMONERROR_REP, &ZRNetManager::OnBattleCommonError, "OnBattleCommonError"},
        {ID::OFFLINE, &ZRNetManager::OnOffline, "OnOffline"},
        {ID::ANNOUNCE_LAMP_CANCEL, &ZRNetManager::OnAnnounceCancel, "OnAnnounceCancel"},
        {ID::INFI_EXIT_STAGE_REP, &ZRNetManager::OnInfiExitStage, "OnInfiExitStage"},
        {ID::INFI_ASSETS_CHANGE, &ZRNetManager::OnInfiAssetChange, "OnInfiAssetChange"},
        {ID::GIVEMEFIVE_BATTLE_REP, &ZRNetManager::OnBattleGM, "OnBattleGM"},
        {ID::CHALLENGE_HERO_REP, &ZRNetManager::OnChallengeHero, "OnChallengeHero"},
        {ID::KICKOUT, &ZRNetManager::OnKickOut, "OnKickOut"},
    };
    for (const Row& row : kHandlers) {
        RegisterProcessor(static_cast<uint16_t>(row.id), Bind(Ref(this), row.handler), row.name);
    }
}

void ZRNetManager::SetServerIPPort(std::string ip, int32_t port) {
    mainServerIP = std::move(ip);
    mainServerPort = port;
}

bool ZRNetManager::OnSetGameServerIPPort() {
    if (mainServerPort == 0) return false;
    ip = mainServerIP;
    port = mainServerPort;
    return true;
}

void ZRNetManager::OnConnectServerSuccess(Ref<NetBitStream>) {
    QVNetManager::Ins()->ResetIntervalTimeout(kPingPong);
    QVLuaManager::FireEventToLua("StartPing");
}

void ZRNetManager::OnConnectFailed(Ref<NetBitStream>) {
    ReconnectFailed(FailedType::ATTEMPT_FAILED);
}

void ZRNetManager::OnGameServerLost() {
    ReconnectFailed(FailedType::CONNECTION_LOST);
    QVNetManager::Ins()->StartReconnect("Recon_GameServerLost");
}

void ZRNetManager::OnReadStreamGlobal(Ref<NetBitStream> stream) {
    std::string skipped;
    stream->ReadString(skipped);
    stream->ReadString(skipped);
}

bool ZRNetManager::OnSetOrder(uint16_t msgid, uint32_t order) {
    if (order == 0) return true;
    const Ref<ZRRoot> root = ZRRoot::Instance();
    const bool logic = MessageIdentifiers::IsLogicMessage(msgid);
    if (!logic && !MessageIdentifiers::IsBattleMessage(msgid)) return true;
    uint32_t& counter = logic ? root->logicOrder : root->battleOrder;
    if (AcceptOrder(counter, order)) return true;
    QVLog::Warning("{0}{1} order: {2} msgid: {3}",
                   logic ? "[order] drop invalid package, logicorder: " : "[order] drop invalid package, battleOrder: ",
                   counter, order, ID{msgid});
    return false;
}

void ZRNetManager::ReconnectFailed(FailedType failedType) {
    QVClient::Scope::GameEventService::Fire(QVClient::EventWeakReconnectFailed{{}, failedType});
}

void ZRNetManager::ReconnectError(int32_t error) {
    QVClient::Scope::GameEventService::Fire(QVClient::EventWeakReconnectError{{}, error});
}

void ZRNetManager::OnLiveLuaRep(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::ClientLuaResponse>();
    const std::string text = reply->lua.value_or("");
    if (text.empty()) return;
    const std::optional<std::string_view> body =
        QVClient::SignedScript::Verified(text, QVClient::SignedScript::PackagedKey());
    if (!body) {
        QVLog::Warning("A script from the server is not signed with this package's key, and does not run");
        return;
    }
    QVLuaManager::DoLuaString(*body);
}

void ZRNetManager::OnCommonError(Ref<NetBitStream> stream) {
    const auto error = stream->ReadProtoBuf<Protocol::CommonError>();
    const int32_t code = Code(error->error);
    QVLog::Info("Receive CommonError: {0}", UIMessageBox::ErrorName(code));
    const Ref<QVNetManager> router = QVNetManager::Ins();
    // The player has been told why the session ended; a refusal of what was still on its way tells nothing new.
    const bool ended = router->SessionEnded();
    router->RecordCommonError(code, "CommonErrorMsg");
    if (code == 0) return;
    if (ended) {
        QVLog::Info("The session has ended, and {0} is not shown", UIMessageBox::ErrorName(code));
        return;
    }
    if (code == kBandMessage) {
        router->OnLuaRepDisabled(error->bandMid);
        QVLuaManager::ShowOSDError(code);
        return;
    }
    ShowCodeBox(code);
}

void ZRNetManager::OnRegister(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::RegisterResponse>();
    if (const int32_t code = Code(reply->error); code != 0) {
        ShowCodeBox(code);
        return;
    }
    ZRUserInfo::SaveUserID(reply->username);
    ZRUserInfo::SaveUserPassword(reply->password);
    auto registered = Make<QVClient::ZRGE_RegisterSuccessed>();
    registered->userName = reply->username;
    registered->password = reply->password;
    ZRRoot::Instance()->gameEventSystem->SendMessage(registered);
}

void ZRNetManager::OnSkipPVE(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::PVESkipResponse>();
    if (const int32_t code = Code(reply->error); code != 0) {
        QVLuaManager::ShowOSDError(code);
        return;
    }
    QVClient::Battle::BattleAPI::FireEventSkipPVEComplete();
}

void ZRNetManager::OnMatchLadderRoom(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::MatchLadderRoomResponse>();
    if (const int32_t code = Code(reply->error); code != 0) ShowCodeBox(code);
}

void ZRNetManager::OnEditSetting(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::EditSettingResponse>();
    if (Code(reply->error) != 0) {
        UIMessageBox::Instance()->Show(TableString::Get(kTitle), TableString::Get(kSettingRefused));
        return;
    }
    if (const Ref<ZRSetting> setting = ZRRoot::Instance()->setting) setting->Set(reply->setting);
}

void ZRNetManager::OnGetGiftCodePrize(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::ExchangeGiftCodeResponse>();
    if (const int32_t code = Code(reply->error); code != 0) {
        ShowCodeBox(code);
        return;
    }
    UIMessageBox::Instance()->Show(TableString::Get(kTitle), TableString::Get(kGiftCodeRedeemed));
    ZRNetClient::Instance()->ReceiveGift();
    ZRRoot::Instance()->gameEventSystem->SendMessage(Make<QVClient::ZRGE_GetGiftCodeSuccess>());
}

void ZRNetManager::OnPushActiveInfo(Ref<NetBitStream>) {}

void ZRNetManager::OnOffline(Ref<NetBitStream>) {
    QVLog::Info("Received Offline!!!");
}

void ZRNetManager::OnAnnounceCancel(Ref<NetBitStream> stream) {
    const auto cancel = stream->ReadProtoBuf<Protocol::AnnounceLampCancel>();
    QVClient::QVGameAnnounceLampMgr::Ins()->RemoveMsg(cancel->id);
}

void ZRNetManager::OnInfiExitStage(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::InfiExitStageResponse>();
    if (const int32_t code = Code(reply->error); code != 0) {
        UIMessageBox::Instance()->ShowNetError(kTowerTitle, UIMessageBox::ErrorText(code));
        return;
    }
    const Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
    for (const char* panel : {"UIPanelInfiCamp", "UIPanelInfiTreasureNew", "UIPanelInfiShop"}) {
        QVClient::QVLuaManager::CloseLuaUI(panel, procedure->IsEnterMap());
    }
    InfiStageService::Instance()->SetCurLevelAvailable(false);
    // An out-of-range state is reported by the service; the screen still follows what it holds.
    procedure->SyncProcedureStateFromNet(reply->state);
    procedure->UIMSGRefreshProc(Table::LoadingType::None);
}

void ZRNetManager::OnInfiAssetChange(Ref<NetBitStream> stream) {
    const auto change = stream->ReadProtoBuf<Protocol::InfiAssetsChange>();
    InfiProcedureService::Instance()->SyncInfiAssetsNotice(change->cost, change->get, true);
}

void ZRNetManager::OnChallengeHero(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::ChallengeHeroResponse>();
    if (Code(reply->error) != 0) return;
    QVClient::Battle::BattleDataManager::Ins()->BattleData()->SaveBattleTokenInfo(reply->token, reply->roomToken,
                                                                                  QVClient::BattleType::FAVOR, false);
}

void ZRNetManager::OnKickOut(Ref<NetBitStream> stream) {
    const auto kick = stream->ReadProtoBuf<Protocol::KickOut>();
    const int32_t code = Code(kick->error);
    if (code != kLoginElsewhere && code != kKickedByGM) return;
    // The battle is no longer this client's: behind the box it stands as it was when the account was taken.
    if (QVClient::Battle::BattleDataManager::Ins()->IfInBattlePhaseNow()) QVClient::Battle::BattleAPI::Hold();
    UIMessageBox::ShowErrorMsg(code, Bind(ZRRoot::Instance(), &ZRRoot::OnExitGameOK));
}

Ref<List<Ref<QVClient::ZRPrize>>> ZRNetManager::PrizeSimplesToZRPrizes(
    Ref<List<Ref<Protocol::PrizeInfoSimple::PrizeSimple>>> simples) {
    auto prizes = MakeList<Ref<QVClient::ZRPrize>>();
    if (!simples) return prizes;
    for (const auto& simple : *simples) {
        auto prize = Make<QVClient::ZRPrize>();
        prize->itemId = simple->itemId;
        prize->count = simple->count;
        prizes->push_back(prize);
    }
    return prizes;
}

}  // namespace ZR
