// The battle channel's messages: the start and the swap are applied at once, the round messages wait in the battle's
// message cache until its phases take them.

#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "net/frames/net_bit_stream.h"
#include "net/login/zr_net_manager.h"
#include "net/routing/qv_net_manager.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/battle_reconnection.h"
#include "protocol/records/game_master.h"
#include "tables/table_string.h"
#include "ui/widgets/ui_message_box.h"

namespace ZR {

using QVClient::QVLog;

void ZRNetManager::OnBattleStart(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleStartResponse>();
    QVLog::Info("OnBattleStart: the battle has begun");
    // TODO(wire): QVBattleData::SaveBattleTokenInfo, apply the start reply in order: BattleUtils::BattleTypeNetToLocal
    // of roomType; tokens, type and no re-login; enemyID; without BattleDataManager::SyncAgent log "Create Infi
    // SyncProtoAgent Backup" and RequestEnterInfiStage; IsInInfiBattle for INFI; InitMyRealSide; the players from
    // battlers and infos; the enemy's enemyQuickBattle; ZRGE_EnterBattle; SwitchBattleProcedure; "EnterBattleSuccess"
    // (and "OnEnterPVEStage" for PVE); EventOnFullBattleStart; the swap deadline of waitingTime in whole seconds;
    // CacheBattleStartActions of actions
    static_cast<void>(reply);
}

void ZRNetManager::OnChangeCard(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::ChangeCardResponse>();
    // TODO(wire): BattlePlayerData::SyncSelectedCard, then SwapCard with changedCards on the own camp; then
    // CacheStartActActions, SwapServerConfirmed, BattleSpeedUpOrNot and the logs to Lua under 25004
    static_cast<void>(reply);
}

void ZRNetManager::OnDeal(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::DealStepResponse>();
    // TODO(wire): BattleNetMsgCacheManager::TryCacheMsg, cache the reply under 25010
    static_cast<void>(reply);
}

void ZRNetManager::OnDeploymentStart(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::DeploymentStartResponse>();
    // TODO(wire): BattleNetMsgCacheManager::TryCacheMsg, cache the reply under 25005, then TryCacheEmbattleTimeout
    // with its waitingTime
    static_cast<void>(reply);
}

void ZRNetManager::FightStartResponse(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::FightStartResponse>();
    // TODO(wire): BattleNetMsgCacheManager::TryCacheMsg, cache the reply under 25007
    static_cast<void>(reply);
}

void ZRNetManager::OnBattleBegin(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::FightStepResponse>();
    // TODO(wire): BattleNetMsgCacheManager::TryCacheMsg, cache the reply under 25011, then
    // BattleAPI::FireEventBattleStepStart
    static_cast<void>(reply);
}

void ZRNetManager::OnBattleEnd(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleEndResponse>();
    // TODO(wire): BattleUtils::CheckIsPlayerSurrender, test quit for MyRealSide and MyEnemyRealSide; mark the own camp
    // (else the enemy's) surrendered, fire EventTryPlayHeroDeadCamera and log "Battle end of surrender!! Side: {0}";
    // then cache the reply under 25008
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
    // TODO(wire): QVBattleData::SyncFromReconnectData, apply the reply to the running battle, then
    // BattleHistoryManager::SendDataToLua with its logs under 20002
}

void ZRNetManager::OnBattleCommonError(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::BattleCommonError>();
    const auto code = static_cast<int32_t>(reply->error);
    QVLog::Info("BattleCommonError Code Is : {0} Content : {1}", UIMessageBox::ErrorName(code), TableString::Get(code));
    QVClient::QVNetManager::Ins()->StartReconnect("Recon_BattleCommonError");
}

void ZRNetManager::OnBattleGM(Ref<NetBitStream> stream) {
    const auto reply = stream->ReadProtoBuf<Protocol::GiveMeFiveResponse>();
    // TODO(wire): QVBattleData::SyncAllPlayerWhenBattleStart, with battlers; then BattleAPI::StartInitFormation and
    // FireEventHandCardListRefreshByData(camp, true) for the own and then the enemy camp, and FireEventUIBattleSel
    static_cast<void>(reply);
}

}  // namespace ZR
