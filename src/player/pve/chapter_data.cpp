/*
 * Answers progress questions about a chapter tree from the stages' cleared flags, worked out
 * afresh on every call. A section asks its groups and a group its stages, so a changed stage flag
 * shows at once, while a chapter's own flag is stored apart. Only the grouping by type is cached.
 * Unlock questions leave the tree: stage conditions go to the progress manager, section unlocks to
 * the scripts.
 */
#include "player/pve/chapter_data.h"

#include <algorithm>

#include "lua/qv_lua_manager.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "tables/rows/pve.h"

namespace QVClient {

StageData::StageData() = default;

bool StageData::isClear() const {
    return _isClear;
}

void StageData::SetisClear(bool value) {
    _isClear = value;
}

StageGroupData::StageGroupData() = default;

bool StageGroupData::IsClear() const {
    return std::ranges::all_of(*stages, [](const Ref<StageData>& stage) { return stage->isClear(); });
}

SectionData::SectionData() = default;

bool SectionData::IsClear() const {
    return std::ranges::all_of(*stageGroups, [](const Ref<StageGroupData>& group) { return group->IsClear(); });
}

bool SectionData::IsJumpNode() const {
    return sectionInfo->isJumpNode();
}

Ref<StageData> SectionData::GetMapEvent() const {
    for (const Ref<StageGroupData>& group : *stageGroups) {
        for (const Ref<StageData>& stage : *group->stages) {
            if (stage->stageInfo->stageType() == Table::StageType::Map) return stage;
        }
    }
    return nullptr;
}

Ref<StageData> SectionData::FirstStage() const {
    if (stageGroups->empty() || stageGroups->front()->stages->empty()) return nullptr;
    return stageGroups->front()->stages->front();
}

bool SectionData::CheckSectionCanFastSelect() const {
    const Ref<StageData> first = FirstStage();
    if (!first) return false;
    if (sectionInfo->isShowInMap()) return first->isClear();
    return QVGamePVEDataMgr::CheckCond(first->stageInfo->CondUnlock());
}

bool SectionData::CheckBranchSectionNew() const {
    const Ref<StageData> first = FirstStage();
    return first && !first->isClear();
}

ChapterData::ChapterData() = default;

// Sections of types Main, Branch, Main give two groups: Main with the first and third section,
// Branch with the second.
Ref<List<SectionGroup>> ChapterData::GetTypes() {
    if (groups) return groups;
    groups = MakeList<SectionGroup>();
    for (const Ref<SectionData>& section : *sections) {
        const Table::SectionType type = section->sectionInfo->sectionType();
        auto found = std::ranges::find(*groups, type, &SectionGroup::type);
        if (found == groups->end()) {
            groups->push_back(SectionGroup{type, MakeList<Ref<SectionData>>()});
            // Appending may move the elements and leaves `found` at the old end, so the iterator
            // is taken again.
            found = groups->end() - 1;
        }
        found->group->push_back(section);
    }
    return groups;
}

Ref<List<Ref<SectionData>>> ChapterData::GetSectionsByType(Table::SectionType type) const {
    auto found = MakeList<Ref<SectionData>>();
    for (const Ref<SectionData>& section : *sections) {
        if (section->sectionInfo->sectionType() == type) found->push_back(section);
    }
    return found;
}

Ref<SectionData> ChapterData::GetLastSection() const {
    return sections->empty() ? nullptr : sections->back();
}

Ref<SectionData> ChapterData::GetDoingSection() const {
    for (const Ref<SectionData>& section : *sections) {
        if (section->sectionInfo->sectionType() != Table::SectionType::Main) continue;
        // The scripts are asked with `SectionID`, which is a different column from the row's `ID`.
        if (!QVLuaManager::Ins()->CheckSectionUnlock(section->sectionInfo->SectionID())) continue;
        // A section without stage groups counts as cleared, so it is passed over here.
        if (!section->IsClear()) return section;
    }
    return nullptr;
}

}  // namespace QVClient
