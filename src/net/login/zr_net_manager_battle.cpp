// The battle channel's messages: the start and the swap are applied at once, the round messages wait in the battle's
// message cache until its phases take them.

#include "battle/flow/battle_flow_events.h"
#include "battle/flow/battle_history_manager.h"
#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_lifetime_events.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "core/app/qv_timer_mgr.h"
#include "core/app/scene_loading/qv_scene_load_manager.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/settings/zr_user_info.h"
#include "events/game_event_service.h"
#include "lua/facades/battle_data_interface.h"
#include "lua/qv_lua_manager.h"
#include "net/frames/net_bit_stream.h"
#include "net/login/zr_net_manager.h"
#include "net/routing/qv_net_manager.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/battle_reconnection.h"
#include "protocol/records/game_master.h"
#include "tables/card_string.h"
#include "tables/rows/system.h"
#include "tables/zr_table.h"
#include "tower/infi_procedure_service.h"
#include "ui/widgets/ui_message_box.h"

namespace ZR {

using QVClient::QVLog;
using QVClient::Battle::BattleDataManager;
using QVClient::Battle::BattleHistoryManager;
using QVClient::Battle::BattleNetMsgCacheManager;
using QVClient::Battle::BattleUtils;
using ID = MessageIdentifiers::ID;

// Fills the battle record from the reply before it tells anyone: token and enemy id first, then
// the own side, then both player lists. Only after that do the events and the scene switch go out,
// so listeners that read the battle data find this battle's players in it. The swap time and the
// start actions are stored last.
void ZRNetManager::OnBattleStart(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleStartResponse>();
    QVLog::Info("OnBattleStart: the battle has begun");
    const QVClient::BattleType battleType = BattleUtils::BattleTypeNetToLocal(reply->roomType);
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    const auto record = data->BattleData();
    record->SaveBattleTokenInfo(reply->token, reply->roomToken, battleType, false);
    record->SaveBattleEnemyIDByNet(reply->enemyID);
    // Without a sync agent the battle still starts: the gap is logged as an error and the stage is
    // requested again, with the enemy's id from this reply as the argument.
    if (!data->SyncAgent()) {
        QVLog::Error("Create Infi SyncProtoAgent Backup");
        data->RequestEnterInfiStage(reply->enemyID);
    }
    // Set for this one type only; a start of any other type leaves the flag as it was.
    if (battleType == QVClient::BattleType::INFI) InfiProcedureService::Instance()->IsInInfiBattle = true;
    // OnBattleEnd compares this player's and the enemy's real side with the sides in its reply, so
    // the side has to be known from the start of the battle.
    data->InitMyRealSide(reply->side);
    record->SyncAllPlayerWhenBattleStart(reply->battlers);
    record->SyncAllPlayerBaseWhenBattleStart(reply->infos);
    // Looked up only after the two syncs above have handled the players; if the enemy camp has no
    // player data, the quick battle flag is dropped.
    if (const auto enemy = data->GetBattlePlayerDataByCamp(QVClient::Battle::GlobalDataDefine::BATTLECAMP_ENEMY())) {
        enemy->SetIsQuickBattleOn(reply->enemyQuickBattle);
    }
    ZRRoot::Instance()->gameEventSystem->SendMessage(Make<ZRGE_EnterBattle>());
    QVClient::QVSceneLoadManager::SwitchBattleProcedure(battleType);
    QVClient::QVLuaManager::FireEventToLuaInt("EnterBattleSuccess", static_cast<int32_t>(battleType), 0, 0, 0);
    if (battleType == QVClient::BattleType::PVE) QVClient::QVLuaManager::FireEventToLua("OnEnterPVEStage");
    QVClient::Scope::GameEventService::Fire(EventOnFullBattleStart{});
    // The reply gives this time in ticks, and the record takes it in seconds.
    record->SyncChangeCardTimeout(QVClient::QVTimerMgr::TickToSec(reply->waitingTime));
    data->CacheBattleStartActions(*reply->actions);
}

// Applies the server's answer to the card swap to the own player, stores the actions that follow
// it, confirms the swap to the start round, sets the battle speed and hands the logs to Lua.
void ZRNetManager::OnChangeCard(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::ChangeCardResponse>();
    if (Ref<QVClient::Battle::BattlePlayerData> own =
            QVClient::Battle::BattleDataManager::Ins()->GetBattlePlayerDataByCamp(
                QVClient::Battle::GlobalDataDefine::BATTLECAMP_ME())) {
        // A missing list is passed on as an empty one, so both steps still run when nothing was
        // selected or changed. The selection is synced before the cards are exchanged.
        own->SyncSelectedCard(reply->selectedCards ? *reply->selectedCards : std::vector<int32_t>{});
        own->SwapCard(reply->changedCards ? *reply->changedCards : std::vector<Ref<Protocol::CardSimple>>{});
    }
    QVClient::Battle::BattleDataManager::Ins()->CacheStartActActions(*reply->actions);
    // There may be no start round at this point; then there is nothing to confirm and the rest
    // goes on.
    if (const auto start = BattleDataManager::Ins()->BattleData()->StartRound()) start->SwapServerConfirmed();
    // Against another player the server's reply decides the speed; in every other battle type the
    // player's own stored PVE setting does.
    if (BattleUtils::IsPVPType(BattleDataManager::Ins()->BattleData()->BattleType())) {
        QVClient::LuaInterface::BattleDataInterface::BattleSpeedUpOrNot(reply->quickBattle, false);
    } else {
        QVClient::LuaInterface::BattleDataInterface::BattleSpeedUpOrNot(ZRUserInfo::LoadPVEBattleAccelerate(), true);
    }
    BattleHistoryManager::Ins()->SendDataToLua(static_cast<int32_t>(ID::CHANGE_CARD_REP), reply->logs);
}

// Only stores the parsed reply under its message id; no battle state changes here.
void ZRNetManager::OnDeal(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::DealStepResponse>();
    BattleNetMsgCacheManager::Ins()->TryCacheMsg(static_cast<int32_t>(ID::DEAL_STEP_REP), reply);
}

void ZRNetManager::OnDeploymentStart(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::DeploymentStartResponse>();
    BattleNetMsgCacheManager::Ins()->TryCacheMsg(static_cast<int32_t>(ID::DEPLOYMENT_START_REP), reply);
    // The waiting time goes into the cache beside the message, as it came, while OnBattleStart
    // converts its own waiting time to seconds first.
    BattleNetMsgCacheManager::Ins()->TryCacheEmbattleTimeout(reply->waitingTime);
}

void ZRNetManager::FightStartResponse(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::FightStartResponse>();
    BattleNetMsgCacheManager::Ins()->TryCacheMsg(static_cast<int32_t>(ID::FIGHT_START_REP), reply);
}

void ZRNetManager::OnBattleBegin(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::FightStepResponse>();
    BattleNetMsgCacheManager::Ins()->TryCacheMsg(static_cast<int32_t>(ID::FIGHT_STEP_REP), reply);
    // Fired when the message arrives, not when the cached step is taken out, so listeners must not
    // expect the step to have been applied yet.
    QVClient::Battle::BattleAPI::FireEventBattleStepStart();
}

// Marks a surrender on the player at once, then caches the end like the other round messages,
// whether or not anyone surrendered.
void ZRNetManager::OnBattleEnd(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleEndResponse>();
    const Ref<QVClient::Battle::BattleDataManager> data = QVClient::Battle::BattleDataManager::Ins();
    // Both can be true when the reply's quit value covers both sides. The own side then wins: camp
    // becomes the own camp, left is tested for the own side, and the enemy's surrender tip stays
    // closed.
    const bool ownSurrender = QVClient::Battle::BattleUtils::CheckIsPlayerSurrender(data->MyRealSide(), reply->quit);
    const bool enemySurrender =
        QVClient::Battle::BattleUtils::CheckIsPlayerSurrender(data->MyEnemyRealSide(), reply->quit);
    if (ownSurrender || enemySurrender) {
        using QVClient::Battle::GlobalDataDefine;
        const int32_t camp = ownSurrender ? GlobalDataDefine::BATTLECAMP_ME() : GlobalDataDefine::BATTLECAMP_ENEMY();
        // Tested for the same side as camp, but against a different field: a player can have
        // surrendered without having left.
        const bool left = QVClient::Battle::BattleUtils::CheckIsPlayerSurrender(
            ownSurrender ? data->MyRealSide() : data->MyEnemyRealSide(), reply->left);
        // Both flags are set before the camera event below, so its listeners can already read
        // them.
        if (const auto player = data->GetBattlePlayerDataByCamp(camp)) {
            player->SetIsSurrender(true);
            player->SetHasLeft(left);
        }
        QVClient::Scope::GameEventService::Fire(QVClient::Battle::EventTryPlayHeroDeadCamera{});
        // Only the fight shows a hero's fall, which tells why: at the swap, a deal or a deployment it is told at once,
        // and the result shows the fall before it opens.
        if (enemySurrender && !ownSurrender && !data->IfActingState())
            QVClient::QVLuaManager::UIBattleOpenSurrenderTip(left);
        QVLog::Info("Battle end of surrender!! Side: {0}", camp);
    }
    BattleNetMsgCacheManager::Ins()->TryCacheMsg(static_cast<int32_t>(ID::BATTLE_END_REP), reply);
}

// An error code other than 0 goes to ReconnectError and ends the handling there, before the order
// number or any battle data is touched.
void ZRNetManager::OnBattleReconnect(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleReconnectionResponse>();
    if (const auto error = static_cast<int32_t>(reply->error); error != 0) {
        ReconnectError(error);
        return;
    }
    // Only the logic channel starts its numbers again; the battle channel goes on.
    if (reply->needFlush) ZRRoot::Instance()->logicOrder = 0;
    // When the sync reports false, the logs are not sent to Lua; a reset of the logic order asked
    // for by the same reply has already happened and stays.
    if (!QVClient::Battle::QVBattleData::SyncReconnectReply(reply)) return;
    BattleHistoryManager::Ins()->SendDataToLua(static_cast<int32_t>(ID::BATTLE_RECONNECTION_REP), reply->logs);
}

// Any code leads to a reconnect; the code and its text serve the log alone. A code without a row
// in the table is logged with an empty text.
void ZRNetManager::OnBattleCommonError(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleCommonError>();
    const auto code = static_cast<int32_t>(reply->error);
    const auto row = ZRTable::Instance()->cardstring()->GetStringsByID(code);
    QVLog::Info("BattleCommonError Code Is : {0} Content : {1}", UIMessageBox::ErrorName(code),
                row ? row->Text() : std::string());
    QVClient::QVNetManager::Ins()->StartReconnect("Recon_BattleCommonError");
}

// Replaces the players in the running battle with those of the reply through the same sync as a
// battle start, then has the formations, both hands and the selection redrawn from the new data.
// The sync must come first, since the refreshes work from what it stored.
void ZRNetManager::OnBattleGM(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::GiveMeFiveResponse>();
    BattleDataManager::Ins()->BattleData()->SyncAllPlayerWhenBattleStart(reply->battlers);
    for (int32_t camp :
         {QVClient::Battle::GlobalDataDefine::BATTLECAMP_ME(), QVClient::Battle::GlobalDataDefine::BATTLECAMP_ENEMY()})
        QVClient::Battle::BattleAPI::StartInitFormation(camp);
    QVClient::Battle::BattleAPI::FireEventHandCardListRefreshByData(QVClient::Battle::GlobalDataDefine::BATTLECAMP_ME(),
                                                                    true);
    QVClient::Battle::BattleAPI::FireEventHandCardListRefreshByData(
        QVClient::Battle::GlobalDataDefine::BATTLECAMP_ENEMY(), true);
    QVClient::Battle::BattleAPI::FireEventUIBattleSel();
}

}  // namespace ZR
