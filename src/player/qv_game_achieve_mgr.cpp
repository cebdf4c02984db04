/*
 * Computes both answers lazily from the `Achievement` table. Each is kept in a field whose
 * starting value, 0 or an empty list, doubles as the sign that it has not been built yet.
 */
#include "player/qv_game_achieve_mgr.h"

#include <algorithm>

#include "engine/object/error.h"
#include "tables/card.h"
#include "tables/rows/quests.h"
#include "tables/zr_table.h"

namespace QVClient {

QVGameAchieveMgr::QVGameAchieveMgr() = default;

void QVGameAchieveMgr::Init() {
    throw engine::Error("QVGameAchieveMgr.Init is not implemented");
}

void QVGameAchieveMgr::UnInit() {
    throw engine::Error("QVGameAchieveMgr.UnInit is not implemented");
}

int32_t QVGameAchieveMgr::GetAllAchievePointCount() {
    if (allAchievePoint != 0) return allAchievePoint;
    for (const Ref<Table::AchievementDefine>& row : *ZRTable::Instance()->card()->Achievement) {
        allAchievePoint += row->AddPoint();
    }
    return allAchievePoint;
}

Ref<List<std::string>> QVGameAchieveMgr::GetAllAchiveType() {
    if (!allAchieveTypeList->empty()) return allAchieveTypeList;
    for (const Ref<Table::AchievementDefine>& row : *ZRTable::Instance()->card()->Achievement) {
        std::string classify = row->Classify();
        // Rows without a classification are skipped and repeats dropped: B, A, empty, B gives B,
        // A.
        if (classify.empty() || std::ranges::find(*allAchieveTypeList, classify) != allAchieveTypeList->end()) continue;
        allAchieveTypeList->push_back(std::move(classify));
    }
    // Added after the loop but placed in front. It also leaves the list non-empty when no row has
    // a classification, so the next call returns early.
    allAchieveTypeList->insert(allAchieveTypeList->begin(), std::string(kAllClassifications));
    return allAchieveTypeList;
}

}  // namespace QVClient
