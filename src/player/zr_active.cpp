/*
 * Joins the player's progress on events with the rows of the activity tables. Goal text, first
 * reward and both checks of an event start from its row, found by id, and answer with an empty
 * text, 0 or false where there is none. A group answers about rewards by asking its events in
 * turn.
 */
#include "player/zr_active.h"

#include <algorithm>

#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "tables/card.h"
#include "tables/rows/activities.h"
#include "tables/rows/ladder.h"
#include "tables/rows/pve.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"

namespace QVClient {

namespace {

// Empty for an unknown stage, so the goal text can still be formatted.
std::string StageName(int32_t stageId) {
    const Ref<StageData> stage = QVGamePVEDataMgr::Ins()->GetStage(stageId);
    return stage ? QVGamePVEDataMgr::GetText(stage->stageInfo->name()) : "";
}

std::string StairName(int32_t rankId) {
    const Ref<Table::PVPRankDefine> rank = ZRTable::Instance()->card()->GetPVPRankByID(rankId);
    return rank ? rank->StairName() : "";
}

}  // namespace

ZRActive::ZRActive() = default;

Ref<Table::ActivityEventDefine> ZRActive::GetInfo() {
    // Set id before the first call: once a row is found, a later change of id has no effect here.
    // A failed lookup is not remembered and is tried again.
    if (!info) info = ZRTable::Instance()->card()->GetActivityEventByID(id);
    return info;
}

int32_t ZRActive::GetFirstReward() {
    const Ref<Table::ActivityEventDefine> row = GetInfo();
    const Ref<List<int32_t>> pools = row ? row->RewardPool() : nullptr;
    return pools && !pools->empty() ? pools->front() : 0;
}

std::string ZRActive::GetActiveGoal() {
    const Ref<Table::ActivityEventDefine> row = GetInfo();
    if (!row || row->ActiveGoal() == 0) return "";
    const std::string goal = TableString::Get(row->ActiveGoal());
    switch (row->ActiveType()) {
        using enum Table::ActType;
        case Damage:
        case Win:
        case Summon:
        case Spell:
        case PlayerLevel:
        case HeroLevel:
        case Recharge:
        case Consume:
        case Login:
        case MonsterKill: return Format(goal, row->ReachParam());
        // The stage comes from TypeParam1, not from ReachParam as in the cases above.
        case Stage: return Format(goal, StageName(row->TypeParam1()), "");
        // ReachParam is a rank id here, and the text shows that rank's stair name.
        case PvpStair: return Format(goal, StairName(row->ReachParam()));
        default: return goal;
    }
}

bool ZRActive::CheckFinished() {
    const Ref<Table::ActivityEventDefine> row = GetInfo();
    return row && curNum >= row->ReachParam();
}

bool ZRActive::CheckHasGet() {
    const Ref<Table::ActivityEventDefine> row = GetInfo();
    const int32_t given = row ? row->CompleteCount() : 0;
    // With a CompleteCount of 3, a complateCount of 2 gives false and 3 gives true. A missing row
    // counts as 0 and fails the first test.
    return given >= 1 && complateCount >= given;
}

ZRActiveGroup::ZRActiveGroup() = default;

Ref<Table::ActivityDefine> ZRActiveGroup::GetInfo() {
    if (!info) info = ZRTable::Instance()->card()->GetActivityByID(id);
    return info;
}

bool ZRActiveGroup::HasRewards() const {
    // False for a group without events. Entries are used without a null check.
    return std::ranges::any_of(*actives, [](const Ref<ZRActive>& active) { return active->CheckHasGet(); });
}

}  // namespace QVClient
