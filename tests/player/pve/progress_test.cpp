// The player's progress over the chapter tree: the server's record merged into it, the furthest places moved on after a
// clear, and the rules that say where the map opens and what may be chosen.

#include <gmock/gmock.h>

#include "campaign_fixture.h"
#include "core/settings/game_local_data_manager.h"
#include "net/login/qv_game_account_mgr.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "player/qv_game_card_mgr.h"
#include "protocol/records/collection.h"
#include "protocol/records/pve.h"
#include "tables/rows/pve.h"

namespace QVClient {
namespace {

using testing::ElementsAre;

// Follows the player's progress from the server's record to the places where the map opens.
// Records and clears set flags on the nodes of the shared tree, the script tables openChapters and
// openSections say what is unlocked, and the progress manager combines the two into the furthest
// chapter, section and stage. The tests set flags and unlocks step by step and ask again after
// each, so the order of the lines within a test matters.
class ProgressTest : public CampaignFixture {
protected:
    // Starts on the campaign's own tables; a test that needs other rows calls Start a second time.
    void SetUp() override { Start(); }

    // Looks the node up afresh on each call, so it still reaches the right one after a second
    // Start. Test chapters are searched too, which lets stage 3101 be found.
    static Ref<StageData> Stage(int32_t id) { return QVGamePVEDataMgr::GetStageFromAllChapter(id); }
    static Ref<ChapterData> Chapter(int32_t id) { return QVGamePVEBaseDataMgr::Ins()->GetChapter(id); }
    // Gives 0 for a missing node, so that a wrong null shows as a failed comparison and not as a
    // crash; no row of the campaign has the id 0.
    static int32_t Id(const Ref<SectionData>& section) { return section ? section->sectionInfo->SectionID() : 0; }
    static int32_t Id(const Ref<ChapterData>& chapter) { return chapter ? chapter->chapterInfo->ID() : 0; }
    static int32_t Id(const Ref<StageData>& stage) { return stage ? stage->stageInfo->ID() : 0; }

    // Takes pairs of an id and its passed flag and turns them into the entries of a server record,
    // without checking that the ids exist.
    static Ref<Protocol::PVEInfoSimple> Record(std::vector<std::pair<int32_t, bool>> chapters,
                                               std::vector<std::pair<int32_t, bool>> stages) {
        auto record = Make<Protocol::PVEInfoSimple>();
        for (auto [id, passed] : chapters) {
            auto entry = Make<Protocol::PVEInfoSimple::ChapterSimple>();
            entry->cid = id;
            entry->isPassed = passed;
            record->chapters->push_back(entry);
        }
        for (auto [id, passed] : stages) {
            auto entry = Make<Protocol::PVEInfoSimple::StageSimple>();
            entry->sid = id;
            entry->isPassed = passed;
            record->stages->push_back(entry);
        }
        return record;
    }

    Ref<QVGamePVEDataMgr> progress = QVGamePVEDataMgr::Ins();
};

TEST_F(ProgressTest, ARecordSetsTheFlagsItListsAndLeavesTheOthers) {
    progress->SyncFromNet(Record({{1, true}, {77, true}}, {{1101, true}, {1102, true}, {3101, true}}), true);
    // Takes back the flag of 1102 and does not mention 1101, which stays cleared. Chapter 77 above
    // and stage 4242 here have no node and are passed over.
    progress->SyncFromNet(Record({}, {{1102, false}, {4242, true}}), false);
    EXPECT_TRUE(Chapter(1)->isClear);
    EXPECT_FALSE(Chapter(2)->isClear);
    EXPECT_TRUE(Stage(1101)->isClear());
    EXPECT_FALSE(Stage(1102)->isClear());
    EXPECT_TRUE(Stage(3101)->isClear());
    EXPECT_TRUE(progress->CheckStageFinished(1101));
    // A stage that is not in the tree counts as unfinished, even though a record said it was
    // passed.
    EXPECT_FALSE(progress->CheckStageFinished(4242));
}

TEST_F(ProgressTest, TheScriptsMayHandTheRecordAsATable) {
    // The same merge from a plain table with the record's field names; stage 4242 has no node here
    // either.
    Lua(R"(QVClient.QVGamePVEDataMgr.Ins:SyncFromLuaTable {
        chapters = { { cid = 2, isPassed = true } },
        stages = { { sid = 1201, isPassed = true }, { sid = 4242, isPassed = true }, { sid = 1202, isPassed = false } },
    })");
    EXPECT_TRUE(Chapter(2)->isClear);
    EXPECT_TRUE(Stage(1201)->isClear());
    EXPECT_FALSE(Stage(1202)->isClear());
    // One that lacks an array merges the other.
    Lua("QVClient.QVGamePVEDataMgr.Ins:SyncFromLuaTable { stages = { { sid = 1202, isPassed = true } } }");
    EXPECT_TRUE(Stage(1202)->isClear());
}

TEST_F(ProgressTest, ClearingThePassStageMovesOnlyTheChapterAndStoresIt) {
    // Chapter 2 has to be unlocked, or there would be nothing further to move to.
    Lua("openChapters[2] = true");
    progress->SetcurrentCanFigheChapter(1);
    // No section has ID 7 and no stage ID 8, so these values show at once if the section or the
    // stage were moved as well.
    progress->SetcurrentCanFightSection(7);
    progress->SetcurrentCanFightStage(8);
    Stage(1202)->SetisClear(true);
    // Stage 1202 passes chapter 1, so the chapter becomes cleared although 1101 and others are
    // not. The furthest chapter, 1, becomes the last one fought, and 2 takes its place.
    progress->RefreshLastOpenData(Stage(1202), Stage(1202)->section.Lock(), Chapter(1));
    EXPECT_TRUE(Chapter(1)->isClear);
    EXPECT_EQ(progress->lastFightChapter(), 1);
    EXPECT_EQ(progress->currentCanFigheChapter(), 2);
    // The new furthest chapter also goes to the local settings, under the key for a new chapter.
    EXPECT_EQ(ZR::GameLocalDataManager::GetInt(ZR::GameLocalDataManager::RP_NEWCHAPTER), 2);
    EXPECT_EQ(progress->currentCanFightSection(), 7);
    EXPECT_EQ(progress->LastFightSection(), 0);
    EXPECT_EQ(progress->currentCanFightStage(), 8);
}

TEST_F(ProgressTest, AClearElsewhereMovesTheSectionAndOneInTheFurthestSectionMovesTheStage) {
    Lua("openChapters[1] = true; openSections[12] = true");
    progress->SetcurrentCanFightSection(1);
    progress->SetcurrentCanFightStage(1101);
    Stage(1201)->SetisClear(true);
    const Ref<SectionData> section = Stage(1201)->section.Lock();
    // Stage 1201 lies in section ID 2 while the furthest section is 1, so the section moves from 1
    // to 2 and the stage stays at 1101. The places hold section IDs, not SectionIDs: 2 stands for
    // section 12.
    progress->RefreshLastOpenData(Stage(1201), section, Chapter(1));
    EXPECT_EQ(progress->LastFightSection(), 1);
    EXPECT_EQ(progress->currentCanFightSection(), 2);
    EXPECT_EQ(progress->currentCanFightStage(), 1101);
    EXPECT_EQ(progress->LastFightStage(), 0);

    // The same call again now finds the stage's section to be the furthest one, so this time the
    // stage moves: 1201 becomes the last fought and 1202 the next. Stage 1201 does not pass the
    // chapter, which stays uncleared.
    progress->RefreshLastOpenData(Stage(1201), section, Chapter(1));
    EXPECT_EQ(progress->LastFightSection(), 2);
    EXPECT_EQ(progress->currentCanFightSection(), 2);
    EXPECT_EQ(progress->LastFightStage(), 1201);
    EXPECT_EQ(progress->currentCanFightStage(), 1202);
    EXPECT_FALSE(Chapter(1)->isClear);

    // Without a chapter nothing moves.
    progress->RefreshLastOpenData(Stage(1201), section, nullptr);
    EXPECT_EQ(progress->LastFightStage(), 1201);
}

TEST_F(ProgressTest, TheMapOpensOnTheFirstOpenChapterThenTheLastClearedThenTheSecondToLast) {
    // Nothing is open or cleared, so the second to last of the normal chapters 1 and 2 is given.
    EXPECT_EQ(Id(progress->GetLastChapter()), 1);
    Lua("openChapters[2] = true");
    EXPECT_EQ(Id(progress->GetLastChapter()), 2);
    Chapter(1)->isClear = true;
    Chapter(2)->isClear = true;
    EXPECT_EQ(Id(progress->GetLastChapter()), 2);
    Chapter(2)->isClear = false;
    Lua("openChapters[2] = false");
    // Chapter 1 is the only cleared one and none is open; the last fallback would give 1 as well.
    EXPECT_EQ(Id(progress->GetLastChapter()), 1);
}

// Needs no unlock from the script, only the clear flags: with chapter 1 cleared the next is 2, and
// with both cleared there is no next and the first comes back.
TEST_F(ProgressTest, TheChapterToSelectFollowsTheClearedOnesAndFallsBackToTheFirst) {
    EXPECT_EQ(Id(progress->GetLastCanSelectChapter()), 1);
    Chapter(1)->isClear = true;
    EXPECT_EQ(Id(progress->GetLastCanSelectChapter()), 2);
    Chapter(2)->isClear = true;
    EXPECT_EQ(Id(progress->GetLastCanSelectChapter()), 1);
}

TEST_F(ProgressTest, TheSectionToSelectStopsBeforeALockedJumpNode) {
    Lua("openChapters[1] = true");
    EXPECT_EQ(Id(progress->GetLastCanSelectSection()), 11);
    Lua("openSections[12] = true");
    EXPECT_EQ(Id(progress->GetLastCanSelectSection()), 12);
    EXPECT_EQ(Id(progress->GetLastPassedSection()), 11);
    // Section 11 is not cleared either, but the furthest section to select is given before it.
    EXPECT_EQ(Id(progress->GetNextLockedSection(1)), 12);

    // Clears section 12 as a whole and leaves section 11 uncleared, so the next locked section
    // falls back to 11 below.
    for (int32_t id : {1201, 1202}) Stage(id)->SetisClear(true);
    // Jump node 13 is still locked: the section listed before it is the furthest.
    EXPECT_EQ(Id(progress->GetLastCanSelectSection()), 12);
    EXPECT_EQ(Id(progress->GetLastPassedSection()), 12);
    EXPECT_EQ(Id(progress->GetNextLockedSection(1)), 11);

    Stage(1301)->SetisClear(true);
    // With 13 cleared the way leads on to 14. The script has not opened it, but it is no jump
    // node, so that does not stop the player.
    EXPECT_EQ(Id(progress->GetLastCanSelectSection()), 14);
    // The passed section is 14 as well, although its stage 1401 has not been cleared.
    EXPECT_EQ(Id(progress->GetLastPassedSection()), 14);
    Chapter(1)->isClear = true;
    // A cleared chapter has no next section, and neither has an unknown one.
    EXPECT_FALSE(progress->GetNextLockedSection(1));
    EXPECT_FALSE(progress->GetNextLockedSection(42));
}

TEST_F(ProgressTest, StagesToSelectFollowTheirConditionsAndOrders) {
    const Ref<SectionData> section = Stage(1101)->section.Lock();
    const Ref<StageGroupData> group = section->stageGroups->at(0);
    EXPECT_EQ(progress->GetLastStageGroup(section), group);
    // Even before a clear the two questions have different answers, 1102 and 1101, so one cannot
    // stand in for the other.
    EXPECT_EQ(Id(progress->GetFirstCanSelectStage(group)), 1102);
    EXPECT_EQ(Id(progress->GetLastStage(group)), 1101);
    Stage(1101)->SetisClear(true);
    Stage(1102)->SetisClear(true);
    EXPECT_EQ(Id(progress->GetFirstCanSelectStage(group)), 1103);
    EXPECT_EQ(Id(progress->GetLastStage(group)), 1102);
    Stage(1103)->SetisClear(true);
    // Every group is cleared: the last one.
    EXPECT_EQ(progress->GetLastStageGroup(section), group);
    // A cleared section with stages can be selected fast; one whose groups are empty counts as
    // cleared too, but cannot.
    EXPECT_EQ(section->CheckSectionCanFastSelect(), true);
}

TEST_F(ProgressTest, WithNoStageToFightTheFirstIsGivenAndTheFaultLogged) {
    // Stage 1101 now hangs on condition 4, which does not hold, while condition 2 of stage 1102
    // does.
    Start({{"Stage", R"(
        { ID = 1101, CondUnlock = 4 }, { ID = 1102, CondUnlock = 2 }, { ID = 1103 }, { ID = 1201 }, { ID = 1202 },
        { ID = 1301 }, { ID = 1401 }, { ID = 2101 }, { ID = 3101 })"}});
    Lua("openChapters[1] = true");
    EXPECT_EQ(progress->GetLastOpenStage(), 1101);
    // The text says that stage 1101 is not passed and that there is no newest stage to fight. Once
    // 1101 is cleared, 1102 is found and the fallback is not needed.
    EXPECT_TRUE(TakeError("1101关卡未通过，无最新可打的关卡"));
    Stage(1101)->SetisClear(true);
    EXPECT_EQ(progress->GetLastOpenStage(), 1102);
}

TEST_F(ProgressTest, ConditionsNeedTheirRowLevelStagesAndCards) {
    EXPECT_TRUE(QVGamePVEDataMgr::CheckCond(2));
    // Condition 3 asks for stage 1101, so the same call turns true once that stage is cleared.
    EXPECT_FALSE(QVGamePVEDataMgr::CheckCond(3));
    Stage(1101)->SetisClear(true);
    EXPECT_TRUE(QVGamePVEDataMgr::CheckCond(3));
    EXPECT_FALSE(QVGamePVEDataMgr::CheckCond(4));
    // A level-gated stage opens at the account's level.
    EXPECT_FALSE(QVGamePVEDataMgr::CheckCond(7));
    QVGameAccountMgr::Ins()->SetLevel(1);
    EXPECT_TRUE(QVGamePVEDataMgr::CheckCond(7));
    EXPECT_FALSE(QVGamePVEDataMgr::CheckCond(5));
    // No row has the ID 77, and a condition without a row does not hold.
    EXPECT_FALSE(QVGamePVEDataMgr::CheckCond(77));
    EXPECT_TRUE(QVGamePVEDataMgr::CheckLevel(0));
    // A card id of 0 asks for nothing: this holds while the player has no cards at all.
    EXPECT_TRUE(QVGamePVEDataMgr::CheckCard(MakeList<int32_t>({0, 0})));
    EXPECT_FALSE(QVGamePVEDataMgr::CheckCond(6));
    // Condition 6 asks for a card; one copy of 1001 in the library meets it.
    auto owned = Make<Protocol::CardLibrarySimple::CardSimple>();
    owned->cid = 1001;
    owned->count = 1;
    QVGameCardMgr::Ins()->Init(MakeList<Ref<Protocol::CardLibrarySimple::CardSimple>>({owned}));
    EXPECT_TRUE(QVGamePVEDataMgr::CheckCond(6));
    EXPECT_TRUE(Lua<bool>("return QVClient.QVGamePVEDataMgr.CheckCond(2)"));
}

TEST_F(ProgressTest, StageCountsLeaveTestChaptersOutAndMayTakeOneSectionType) {
    Stage(1101)->SetisClear(true);
    Stage(1202)->SetisClear(true);
    // `sections` is a section type as a number, or -1 for all types.
    struct Case {
        Table::EType chapters;
        int32_t sections;
        int32_t sum;
        int32_t completed;
    };
    // Chapter 1 has seven stages and chapter 2 one, which makes 8, with 1101 and 1202 completed.
    // Type 1 is Branch, so only section 12 counts: 1201 and 1202, one completed. The test chapter
    // has stage 3101 but still gives 0.
    for (auto [chapters, sections, sum, completed] :
         {Case{Table::EType::Normal, -1, 8, 2}, Case{Table::EType::Normal, 1, 2, 1},
          Case{Table::EType::Test, -1, 0, 0}}) {
        SCOPED_TRACE(sections);
        // Starts at -1, so an output that was never written cannot pass for a count of 0.
        int32_t counted = -1, done = -1;
        progress->GetStageCompleteCount(chapters, sections, counted, done);
        EXPECT_EQ(counted, sum);
        EXPECT_EQ(done, completed);
    }
}

TEST_F(ProgressTest, TheManagersOwnLookupsKeepToTheNormalChapters) {
    EXPECT_EQ(progress->chapters()->size(), 2u);
    EXPECT_EQ(Id(progress->chaptersTest()->at(0)), 3);
    Ref<ChapterData> chapter;
    Ref<SectionData> section;
    Ref<StageGroupData> group;
    // Stage 3101 is in the test chapter, which this lookup leaves out, as GetSection does below;
    // GetStage and GetChapter do reach it.
    progress->GetChapteSectionByStageId(3101, chapter, section, group);
    EXPECT_FALSE(chapter || section || group);
    progress->GetChapteSectionByStageId(1301, chapter, section, group);
    EXPECT_EQ(Id(section), 13);
    EXPECT_FALSE(progress->GetSection(31));
    EXPECT_EQ(Id(progress->GetSection(13)), 13);
    EXPECT_EQ(Id(progress->GetStage(3101)), 3101);
    EXPECT_EQ(Id(progress->GetChapter(3)), 3);
    std::vector<int32_t> shown;
    const auto stages = progress->GetAllStagesInChapter(1);
    for (const auto& stage : *stages) shown.push_back(Id(stage));
    // Not the tree's list of the same name, which gives 1102 and 1202 for this chapter.
    EXPECT_THAT(shown, ElementsAre(1101, 1202));
    EXPECT_EQ(progress->GetWizardStages(), progress->wizardLevels());
}

TEST_F(ProgressTest, ResettingTheSelectionWritesTheScriptsValues) {
    progress->SetCurSelection(1, 2, 1201);
    progress->SetCurStageGroupId(121);
    progress->SetcurStageIsClear(true);
    // Resets the chapter, section, stage and clear flag but leaves the stage group at 121;
    // InitLastBattleData is what resets that one.
    progress->InitSelectData();
    EXPECT_EQ(progress->CurPVESelectChapterId(), -1);
    EXPECT_EQ(progress->CurPVESelectStageID(), -1);
    EXPECT_EQ(progress->CurStageGroupId(), 121);
    EXPECT_FALSE(progress->curStageIsClear());
    progress->InitLastBattleData();
    EXPECT_EQ(progress->CurStageGroupId(), -1);
    // Read through the script's own getter, which shows that the values live in the script and not
    // in a copy on this side.
    EXPECT_EQ(Lua<int32_t>("return PVEDataMgr.GetCurPVESelectSectionId()"), -1);
}

TEST_F(ProgressTest, TextsComeFromTheTextTables) {
    EXPECT_EQ(QVGamePVEDataMgr::GetText("S1101"), "Reeds");
    EXPECT_EQ(QVGamePVEDataMgr::GetCondStr("COND"), "first\nsecond");
    EXPECT_EQ(QVGamePVEDataMgr::GetCondStr("NONE"), "");
    EXPECT_EQ(QVGamePVEDataMgr::GetSectionTypeNameByType(Table::SectionType::Branch), "Branch");
    // The campaign has no name for this type, and the answer is an empty text, as for the unknown
    // condition key above.
    EXPECT_EQ(QVGamePVEDataMgr::GetSectionTypeNameByType(Table::SectionType::Favor), "");
}

}  // namespace
}  // namespace QVClient
