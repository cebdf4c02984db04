#include "battle/flow/battle_net_msg_cache_manager.h"

#include "battle/model/unbuilt.h"
#include "protocol/record.h"

namespace QVClient::Battle {

float BattleNetMsgCacheData::GetOffset() const {
    BATTLE_UNBUILT();
    return 0;
}

void BattleNetMsgCacheData::OnReturnToPool() {
    msgData = nullptr;
    CacheTimeStamp = 0;
    PooledObject::OnReturnToPool();
}

void BattleNetMsgCacheInfo::OnReturnToPool() {
    BATTLE_UNBUILT();
    PooledObject::OnReturnToPool();
}

void BattleNetMsgCacheManager::Init() {}

void BattleNetMsgCacheManager::UnInit() {}

void BattleNetMsgCacheManager::InitOnBattleStart() {
    BATTLE_UNBUILT();
}

void BattleNetMsgCacheManager::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

void BattleNetMsgCacheManager::TryCacheMsg(int32_t, Ref<Protocol::Record>) {
    BATTLE_UNBUILT();
}

void BattleNetMsgCacheManager::TryCacheEmbattleTimeout(int64_t timeout) {
    embatttleTimeout = timeout;
}

Routine BattleNetMsgCacheManager::WaitProcessCacheData(int32_t, int32_t) {
    BATTLE_UNBUILT();
    co_return;
}

bool BattleNetMsgCacheManager::TryProcessCacheData(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleNetMsgCacheManager::TryGetCacheData(int32_t, int32_t, Ref<BattleNetMsgCacheData>& data) const {
    BATTLE_UNBUILT();
    data = nullptr;
    return false;
}

void BattleNetMsgCacheManager::TryStartWaitMsgCo(std::string, float) {
    BATTLE_UNBUILT();
}

void BattleNetMsgCacheManager::TryStopWaitMsgCo() {
    BATTLE_UNBUILT();
}

Routine BattleNetMsgCacheManager::WaitBattleMsgTimeout(std::string, float) {
    BATTLE_UNBUILT();
    co_return;
}

void BattleNetMsgCacheManager::ClearCacheMsg() {
    BATTLE_UNBUILT();
}

bool BattleNetMsgCacheManager::CheckNeedBreak(int32_t) const {
    BATTLE_UNBUILT();
    return false;
}

void BattleNetMsgCacheManager::RegisterProcessor(int32_t msgid, NetProcess proc) {
    mMsgProcessHandleDict[static_cast<uint16_t>(msgid)] = std::move(proc);
}

void BattleNetMsgCacheManager::FightStartResponse(Ref<BattleNetMsgCacheData>) {
    BATTLE_UNBUILT();
}

void BattleNetMsgCacheManager::OnBattleBegin(Ref<BattleNetMsgCacheData>) {
    BATTLE_UNBUILT();
}

void BattleNetMsgCacheManager::OnDeal(Ref<BattleNetMsgCacheData>) {
    BATTLE_UNBUILT();
}

void BattleNetMsgCacheManager::OnDeploymentStart(Ref<BattleNetMsgCacheData>) {
    BATTLE_UNBUILT();
}

void BattleNetMsgCacheManager::OnBattleEnd(Ref<BattleNetMsgCacheData>) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
