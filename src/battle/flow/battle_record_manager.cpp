#include "battle/flow/battle_record_manager.h"

#include <algorithm>
#include <exception>
#include <span>

#include "assets/asset_manager.h"
#include "battle/flow/internal/rec_file.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_state_machines.h"
#include "battle/model/battle_data_manager.h"
#include "binding/lua_vm.h"
#include "boot/data/table_loader.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/app/qv_timer_mgr.h"
#include "core/log/qv_log.h"
#include "core/log/qv_reporter.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/object/log.h"
#include "lua/qv_lua_manager.h"
#include "net/connection/net_client.h"
#include "net/connection/net_manager.h"
#include "net/frames/net_bit_stream.h"
#include "net/login/qv_game_account_mgr.h"
#include "net/routing/qv_net_manager.h"
#include "protocol/codec.h"
#include "protocol/records/battle_flow.h"
#include "protocol/records/battle_reconnection.h"
#include "protocol/records/replay.h"

namespace QVClient::Battle {

namespace {

constexpr int32_t kBattleStart = 25002;
constexpr int32_t kBattleEnd = 25008;
constexpr int32_t kChangeCard = 25004, kDeploymentStart = 25005, kFightStart = 25007, kDealStep = 25010,
                  kFightStep = 25011, kReconnection = 20002;

/// How far a battle has come, in the order in which a round passes: its swap, its deal, its deployment, its fight's
/// show, and the end.
enum class Phase { Swap, Deal, Deployment, Show, End };

struct BattlePosition {
    int32_t round = 0;
    Phase phase = Phase::Swap;

    bool operator<(const BattlePosition& other) const {
        if (phase == Phase::End || other.phase == Phase::End) return phase != Phase::End && other.phase == Phase::End;
        return round != other.round ? round < other.round : phase < other.phase;
    }
};

Phase PhaseOf(Protocol::BattleReconnectionResponse::StepType step) {
    using Step = Protocol::BattleReconnectionResponse::StepType;
    switch (step) {
        case Step::BEFORE_DEPLOYMENT:
        case Step::AFTER_DEPLOYMENT: return Phase::Deployment;
        case Step::SHOW: return Phase::Show;
        case Step::END: return Phase::End;
        default: return Phase::Swap;
    }
}

/// The payload of a recorded message, decoded; none when it cannot be read.
template <class Message>
Ref<Message> Payload(const Protocol::BattleRecordUnit& unit) {
    if (!unit.msgInfo) return nullptr;
    const auto parts = RecFile::SplitFrame(*unit.msgInfo);
    if (!parts) return nullptr;
    try {
        return Protocol::Codec::Decode<Message>(
            std::span<const uint8_t>(*unit.msgInfo).subspan(parts->payload, parts->payloadLength));
    } catch (const std::exception& error) {
        QVLog::Warning("A recorded message {0} cannot be read: {1}", unit.msgid, error.what());
        return nullptr;
    }
}

/// How far the recorded messages take a battle: the last one that moves it on says, with the round of the deal that
/// it belongs to (a deployment's start names none).
BattlePosition ReachedBy(const List<Ref<Protocol::BattleRecordUnit>>& units) {
    BattlePosition reached;
    for (const Ref<Protocol::BattleRecordUnit>& unit : units) {
        if (!unit) continue;
        switch (unit->msgid) {
            case kBattleStart:
            case kChangeCard: break;
            case kDealStep:
                if (const auto deal = Payload<Protocol::DealStepResponse>(*unit))
                    reached = {deal->roundNum, Phase::Deal};
                break;
            case kDeploymentStart: reached.phase = Phase::Deployment; break;
            case kFightStart:
            case kFightStep: reached.phase = Phase::Show; break;
            case kBattleEnd: reached.phase = Phase::End; break;
            case kReconnection:
                if (const auto reply = Payload<Protocol::BattleReconnectionResponse>(*unit))
                    reached = {reply->roundNum, PhaseOf(reply->step)};
                break;
            default: break;
        }
    }
    return reached;
}
constexpr float kUploadCooldownSeconds = 600;

}  // namespace

const std::set<int32_t> BattleRecordInfo::excludeMsgId{20002, 20001};

void BattleRecordInfo::RecordMsgUnit(int32_t id, Bytes data) {
    if (!Data) Data = Make<Protocol::BattleRecord>();
    auto unit = Make<Protocol::BattleRecordUnit>();
    unit->msgid = id;
    unit->msgInfo = std::move(data);
    Data->battleInfo->push_back(std::move(unit));
}

void BattleRecordInfo::ProcessBeforeSave(bool needUpload) {
    if (needUpload || !Data) return;
    auto& units = *Data->battleInfo;
    for (size_t i = units.size(); i-- > 0;) {
        if (units[i] && excludeMsgId.contains(units[i]->msgid))
            units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool BattleRecordInfo::Save(std::string filePath, bool needUpload) {
    ProcessBeforeSave(needUpload);
    try {
        engine::File::Write(filePath, RecFile::Encode(Data ? *Data : *Make<Protocol::BattleRecord>()));
    } catch (const engine::IoError& error) {
        QVLog::Error("Save Record Failed!!! Path : {0} Exception : {1}", filePath, error.what());
        return false;
    }
    return true;
}

bool BattleRecordInfo::Load(std::string tag) {
    const std::string path = Format("Rec/{0}.rec", tag);
    try {
        const std::optional<Bytes> file = ZR::Framework::TableLoader::FromFile(path);
        if (!file) throw RecFile::Refused("the file is missing");
        Data = RecFile::Decode(*file);
    } catch (const RecFile::Refused& error) {
        QVLog::Error("Open Record Failed!!! Path : {0} Exception : {1}", tag, error.what());
        return false;
    }
    parseIndex = 0;
    return true;
}

bool BattleRecordInfo::SetData(Ref<Protocol::BattleRecord> record) {
    Data = std::move(record);
    return true;
}

void BattleRecordInfo::SeekBattleStartMsg(int32_t startMsg) {
    if (!Data) return;
    int32_t count = 0;
    for (size_t i = 0; i < Data->battleInfo->size(); ++i) {
        const auto& unit = Data->battleInfo->at(i);
        if (!unit || unit->msgid != kBattleStart) continue;
        if (++count >= startMsg) {
            parseIndex = static_cast<int32_t>(i);
            return;
        }
    }
}

bool BattleRecordInfo::HoldsBattleEnd() const {
    if (!Data || !Data->battleInfo) return false;
    return std::ranges::any_of(*Data->battleInfo, [](const Ref<Protocol::BattleRecordUnit>& unit) {
        return unit && unit->msgid == kBattleEnd;
    });
}

Ref<Protocol::BattleRecordUnit> BattleRecordInfo::GetNextData() {
    if (!Data || parseIndex < 0 || parseIndex >= static_cast<int32_t>(Data->battleInfo->size())) return nullptr;
    return Data->battleInfo->at(static_cast<size_t>(parseIndex++));
}

Ref<Protocol::BattleRecordUnit> BattleRecordInfo::GetFinalData() const {
    if (!Data || Data->battleInfo->empty()) return nullptr;
    return Data->battleInfo->back();
}

void BattleRecordInfo::OnReturnToPool() {
    Data = nullptr;
    parseIndex = 0;
    Owner.clear();
    PooledObject::OnReturnToPool();
}

void BattleRecordManager::Init() {}

void BattleRecordManager::UnInit() {}

void BattleRecordManager::TryRecordInfo(int32_t id, Ref<TesselNetwork::NetBitStream> netInfo) {
    if (!recordDownMsgId.contains(id) || !netInfo) return;
    const Ref<List<uint8_t>> bytes = netInfo->BYTES();
    if (!bytes) return;
    RecordMsgUnit(id, Bytes(bytes->begin(), bytes->end()));
}

void BattleRecordManager::RecordMsgUnit(int32_t id, Bytes data) {
    const std::string account = QVGameAccountMgr::Ins()->UID();
    // A message of another account's session begins a record of its own too: one account's battle, and the way into
    // it after a login, never lie in another account's record.
    if (currentRecording && (id == kBattleStart || currentRecording->Owner != account)) finishCurrentRecording();
    if (!currentRecording) {
        currentRecording = MemObjPool<BattleRecordInfo>::GetObj();
        currentRecording->Owner = account;
    }
    currentRecording->RecordMsgUnit(id, std::move(data));
}

void BattleRecordManager::TakenUpAtALogin(const Protocol::BattleReconnectionResponse& reply) {
    if (!currentRecording || !currentRecording->Data || !currentRecording->Data->battleInfo) return;
    const BattlePosition reached = ReachedBy(*currentRecording->Data->battleInfo);
    const BattlePosition told{reply.roundNum, PhaseOf(reply.step)};
    if (!(reached < told)) return;
    QVLog::Info(
        "The record stops at round {0} before the battle taken up at round {1}; what follows is a part of its own",
        reached.round, told.round);
    finishCurrentRecording();
}

void BattleRecordManager::finishCurrentRecording() {
    if (mQRecordCache.size() >= static_cast<size_t>(MaxCacheRecordCnt)) {
        const Ref<BattleRecordInfo> oldest = mQRecordCache.front();
        mQRecordCache.pop_front();
        oldest->ReturnToPool();
    }
    mQRecordCache.push_back(std::exchange(currentRecording, nullptr));
}

Ref<BattleRecordInfo> BattleRecordManager::LastRecordOf(std::string owner) const {
    if (owner.empty()) return nullptr;
    // A record begun by the way back into a battle, as a client that took a running battle up has it, holds no start
    // for a replay to enter the battle by: it would stop at its first message, with nothing shown.
    const auto holds = [&](const Ref<BattleRecordInfo>& record) {
        if (!record || record->Owner != owner || !record->Data || !record->Data->battleInfo) return false;
        return std::ranges::any_of(*record->Data->battleInfo, [](const Ref<Protocol::BattleRecordUnit>& unit) {
            return unit && unit->msgid == kBattleStart;
        });
    };
    if (holds(currentRecording)) return currentRecording;
    for (auto record = mQRecordCache.rbegin(); record != mQRecordCache.rend(); ++record) {
        if (holds(*record)) return *record;
    }
    return nullptr;
}

void BattleRecordManager::SaveToFile(std::string tag, bool needUpload) {
    for (int32_t number = 1; !mQRecordCache.empty(); ++number) {
        const Ref<BattleRecordInfo> record = mQRecordCache.front();
        mQRecordCache.pop_front();
        saveSingleRecord(getSavePath(Format("{0}_{1}", tag, number), needUpload), record, needUpload);
    }
    const Ref<BattleRecordInfo> current = std::exchange(currentRecording, nullptr);
    saveSingleRecord(getSavePath(tag, needUpload), current, needUpload);
}

void BattleRecordManager::SaveCurrentRec(std::string recordTag, bool needUpload) {
    Ins()->SaveToFile(std::move(recordTag), needUpload);
}

void BattleRecordManager::SaveAndUploadRecord(std::string key) {
    if (UploadDisabled()) {
        QVLog::Info("Disable uploadRec");
        return;
    }
    SaveCurrentRec(key, true);
    ZR::Framework::GamePatcher::UploadRecentLogFilesWhenEnabled(key, key, QVGameAccountMgr::Ins()->UID(),
                                                                kUploadCooldownSeconds, true);
}

bool BattleRecordManager::UploadDisabled() {
    const Ref<binding::LuaVm> vm = QVLuaManager::Ins()->LuaEnv();
    if (!vm) return false;
    try {
        return vm->Get<double>("DISABLE_UPLOADREC") == 1;
    } catch (const std::exception& error) {
        QVLog::Warning("DISABLE_UPLOADREC is no number: {0}", error.what());
        return false;
    }
}

bool BattleRecordManager::StartPlay(std::string tag, int32_t startMsgIndex) {
    playedOut = false;
    currentPlaying = MemObjPool<BattleRecordInfo>::GetObj();
    if (!currentPlaying->Load(std::move(tag))) {
        currentPlaying->ReturnToPool();
        currentPlaying = nullptr;
        return false;
    }
    TimingMgr::RunProcedureFiberSingleton(startRecordProcedure(startMsgIndex), "startRec", TagRule::Abort,
                                          Segment::RealTime);
    return true;
}

bool BattleRecordManager::StartPlayRecord(Ref<Protocol::BattleRecord> br, int32_t startMsgIndex) {
    playedOut = false;
    currentPlaying = MemObjPool<BattleRecordInfo>::GetObj();
    currentPlaying->SetData(std::move(br));
    TimingMgr::RunProcedureFiberSingleton(startRecordProcedure(startMsgIndex), "startRec", TagRule::Abort,
                                          Segment::RealTime);
    return true;
}

void BattleRecordManager::ProcessOneData() {
    if (!currentPlaying) return;
    // A reconnection's messages are no step of the battle: each goes with the message after it, or a round's feed
    // would come one message short and its replay would wait for that message for good.
    Ref<Protocol::BattleRecordUnit> unit;
    do {
        unit = currentPlaying->GetNextData();
        processOneData(unit);
    } while (unit && BattleRecordInfo::excludeMsgId.contains(unit->msgid));
    if (unit || playedOut) return;
    const Ref<QVBattleData> battle = BattleDataManager::Ins()->BattleData();
    if (!battle || battle->HasBattleResult() || !BattleDataManager::Ins()->IfRecordProtoType()) return;
    // A battle end just fed waits in the message cache for its phase, which gives the battle its result a tick later:
    // such a record has not run out early, and its result screen must not be covered by a note that it has.
    if (currentPlaying->HoldsBattleEnd()) return;
    playedOut = true;
    QVLog::Info("The record ends before its battle does, at round {0}", battle->CurrentNormalRoundNum());
    QVLuaManager::FireEventToLua("Battle_RecordPlayedOut");
}

void BattleRecordManager::SkipCurrentPlaying() {
    const Ref<BattleDataManager> manager = BattleDataManager::Ins();
    const Ref<QVBattleData> record = manager->BattleData();
    if (!record) return;
    record->SyncBattleResult(QVBattleData::E_BATTLERESULT::Win, record->CurrentNormalRoundNum());
    // The phases look for a result only between their shows: the one under way would play out first, an opening or a
    // round's whole fight, seconds in which the way out seems to have done nothing.
    if (const Ref<QVRecordBattleSM> replay = Cast<QVRecordBattleSM>(manager->BattleProcStateMachine()))
        replay->EndShowNow();
}

void BattleRecordManager::SkipCurrent() {
    Ins()->SkipCurrentPlaying();
}

void BattleRecordManager::SaveAllRec() {}

std::string BattleRecordManager::getSavePath(std::string tag, bool needUpload) const {
    if (tag.empty()) tag = Format("battleRec_{0}", QVTimerMgr::Ins()->GetTime().ToString("yyyy-MM-dd-HH-mm-ss"));
    std::string folder;
    if (needUpload) {
        folder = QVReporter::Ins()->PathPrefixAndValid();
    } else {
        folder = ZR::Framework::AssetManager::fileRootPath() + "/RecTmp";
    }
    return Format("{0}/{1}.rec", folder, tag);
}

void BattleRecordManager::saveSingleRecord(std::string path, Ref<BattleRecordInfo> recordInfo, bool needUpload) {
    if (!recordInfo) return;
    const bool saved = recordInfo->Save(path, needUpload);
    recordInfo->ReturnToPool();
    if (saved) QVLog::Info("保存录像成功了小老弟!!! 路径在这:{0}", path);
}

void BattleRecordManager::processOneData(Ref<Protocol::BattleRecordUnit> unit) {
    if (!unit) return;
    const auto id = static_cast<uint16_t>(unit->msgid);
    const Ref<ZR::Framework::NetClientBase> client = QVNetManager::GameClient();
    const Ref<ZR::Framework::NetManager> transport = client ? client->GetNetManager() : nullptr;
    const auto handler = transport && unit->msgid == id ? transport->TryGetProcessor(id) : nullptr;
    if (!handler) {
        QVLog::Error("Play Record Unit Data Failed!! : {0}", unit->msgid);
        return;
    }
    // A record that was given rather than loaded has not been checked yet.
    if (!unit->msgInfo || !RecFile::SplitFrame(*unit->msgInfo)) {
        QVLog::Error("Play Record Unit Data Failed!! : {0}", unit->msgid);
        return;
    }
    const auto stream = Make<TesselNetwork::NetBitStream>(MakeList(*unit->msgInfo));
    stream->SetMSGID(id);
    // As in a live dispatch, a handler's failure ends only this message, and the replay goes on.
    feedingUnit = true;
    engine::Guarded([&] { handler(stream); });
    feedingUnit = false;
}

Routine BattleRecordManager::startRecordProcedure(int32_t startMsgIndex) {
    if (currentPlaying) currentPlaying->SeekBattleStartMsg(startMsgIndex);
    co_yield engine::Wait::NextFrame();
    ProcessOneData();
}

}  // namespace QVClient::Battle
