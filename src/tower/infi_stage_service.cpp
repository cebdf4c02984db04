/*
 * Turns a server record or a script table into a flat list of levels, with the current one at
 * position 0, and answers questions about the map from it. Both sync methods fill three things
 * side by side: the list, the id-to-position map and the per-floor counts. The lookups rely on
 * these three agreeing, so a change to how one is filled must be carried to the others.
 * ValidMapSlotIndex goes from a slot through the counts to a list position, and ProcessSelStage
 * goes from a chosen id to a procedure state.
 */
#include "tower/infi_stage_service.h"

#include "core/log/qv_log.h"
#include "engine/object/format.h"
#include "engine/object/scope_exit.h"
#include "lua/qv_lua_manager.h"
#include "protocol/records/tower_run.h"
#include "tables/rows/interface.h"
#include "tower/infi_procedure_service.h"
#include "tower/internal/lua_tables.h"

namespace ZR {
namespace {

using LevelType = InfiStageService::LevelInfo::E_LEVELTYPE;

/// The list position at which the offered levels start.
constexpr int32_t kFirstOffered = 1;
/// A boss floor holds the current level and exactly this many.
constexpr size_t kBossMapSize = 5;

// A missing list and an empty one both give an empty string; ids 4, 5 and 6 give 4;5;6.
std::string JoinIds(const Ref<List<int32_t>>& ids) {
    std::string joined;
    if (!ids) return joined;
    for (size_t i = 0; i < ids->size(); ++i) {
        if (i > 0) joined += ";";
        joined += std::to_string(ids->at(i));
    }
    return joined;
}

/// The row of a map slot, with its first slot and its width.
struct SlotRow {
    int32_t row;
    int32_t first;
    int32_t width;
};

// Row r starts at slot r * r, because the rows before it hold 1, 3, 5 and so on slots, which add
// up to r * r. Slot 0 is row 0, slots 1 to 3 are row 1 and slots 4 to 8 are row 2, so slot 6 gives
// row 2, first 4, width 5.
std::optional<SlotRow> RowOfSlot(int32_t slot) {
    if (slot < 0 || slot >= InfiStageService::LEVEL_MAX_COUNT_OF_MAP) return std::nullopt;
    for (int32_t r = 0; r < InfiStageService::MAX_FLOOR_CNT; ++r) {
        const int32_t first = r * r;
        const int32_t width = 2 * r + 1;
        if (slot < first + width) return SlotRow{r, first, width};
    }
    return std::nullopt;
}

}  // namespace

// A null record leaves the level's earlier values in place.
void InfiStageService::LevelInfo::SyncFromNet(Ref<Protocol::InfiSingleStage> singleNet) {
    if (!singleNet) return;
    LevelId = singleNet->index;
    LevelType = static_cast<int32_t>(singleNet->type);
    LevelFloor = singleNet->floor;
    PathPointID = singleNet->pathId;
    NextStageId = singleNet->nextStages;
}

void InfiStageService::LevelInfo::DebugInfo() const {
    QVClient::QVLog::Error("LevelId : {0}, LevelType : {1}, LevelFloor :{2}, NextStageId : {3}", LevelId, LevelType,
                           LevelFloor, JoinIds(NextStageId));
}

// The list object is made once and only refilled later, since its Ref is const. The reserve sets
// capacity alone, so the map stays empty until a sync.
InfiStageService::InfiStageService() : m_levelInfoList(Make<List<Ref<LevelInfo>>>()) {
    m_levelInfoList->reserve(LEVEL_MAX_COUNT_OF_MAP);
}

void InfiStageService::SyncNetData(Ref<Protocol::InfiStageInfo> netData) {
    if (!netData) return;
    TotalFloor = netData->totalFloor;
    SetCurLevelAvailable(netData->canEnter);
    SetIsInBattle(netData->inBattle);
    // The counts are added to and the id map keeps old entries, so both must be emptied before the
    // new levels are recorded.
    m_dicId2Index.clear();
    std::fill(std::begin(floorTotalCnt), std::end(floorTotalCnt), 0);

    const auto current = Make<LevelInfo>();
    // An absent current stage is replaced by a default record, so position 0 is filled and the
    // offered levels still start at position 1.
    current->SyncFromNet(netData->curStage ? netData->curStage : Make<Protocol::InfiSingleStage>());
    m_levelInfoList->clear();
    m_levelInfoList->push_back(current);
    m_dicId2Index[current->LevelId] = 0;
    recordCurFloorTotalCnt(current, current->LevelFloor);

    int32_t k = kFirstOffered;
    for (const Ref<Protocol::InfiSingleStage>& stage : *netData->stages) {
        if (!stage) {
            QVClient::QVLog::Error("[infi] map stage {0} is missing", k);
            continue;
        }
        const auto level = Make<LevelInfo>();
        level->SyncFromNet(stage);
        m_levelInfoList->push_back(level);
        // k advances only when a level was pushed, so it still equals the list position after a
        // missing stage was skipped. If an id occurs twice, the later position wins.
        m_dicId2Index[level->LevelId] = k++;
        recordCurFloorTotalCnt(level, current->LevelFloor);
    }
}

void InfiStageService::SyncLuaNetData(binding::LuaTable netData) {
    if (!netData) return;
    // Set up after the check for an empty handle, so the table is released on each way out from
    // here on.
    const engine::ScopeExit release([&] { netData.Release(); });
    const auto current = Make<LevelInfo>();
    // An absent key keeps the previous value, while a value of the wrong kind is logged and read
    // as 0.
    if (netData.Contains("totalFloor")) TotalFloor = detail::ValueAt<int32_t>(netData, "totalFloor", "tower map");
    if (netData.Contains("canEnter")) SetCurLevelAvailable(netData.Get<bool>("canEnter"));
    if (netData.Contains("inBattle")) SetIsInBattle(netData.Get<bool>("inBattle"));
    m_dicId2Index.clear();
    std::fill(std::begin(floorTotalCnt), std::end(floorTotalCnt), 0);

    if (const auto curStage = detail::TableAtLogged(netData, "curStage", "tower map")) {
        const engine::ScopeExit releaseCur([&] { curStage.Release(); });
        current->SyncFromNet(GetInfiSingleStageFromLuaTabel(curStage));
        m_levelInfoList->clear();
        m_levelInfoList->push_back(current);
        m_dicId2Index[current->LevelId] = 0;
        recordCurFloorTotalCnt(current, current->LevelFloor);
    }
    if (const auto stagesTable = detail::TableAtLogged(netData, "stages", "tower map")) {
        // GetStagesFromLuaTable releases this table itself, so no release is set up here, unlike
        // for curStage.
        const Ref<List<Ref<Protocol::InfiSingleStage>>> stages = GetStagesFromLuaTable(stagesTable);
        for (size_t i = 0; i < stages->size(); ++i) {
            // Element 0 goes to position 1, behind the current level.
            const size_t k = i + kFirstOffered;
            Ref<LevelInfo> level;
            if (k < m_levelInfoList->size()) {
                level = m_levelInfoList->at(k);
            } else {
                level = Make<LevelInfo>();
                m_levelInfoList->push_back(level);
            }
            level->SyncFromNet(stages->at(i));
            m_dicId2Index[level->LevelId] = static_cast<int32_t>(k);
            recordCurFloorTotalCnt(level, current->LevelFloor);
        }
    }
}

Ref<InfiStageService::LevelInfo> InfiStageService::GetCurLevelInfo() const {
    return m_levelInfoList->empty() ? nullptr : m_levelInfoList->at(0);
}

int32_t InfiStageService::GetCurLevelId() const {
    const Ref<LevelInfo> current = GetCurLevelInfo();
    return current ? current->LevelId : 0;
}

int32_t InfiStageService::CurFloor() const {
    const Ref<LevelInfo> current = GetCurLevelInfo();
    return current ? current->LevelFloor : 1;
}

// An unknown id gives none, and the stored position is checked against the list before it is used.
Ref<InfiStageService::LevelInfo> InfiStageService::GetLevelInfoById(int32_t id) const {
    const auto found = m_dicId2Index.find(id);
    if (found == m_dicId2Index.end()) return nullptr;
    const auto position = static_cast<size_t>(found->second);
    return position < m_levelInfoList->size() ? m_levelInfoList->at(position) : nullptr;
}

// The size test comes first, so position 1 is read only when it exists.
bool InfiStageService::IsNextStageBoss() const {
    return m_levelInfoList->size() == kBossMapSize &&
           m_levelInfoList->at(kFirstOffered)->LevelType == static_cast<int32_t>(LevelType::BOSS);
}

// Each row's levels are centred in its slots, and the list must run floor by floor for the counts
// to lead to the right position. With counts 1, 2 and 3, slot 6 lies in row 2: c = (5 - 3) / 2 =
// 1, o = 6 - 4 = 2, and the position is 2 - 1 + 1 + 2 = 4.
bool InfiStageService::ValidMapSlotIndex(int32_t mapSlotIdx, int32_t& levelId) const {
    levelId = -1;
    const std::optional<SlotRow> row = RowOfSlot(mapSlotIdx);
    if (!row) return false;
    // The boss stands alone in the middle of the next row.
    constexpr int32_t kBossSlot = 2;
    if (IsNextStageBoss()) {
        // On a boss floor the other slots are refused, slot 0 of the current level included.
        if (mapSlotIdx != kBossSlot) return false;
        levelId = m_levelInfoList->at(kFirstOffered)->LevelId;
        return true;
    }
    const int32_t n = floorTotalCnt[row->row];
    // An odd remainder leaves the spare slot on the right: two levels in row 1 give c = 0, take
    // slots 1 and 2 and leave slot 3 empty.
    const int32_t c = (row->width - n) / 2;
    const int32_t o = mapSlotIdx - row->first;
    if (o < c || o >= c + n) return false;
    int32_t position = o - c;
    for (int32_t r = 0; r < row->row; ++r) position += floorTotalCnt[r];
    if (position < 0 || static_cast<size_t>(position) >= m_levelInfoList->size()) return false;
    levelId = m_levelInfoList->at(static_cast<size_t>(position))->LevelId;
    return true;
}

// An id that is not in the list does nothing; of two levels with the same id, the first in the
// list is taken.
void InfiStageService::ProcessSelStage(int32_t levelId) {
    Ref<LevelInfo> chosen;
    for (const Ref<LevelInfo>& level : *m_levelInfoList) {
        if (level->LevelId == levelId) {
            chosen = level;
            break;
        }
    }
    if (!chosen) return;
    const Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
    E_INFIPROCEDURE state;
    switch (static_cast<LevelType>(chosen->LevelType)) {
        case LevelType::EVENT: state = E_INFIPROCEDURE::EVENT; break;
        case LevelType::SHOP: state = E_INFIPROCEDURE::SHOP; break;
        case LevelType::CAMP: state = E_INFIPROCEDURE::CAMP; break;
        case LevelType::CHEST:
            procedure->SetCurTreasureOpenType(InfiProcedureService::TreasureOpenType::From_MapChest);
            state = E_INFIPROCEDURE::CHEST;
            break;
        // The start, normal, elite and boss types and unknown numbers leave here, before the
        // procedure service is changed.
        default: return;
    }
    // The new state must be in place before the refresh is requested, since the refresh is about
    // that state.
    procedure->SetCurProcedure(state);
    procedure->UIMSGRefreshProc(Table::LoadingType::None);
}

bool InfiStageService::IfInfiTotalWin() const {
    return CurFloor() >= TotalFloor;
}

// The first value recorded shows no notice, because currentBigFloor starts at 0. Going from 1 to 2
// shows one, while going from 2 back to 1 is recorded silently.
void InfiStageService::SetCurrentBigFloor(int32_t value) {
    if (value < 1) return;
    if (currentBigFloor > 0 && currentBigFloor < value) {
        QVClient::QVLuaManager::PlayOSD(engine::Format("进入第 {0} 大层", value));
    }
    currentBigFloor = value;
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

// Index 0 stands for startFloor itself: with startFloor 7, a level on floor 9 adds to index 2,
// while levels on floors 6 and 10 are not counted.
void InfiStageService::recordCurFloorTotalCnt(const Ref<LevelInfo>& lv, int32_t startFloor) {
    const int32_t d = lv->LevelFloor - startFloor;
    if (d >= 0 && d < MAX_FLOOR_CNT) ++floorTotalCnt[d];
}

// Takes over the table and releases it. Entries that are no tables are skipped and the rest close
// up: of three entries with a bad second one, two stages are returned.
Ref<List<Ref<Protocol::InfiSingleStage>>> InfiStageService::GetStagesFromLuaTable(binding::LuaTable stagesTable) {
    const auto stages = Make<List<Ref<Protocol::InfiSingleStage>>>();
    const engine::ScopeExit release([&] { stagesTable.Release(); });
    const int64_t count = stagesTable.Length();
    for (int64_t key = 1; key <= count; ++key) {
        const auto stageTable = detail::TableAt(stagesTable, key);
        if (!stageTable) {
            QVClient::QVLog::Error("[infi] map stage {0} is not a table", key);
            continue;
        }
        const engine::ScopeExit releaseStage([&] { stageTable.Release(); });
        stages->push_back(GetInfiSingleStageFromLuaTabel(stageTable));
    }
    return stages;
}

// Only borrows the table, which the caller releases. A number field of the wrong kind is logged
// and becomes 0, so the other fields are still read.
Ref<Protocol::InfiSingleStage> InfiStageService::GetInfiSingleStageFromLuaTabel(const binding::LuaTable& stageTable) {
    const auto stage = Make<Protocol::InfiSingleStage>();
    const std::string where = "map stage";
    stage->floor = detail::ValueAt<int32_t>(stageTable, "floor", where);
    stage->index = detail::ValueAt<int32_t>(stageTable, "index", where);
    if (const auto next = detail::TableAtLogged(stageTable, "nextStages", where)) {
        const engine::ScopeExit releaseNext([&] { next.Release(); });
        const int64_t count = next.Length();
        for (int64_t key = 1; key <= count; ++key) {
            // A wrong element is added as 0, so the ids after it keep their places.
            stage->nextStages->push_back(detail::ValueAt<int32_t>(next, key, "next stage"));
        }
    }
    // The number is not checked against the enum.
    stage->type = static_cast<Protocol::EInfiStageType>(detail::ValueAt<int32_t>(stageTable, "type", where));
    stage->pathId = detail::ValueAt<int32_t>(stageTable, "pathId", where);
    return stage;
}

}  // namespace ZR
