/*
 * Groups the rows of the help table by help type on first use and answers later calls from those
 * groups. Both queries group first, then sort by sub type in place, so callers share the kept
 * lists and see them reordered if they change them. Asking for a type without rows leaves an empty
 * list in the map, which the list of types passes over.
 */
#include "player/qv_game_help_mgr.h"

#include <algorithm>

#include "engine/object/error.h"
#include "tables/card.h"
#include "tables/rows/interface.h"
#include "tables/zr_table.h"

namespace QVClient {

namespace {

// Stable, so rows with the same sub type keep the order in which they were grouped.
void SortBySubType(List<Ref<Table::HelpDefine>>& rows) {
    std::ranges::stable_sort(rows, {}, [](const Ref<Table::HelpDefine>& row) { return row->SubTypeID(); });
}

}  // namespace

QVGameHelpMgr::QVGameHelpMgr() = default;

void QVGameHelpMgr::Init() {
    throw engine::Error("QVGameHelpMgr.Init is not implemented");
}

void QVGameHelpMgr::UnInit() {
    throw engine::Error("QVGameHelpMgr.UnInit is not implemented");
}

void QVGameHelpMgr::GroupRows() {
    if (helpDefinesDict) return;
    helpDefinesDict.emplace();
    for (const Ref<Table::HelpDefine>& row : *ZRTable::Instance()->card()->Help) {
        Ref<HelpList>& rows = (*helpDefinesDict)[static_cast<int32_t>(row->HelpType())];
        if (!rows) rows = MakeList<Ref<Table::HelpDefine>>();
        if (std::ranges::find(*rows, row) == rows->end()) rows->push_back(row);
    }
}

Ref<List<int32_t>> QVGameHelpMgr::GetHelpTypes() {
    GroupRows();
    for (auto& [type, rows] : *helpDefinesDict) SortBySubType(*rows);
    // Made once from the grouped rows; later calls hand out this same list.
    if (!helpTypeList) {
        helpTypeList = MakeList<int32_t>();
        // The map is ordered by type. Types that only an asking left there hold no rows.
        for (const auto& [type, rows] : *helpDefinesDict) {
            if (!rows->empty()) helpTypeList->push_back(type);
        }
    }
    return helpTypeList;
}

Ref<List<Ref<Table::HelpDefine>>> QVGameHelpMgr::GetSubTypes(int32_t type) {
    // Asked before the types, the rows are grouped first, so that the types come out whole later.
    GroupRows();
    // For an unknown type this adds an empty reference to the map. `rows` refers to that entry, so
    // the list assigned below is kept for the next call.
    Ref<HelpList>& rows = (*helpDefinesDict)[type];
    if (rows) {
        SortBySubType(*rows);
        return rows;
    }
    rows = MakeList<Ref<Table::HelpDefine>>();
    for (const Ref<Table::HelpDefine>& row : *ZRTable::Instance()->card()->Help) {
        if (static_cast<int32_t>(row->HelpType()) == type) rows->push_back(row);
    }
    SortBySubType(*rows);
    return rows;
}

}  // namespace QVClient
