// The requests that host code sends to the game server, and those it leaves to the scripts.

#include "battle/flow/qv_battle_data.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/settings/zr_setting.h"
#include "core/settings/zr_user_info.h"
#include "core/util/util.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "net/frames/net_bit_stream.h"
#include "net/login/qv_game_account_mgr.h"
#include "net/login/zr_net_client.h"
#include "net/routing/qv_net_manager.h"
#include "protocol/message_identifiers.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/battle_reconnection.h"
#include "protocol/records/decks.h"
#include "protocol/records/game_master.h"
#include "protocol/records/login.h"
#include "protocol/records/mail.h"
#include "protocol/records/profile.h"
#include "protocol/records/pve.h"
#include "protocol/records/settings.h"
#include "protocol/records/story.h"
#include "protocol/records/tower_selection.h"
#include "protocol/records/tower_services.h"
#include "protocol/records/tower_shop.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "ui/widgets/ui_message_box.h"

namespace ZR {

using ID = MessageIdentifiers::ID;
using QVClient::QVLuaManager;

namespace {

void SendRecord(ID id, Ref<Protocol::Record> record) {
    // Records need the loaded message types, so without them the request is dropped with an error
    // and nothing is queued for later. Callers get no result and cannot tell the difference.
    if (!QVClient::QVNetManager::Ins()->Factory()) {
        QVClient::QVLog::Error("No message types are loaded, so {0} is not sent", id);
        return;
    }
    const Ref<NetBitStream> stream = ZRNetClient::CreateNetBitStream(static_cast<uint16_t>(id));
    stream->WriteProtoBuf(record);
    ZRNetClient::Instance()->Send(stream);
}

/// With no payload at all, not even its length.
void SendBare(ID id) {
    // There is no record to encode here, so this path does not ask for the message types as
    // SendRecord does.
    ZRNetClient::Instance()->Send(ZRNetClient::CreateNetBitStream(static_cast<uint16_t>(id)));
}

}  // namespace

void ZRNetClient::Logout() {
    const Ref<ZRRoot> root = ZRRoot::Instance();
    auto request = Make<Protocol::Logout>();
    request->uid = QVClient::QVGameAccountMgr::Ins()->UID();
    request->token = root->loginToken;
    SendRecord(ID::LOGOUT, request);
    // Clearing comes last because the token is read twice before: into the record above, and by
    // ChannelToken while SendRecord builds a stream of the logic channel. Cleared earlier, the
    // request would go out without it.
    root->loginToken.clear();
}

// The stored PVP acceleration choice travels with the swap. A null list is sent as a swap of no
// cards.
void ZRNetClient::SwapCard(Ref<List<int32_t>> ids) {
    auto request = Make<Protocol::ChangeCardRequest>();
    request->quickBattle = ZRUserInfo::LoadPVPBattleAccelerate();
    if (ids) {
        for (const int32_t id : *ids) request->cardUids->push_back(id);
    }
    SendRecord(ID::CHANGE_CARD_REQ, request);
}

// The request goes out in every case, since it also ends the deployment when there are no actions
// to report.
void ZRNetClient::BattleBegin(bool isTimeout) {
    auto request = Make<Protocol::DeploymentCompleteRequest>();
    request->penalty = isTimeout;
    const auto battles = QVClient::Battle::BattleDataManager::Ins();
    // Asking for the record would make an empty one, and the client would then take itself to be in a battle.
    if (!battles->IfInBattlePhaseNow()) {
        QVClient::QVLog::Error("No battle is running, so the deployment is sent without actions");
    } else if (const auto actions = battles->BattleData()->GetPlayerActions()) {
        for (const auto& action : *actions) {
            // Null actions, and those for which ChangeNetDeployAction yields nothing, are skipped
            // while the rest keep their order. Of three actions with the second null, at most the
            // first and third are sent.
            if (!action) continue;
            if (const auto net = QVClient::Battle::BattleUtils::ChangeNetDeployAction(action)) {
                request->action->push_back(net);
            }
        }
    }
    SendRecord(ID::DEPLOYMENT_COMPLETE_REQ, request);
}

void ZRNetClient::BattleReconnect() {
    auto request = Make<Protocol::BattleReconnectionRequest>();
    // The login token goes inside the record, whatever token the leading strings carry. The logic
    // reconnection below sends only the version in its record.
    request->accountToken = ZRRoot::Instance()->loginToken;
    request->version = Util::LoadVersion();
    SendRecord(ID::BATTLE_RECONNECTION_REQ, request);
}

void ZRNetClient::MainTownReconnect() {
    auto request = Make<Protocol::LogicReconnectionRequest>();
    request->version = Util::LoadVersion();
    SendRecord(ID::LOGIC_RECONNECTION_REQ, request);
}

void ZRNetClient::BattleQuit() {
    SendBare(ID::QUIT_BATTLE_REQ);
}

void ZRNetClient::SendShowEnd() {
    SendBare(ID::SHOW_END_REQ);
}

// The deck must not be null, as its name is read at once. The name is checked before anything is
// built, so a refused name leaves the server's deck untouched and the player sees the message box
// instead.
void ZRNetClient::EditDeck(Ref<QVClient::QVGameDeckMgr::DeckInfo> deckInfo) {
    constexpr int32_t kTitle = 21;
    constexpr int32_t kFilteredName = 214;
    if (!ZRTable::Instance()->CheckWords(deckInfo->deckName)) {
        UIMessageBox::Instance()->Show(TableString::Get(kTitle), TableString::Get(kFilteredName));
        return;
    }
    auto deck = Make<Protocol::DeckLibrarySimple::DeckSimple>();
    deck->did = deckInfo->deckId;
    deck->hero = deckInfo->heroId;
    deck->job = deckInfo->job;
    // A deck without a card list is sent with an empty one.
    if (deckInfo->cards) {
        for (const int32_t card : *deckInfo->cards) deck->cards->push_back(card);
    }
    deck->name = deckInfo->deckName;
    deck->skill = deckInfo->skillId;
    // The slot numbers carry the meaning on the wire: weapon, armor, then the two others. Changing
    // this order would put items into the wrong slots.
    deck->equipSlot1 = deckInfo->weaponId;
    deck->equipSlot2 = deckInfo->armorId;
    deck->equipSlot3 = deckInfo->other1Id;
    deck->equipSlot4 = deckInfo->other2Id;
    auto request = Make<Protocol::EditDeckRequest>();
    request->deck = deck;
    SendRecord(ID::EDIT_DECK_REQ, request);
}

// The stage comes before the chapter, the reverse of CreatePVERoom. Both are plain integers, so a
// swapped call still compiles.
void ZRNetClient::SendSkipPVE(int32_t stageId, int32_t chapterId) {
    auto request = Make<Protocol::PVESkipRequest>();
    request->sid = stageId;
    request->cid = chapterId;
    SendRecord(ID::PVE_SKIP_REQ, request);
}

void ZRNetClient::EditSetting(float bgmVolume, float seVolume, bool isBGMMute, bool isSEMute, int32_t boardGirl) {
    // The scripts hear this before the request is even built, so the event says nothing about the
    // server's answer.
    QVLuaManager::FireEventToLua("EditSettingSuccess");
    auto setting = Make<Protocol::SettingSimple>();
    setting->backgroundMusic = bgmVolume;
    setting->soundEffect = seVolume;
    setting->disableBGM = isBGMMute;
    setting->disableSE = isSEMute;
    setting->kanban = boardGirl;
    // The two acceleration values are not arguments: they are read from the stored user info, so a
    // changed choice must be stored before this call to be included.
    setting->quickBattle = ZRUserInfo::LoadPVPBattleAccelerate();
    setting->ignoreQBRequest = ZRUserInfo::LoadIgnorePVPAccelerate();
    auto request = Make<Protocol::EditSettingRequest>();
    request->setting = setting;
    SendRecord(ID::EDIT_SETTING_REQ, request);
}

// Sends a whole settings record, as EditSetting does, but takes the volumes, mutes and board girl
// from the current settings and fires no event to the scripts.
void ZRNetClient::SetSpeedUp() {
    auto setting = Make<Protocol::SettingSimple>();
    // Without current settings these fields keep the defaults of a new record, and the request is
    // still sent.
    if (const Ref<ZRSetting> current = ZRRoot::Instance()->setting) {
        setting->backgroundMusic = current->bgmVolume;
        setting->soundEffect = current->seVolume;
        setting->disableBGM = current->isBGMMute;
        setting->disableSE = current->isSEMute;
        setting->kanban = current->boardGirl;
    }
    // Fixed to true here, whereas EditSetting sends the stored value.
    setting->ignoreQBRequest = true;
    const auto battles = QVClient::Battle::BattleDataManager::Ins();
    // The phase test must stay first, because asking for the battle data outside a battle would
    // create an empty record. Only a running PVE battle selects the PVE choice; any other battle,
    // or none at all, uses the PVP one.
    const bool isPVE =
        battles->IfInBattlePhaseNow() && battles->BattleData()->BattleType() == QVClient::BattleType::PVE;
    const bool choice = isPVE ? ZRUserInfo::LoadPVEBattleAccelerate() : ZRUserInfo::LoadPVPBattleAccelerate();
    setting->quickBattle = choice;
    QVClient::QVLog::Info("{0}{1}", isPVE ? "PVE" : "PVP", choice);
    auto request = Make<Protocol::EditSettingRequest>();
    request->setting = setting;
    SendRecord(ID::EDIT_SETTING_REQ, request);
}

void ZRNetClient::GetGiftCodePrize(std::string code) {
    auto request = Make<Protocol::ExchangeGiftCodeRequest>();
    request->giftCode = std::move(code);
    SendRecord(ID::EXCHANGE_GIFTCODE_REQ, request);
}

void ZRNetClient::SetPlayerName(std::string name, int32_t gender) {
    auto request = Make<Protocol::SetPlayerNameRequest>();
    request->name = std::move(name);
    request->gender = gender;
    SendRecord(ID::SET_PLAYERNAME_REQ, request);
}

void ZRNetClient::SetDeckName(int32_t deckId, std::string deckName) {
    auto request = Make<Protocol::ChangeDeckNameRequest>();
    request->did = deckId;
    request->name = std::move(deckName);
    SendRecord(ID::CHANGE_DECKNAME_REQ, request);
}

void ZRNetClient::InfiBuyCard(int32_t cardId, int32_t index, int32_t replaceId) {
    auto request = Make<Protocol::InfiBuyItemRequest>();
    // A positive replaceId marks the purchase as a replacement. With replaceId 7 the request has
    // type 1 and param 7; with 0 it has type 0 and param 0. A negative value also gives type 0,
    // but is still passed on in param.
    request->type = replaceId > 0 ? 1 : 0;
    request->itemID = cardId;
    request->slot = index;
    request->param = replaceId;
    SendRecord(ID::INFI_BUY_ITEM_REQ, request);
}

void ZRNetClient::InfiExitStage() {
    // The record has no fields set, yet it goes through SendRecord, so unlike the bare requests it
    // has a payload and needs the message types.
    SendRecord(ID::INFI_EXIT_STAGE_REQ, Make<Protocol::InfiExitStageRequest>());
}

void ZRNetClient::InfiTakeChest(int32_t slot) {
    auto request = Make<Protocol::InfiGetBoxRequest>();
    request->slotIndex = slot;
    SendRecord(ID::INFI_GET_BOX_REQ, request);
}

void ZRNetClient::InfiRemoveTreasueEquip(int32_t slot) {
    auto request = Make<Protocol::InfiDelSpellEquipRequest>();
    request->slotIndex = slot;
    SendRecord(ID::INFI_DEL_SPELLEQUIP_REQ, request);
}

void ZRNetClient::SkipStoryReq(int32_t storyID) {
    auto request = Make<Protocol::StorySkip>();
    request->storyID = storyID;
    SendRecord(ID::STORY_SKIP_REQ, request);
}

// Command and parameters are passed on as given, without being parsed or checked here.
void ZRNetClient::SendBattleGM(std::string command, std::string paramlist) {
    auto request = Make<Protocol::GiveMeFiveRequest>();
    request->cmd = std::move(command);
    request->info = std::move(paramlist);
    SendRecord(ID::GIVEMEFIVE_BATTLE_REQ, request);
}

void ZRNetClient::CreatePVERoom(int32_t chapterId, int32_t, int32_t stageId, int32_t deckId) {
    // The event's order differs from the parameters': chapter, deck, stage, then a zero. Chapter
    // 2, stage 5 and deck 1 reach the scripts as 2, 1, 5, 0.
    QVLuaManager::FireEventToLuaInt("CreatePVERoomRequest", chapterId, deckId, stageId, 0);
}

void ZRNetClient::ReceiveGift() {
    QVLuaManager::FireEventToLua("RequestOpenGift");
}

void ZRNetClient::InfiSelectJobReq(int32_t classCfgId) {
    // The event takes four numbers, so the unused ones are filled with zeros. No request is built
    // here; sending is up to the script that handles the event.
    QVLuaManager::FireEventToLuaInt("Infi_SendSelClass", classCfgId, 0, 0, 0);
}

void ZRNetClient::InfiSelBattleReward(int32_t type, int32_t id, int32_t id2) {
    QVLuaManager::FireEventToLuaInt("Infi_SendSelReward", type, id, id2, 0);
}

void ZRNetClient::InfiSelectEvt(int32_t evtIdx, int32_t order, int32_t optionalId, int32_t slot, bool isGiveUp) {
    // These are five values, one of them a flag, while the integer events above carry four
    // numbers, so the call goes through UIInterface.
    QVClient::LuaInterface::UIInterface::SendSelEvent(evtIdx, order, optionalId, slot, isGiveUp);
}

void ZRNetClient::GetMatchedInfo() {}

void ZRNetClient::GetGameAnnounce() {}

void ZRNetClient::BattleResultRequest() {}

}  // namespace ZR
