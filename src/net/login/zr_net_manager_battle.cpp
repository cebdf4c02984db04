// The battle channel's messages: the start and the swap are applied at once, the round messages wait in the battle's
// message cache until its phases take them.

#include "battle/flow/battle_history_manager.h"
#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/battle_lifetime_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "core/app/qv_timer_mgr.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "events/game_event_service.h"
#include "net/frames/net_bit_stream.h"
#include "net/login/zr_net_manager.h"
#include "net/routing/qv_net_manager.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/battle_reconnection.h"
#include "protocol/records/game_master.h"
#include "tables/card_string.h"
#include "tables/rows/system.h"
#include "tables/zr_table.h"
#include "ui/widgets/ui_message_box.h"

namespace ZR {

using QVClient::QVLog;
using QVClient::Battle::BattleDataManager;
using QVClient::Battle::BattleHistoryManager;
using QVClient::Battle::BattleNetMsgCacheManager;
using QVClient::Battle::BattleUtils;
using ID = MessageIdentifiers::ID;

void ZRNetManager::OnBattleStart(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleStartResponse>();
    QVLog::Info("OnBattleStart: the battle has begun");
    const QVClient::BattleType type = BattleUtils::BattleTypeNetToLocal(reply->roomType);
    const auto record = BattleDataManager::Ins()->BattleData();
    record->SaveBattleTokenInfo(reply->token, reply->roomToken, type, false);
    record->SaveBattleEnemyIDByNet(reply->enemyID);
    // TODO(wire): BattleDataManager::SyncAgent, when there is none log the error "Create Infi SyncProtoAgent Backup"
    // TODO(wire): BattleDataManager::RequestEnterInfiStage, then (still without an agent) call it with reply->enemyID
    // TODO(wire): InfiProcedureService::IsInInfiBattle, set it to true when the battle type is INFI
    // TODO(wire): BattleDataManager::InitMyRealSide, with reply->side
    record->SyncAllPlayerWhenBattleStart(reply->battlers);
    record->SyncAllPlayerBaseWhenBattleStart(reply->infos);
    // TODO(wire): BattlePlayerData::IsQuickBattleOn, set the enemy camp's to reply->enemyQuickBattle
    // TODO(wire): ZRGE_EnterBattle, send it synchronously on the root's event system
    // TODO(wire): BattleUtils::BattleTypeNetToLocal, QVSceneLoadManager::SwitchBattleProcedure with the battle type
    // TODO(wire): BattleUtils::BattleTypeNetToLocal, then FireEventToLuaInt("EnterBattleSuccess", type, 0, 0, 0)
    // TODO(wire): BattleUtils::BattleTypeNetToLocal, then for PVE also the Lua event "OnEnterPVEStage", no arguments
    QVClient::Scope::GameEventService::Fire(QVClient::Battle::EventOnFullBattleStart{});
    record->SyncChangeCardTimeout(QVClient::QVTimerMgr::TickToSec(reply->waitingTime));
    // TODO(wire): BattleDataManager::CacheBattleStartActions, with reply->actions
}

void ZRNetManager::OnChangeCard(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::ChangeCardResponse>();
    // TODO(wire): BattlePlayerData::SyncSelectedCard, on the own camp's player data with reply->selectedCards
    // TODO(wire): BattlePlayerData::SwapCard, on the own camp's player data with reply->changedCards
    // TODO(wire): BattleDataManager::CacheStartActActions, with reply->actions
    if (const auto start = BattleDataManager::Ins()->BattleData()->StartRound()) start->SwapServerConfirmed();
    // TODO(wire): BattleDataInterface::BattleSpeedUpOrNot, (reply->quickBattle, PVE off) for BattleUtils::IsPVPType
    // TODO(wire): BattleDataInterface::BattleSpeedUpOrNot, else (ZRUserInfo::LoadPVEBattleAccelerate(), PVE on)
    BattleHistoryManager::Ins()->SendDataToLua(static_cast<int32_t>(ID::CHANGE_CARD_REP), reply->logs);
}

void ZRNetManager::OnDeal(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::DealStepResponse>();
    BattleNetMsgCacheManager::Ins()->TryCacheMsg(static_cast<int32_t>(ID::DEAL_STEP_REP), reply);
}

void ZRNetManager::OnDeploymentStart(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::DeploymentStartResponse>();
    BattleNetMsgCacheManager::Ins()->TryCacheMsg(static_cast<int32_t>(ID::DEPLOYMENT_START_REP), reply);
    BattleNetMsgCacheManager::Ins()->TryCacheEmbattleTimeout(reply->waitingTime);
}

void ZRNetManager::FightStartResponse(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::FightStartResponse>();
    BattleNetMsgCacheManager::Ins()->TryCacheMsg(static_cast<int32_t>(ID::FIGHT_START_REP), reply);
}

void ZRNetManager::OnBattleBegin(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::FightStepResponse>();
    BattleNetMsgCacheManager::Ins()->TryCacheMsg(static_cast<int32_t>(ID::FIGHT_STEP_REP), reply);
    // TODO(wire): BattleAPI::FireEventBattleStepStart, after the caching, so that listeners find the reply cached
}

void ZRNetManager::OnBattleEnd(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleEndResponse>();
    // TODO(wire): BattleUtils::CheckIsPlayerSurrender, test reply->quit for BattleDataManager::MyRealSide
    // TODO(wire): BattleUtils::CheckIsPlayerSurrender, then test it for BattleDataManager::MyEnemyRealSide
    // TODO(wire): BattlePlayerData::IsSurrender, if one surrendered set it on the own camp if it did, else the enemy's
    // TODO(wire): BattlePlayerData::IsSurrender, then fire EventTryPlayHeroDeadCamera
    // TODO(wire): BattlePlayerData::IsSurrender, then log at info "Battle end of surrender!! Side: {0}" with that camp
    BattleNetMsgCacheManager::Ins()->TryCacheMsg(static_cast<int32_t>(ID::BATTLE_END_REP), reply);
}

void ZRNetManager::OnBattleReconnect(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleReconnectionResponse>();
    if (const auto error = static_cast<int32_t>(reply->error); error != 0) {
        ReconnectError(error);
        return;
    }
    // Only the logic channel starts its numbers again; the battle channel goes on.
    if (reply->needFlush) ZRRoot::Instance()->logicOrder = 0;
    BattleDataManager::Ins()->BattleData()->SyncFromReconnectData(reply);
    BattleHistoryManager::Ins()->SendDataToLua(static_cast<int32_t>(ID::BATTLE_RECONNECTION_REP), reply->logs);
}

void ZRNetManager::OnBattleCommonError(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleCommonError>();
    const auto code = static_cast<int32_t>(reply->error);
    const auto row = ZRTable::Instance()->cardstring()->GetStringsByID(code);
    QVLog::Info("BattleCommonError Code Is : {0} Content : {1}", UIMessageBox::ErrorName(code),
                row ? row->Text() : std::string());
    QVClient::QVNetManager::Ins()->StartReconnect("Recon_BattleCommonError");
}

void ZRNetManager::OnBattleGM(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::GiveMeFiveResponse>();
    BattleDataManager::Ins()->BattleData()->SyncAllPlayerWhenBattleStart(reply->battlers);
    // TODO(wire): BattleAPI::StartInitFormation, for the own camp and then for the enemy camp
    // TODO(wire): BattleAPI::FireEventHandCardListRefreshByData, with (camp, true) for the own and then the enemy camp
    // TODO(wire): BattleAPI::FireEventUIBattleSel, last
    static_cast<void>(reply);
}

}  // namespace ZR
