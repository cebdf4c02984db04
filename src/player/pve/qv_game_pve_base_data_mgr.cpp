/*
 * Builds the chapter tree from the table rows and answers lookups by walking it. A build empties
 * the shared lists, makes each chapter with its sections, groups and stages, gathers the tutorial
 * stages on the way and sorts at the end. Lists by type are filtered out of the sorted chapters on
 * first request and cached until the next build. The other lookups search linearly and give null,
 * or an empty list, when nothing matches. Before the first build they find nothing.
 */
#include "player/pve/qv_game_pve_base_data_mgr.h"

#include <algorithm>

#include "core/log/qv_log.h"
#include "engine/object/error.h"
#include "lua/qv_lua_manager.h"
#include "tables/card.h"
#include "tables/rows/pve.h"
#include "tables/zr_table.h"

namespace QVClient {

namespace {

// A row may name one that the tables lack: the tree goes on without that node.
Ref<SectionData> BuildSection(Table::Card& card, int32_t chapterId, int32_t sectionId, QVGamePVEBaseDataMgr& manager) {
    const Ref<Table::SectionDefine> row = card.GetSectionBySectionID(sectionId);
    if (!row) {
        QVLog::Error("Chapter {0} lists section {1}, which has no row", chapterId, sectionId);
        return nullptr;
    }
    auto section = Make<SectionData>();
    section->sectionInfo = row;
    for (const int32_t groupId : *row->stageGroup()) {
        const Ref<Table::StageGroupDefine> groupRow = card.GetStageGroupByStageGroupID(groupId);
        if (!groupRow) {
            QVLog::Error("Section {0} lists stage group {1}, which has no row", sectionId, groupId);
            continue;
        }
        auto group = Make<StageGroupData>();
        group->stageGroupInfo = groupRow;
        for (const int32_t stageId : *groupRow->stageList()) {
            const Ref<Table::StageDefine> stageRow = card.GetStageByID(stageId);
            if (!stageRow) {
                QVLog::Error("Stage group {0} lists stage {1}, which has no row", groupId, stageId);
                continue;
            }
            auto stage = Make<StageData>();
            stage->stageInfo = stageRow;
            // This link is weak because the section already owns the stage through its groups; a
            // strong one would close a reference cycle and keep both alive.
            stage->section = section;
            group->stages->push_back(stage);
            if (stageRow->isWizardLevel() && !stageRow->isTestStage()) {
                // The same object goes into the group and into this list, so a cleared flag set
                // through one shows in the other.
                manager.wizardLevels->push_back(stage);
                const Ref<QVLuaManager> lua = QVLuaManager::Ins();
                // The scripts' value is only ever raised here: starting from 0, ids 3, 7 and 5
                // leave 7. A rebuild starts from whatever value the scripts still hold.
                if (stageRow->ID() > lua->GetFinalWizardLevelID()) lua->SetFinalWizardLevelID(stageRow->ID());
            }
        }
        section->stageGroups->push_back(group);
    }
    return section;
}

}  // namespace

QVGamePVEBaseDataMgr::QVGamePVEBaseDataMgr() = default;

void QVGamePVEBaseDataMgr::Init() {
    InitPVECfg();
}

void QVGamePVEBaseDataMgr::UnInit() {
    throw engine::Error("QVGamePVEBaseDataMgr.UnInit is not implemented");
}

void QVGamePVEBaseDataMgr::InitPVECfg() {
    // The lists are emptied in place, so a holder of `AllChapters` or `wizardLevels` sees the new
    // tree. A list by type that was handed out earlier keeps the old nodes and must be fetched
    // again.
    AllChapters->clear();
    AllChapterDic->clear();
    wizardLevels->clear();
    const Ref<Table::Card> card = ZRTable::Instance()->card();
    for (const Ref<Table::ChapterDefine>& row : *card->Chapter) {
        auto chapter = Make<ChapterData>();
        chapter->chapterInfo = row;
        for (const int32_t sectionId : *row->SectionList()) {
            if (Ref<SectionData> section = BuildSection(*card, row->ID(), sectionId, *this))
                chapter->sections->push_back(section);
        }
        // Orders 2, 1, 2 become 1, 2, 2, with the two equal sections still as the chapter row
        // lists them.
        std::ranges::stable_sort(*chapter->sections, {},
                                 [](const Ref<SectionData>& section) { return section->sectionInfo->Order(); });
        AllChapters->push_back(chapter);
    }
    // Stages were gathered in table and row order, across chapters, so the list can be sorted only
    // once every chapter is built.
    std::ranges::stable_sort(*wizardLevels, {}, [](const Ref<StageData>& stage) { return stage->stageInfo->ID(); });
    std::ranges::stable_sort(*AllChapters, {},
                             [](const Ref<ChapterData>& chapter) { return chapter->chapterInfo->Order(); });
}

Ref<QVGamePVEBaseDataMgr::ChapterList> QVGamePVEBaseDataMgr::GetChapterDatasByEType(Table::EType type) {
    // A type without chapters is cached as an empty list, so callers can walk the result without a
    // null check. The filter below keeps the order of `AllChapters`.
    if (const auto cached = AllChapterDic->find(type); cached != AllChapterDic->end()) return cached->second;
    auto chapters = MakeList<Ref<ChapterData>>();
    for (const Ref<ChapterData>& chapter : *AllChapters) {
        if (chapter->chapterInfo->Type() == type) chapters->push_back(chapter);
    }
    (*AllChapterDic)[type] = chapters;
    return chapters;
}

Ref<QVGamePVEBaseDataMgr::ChapterList> QVGamePVEBaseDataMgr::GettAllDlCChapter() {
    return GetChapterDatasByEType(Table::EType::DLC);
}

Ref<ChapterData> QVGamePVEBaseDataMgr::GetChapter(int32_t chapterId) {
    for (const Ref<ChapterData>& chapter : *AllChapters) {
        if (chapter->chapterInfo->ID() == chapterId) return chapter;
    }
    return nullptr;
}

void QVGamePVEBaseDataMgr::GetChapteSectionByStageId(int32_t stageId, Ref<ChapterData>& chapter,
                                                     Ref<SectionData>& section, Ref<StageGroupData>& stageGroup) {
    FindStage(*AllChapters, stageId, chapter, section, stageGroup);
}

void QVGamePVEBaseDataMgr::FindStage(const ChapterList& chapters, int32_t stageId, Ref<ChapterData>& chapter,
                                     Ref<SectionData>& section, Ref<StageGroupData>& stageGroup) {
    // Clearing the outputs first keeps a failed search from leaving the caller's earlier values in
    // place.
    chapter = nullptr;
    section = nullptr;
    stageGroup = nullptr;
    for (const Ref<ChapterData>& eachChapter : chapters) {
        for (const Ref<SectionData>& eachSection : *eachChapter->sections) {
            for (const Ref<StageGroupData>& group : *eachSection->stageGroups) {
                for (const Ref<StageData>& stage : *group->stages) {
                    if (stage->stageInfo->ID() != stageId) continue;
                    // All three are set from the same path and the search ends at once, so they
                    // always belong together.
                    chapter = eachChapter;
                    section = eachSection;
                    stageGroup = group;
                    return;
                }
            }
        }
    }
}

Ref<SectionData> QVGamePVEBaseDataMgr::GetSection(const Ref<ChapterData>& chapter, int32_t sectionId) {
    if (!chapter) return nullptr;
    for (const Ref<SectionData>& section : *chapter->sections) {
        if (section->sectionInfo->ID() == sectionId) return section;
    }
    return nullptr;
}

Ref<SectionData> QVGamePVEBaseDataMgr::GetSection(int32_t sectionId) {
    for (const Ref<ChapterData>& chapter : *AllChapters) {
        for (const Ref<SectionData>& section : *chapter->sections) {
            if (section->sectionInfo->SectionID() == sectionId) return section;
        }
    }
    return nullptr;
}

Ref<SectionData> QVGamePVEBaseDataMgr::GetSection(int32_t chapterId, int32_t sectionId) {
    // A missing chapter arrives as null in the overload called here, which then gives a null
    // section.
    return GetSection(GetChapter(chapterId), sectionId);
}

Ref<SectionData> QVGamePVEBaseDataMgr::GetSectionByChapterIdAndStageId(int32_t chapterId, int32_t stageId) {
    const Ref<ChapterData> chapter = GetChapter(chapterId);
    if (!chapter) return nullptr;
    for (const Ref<SectionData>& section : *chapter->sections) {
        for (const Ref<StageGroupData>& group : *section->stageGroups) {
            for (const Ref<StageData>& stage : *group->stages) {
                if (stage->stageInfo->ID() == stageId) return section;
            }
        }
    }
    return nullptr;
}

Ref<StageData> QVGamePVEBaseDataMgr::GetStage(int32_t chapterId, int32_t stageId) {
    // Two passes: the first finds the section that holds the stage, the second picks the stage out
    // of it. A null section covers both a missing chapter and a stage that lies in another
    // chapter.
    const Ref<SectionData> section = GetSectionByChapterIdAndStageId(chapterId, stageId);
    if (!section) return nullptr;
    for (const Ref<StageGroupData>& group : *section->stageGroups) {
        for (const Ref<StageData>& stage : *group->stages) {
            if (stage->stageInfo->ID() == stageId) return stage;
        }
    }
    return nullptr;
}

Ref<StageData> QVGamePVEBaseDataMgr::GetStage(int32_t stageId) {
    Ref<ChapterData> chapter;
    Ref<SectionData> section;
    Ref<StageGroupData> group;
    GetChapteSectionByStageId(stageId, chapter, section, group);
    // The search hands back the group but not the stage, so testing the group is enough to know
    // whether it succeeded, and only that group is walked again.
    if (!group) return nullptr;
    for (const Ref<StageData>& stage : *group->stages) {
        if (stage->stageInfo->ID() == stageId) return stage;
    }
    return nullptr;
}

Ref<StageData> QVGamePVEBaseDataMgr::GetStageByStageID(int32_t stageId) {
    return GetStage(stageId);
}

Ref<List<Ref<StageData>>> QVGamePVEBaseDataMgr::GetAllStagesInChapter(int32_t chapterId) {
    auto found = MakeList<Ref<StageData>>();
    const Ref<ChapterData> chapter = GetChapter(chapterId);
    if (!chapter) return found;
    for (const Ref<SectionData>& section : *chapter->sections) {
        for (const Ref<StageGroupData>& group : *section->stageGroups) {
            for (const Ref<StageData>& stage : *group->stages) {
                // One non-zero talk id is enough: 0 and 12 lists the stage, 0 and 0 does not.
                if (stage->stageInfo->BeginTalkId() != 0 || stage->stageInfo->EndTalkId() != 0) found->push_back(stage);
            }
        }
    }
    return found;
}

}  // namespace QVClient
