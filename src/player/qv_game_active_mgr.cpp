/*
 * Keeps the open activities as groups of events, joining the server's records with the `Activity`
 * and `ActivityEvent` tables. SetActiveInfo rebuilds everything: it collects the open ids, makes
 * the groups from the table rows, fills in progress and then sorts. RefreshActive later changes
 * the progress of single events in place. The lookups walk the sorted list, so they find nothing
 * until SetActiveInfo has run.
 */
#include "player/qv_game_active_mgr.h"

#include <algorithm>
#include <unordered_set>

#include "engine/object/error.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "protocol/records/activities.h"
#include "tables/card.h"
#include "tables/rows/activities.h"
#include "tables/rows/common.h"
#include "tables/zr_table.h"

namespace QVClient {

namespace {

// Overwrites both numbers rather than adding to them, so taking the same record twice does no
// harm.
void TakeProgress(ZRActive& active, int32_t value, int32_t completeCount) {
    active.curNum = value;
    active.complateCount = completeCount;
}

}  // namespace

QVGameActiveMgr::QVGameActiveMgr() = default;

void QVGameActiveMgr::Init() {
    throw engine::Error("QVGameActiveMgr.Init is not implemented");
}

void QVGameActiveMgr::UnInit() {
    throw engine::Error("QVGameActiveMgr.UnInit is not implemented");
}

// A full rebuild, not a merge: each call makes new group and event objects, so a reference kept
// from before no longer receives progress.
void QVGameActiveMgr::SetActiveInfo(const Ref<List<Ref<Protocol::ActivityInfo>>>& infos,
                                    const Ref<List<Ref<Protocol::ActivityEventData>>>& datas) {
    activeGroupList->clear();
    activeGroupDict.clear();
    std::unordered_set<int32_t> open;
    if (infos) {
        for (const Ref<Protocol::ActivityInfo>& info : *infos) {
            // Every status but `Close` counts as open. A missing `infos` leaves the set empty, and
            // the result is then no groups at all.
            if (info && info->status != Protocol::ActivityStatus::Close) open.insert(info->actID);
        }
    }
    const Ref<Table::Card> card = ZRTable::Instance()->card();
    for (const Ref<Table::ActivityEventDefine>& event : *card->ActivityEvent) {
        // The table drives the loop, so events stand in their group in table order, and an open
        // activity without event rows gets no group.
        if (!open.contains(event->ActivityID())) continue;
        const Ref<Table::ActivityDefine> activity = card->GetActivityByID(event->ActivityID());
        if (!activity) continue;
        // The lookup adds an empty entry for a new id, which is filled through the reference. The
        // check for a missing activity must stay above it, or an empty entry would remain and be
        // dereferenced by the sort.
        Ref<ZRActiveGroup>& group = activeGroupDict[activity->ID()];
        if (!group) {
            group = Make<ZRActiveGroup>();
            group->id = activity->ID();
        }
        auto active = Make<ZRActive>();
        active->id = event->ID();
        group->actives->push_back(active);
    }
    if (datas) {
        for (const Ref<Protocol::ActivityEventData>& data : *datas) {
            if (!data) continue;
            // Uses `find` rather than the index operator, so progress for an activity that is not
            // open is dropped and creates no empty group.
            const auto group = activeGroupDict.find(data->actID);
            if (group == activeGroupDict.end()) continue;
            const auto& actives = *group->second->actives;
            const auto active =
                std::ranges::find_if(actives, [&](const Ref<ZRActive>& each) { return each->id == data->eventID; });
            if (active != actives.end()) TakeProgress(**active, data->value, data->completeCount);
        }
    }
    auto sorted = MakeList<Ref<ZRActiveGroup>>();
    for (const auto& [id, group] : activeGroupDict) sorted->push_back(group);
    // Groups with rewards come first, then the lower priority number. Priority 5 with rewards, 1
    // without and 3 with rewards become 3, 5, 1. Progress is filled in before this, so HasRewards
    // judges the new values; the order of equal groups is not fixed.
    std::ranges::sort(*sorted, [](const Ref<ZRActiveGroup>& a, const Ref<ZRActiveGroup>& b) {
        const bool aRewards = a->HasRewards();
        const bool bRewards = b->HasRewards();
        if (aRewards != bRewards) return aRewards;
        return a->GetInfo()->DisplayPriority() < b->GetInfo()->DisplayPriority();
    });
    activeGroupList = sorted;
}

// The record's `actID` is compared with the event ids that SetActiveInfo took from the
// `ActivityEvent` rows, not with the group's id. The groups are not sorted again, so their order
// stays as it was until the next SetActiveInfo.
void QVGameActiveMgr::RefreshActive(const Ref<Protocol::ActivitySimple>& record) {
    if (!record) return;
    for (const Ref<ZRActiveGroup>& group : *activeGroupList) {
        for (const Ref<ZRActive>& active : *group->actives) {
            if (active->id != record->actID) continue;
            TakeProgress(*active, record->value, record->completeCount);
            // Leaves only this group's loop; the remaining groups are still searched.
            break;
        }
    }
}

Ref<ZRActiveGroup> QVGameActiveMgr::GetActiveGroup(int32_t activityId) {
    for (const Ref<ZRActiveGroup>& group : *activeGroupList) {
        if (group->id == activityId) return group;
    }
    return nullptr;
}

Ref<ZRActive> QVGameActiveMgr::GetActive(int32_t activityId, int32_t eventId) {
    const Ref<ZRActiveGroup> group = GetActiveGroup(activityId);
    if (!group) return nullptr;
    for (const Ref<ZRActive>& active : *group->actives) {
        if (active->id == eventId) return active;
    }
    return nullptr;
}

Ref<ZRActive> QVGameActiveMgr::GetMainActive(int32_t activityId) {
    const Ref<ZRActiveGroup> group = GetActiveGroup(activityId);
    return group ? group->mainActive : nullptr;
}

// Returns the activity's row, not an index. It goes from the event row to its activity through the
// tables alone, so it also answers for activities that are not open.
Ref<Table::ActivityDefine> QVGameActiveMgr::GetGroupIndexOfActive(int32_t eventId) {
    const Ref<Table::Card> card = ZRTable::Instance()->card();
    const auto event = std::ranges::find_if(
        *card->ActivityEvent, [eventId](const Ref<Table::ActivityEventDefine>& row) { return row->ID() == eventId; });
    if (event == card->ActivityEvent->end()) return nullptr;
    const int32_t activityId = (*event)->ActivityID();
    const auto activity = std::ranges::find_if(
        *card->Activity, [activityId](const Ref<Table::ActivityDefine>& row) { return row->ID() == activityId; });
    return activity == card->Activity->end() ? nullptr : *activity;
}

// Builds a new list at each call, in the sorted order. The caller may reorder it freely, but the
// groups in it are the shared ones.
Ref<List<Ref<ZRActiveGroup>>> QVGameActiveMgr::GetActiveShowGroupList() {
    auto shown = MakeList<Ref<ZRActiveGroup>>();
    for (const Ref<ZRActiveGroup>& group : *activeGroupList) {
        const Ref<Table::ActivityDefine> row = group->GetInfo();
        if (row && row->ShowAd()) shown->push_back(group);
    }
    return shown;
}

void QVGameActiveMgr::JumpToUI(Table::JumpUI target) {
    switch (target) {
        case Table::JumpUI::PVP: LuaInterface::UIInterface::OpenPVPEntrance(nullptr); break;
        case Table::JumpUI::PVE: QVLuaManager::OpenLuaUI("UIPanelChapterGame"); break;
        case Table::JumpUI::Shop: QVLuaManager::OpenLuaUI("UIPanelShop"); break;
        // Any other target opens nothing.
        default: break;
    }
}

}  // namespace QVClient
