#include "tower/infi_stage_service.h"

#include "core/log/unbuilt.h"

namespace ZR {

void InfiStageService::LevelInfo::SyncFromNet(Ref<Protocol::InfiSingleStage>) {
    UNBUILT();
}

void InfiStageService::LevelInfo::DebugInfo() const {
    UNBUILT();
}

InfiStageService::InfiStageService() : m_levelInfoList(Make<List<Ref<LevelInfo>>>()) {}

void InfiStageService::SyncNetData(Ref<Protocol::InfiStageInfo>) {
    UNBUILT();
}

void InfiStageService::SyncLuaNetData(binding::LuaTable) {
    UNBUILT();
}

Ref<InfiStageService::LevelInfo> InfiStageService::GetCurLevelInfo() const {
    UNBUILT();
    return nullptr;
}

int32_t InfiStageService::GetCurLevelId() const {
    UNBUILT();
    return 0;
}

int32_t InfiStageService::CurFloor() const {
    UNBUILT();
    return 1;
}

Ref<InfiStageService::LevelInfo> InfiStageService::GetLevelInfoById(int32_t) const {
    UNBUILT();
    return nullptr;
}

bool InfiStageService::IsNextStageBoss() const {
    UNBUILT();
    return false;
}

bool InfiStageService::ValidMapSlotIndex(int32_t, int32_t& levelId) const {
    UNBUILT();
    levelId = -1;
    return false;
}

void InfiStageService::ProcessSelStage(int32_t) {
    UNBUILT();
}

bool InfiStageService::IfInfiTotalWin() const {
    UNBUILT();
    return false;
}

void InfiStageService::SetCurrentBigFloor(int32_t) {
    UNBUILT();
    (void)currentBigFloor;
}

bool InfiStageService::CurLevelAvailable() const {
    return curLevelAvailable;
}

void InfiStageService::SetCurLevelAvailable(bool value) {
    curLevelAvailable = value;
}

bool InfiStageService::IsInBattle() const {
    return isInBattle;
}

void InfiStageService::SetIsInBattle(bool value) {
    isInBattle = value;
}

void InfiStageService::recordCurFloorTotalCnt(const Ref<LevelInfo>&, int32_t) {
    UNBUILT();
    (void)floorTotalCnt;
}

Ref<List<Ref<Protocol::InfiSingleStage>>> InfiStageService::GetStagesFromLuaTable(binding::LuaTable) {
    UNBUILT();
    return nullptr;
}

Ref<Protocol::InfiSingleStage> InfiStageService::GetInfiSingleStageFromLuaTabel(const binding::LuaTable&) {
    UNBUILT();
    return nullptr;
}

}  // namespace ZR
