#include "battle/flow/battle_proto_sync.h"

#include "battle/model/unbuilt.h"
#include "protocol/records/replay.h"

namespace QVClient::Battle {

void BattleProtoSyncBase::CreatePVERoom(int32_t chapterId, int32_t, int32_t stageId, int32_t) {
    ChapterId = chapterId;
    StageId = stageId;
}

void BattleProtoSyncBase::SendSurrender() {
    BATTLE_UNBUILT();
}

void BattleProtoServer::SendRoundStart(bool) {
    BATTLE_UNBUILT();
}

void BattleProtoServer::SendChangeCard(std::vector<int32_t>) {
    BATTLE_UNBUILT();
}

void BattleProtoServer::SendShowEnd() {
    BATTLE_UNBUILT();
}

bool BattleProtoServer::LocalFinished() {
    return false;
}

void BattleProtoServer::CreatePVERoom(int32_t chapterId, int32_t sectionId, int32_t stageId, int32_t deckId) {
    BattleProtoSyncBase::CreatePVERoom(chapterId, sectionId, stageId, deckId);
    BATTLE_UNBUILT();
}

void BattleProtoServer::CreateChallengeRoom(int32_t, int32_t) {
    BATTLE_UNBUILT();
}

void BattleProtoServer::CreateInfiRoom(int32_t) {}

void BattleProtoServer::CreateTestRoom(std::string, std::string) {
    BATTLE_UNBUILT();
}

void BattleProtoServer::CreateRecordRoom(Ref<Protocol::BattleRecord>, int32_t) {
    BATTLE_UNBUILT();
}

void BattleProtoServer::SendSurrender() {
    BATTLE_UNBUILT();
}

BattleDataManager::E_PROTOSYNCTYPE BattleProtoServer::Type() const {
    return BattleDataManager::E_PROTOSYNCTYPE::SERVER;
}

void BattleProtoRecordBase::SendRoundStart(bool) {
    BATTLE_UNBUILT();
}

void BattleProtoRecordBase::SendChangeCard(std::vector<int32_t>) {
    BATTLE_UNBUILT();
}

void BattleProtoRecordBase::SendShowEnd() {}

void BattleProtoRecordBase::CreatePVERoom(int32_t chapterId, int32_t sectionId, int32_t stageId, int32_t deckId) {
    BattleProtoSyncBase::CreatePVERoom(chapterId, sectionId, stageId, deckId);
    BATTLE_UNBUILT();
}

void BattleProtoRecordBase::CreateChallengeRoom(int32_t, int32_t) {
    BATTLE_UNBUILT();
}

void BattleProtoRecordBase::CreateInfiRoom(int32_t) {
    BATTLE_UNBUILT();
}

void BattleProtoRecordBase::CreateTestRoom(std::string, std::string) {
    BATTLE_UNBUILT();
}

void BattleProtoRecordBase::CreateRecordRoom(Ref<Protocol::BattleRecord>, int32_t) {
    BATTLE_UNBUILT();
}

Routine BattleProtoRecordBase::SetCntAndProcess(int32_t) {
    BATTLE_UNBUILT();
    co_return;
}

bool BattleProtoRecord::LocalFinished() {
    return false;
}

BattleDataManager::E_PROTOSYNCTYPE BattleProtoRecord::Type() const {
    return BattleDataManager::E_PROTOSYNCTYPE::RECORD;
}

bool BattleProtoScript::LocalFinished() {
    BATTLE_UNBUILT();
    return true;
}

BattleDataManager::E_PROTOSYNCTYPE BattleProtoScript::Type() const {
    return BattleDataManager::E_PROTOSYNCTYPE::SCRIPT;
}

}  // namespace QVClient::Battle
