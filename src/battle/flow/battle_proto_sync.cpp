/*
 * Carries out battle requests in one of two ways: the server agent passes them to the network
 * client or the scripts, while the replay agents make BattleRecordManager feed stored messages to
 * the usual message handlers. Creating a room on a replay agent starts a record, and each later
 * round start or card swap releases the next few messages from it. The record, its reading
 * position and the playback belong to that manager, so a room must be created before requests can
 * be answered.
 */
#include "battle/flow/battle_proto_sync.h"

#include "battle/flow/battle_record_manager.h"
#include "battle/flow/qv_battle_data.h"
#include "core/log/qv_log.h"
#include "engine/object/strings.h"
#include "lua/qv_lua_manager.h"
#include "net/login/zr_net_client.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "protocol/records/replay.h"

namespace QVClient::Battle {

namespace {

// What one request of a replay feeds: a round start gets the fight start, the fight step, the next deal step and
// deployment start (or the battle end); a swap gets the card-change reply, the deal step and the deployment start.
constexpr int32_t kRoundStartFeed = 4;
constexpr int32_t kChangeCardFeed = 3;
// Battle starts in a record are counted from 1, so this plays from the first one.
constexpr int32_t kFirstBattleStart = 1;

ZR::ZRNetClient& Client() {
    return *ZR::ZRNetClient::Instance();
}

void PlayPackaged(const std::string& tag, int32_t startMsgIndex) {
    // A record that cannot be loaded starts nothing; the recorder has logged why.
    BattleRecordManager::Ins()->StartPlay(tag, startMsgIndex);
}

}  // namespace

// Keeps only what BattleProtoScript::LocalFinished reports later; overrides call it first so that
// the values are there.
void BattleProtoSyncBase::CreatePVERoom(int32_t chapterId, int32_t, int32_t stageId, int32_t) {
    ChapterId = chapterId;
    StageId = stageId;
}

// The replay agents use this version; the server agent overrides it to tell the server.
void BattleProtoSyncBase::SendSurrender() {
    BattleDataManager::Ins()->BattleData()->Surrender();
}

void BattleProtoSyncBase::OnReturnToPool() {
    // An agent taken again for a room of another kind must not report the last PVE stage.
    ChapterId = 0;
    StageId = 0;
    PooledObject::OnReturnToPool();
}

void BattleProtoServer::SendRoundStart(bool isTimeout) {
    Client().BattleBegin(isTimeout);
}

void BattleProtoServer::SendChangeCard(std::vector<int32_t> ids) {
    Client().SwapCard(MakeList(std::move(ids)));
}

void BattleProtoServer::SendShowEnd() {
    Client().SendShowEnd();
}

bool BattleProtoServer::LocalFinished() {
    return false;
}

void BattleProtoServer::CreatePVERoom(int32_t chapterId, int32_t sectionId, int32_t stageId, int32_t deckId) {
    BattleProtoSyncBase::CreatePVERoom(chapterId, sectionId, stageId, deckId);
    Client().CreatePVERoom(chapterId, sectionId, stageId, deckId);
}

void BattleProtoServer::CreateChallengeRoom(int32_t heroId, int32_t deckId) {
    QVLuaManager::FireEventToLuaInt("ChallengeHeroRequest", heroId, deckId, 0, 0);
}

void BattleProtoServer::CreateInfiRoom(int32_t) {}

// Here the tags are a chapter and a stage, so "12" and "3" ask for stage 3 of chapter 12. The
// replay agents read the same two tags differently.
void BattleProtoServer::CreateTestRoom(std::string tag1, std::string tag2) {
    const std::optional<int32_t> chapter = engine::Strings::ParseInt32(tag1);
    const std::optional<int32_t> stage = engine::Strings::ParseInt32(tag2);
    if (!chapter || !stage) {
        QVLog::Error("CreateTestRoom: the chapter {0} and the stage {1} must be numbers", tag1, tag2);
        return;
    }
    QVGamePVEDataMgr::Ins()->SetCurSelection(*chapter, 0, *stage);
    Client().CreatePVERoom(*chapter, 0, *stage, 0);
}

void BattleProtoServer::CreateRecordRoom(Ref<Protocol::BattleRecord>, int32_t) {
    QVLog::Error("CreateRecordRoom is not supported by the server agent");
}

void BattleProtoServer::SendSurrender() {
    Client().BattleQuit();
}

BattleDataManager::E_PROTOSYNCTYPE BattleProtoServer::Type() const {
    return BattleDataManager::E_PROTOSYNCTYPE::SERVER;
}

// The timeout flag is ignored, since the stored messages already fix how the round went.
void BattleProtoRecordBase::SendRoundStart(bool) {
    TimingMgr::RunProcedureFiber(SetCntAndProcess(kRoundStartFeed));
}

// The chosen cards have no effect: the record answers with the swap it holds.
void BattleProtoRecordBase::SendChangeCard(std::vector<int32_t>) {
    TimingMgr::RunProcedureFiber(SetCntAndProcess(kChangeCardFeed));
}

void BattleProtoRecordBase::SendShowEnd() {}

void BattleProtoRecordBase::CreatePVERoom(int32_t chapterId, int32_t sectionId, int32_t stageId, int32_t deckId) {
    BattleProtoSyncBase::CreatePVERoom(chapterId, sectionId, stageId, deckId);
    // Stage 12 plays the record tagged pve_12, which is loaded from Rec/pve_12.rec.
    PlayPackaged(Format("pve_{0}", stageId), kFirstBattleStart);
}

void BattleProtoRecordBase::CreateChallengeRoom(int32_t heroId, int32_t) {
    PlayPackaged(Format("favor_{0}", heroId), kFirstBattleStart);
}

void BattleProtoRecordBase::CreateInfiRoom(int32_t infiEnmeyId) {
    PlayPackaged(Format("infi_{0}", infiEnmeyId), kFirstBattleStart);
}

// The first tag is the number of the battle start to play from, the second the record's name. With
// "2", playback begins at the second battle start; a number beyond the last one leaves it at the
// record's first message.
void BattleProtoRecordBase::CreateTestRoom(std::string tag1, std::string tag2) {
    const std::optional<int32_t> start = engine::Strings::ParseInt32(tag1);
    if (!start) {
        QVLog::Error("CreateTestRoom: the battle start {0} must be a number", tag1);
        return;
    }
    PlayPackaged(tag2, *start);
}

void BattleProtoRecordBase::CreateRecordRoom(Ref<Protocol::BattleRecord> br, int32_t index) {
    if (!br) {
        QVLog::Error("CreateRecordRoom: there is no record to play");
        return;
    }
    BattleRecordManager::Ins()->StartPlayRecord(std::move(br), index);
}

Routine BattleProtoRecordBase::SetCntAndProcess(int32_t cnt) {
    // Lets the requesting code return before its first answer arrives, as it would with a server.
    co_yield engine::Wait::NextFrame();
    for (int32_t i = 0; i < cnt; ++i) {
        // One step may feed more than one stored message, because reconnection messages go along
        // with the one after them. A count of 4 thus means four battle messages, spread over four
        // frames.
        BattleRecordManager::Ins()->ProcessOneData();
        co_yield engine::Wait::NextFrame();
    }
}

bool BattleProtoRecord::LocalFinished() {
    return false;
}

BattleDataManager::E_PROTOSYNCTYPE BattleProtoRecord::Type() const {
    return BattleDataManager::E_PROTOSYNCTYPE::RECORD;
}

// Not a plain query: each call sends the skip again, so ask once per battle. The stage and chapter
// are those stored by CreatePVERoom, and SendSkipPVE takes the stage first.
bool BattleProtoScript::LocalFinished() {
    QVLog::Info("send skip pve ! stage : {0} , chapter : {1}", StageId, ChapterId);
    Client().SendSkipPVE(StageId, ChapterId);
    return true;
}

BattleDataManager::E_PROTOSYNCTYPE BattleProtoScript::Type() const {
    return BattleDataManager::E_PROTOSYNCTYPE::SCRIPT;
}

}  // namespace QVClient::Battle
