/*
 * Files incoming battle messages by id and by a local round that advances as they arrive, then
 * runs a registered processor on one when a battle phase asks for it. TryCacheMsg fills the cache
 * once InitOnBattleStart has opened it; WaitProcessCacheData and TryProcessCacheData read it and
 * hand the message to its processor, which writes into the battle data. Arrival and processing are
 * separate steps, so LocalRoundIndex can run ahead of the battle's own round number. Once the
 * battle has a result, waits for absent messages end and the timeout routine no longer reconnects.
 */
#include "battle/flow/battle_net_msg_cache_manager.h"

#include <vector>

#include "battle/flow/battle_history_manager.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "core/app/qv_timer_mgr.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "net/routing/qv_net_manager.h"
#include "protocol/message_identifiers.h"
#include "protocol/records/battle_flow.h"

namespace QVClient::Battle {

namespace {

constexpr int32_t kDeploymentStart = 25005;
constexpr int32_t kFightStart = 25007;
constexpr int32_t kBattleEnd = 25008;
constexpr int32_t kDealStep = 25010;
constexpr int32_t kFightStep = 25011;

/// The id as the log shows it: by its name.
MessageIdentifiers::ID Name(int32_t id) {
    return static_cast<MessageIdentifiers::ID>(static_cast<uint16_t>(id));
}

Ref<QVBattleData> Record() {
    return BattleDataManager::Ins()->BattleData();
}

/// The cached message as the record its id stands for; none, with a logged error, for any other.
template <class T>
Ref<T> MessageOf(const Ref<BattleNetMsgCacheData>& data, int32_t id) {
    // Null `data` takes the same path as a record of the wrong type, so a processor that got a
    // message may also use `data`, as OnDeploymentStart does.
    Ref<T> message = data ? Cast<T>(data->msgData) : nullptr;
    if (!message) QVLog::Error("A cached message {0} is not the record of its id, and is skipped", Name(id));
    return message;
}

void SendHistory(int32_t id, const Ref<List<Ref<Protocol::BattleLogSimple>>>& logs) {
    BattleHistoryManager::Ins()->SendDataToLua(id, logs);
}

}  // namespace

float BattleNetMsgCacheData::GetOffset() const {
    return QVTimerMgr::Ins()->RealTimeStamp() - CacheTimeStamp;
}

void BattleNetMsgCacheData::OnReturnToPool() {
    // Drops the reference here, or the pooled object would keep the decoded message alive until
    // its next use.
    msgData = nullptr;
    CacheTimeStamp = 0;
    PooledObject::OnReturnToPool();
}

void BattleNetMsgCacheInfo::OnReturnToPool() {
    std::vector<Ref<BattleNetMsgCacheData>> cached;
    cached.reserve(cacheDataDict.size());
    for (const auto& [round, data] : cacheDataDict) cached.push_back(data);
    cacheDataDict.clear();
    for (const Ref<BattleNetMsgCacheData>& data : cached) {
        if (data) data->ReturnToPool();
    }
    MsgId = 0;
    // A stale round would misfile messages after reuse: left at 3, it would match local round 3 in
    // TryCacheMsg and push that round's first message to 4.
    CurRoundIndex = 0;
    PooledObject::OnReturnToPool();
}

void BattleNetMsgCacheManager::Init() {}

void BattleNetMsgCacheManager::UnInit() {}

// Must run before messages of the battle arrive, since TryCacheMsg drops them while isStartCache
// is false. The log line comes before the reset so that it shows the round the previous battle
// reached.
void BattleNetMsgCacheManager::InitOnBattleStart() {
    isProcessingFightMsg = false;
    isStartCache = true;
    if (QVLog::ENABLE_INFO()) QVLog::Info("Reset Cache Msg LocalRoundIndex : {0}", LocalRoundIndex);
    LocalRoundIndex = 0;
    ReturnAllCached();
    RegisterProcessor(kFightStart, Bind(this, &BattleNetMsgCacheManager::FightStartResponse));
    RegisterProcessor(kFightStep, Bind(this, &BattleNetMsgCacheManager::OnBattleBegin));
    RegisterProcessor(kDealStep, Bind(this, &BattleNetMsgCacheManager::OnDeal));
    RegisterProcessor(kDeploymentStart, Bind(this, &BattleNetMsgCacheManager::OnDeploymentStart));
    RegisterProcessor(kBattleEnd, Bind(this, &BattleNetMsgCacheManager::OnBattleEnd));
}

// LocalRoundIndex and the processors stay as they are; the next InitOnBattleStart resets the one
// and registers the others again.
void BattleNetMsgCacheManager::UnInitOnBattleEnd() {
    ReturnAllCached();
    isStartCache = false;
    TryStopWaitMsgCo();
}

void BattleNetMsgCacheManager::ReturnAllCached() {
    std::vector<Ref<BattleNetMsgCacheInfo>> infos;
    infos.reserve(mMsgCacheDict.size());
    for (const auto& [id, info] : mMsgCacheDict) infos.push_back(info);
    // The map is emptied before the records go back to the pool, so it never refers to an object
    // that is already returned.
    mMsgCacheDict.clear();
    for (const Ref<BattleNetMsgCacheInfo>& info : infos) {
        if (info) info->ReturnToPool();
    }
}

void BattleNetMsgCacheManager::TryCacheMsg(int32_t id, Ref<Protocol::Record> proData) {
    if (!isStartCache) return;
    // A reference into the map: operator[] creates a null entry for a new id, and the assignment
    // below fills that entry.
    Ref<BattleNetMsgCacheInfo>& info = mMsgCacheDict[id];
    if (!info) {
        info = MemObjPool<BattleNetMsgCacheInfo>::GetObj();
        info->MsgId = id;
    }
    if (id == kFightStart) {
        // A fight start opens a new local round without looking at its own last one. After a deal
        // and a deployment start in round 1, it moves to 2, and the fight step, deal and
        // deployment start that follow are filed under 2 as well.
        ++LocalRoundIndex;
        // Raised on arrival, not on processing; OnBattleBegin lowers it once the fight step is
        // processed.
        isProcessingFightMsg = true;
        QVLog::Info("Update Cache Msg LocalRoundIndex : {0} MsgID:{1}", LocalRoundIndex, id);
    } else if (info->CurRoundIndex == LocalRoundIndex) {
        // A second message of this id in the same local round opens the next one.
        LocalRoundIndex = info->CurRoundIndex + 1;
        QVLog::Info("Update Cache Msg LocalRoundIndex : {0}", LocalRoundIndex);
    }
    // The message filed first stays, and the later one is dropped.
    if (info->cacheDataDict.contains(LocalRoundIndex)) {
        QVLog::Warning("Cache Msg Fail!!!  Duplicate Round Index: {0}, Msg Id: {1}", LocalRoundIndex, Name(id));
        return;
    }
    Ref<BattleNetMsgCacheData> data = MemObjPool<BattleNetMsgCacheData>::GetObj();
    data->msgData = std::move(proData);
    data->CacheTimeStamp = QVTimerMgr::Ins()->RealTimeStamp();
    // Set only when the message is really filed, because the next message of this id is compared
    // with it to decide whether a new round begins.
    info->CurRoundIndex = LocalRoundIndex;
    info->cacheDataDict.emplace(LocalRoundIndex, std::move(data));
}

void BattleNetMsgCacheManager::TryCacheEmbattleTimeout(int64_t timeout) {
    embatttleTimeout = timeout;
}

Routine BattleNetMsgCacheManager::WaitProcessCacheData(int32_t msgId, int32_t roundIndex) {
    // Nothing is filed under round 0: with LocalRoundIndex at 0, a new id's CurRoundIndex is 0
    // too, so its first message moves the round to 1.
    if (roundIndex == 0) roundIndex = 1;
    QVLog::Info("Satrt WaitProcessCacheData Msg : {0}, Msg Id: {1}", roundIndex, Name(msgId));
    Ref<BattleNetMsgCacheData> data;
    // The cache is tried before the battle result, so a message that is already filed is still
    // processed after the battle is decided. Only an absent one makes the routine give up or wait
    // another frame.
    while (roundIndex > LocalRoundIndex || !TryGetCacheData(msgId, roundIndex, data)) {
        if (CheckNeedBreak(roundIndex)) co_return;
        co_yield engine::Wait::NextFrame();
    }
    const auto found = mMsgProcessHandleDict.find(static_cast<uint16_t>(msgId));
    if (found == mMsgProcessHandleDict.end() || !found->second) co_return;
    QVLog::Info("Process WaitProcessCacheData Msg : {0}, Msg Id: {1}", roundIndex, Name(msgId));
    // A copy, so a processor that replaces its own registration does not destroy the delegate that
    // is running.
    const NetProcess processor = found->second;
    processor(data);
}

// Never waits. False means that the message is absent or that its id has no processor. The message
// stays filed afterwards, so a second call for the same round runs the processor again.
bool BattleNetMsgCacheManager::TryProcessCacheData(int32_t msgId, int32_t roundIndex) {
    Ref<BattleNetMsgCacheData> data;
    if (!TryGetCacheData(msgId, roundIndex, data)) return false;
    const auto found = mMsgProcessHandleDict.find(static_cast<uint16_t>(msgId));
    if (found == mMsgProcessHandleDict.end() || !found->second) return false;
    QVLog::Info("TryProcessCacheData Cache Msg : {0}, Msg Id: {1}", roundIndex, Name(msgId));
    const NetProcess processor = found->second;
    processor(data);
    return true;
}

bool BattleNetMsgCacheManager::TryGetCacheData(int32_t msgId, int32_t roundIndex,
                                               Ref<BattleNetMsgCacheData>& data) const {
    // Cleared first, so a failed lookup cannot leave the caller with a message from an earlier
    // one.
    data = nullptr;
    const auto info = mMsgCacheDict.find(msgId);
    if (info == mMsgCacheDict.end() || !info->second) return false;
    const auto found = info->second->cacheDataDict.find(roundIndex);
    if (found == info->second->cacheDataDict.end()) return false;
    data = found->second;
    return data != nullptr;
}

void BattleNetMsgCacheManager::TryStartWaitMsgCo(std::string tag, float extraTime) {
    // A negative extra time counts as 0 and cannot shorten the connection's own waiting time.
    const float extra = extraTime > 0 ? extraTime : 0;
    if (Record()->HasBattleResult()) return;
    waitMsgCo = TimingMgr::RunProcedureFiberSingleton(WaitBattleMsgTimeout(std::move(tag), extra),
                                                      "WaitBattleMsgTimeout", TagRule::Abort, Segment::RealTime);
}

void BattleNetMsgCacheManager::TryStopWaitMsgCo() {
    if (waitMsgCo.IsRunning()) TimingMgr::StopProcedureFiber(waitMsgCo);
    waitMsgCo = {};
}

// Does not look at the cache itself: whoever receives the awaited message must call
// TryStopWaitMsgCo, or the reconnect follows. With a connection wait of 10 seconds and 5 extra,
// that happens after 15.
Routine BattleNetMsgCacheManager::WaitBattleMsgTimeout(std::string tag, float extraTime) {
    co_yield TimingMgr::ProcedureWaitTime(extraTime + QVNetManager::Ins()->CONNECT_WAITTIME(), true);
    // Checked again because the result may have come during the wait.
    if (!Record()->HasBattleResult()) QVNetManager::Ins()->StartReconnect(tag);
}

// Unlike UnInitOnBattleEnd, this leaves the cache open, so the next message is filed under round
// 1.
void BattleNetMsgCacheManager::ClearCacheMsg() {
    ReturnAllCached();
    LocalRoundIndex = 0;
}

// The round is ignored, because a result ends the waits for all rounds alike.
bool BattleNetMsgCacheManager::CheckNeedBreak(int32_t) const {
    return Record()->HasBattleResult();
}

void BattleNetMsgCacheManager::RegisterProcessor(int32_t msgid, NetProcess proc) {
    // Keys are the low 16 bits, and lookups narrow the same way: 25007 fits, while 90543 would
    // share its slot.
    mMsgProcessHandleDict[static_cast<uint16_t>(msgid)] = std::move(proc);
}

void BattleNetMsgCacheManager::FightStartResponse(Ref<BattleNetMsgCacheData> data) {
    const auto message = MessageOf<Protocol::FightStartResponse>(data, kFightStart);
    if (!message) return;
    const Ref<QVBattleData> record = Record();
    // An older fight start changes nothing.
    if (message->roundNum < record->CurrentNormalRoundNum()) return;
    record->TakeBackRefusedMoves(message->battlers);
    record->SyncAllPlayerWhenFightStart(message->battlers);
    SendHistory(kFightStart, message->logs);
}

void BattleNetMsgCacheManager::OnBattleBegin(Ref<BattleNetMsgCacheData> data) {
    const auto message = MessageOf<Protocol::FightStepResponse>(data, kFightStep);
    if (!message) return;
    BattleDataManager::Ins()->CacheNormalRoundActActions(*message->actions, message->roundNum);
    // A round that can be no normal round has been refused with an error just now; the battle stays in its round.
    const Ref<QVBattleData> record = Record();
    // Entry 0 is not a normal round: a list of 31 entries accepts rounds 1 to 30.
    if (message->roundNum > 0 && static_cast<size_t>(message->roundNum) < record->RoundDataList->size()) {
        record->SetCurrentNormalRoundNum(message->roundNum);
    }
    // Lowered for a refused round too, so the flag does not stay up after the fight step was
    // handled.
    isProcessingFightMsg = false;
    SendHistory(kFightStep, message->logs);
}

void BattleNetMsgCacheManager::OnDeal(Ref<BattleNetMsgCacheData> data) {
    const auto message = MessageOf<Protocol::DealStepResponse>(data, kDealStep);
    if (!message) return;
    BattleDataManager::Ins()->CacheNormalRoundDealActions(*message->actions, message->roundNum);
    SendHistory(kDealStep, message->logs);
}

void BattleNetMsgCacheManager::OnDeploymentStart(Ref<BattleNetMsgCacheData> data) {
    const auto message = MessageOf<Protocol::DeploymentStartResponse>(data, kDeploymentStart);
    if (!message) return;
    const Ref<QVBattleData> record = Record();
    record->SyncAllPlayerWhenDeploymentStart(message->battlers);
    if (const auto self = record->MySelf()) {
        self->SyncNewCardLastRound(std::vector<int32_t>(message->dealCached->begin(), message->dealCached->end()));
    }
    // The timeout is not part of the cached message but the latest value given to
    // TryCacheEmbattleTimeout, which must therefore come before this runs. The offset is the time
    // the message lay in the cache, cut to whole seconds: 2.9 becomes 2.
    record->SyncEmbattleTimeout(QVTimerMgr::TickToSec(embatttleTimeout), static_cast<int32_t>(data->GetOffset()),
                                message->penaltyTimes, false);
    SendHistory(kDeploymentStart, message->logs);
}

void BattleNetMsgCacheManager::OnBattleEnd(Ref<BattleNetMsgCacheData> data) {
    const auto message = MessageOf<Protocol::BattleEndResponse>(data, kBattleEnd);
    if (!message) return;
    using Result = QVBattleData::E_BATTLERESULT;
    // Checked before the cast, so a number outside the enum's range never becomes the battle's
    // result.
    if (message->winInfo < static_cast<int32_t>(Result::None) ||
        message->winInfo > static_cast<int32_t>(Result::Draw)) {
        QVLog::Error("Battle Result : {0} is no result, and is skipped", message->winInfo);
        return;
    }
    const Ref<QVBattleData> record = Record();
    // From here on CheckNeedBreak can end the routines still waiting for a message that will not
    // come.
    record->SyncBattleResult(static_cast<Result>(message->winInfo), message->roundNum);
    QVLog::Info("Battle Result : {0} ResultRound : {1}", record->BattleResult(), message->roundNum);
    TryStopWaitMsgCo();
}

}  // namespace QVClient::Battle
