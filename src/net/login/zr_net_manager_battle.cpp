// The battle channel's messages: the start and the swap are applied at once, the round messages wait in the battle's
// message cache until its phases take them.

#include "battle/hud/battle_api.h"
#include "battle/hud/battle_lifetime_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_player_data.h"
#include "battle/model/global_data_define.h"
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

void ZRNetManager::OnBattleStart(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleStartResponse>();
    QVLog::Info("OnBattleStart: the battle has begun");
    // TODO(wire): BattleUtils::BattleTypeNetToLocal, map reply->roomType to the battle type that the steps below use
    // TODO(wire): QVBattleData::SaveBattleTokenInfo, store reply->token and reply->roomToken, the type, no re-login
    // TODO(wire): QVBattleData::SaveBattleEnemyIDByNet, store reply->enemyID
    // TODO(wire): BattleDataManager::SyncAgent, when there is none log the error "Create Infi SyncProtoAgent Backup"
    // TODO(wire): BattleDataManager::RequestEnterInfiStage, then (still without an agent) call it with reply->enemyID
    // TODO(wire): InfiProcedureService::IsInInfiBattle, set it to true when the battle type is INFI
    // TODO(wire): BattleDataManager::InitMyRealSide, with reply->side
    // TODO(wire): QVBattleData::SyncAllPlayerWhenBattleStart, with reply->battlers
    // TODO(wire): QVBattleData::SyncAllPlayerBaseWhenBattleStart, with reply->infos
    // TODO(wire): BattlePlayerData::IsQuickBattleOn, set the enemy camp's to reply->enemyQuickBattle
    // TODO(wire): ZRGE_EnterBattle, send it synchronously on the root's event system
    // TODO(wire): BattleUtils::BattleTypeNetToLocal, QVSceneLoadManager::SwitchBattleProcedure with the battle type
    // TODO(wire): BattleUtils::BattleTypeNetToLocal, then FireEventToLuaInt("EnterBattleSuccess", type, 0, 0, 0)
    // TODO(wire): BattleUtils::BattleTypeNetToLocal, then for PVE also the Lua event "OnEnterPVEStage", no arguments
    QVClient::Scope::GameEventService::Fire(QVClient::Battle::EventOnFullBattleStart{});
    // TODO(wire): QVBattleData::SyncChangeCardTimeout, now plus QVTimerMgr::TickToSec(reply->waitingTime) seconds
    // TODO(wire): BattleDataManager::CacheBattleStartActions, with reply->actions
}

void ZRNetManager::OnChangeCard(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::ChangeCardResponse>();
    if (Ref<QVClient::Battle::BattlePlayerData> own =
            QVClient::Battle::BattleDataManager::Ins()->GetBattlePlayerDataByCamp(
                QVClient::Battle::GlobalDataDefine::BATTLECAMP_ME())) {
        own->SyncSelectedCard(reply->selectedCards ? *reply->selectedCards : std::vector<int32_t>{});
        own->SwapCard(reply->changedCards ? *reply->changedCards : std::vector<Ref<Protocol::CardSimple>>{});
    }
    // TODO(wire): BattleDataManager::CacheStartActActions, with reply->actions
    // TODO(wire): QVStartBattleRound::SwapServerConfirmed, mark it on QVBattleData::StartRound
    // TODO(wire): BattleDataInterface::BattleSpeedUpOrNot, (reply->quickBattle, PVE off) for BattleUtils::IsPVPType
    // TODO(wire): BattleDataInterface::BattleSpeedUpOrNot, else (ZRUserInfo::LoadPVEBattleAccelerate(), PVE on)
    // TODO(wire): BattleHistoryManager::SendDataToLua, with reply->logs under 25004
    static_cast<void>(reply);
}

void ZRNetManager::OnDeal(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::DealStepResponse>();
    // TODO(wire): BattleNetMsgCacheManager::TryCacheMsg, cache the reply under 25010
    static_cast<void>(reply);
}

void ZRNetManager::OnDeploymentStart(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::DeploymentStartResponse>();
    // TODO(wire): BattleNetMsgCacheManager::TryCacheMsg, cache the reply under 25005
    // TODO(wire): BattleNetMsgCacheManager::TryCacheEmbattleTimeout, with reply->waitingTime, after the caching
    static_cast<void>(reply);
}

void ZRNetManager::FightStartResponse(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::FightStartResponse>();
    // TODO(wire): BattleNetMsgCacheManager::TryCacheMsg, cache the reply under 25007
    static_cast<void>(reply);
}

void ZRNetManager::OnBattleBegin(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::FightStepResponse>();
    // TODO(wire): BattleNetMsgCacheManager::TryCacheMsg, cache the reply under 25011
    static_cast<void>(reply);
    QVClient::Battle::BattleAPI::FireEventBattleStepStart();
}

void ZRNetManager::OnBattleEnd(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleEndResponse>();
    // TODO(wire): BattleUtils::CheckIsPlayerSurrender, test reply->quit for BattleDataManager::MyRealSide
    // TODO(wire): BattleUtils::CheckIsPlayerSurrender, then test it for BattleDataManager::MyEnemyRealSide
    // TODO(wire): BattlePlayerData::IsSurrender, if one surrendered set it on the own camp if it did, else the enemy's
    // TODO(wire): BattlePlayerData::IsSurrender, then fire EventTryPlayHeroDeadCamera
    // TODO(wire): BattlePlayerData::IsSurrender, then log at info "Battle end of surrender!! Side: {0}" with that camp
    // TODO(wire): BattleNetMsgCacheManager::TryCacheMsg, cache the reply under 25008, surrendered or not
    static_cast<void>(reply);
}

void ZRNetManager::OnBattleReconnect(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleReconnectionResponse>();
    if (const auto error = static_cast<int32_t>(reply->error); error != 0) {
        ReconnectError(error);
        return;
    }
    // Only the logic channel starts its numbers again; the battle channel goes on.
    if (reply->needFlush) ZRRoot::Instance()->logicOrder = 0;
    // TODO(wire): QVBattleData::SyncFromReconnectData, apply the reply to the running battle
    // TODO(wire): BattleHistoryManager::SendDataToLua, with reply->logs under 20002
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
    // TODO(wire): QVBattleData::SyncAllPlayerWhenBattleStart, with reply->battlers
    // TODO(wire): BattleAPI::StartInitFormation, for the own camp and then for the enemy camp
    static_cast<void>(reply);
    QVClient::Battle::BattleAPI::FireEventHandCardListRefreshByData(QVClient::Battle::GlobalDataDefine::BATTLECAMP_ME(),
                                                                    true);
    QVClient::Battle::BattleAPI::FireEventHandCardListRefreshByData(
        QVClient::Battle::GlobalDataDefine::BATTLECAMP_ENEMY(), true);
    QVClient::Battle::BattleAPI::FireEventUIBattleSel();
}

}  // namespace ZR
