#include "battle/flow/battle_record_manager.h"

#include "battle/model/unbuilt.h"
#include "net/frames/net_bit_stream.h"
#include "protocol/records/replay.h"

namespace QVClient::Battle {

const std::set<int32_t> BattleRecordInfo::excludeMsgId{20002, 20001};

void BattleRecordInfo::RecordMsgUnit(int32_t, Bytes) {
    BATTLE_UNBUILT();
}

void BattleRecordInfo::ProcessBeforeSave(bool) {
    BATTLE_UNBUILT();
}

bool BattleRecordInfo::Save(std::string, bool) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleRecordInfo::Load(std::string) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleRecordInfo::SetData(Ref<Protocol::BattleRecord> record) {
    Data = std::move(record);
    return true;
}

void BattleRecordInfo::SeekBattleStartMsg(int32_t) {
    BATTLE_UNBUILT();
}

Ref<Protocol::BattleRecordUnit> BattleRecordInfo::GetNextData() {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<Protocol::BattleRecordUnit> BattleRecordInfo::GetFinalData() const {
    BATTLE_UNBUILT();
    return nullptr;
}

void BattleRecordInfo::OnReturnToPool() {
    Data = nullptr;
    parseIndex = 0;
    PooledObject::OnReturnToPool();
}

void BattleRecordManager::Init() {}

void BattleRecordManager::UnInit() {}

void BattleRecordManager::TryRecordInfo(int32_t, Ref<TesselNetwork::NetBitStream>) {
    BATTLE_UNBUILT();
}

void BattleRecordManager::RecordMsgUnit(int32_t, Bytes) {
    BATTLE_UNBUILT();
}

void BattleRecordManager::SaveToFile(std::string, bool) {
    BATTLE_UNBUILT();
}

void BattleRecordManager::SaveCurrentRec(std::string recordTag, bool needUpload) {
    Ins()->SaveToFile(std::move(recordTag), needUpload);
}

void BattleRecordManager::SaveAndUploadRecord(std::string) {
    BATTLE_UNBUILT();
}

bool BattleRecordManager::StartPlay(std::string, int32_t) {
    BATTLE_UNBUILT();
    return false;
}

bool BattleRecordManager::StartPlayRecord(Ref<Protocol::BattleRecord>, int32_t) {
    BATTLE_UNBUILT();
    return false;
}

void BattleRecordManager::ProcessOneData() {
    BATTLE_UNBUILT();
}

void BattleRecordManager::SkipCurrentPlaying() {
    BATTLE_UNBUILT();
}

void BattleRecordManager::SkipCurrent() {
    Ins()->SkipCurrentPlaying();
}

void BattleRecordManager::SaveAllRec() {}

std::string BattleRecordManager::getSavePath(std::string, bool) const {
    BATTLE_UNBUILT();
    return {};
}

void BattleRecordManager::saveSingleRecord(std::string, Ref<BattleRecordInfo>, bool) {
    BATTLE_UNBUILT();
}

void BattleRecordManager::processOneData(Ref<Protocol::BattleRecordUnit>) {
    BATTLE_UNBUILT();
}

bool BattleRecordManager::startRecordProcedure(int32_t) {
    BATTLE_UNBUILT();
    return false;
}

}  // namespace QVClient::Battle
