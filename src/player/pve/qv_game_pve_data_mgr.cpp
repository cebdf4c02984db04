/*
 * Writes the player's progress onto the chapter tree and works out where the player can go next.
 * Progress comes in as a record, directly or read from a Lua table; the tree belongs to the base
 * manager, and the current selection and furthest ids live in the scripts. The selection helpers
 * combine cleared flags, table conditions and the scripts' unlock checks to pick a chapter,
 * section, group or stage. After a stage is cleared, the furthest ids are moved on from those
 * picks. The tree must be built before a sync, because ids it lacks are skipped.
 */
#include "player/pve/qv_game_pve_data_mgr.h"

#include "core/log/qv_log.h"
#include "core/settings/game_local_data_manager.h"
#include "engine/object/error.h"
#include "lua/qv_lua_manager.h"
#include "player/internal/logged_in_account.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/qv_game_card_mgr.h"
#include "protocol/records/pve.h"
#include "story/table_string_manager.h"
#include "tables/card.h"
#include "tables/rows/pve.h"
#include "tables/rows/system.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"

namespace QVClient {

namespace {

// Passed to `GetStageCompleteCount` in place of a section type to count the sections of every
// type.
constexpr int32_t kAnySectionType = -1;
constexpr int32_t kMainSectionName = 1251;
constexpr int32_t kBranchSectionName = 1252;
constexpr int32_t kIncompleteSectionName = 1253;

Ref<QVGamePVEBaseDataMgr> Tree() {
    return QVGamePVEBaseDataMgr::Ins();
}

Ref<QVLuaManager> Lua() {
    return QVLuaManager::Ins();
}

template <class Visit>
void ForEachStage(const ChapterData& chapter, Visit visit) {
    for (const Ref<SectionData>& section : *chapter.sections) {
        for (const Ref<StageGroupData>& group : *section->stageGroups) {
            for (const Ref<StageData>& stage : *group->stages) visit(stage);
        }
    }
}

/// Adds a record for each table in the array under the key; a table that lacks the array adds none.
template <class Record, class Fill>
void ReadEntries(const binding::LuaTable& table, const char* key, List<Ref<Record>>& records, Fill fill) {
    const auto entries = table.Get<binding::LuaTable>(key);
    if (!entries) return;
    // Lua arrays start at 1, so one of length 3 is read at 1, 2 and 3.
    for (int64_t index = 1; index <= entries.Length(); ++index) {
        const auto entry = entries.Get<binding::LuaTable>(index);
        // An element that yields no table is skipped, and the ones after it are still read.
        if (!entry) continue;
        auto record = Make<Record>();
        fill(entry, *record);
        records.push_back(record);
        entry.Release();
    }
    // Table handles are released by hand: each entry once its record is filled, the array after
    // the last entry.
    entries.Release();
}

// Keeps the chapter's section order, which the callers rely on when they treat the front node as
// the first.
std::vector<Ref<SectionData>> JumpNodes(const ChapterData& chapter) {
    std::vector<Ref<SectionData>> nodes;
    for (const Ref<SectionData>& section : *chapter.sections) {
        if (section->IsJumpNode()) nodes.push_back(section);
    }
    return nodes;
}

int32_t SectionOrder(const Ref<SectionData>& section) {
    return section->sectionInfo->Order();
}

}  // namespace

QVGamePVEDataMgr::QVGamePVEDataMgr() = default;

void QVGamePVEDataMgr::Init() {}

void QVGamePVEDataMgr::UnInit() {
    throw engine::Error("QVGamePVEDataMgr.UnInit is not implemented");
}

// The scripts hold these; each read or write goes to them.

int32_t QVGamePVEDataMgr::CurPVESelectChapterId() {
    return Lua()->GetCurPVESelectChapterId();
}
void QVGamePVEDataMgr::SetCurPVESelectChapterId(int32_t value) {
    Lua()->SetCurPVESelectChapterId(value);
}
int32_t QVGamePVEDataMgr::CurPVESelectSectionId() {
    return Lua()->GetCurPVESelectSectionId();
}
void QVGamePVEDataMgr::SetCurPVESelectSectionId(int32_t value) {
    Lua()->SetCurPVESelectSectionId(value);
}
int32_t QVGamePVEDataMgr::CurPVESelectStageID() {
    return Lua()->GetCurPVESelectStageID();
}
void QVGamePVEDataMgr::SetCurPVESelectStageID(int32_t value) {
    Lua()->SetCurPVESelectStageID(value);
}
int32_t QVGamePVEDataMgr::CurStageGroupId() {
    return Lua()->GetCurStageGroupId();
}
void QVGamePVEDataMgr::SetCurStageGroupId(int32_t value) {
    Lua()->SetCurStageGroupId(value);
}
bool QVGamePVEDataMgr::curStageIsClear() {
    return Lua()->GetCurStageIsClear();
}
void QVGamePVEDataMgr::SetcurStageIsClear(bool value) {
    Lua()->SetCurStageIsClear(value);
}
int32_t QVGamePVEDataMgr::FinalWizardLevelID() {
    return Lua()->GetFinalWizardLevelID();
}
void QVGamePVEDataMgr::SetFinalWizardLevelID(int32_t value) {
    Lua()->SetFinalWizardLevelID(value);
}
int32_t QVGamePVEDataMgr::currentCanFigheChapter() {
    return Lua()->GetCurrentCanFigheChapter();
}
void QVGamePVEDataMgr::SetcurrentCanFigheChapter(int32_t value) {
    Lua()->SetCurrentCanFigheChapter(value);
}
int32_t QVGamePVEDataMgr::lastFightChapter() {
    return Lua()->GetLastFightChapter();
}
void QVGamePVEDataMgr::SetlastFightChapter(int32_t value) {
    Lua()->SetLastFightChapter(value);
}
int32_t QVGamePVEDataMgr::currentCanFightSection() {
    return Lua()->GetCurrentCanFightSection();
}
void QVGamePVEDataMgr::SetcurrentCanFightSection(int32_t value) {
    Lua()->SetCurrentCanFightSection(value);
}
int32_t QVGamePVEDataMgr::LastFightSection() {
    return Lua()->GetLastFightSection();
}
void QVGamePVEDataMgr::SetLastFightSection(int32_t value) {
    Lua()->SetLastFightSection(value);
}
int32_t QVGamePVEDataMgr::currentCanFightStage() {
    return Lua()->GetCurrentCanFightStage();
}
void QVGamePVEDataMgr::SetcurrentCanFightStage(int32_t value) {
    Lua()->SetCurrentCanFightStage(value);
}
int32_t QVGamePVEDataMgr::LastFightStage() {
    return Lua()->GetLastFightStage();
}
void QVGamePVEDataMgr::SetLastFightStage(int32_t value) {
    Lua()->SetLastFightStage(value);
}

void QVGamePVEDataMgr::SyncFromNet(const Ref<Protocol::PVEInfoSimple>& record, bool cleanData) {
    static_cast<void>(cleanData);
    if (!record) return;
    // The record is merged into the tree: what it does not name keeps its flag, and an entry with
    // `isPassed` false sets a cleared flag back.
    for (const auto& entry : *record->chapters) {
        if (!entry) continue;
        if (const Ref<ChapterData> chapter = GetChapter(entry->cid)) chapter->isClear = entry->isPassed;
    }
    for (const auto& entry : *record->stages) {
        if (!entry) continue;
        // The search covers chapters of every type, so progress in DLC and test chapters is kept
        // as well.
        if (const Ref<StageData> stage = GetStageFromAllChapter(entry->sid)) stage->SetisClear(entry->isPassed);
    }
}

void QVGamePVEDataMgr::SyncFromLuaTable(binding::LuaTable table) {
    auto record = Make<Protocol::PVEInfoSimple>();
    // Without a table the record stays empty and the sync at the end changes nothing.
    if (table) {
        ReadEntries(table, "chapters", *record->chapters, [](const binding::LuaTable& entry, auto& chapter) {
            chapter.cid = entry.Get<int32_t>("cid");
            chapter.isPassed = entry.Get<bool>("isPassed");
        });
        ReadEntries(table, "stages", *record->stages, [](const binding::LuaTable& entry, auto& stage) {
            stage.sid = entry.Get<int32_t>("sid");
            stage.isPassed = entry.Get<bool>("isPassed");
        });
        // Released only after both arrays have been read; the record holds plain values and no
        // longer needs the table.
        table.Release();
    }
    SyncFromNet(record, true);
}

void QVGamePVEDataMgr::RefreshLastOpenData(const Ref<StageData>& stage, const Ref<SectionData>& section,
                                           const Ref<ChapterData>& chapter) {
    if (!chapter) return;
    if (!stage) {
        QVLog::Error("RefreshLastOpenData needs the cleared stage of chapter {0}", chapter->chapterInfo->ID());
        return;
    }
    // Clearing the chapter's pass stage closes the whole chapter, so the section and stage ids are
    // left alone and `section` may be null.
    if (stage->stageInfo->ID() == chapter->chapterInfo->passStageId()) {
        // Must come before `GetLastChapter`, which looks for an uncleared chapter first and could
        // otherwise pick this one again.
        chapter->isClear = true;
        // The old furthest chapter is saved before it is overwritten. If it was 1 and chapter 2 is
        // now the pick, the last fought becomes 1 and the furthest 2.
        SetlastFightChapter(currentCanFigheChapter());
        const Ref<ChapterData> last = GetLastChapter();
        const int32_t furthest = last ? last->chapterInfo->ID() : currentCanFigheChapter();
        SetcurrentCanFigheChapter(furthest);
        ZR::GameLocalDataManager::SetInt(ZR::GameLocalDataManager::RP_NEWCHAPTER, furthest);
        return;
    }
    if (!section) {
        QVLog::Error("RefreshLastOpenData needs the section of stage {0}", stage->stageInfo->ID());
        return;
    }
    const int32_t furthestSection = currentCanFightSection();
    SetLastFightSection(furthestSection);
    // A section other than the recorded one replaces it, and the stage ids stay as they are. Only
    // a stage inside the recorded section moves the stage ids.
    if (section->sectionInfo->ID() != furthestSection) {
        SetcurrentCanFightSection(section->sectionInfo->ID());
        return;
    }
    SetLastFightStage(stage->stageInfo->ID());
    // The next stage is worked out from the cleared flags, so the caller must have set this
    // stage's flag already; nothing here sets it.
    SetcurrentCanFightStage(GetLastOpenStage());
}

void QVGamePVEDataMgr::InitLastBattleData() {
    SetCurPVESelectChapterId(-1);
    SetCurPVESelectSectionId(-1);
    SetCurStageGroupId(-1);
    SetCurPVESelectStageID(-1);
    SetcurStageIsClear(false);
}

// Unlike `InitLastBattleData`, this leaves the current stage group id as it is.
void QVGamePVEDataMgr::InitSelectData() {
    SetCurPVESelectChapterId(-1);
    SetCurPVESelectSectionId(-1);
    SetCurPVESelectStageID(-1);
    SetcurStageIsClear(false);
}

Ref<QVGamePVEDataMgr::ChapterList> QVGamePVEDataMgr::chapters() {
    return Tree()->GetChapterDatasByEType(Table::EType::Normal);
}

Ref<QVGamePVEDataMgr::ChapterList> QVGamePVEDataMgr::chaptersTest() {
    return Tree()->GetChapterDatasByEType(Table::EType::Test);
}

Ref<List<Ref<StageData>>> QVGamePVEDataMgr::wizardLevels() {
    return Tree()->wizardLevels;
}

Ref<List<Ref<StageData>>> QVGamePVEDataMgr::GetWizardStages() {
    return Tree()->wizardLevels;
}

Ref<ChapterData> QVGamePVEDataMgr::GetChapter(int32_t chapterId) {
    return Tree()->GetChapter(chapterId);
}

void QVGamePVEDataMgr::GetChapteSectionByStageId(int32_t stageId, Ref<ChapterData>& chapter, Ref<SectionData>& section,
                                                 Ref<StageGroupData>& stageGroup) {
    // Only normal chapters are searched, while `GetStage` covers every type. For a stage of a DLC
    // chapter this gives three nulls, yet `GetStage` finds it.
    QVGamePVEBaseDataMgr::FindStage(*chapters(), stageId, chapter, section, stageGroup);
}

Ref<SectionData> QVGamePVEDataMgr::GetSection(const Ref<ChapterData>& chapter, int32_t sectionId) {
    return Tree()->GetSection(chapter, sectionId);
}

Ref<SectionData> QVGamePVEDataMgr::GetSection(int32_t sectionId) {
    // Limited to normal chapters too, and matched on `SectionID`; the overload that takes a
    // chapter matches on `ID`, so the two kinds of id must not be mixed.
    for (const Ref<ChapterData>& chapter : *chapters()) {
        for (const Ref<SectionData>& section : *chapter->sections) {
            if (section->sectionInfo->SectionID() == sectionId) return section;
        }
    }
    return nullptr;
}

Ref<StageData> QVGamePVEDataMgr::GetStage(int32_t chapterId, int32_t stageId) {
    return Tree()->GetStage(chapterId, stageId);
}

Ref<StageData> QVGamePVEDataMgr::GetStage(int32_t stageId) {
    return Tree()->GetStage(stageId);
}

Ref<StageData> QVGamePVEDataMgr::GetStageByStageID(int32_t stageId) {
    return GetStage(stageId);
}

Ref<StageData> QVGamePVEDataMgr::GetStageFromAllChapter(int32_t stageId) {
    return Tree()->GetStage(stageId);
}

bool QVGamePVEDataMgr::CheckStageFinished(int32_t stageId) {
    const Ref<StageData> stage = GetStageFromAllChapter(stageId);
    // An id that is not in the tree counts as not finished.
    return stage && stage->isClear();
}

Ref<List<Ref<StageData>>> QVGamePVEDataMgr::GetAllStagesInChapter(int32_t chapterId) {
    auto found = MakeList<Ref<StageData>>();
    if (const Ref<ChapterData> chapter = GetChapter(chapterId)) {
        ForEachStage(*chapter, [&](const Ref<StageData>& stage) {
            // Chosen by the achievement setting, whereas the base manager's method of the same
            // name chooses stages with a talk id. The two lists can differ for one chapter.
            if (stage->stageInfo->ShowInAchievement()) found->push_back(stage);
        });
    }
    return found;
}

void QVGamePVEDataMgr::GetStageCompleteCount(Table::EType chapterType, int32_t sectionType, int32_t& sum,
                                             int32_t& completed) {
    sum = 0;
    completed = 0;
    for (const Ref<ChapterData>& chapter : *Tree()->GetChapterDatasByEType(chapterType)) {
        // Asking for the test type therefore counts nothing, and both outputs stay 0.
        if (chapter->chapterInfo->Type() == Table::EType::Test) continue;
        const Ref<List<Ref<SectionData>>> sections =
            sectionType == kAnySectionType ? chapter->sections
                                           : chapter->GetSectionsByType(static_cast<Table::SectionType>(sectionType));
        for (const Ref<SectionData>& section : *sections) {
            for (const Ref<StageGroupData>& group : *section->stageGroups) {
                for (const Ref<StageData>& stage : *group->stages) {
                    // A group of three stages with two cleared adds 3 to `sum` and 2 to
                    // `completed`.
                    ++sum;
                    if (stage->isClear()) ++completed;
                }
            }
        }
    }
}

Ref<ChapterData> QVGamePVEDataMgr::GetLastChapter() {
    const Ref<ChapterList> list = chapters();
    // The first choice is the earliest uncleared chapter that the scripts count as unlocked. With
    // chapters 1 and 2 cleared, that is 3 if it is unlocked; if no later one is unlocked either,
    // the next loop gives 2.
    for (const Ref<ChapterData>& chapter : *list) {
        if (!chapter->isClear && Lua()->CheckChapterUnlock(chapter->chapterInfo->ID())) return chapter;
    }
    // Walked from the back, so the furthest cleared chapter wins.
    for (auto chapter = list->rbegin(); chapter != list->rend(); ++chapter) {
        if ((*chapter)->isClear) return *chapter;
    }
    // With fewer than two chapters there is no second-to-last: the first, or none.
    if (list->size() >= 2) return (*list)[list->size() - 2];
    return list->empty() ? nullptr : list->front();
}

Ref<ChapterData> QVGamePVEDataMgr::GetLastCanSelectChapter() {
    const Ref<ChapterList> list = chapters();
    if (list->empty()) return nullptr;
    Ref<ChapterData> choice = list->front();
    for (size_t index = 1; index < list->size(); ++index) {
        const Ref<ChapterData>& later = (*list)[index];
        // The choice can move only while it is a cleared chapter, so it moves at most once, to the
        // first uncleared chapter of higher order. With 1 and 2 cleared and 3 and 4 not, the
        // result is 3; with all cleared it stays the first chapter. Unlock state is not asked.
        if (choice->isClear && !later->isClear && later->chapterInfo->Order() > choice->chapterInfo->Order()) {
            choice = later;
        }
    }
    return choice;
}

Ref<SectionData> QVGamePVEDataMgr::GetLastCanSelectSection() {
    const Ref<ChapterData> chapter = GetLastChapter();
    if (!chapter) return nullptr;
    const auto& sections = *chapter->sections;
    Ref<SectionData> choice;
    // Tells whether the jump node visited last was cleared. Once it was not, the walk ends at the
    // next jump node with the choice made so far.
    bool previousCleared = true;
    for (size_t index = 0; index < sections.size(); ++index) {
        const Ref<SectionData>& section = sections[index];
        if (!section->IsJumpNode()) continue;
        if (!previousCleared) return choice;
        // The first jump node is taken whatever its own state and counts as cleared, so the walk
        // goes on to the second.
        if (!choice) {
            choice = section;
            previousCleared = true;
            continue;
        }
        const bool cleared = section->IsClear();
        if (!cleared && SectionOrder(section) > SectionOrder(choice)) {
            // A locked node falls back to the section listed just before it, which need not be a
            // jump node. With jump nodes A and C around a branch B, a locked C gives B. A choice
            // already exists here, so `index` is at least 1.
            choice = Lua()->CheckSectionUnlock(section->sectionInfo->SectionID()) ? section : sections[index - 1];
        }
        previousCleared = cleared;
    }
    // With no uncleared node after the first, or with no jump nodes at all, the chapter's last
    // section is the answer.
    return previousCleared ? chapter->GetLastSection() : choice;
}

Ref<SectionData> QVGamePVEDataMgr::GetLastPassedSection() {
    const Ref<ChapterData> chapter = GetLastChapter();
    if (!chapter) return nullptr;
    const std::vector<Ref<SectionData>> nodes = JumpNodes(*chapter);
    if (nodes.empty()) return chapter->GetLastSection();
    // The first node is the fallback even when it is not cleared itself.
    Ref<SectionData> choice = nodes.front();
    bool someLaterUncleared = false;
    for (size_t index = 1; index < nodes.size(); ++index) {
        if (!nodes[index]->IsClear()) {
            someLaterUncleared = true;
        } else if (SectionOrder(nodes[index]) > SectionOrder(choice)) {
            choice = nodes[index];
        }
    }
    // Of nodes 1 to 4 with 2 cleared and 3 and 4 not, the result is 2. Once all after the first
    // are cleared, it is the chapter's last section, jump node or not.
    return someLaterUncleared ? choice : chapter->GetLastSection();
}

Ref<SectionData> QVGamePVEDataMgr::GetNextLockedSection(int32_t chapterId) {
    const Ref<ChapterData> chapter = GetChapter(chapterId);
    if (!chapter || chapter->isClear) return nullptr;
    const std::vector<Ref<SectionData>> nodes = JumpNodes(*chapter);
    if (nodes.empty()) return nullptr;
    // Starts at the second node because the first is the fallback, returned when no later node is
    // both uncleared and unlocked.
    for (size_t index = 1; index < nodes.size(); ++index) {
        if (!nodes[index]->IsClear() && Lua()->CheckSectionUnlock(nodes[index]->sectionInfo->SectionID())) {
            return nodes[index];
        }
    }
    return nodes.front();
}

Ref<StageGroupData> QVGamePVEDataMgr::GetLastStageGroup(const Ref<SectionData>& section) {
    if (!section) return nullptr;
    for (const Ref<StageGroupData>& group : *section->stageGroups) {
        // A group without stages counts as cleared, so it is passed over here.
        if (CheckCond(group->stageGroupInfo->CondVisible()) && !group->IsClear()) return group;
    }
    // When every group is cleared or hidden, the last one is given without looking at its
    // visibility.
    return section->stageGroups->empty() ? nullptr : section->stageGroups->back();
}

Ref<StageData> QVGamePVEDataMgr::GetLastStage(const Ref<StageGroupData>& stageGroup) {
    if (!stageGroup || stageGroup->stages->empty()) return nullptr;
    const auto& stages = *stageGroup->stages;
    Ref<StageData> choice = stages.front();
    for (size_t index = 1; index < stages.size(); ++index) {
        // Picks the cleared stage of highest order, with the first stage as fallback. For orders
        // 1, 2, 3 with 1 and 2 cleared the result is 2; with none cleared it is 1.
        if (stages[index]->isClear() && stages[index]->stageInfo->Order() > choice->stageInfo->Order()) {
            choice = stages[index];
        }
    }
    return choice;
}

Ref<StageData> QVGamePVEDataMgr::GetFirstCanSelectStage(const Ref<StageGroupData>& stageGroup) {
    if (!stageGroup || stageGroup->stages->empty()) return nullptr;
    const auto& stages = *stageGroup->stages;
    Ref<StageData> choice = stages.front();
    for (size_t index = 1; index < stages.size(); ++index) {
        // A test stage ends the walk as soon as it is the choice, so a group that opens with one
        // gives that stage.
        if (choice->stageInfo->isTestStage()) break;
        const Ref<StageData>& later = stages[index];
        // The choice climbs with each open, uncleared stage of higher order. If 1 is cleared and 2
        // and 3 are both open and uncleared, the result is 3.
        if (CheckCond(later->stageInfo->CondUnlock()) && !later->isClear() &&
            later->stageInfo->Order() > choice->stageInfo->Order()) {
            choice = later;
        }
    }
    return choice;
}

int32_t QVGamePVEDataMgr::GetLastOpenStage() {
    const Ref<SectionData> section = GetLastCanSelectSection();
    // Only the section's first stage group is looked at. Without a stage there the result is -1,
    // which `RefreshLastOpenData` stores as it is.
    if (!section || section->stageGroups->empty() || section->stageGroups->front()->stages->empty()) {
        QVLog::Error("GetLastOpenStage found no stage in the furthest section");
        return -1;
    }
    const auto& stages = *section->stageGroups->front()->stages;
    size_t index = 0;
    while (index < stages.size() && stages[index]->isClear()) ++index;
    // `index` is now the first uncleared stage, or the size when all are cleared. For stages 11,
    // 12, 13 with only 11 cleared it is 1: the result is 12 if its condition holds, otherwise 11.
    if (index == stages.size()) return stages.back()->stageInfo->ID();
    if (CheckCond(stages[index]->stageInfo->CondUnlock())) return stages[index]->stageInfo->ID();
    if (index > 0) return stages[index - 1]->stageInfo->ID();
    // Reached only when the very first stage is uncleared and its own condition fails. The message
    // says that the stage is not passed, that there is no newest playable stage, and to check the
    // server's stage data.
    QVLog::Fatal(" index < 0 数组越界, {0}关卡未通过，无最新可打的关卡，请检查服务器关卡数据",
                 stages[index]->stageInfo->ID());
    return stages.front()->stageInfo->ID();
}

bool QVGamePVEDataMgr::CheckCond(int32_t condId) {
    // A missing row fails; the lookup has logged it.
    const Ref<Table::StageCondDefine> row = ZRTable::Instance()->card()->GetStageCondByID(condId);
    if (!row) return false;
    // All three parts must hold. A row with level 10 and only zeros in its stage and card lists
    // depends on the level alone.
    return CheckLevel(row->PlayerLevel()) && CheckBattlefield(row->FrontStages()) && CheckCard(row->CardList());
}

bool QVGamePVEDataMgr::CheckLevel(int32_t level) {
    // Level 0 asks for nothing; otherwise the bound is inclusive, so level 10 passes a condition
    // of 10.
    return level == 0 || PlayerData::LoggedInLevel() >= level;
}

bool QVGamePVEDataMgr::CheckBattlefield(const Ref<List<int32_t>>& stageIds) {
    if (!stageIds) return true;
    for (const int32_t stageId : *stageIds) {
        // A 0 in the list asks for nothing and is skipped, as in the card list.
        if (stageId == 0) continue;
        const Ref<StageData> stage = GetStageFromAllChapter(stageId);
        // An id that is not in the tree fails the condition, just like an uncleared stage. Stages
        // of any chapter type may be named.
        if (!stage || !stage->isClear()) return false;
    }
    return true;
}

bool QVGamePVEDataMgr::CheckCard(const Ref<List<int32_t>>& cardIds) {
    if (!cardIds) return true;
    const Ref<QVGameCardMgr> collection = QVGameCardMgr::Ins();
    for (const int32_t cardId : *cardIds) {
        // Every non-zero card must be found in the collection; one miss fails the whole condition.
        if (cardId != 0 && !collection->GetCard(cardId)) return false;
    }
    return true;
}

std::string QVGamePVEDataMgr::GetText(const std::string& key) {
    return ZR::TableStringManager::Instance()->Get(key);
}

std::string QVGamePVEDataMgr::GetCondStr(const std::string& key) {
    std::string text = GetText(key);
    std::string lines;
    // Each replacement turns two characters into one, so the result is never longer than the text.
    lines.reserve(text.size());
    for (size_t index = 0; index < text.size(); ++index) {
        // The table text spells a line break as a backslash followed by the letter n. The bounds
        // test comes first, so a backslash at the very end is copied as it is, as is one before
        // any other letter.
        if (text[index] == '\\' && index + 1 < text.size() && text[index + 1] == 'n') {
            lines += '\n';
            // Steps over the letter n; the loop's own increment steps over the backslash.
            ++index;
        } else {
            lines += text[index];
        }
    }
    return lines;
}

std::string QVGamePVEDataMgr::GetSectionTypeNameByType(Table::SectionType type) {
    switch (type) {
        case Table::SectionType::Main: return TableString::Get(kMainSectionName);
        case Table::SectionType::Branch: return TableString::Get(kBranchSectionName);
        case Table::SectionType::Incomplete: return TableString::Get(kIncompleteSectionName);
        // Any other section type has no name here and gives an empty string.
        default: return "";
    }
}

}  // namespace QVClient
