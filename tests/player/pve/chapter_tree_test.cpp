// The chapter tree as the map and the progress rules meet it: its orders, its two kinds of section id, the rows it
// goes without, and the lists it hands out.

#include <gmock/gmock.h>

#include "campaign_fixture.h"
#include "lua/qv_lua_manager.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "tables/rows/pve.h"

namespace QVClient {
namespace {

using testing::ElementsAre;

// Builds the chapter tree from small script tables and checks the order, identity and ids of its
// nodes. Each test calls Start first, with tables of its own where the campaign's do not show the
// rule, and then asks `tree`, which reads nothing useful before that. The static helpers flatten a
// list of nodes to ids, so that one ElementsAre checks both membership and order. Clear flags sit
// on the nodes themselves, which is why several tests compare nodes and not just ids.
class ChapterTreeTest : public CampaignFixture {
protected:
    static std::vector<int32_t> ChapterIds(const List<Ref<ChapterData>>& chapters) {
        std::vector<int32_t> ids;
        for (const auto& chapter : chapters) ids.push_back(chapter->chapterInfo->ID());
        return ids;
    }
    // Gives the SectionID, which differs between chapters here, and not the ID, which starts again
    // at 1 in each: sections 11 and 21 both have ID 1.
    static std::vector<int32_t> SectionIds(const List<Ref<SectionData>>& sections) {
        std::vector<int32_t> ids;
        for (const auto& section : sections) ids.push_back(section->sectionInfo->SectionID());
        return ids;
    }
    static std::vector<int32_t> StageIds(const List<Ref<StageData>>& stages) {
        std::vector<int32_t> ids;
        for (const auto& stage : stages) ids.push_back(stage->stageInfo->ID());
        return ids;
    }

    // Taken when the fixture is constructed, before Start runs, so the tests count on Start
    // filling this same instance.
    Ref<QVGamePVEBaseDataMgr> tree = QVGamePVEBaseDataMgr::Ins();
};

TEST_F(ChapterTreeTest, ChaptersAndSectionsSortByOrderAndKeepTheirListedOrderOnTies) {
    Start({{"Chapter", R"(
               { ID = 1, Order = 2, Type = "Normal", SectionList = { 13, 11, 12 } },
               { ID = 2, Order = 1, Type = "Normal", SectionList = {} },
               { ID = 3, Order = 2, Type = "Test", SectionList = { 14 } })"},
           {"Section", R"(
               { SectionID = 11, ID = 1, Order = 5, stageGroup = {} },
               { SectionID = 12, ID = 2, Order = 1, stageGroup = {} },
               { SectionID = 13, ID = 3, Order = 5, stageGroup = {} },
               { SectionID = 14, ID = 4, Order = 1, stageGroup = {} })"}});
    // Chapter 2 has Order 1 and leads; chapters 1 and 3 tie on Order 2 and stay as their rows
    // stand.
    EXPECT_THAT(ChapterIds(*tree->AllChapters), ElementsAre(2, 1, 3));
    // Section 12 leads with Order 1. Sections 13 and 11 tie on 5, and 13 stays ahead because
    // SectionList names it first, although its row comes second and its id is greater.
    EXPECT_THAT(SectionIds(*tree->GetChapter(1)->sections), ElementsAre(12, 13, 11));
}

// The form with one argument takes a SectionID, and the forms with a chapter take the ID within
// it. Passing one kind for the other gives null, as 2 and 12 show for the same section.
TEST_F(ChapterTreeTest, EachFormOfGetSectionFindsASectionOnlyByItsOwnId) {
    Start();
    const Ref<ChapterData> first = tree->GetChapter(1);
    EXPECT_EQ(tree->GetSection(12)->sectionInfo->ID(), 2);
    EXPECT_EQ(tree->GetSection(first, 2)->sectionInfo->SectionID(), 12);
    EXPECT_EQ(tree->GetSection(1, 2)->sectionInfo->SectionID(), 12);
    EXPECT_FALSE(tree->GetSection(2));
    EXPECT_FALSE(tree->GetSection(first, 12));
    EXPECT_FALSE(tree->GetSection(1, 12));
    // There is no chapter 9, and the lookup answers null for it just as for an unknown section.
    EXPECT_FALSE(tree->GetSection(9, 1));
    // Section ID 1 is in every chapter; the chapter decides.
    EXPECT_EQ(tree->GetSection(2, 1)->sectionInfo->SectionID(), 21);
}

TEST_F(ChapterTreeTest, StageLookupsFillEveryOutputOrNone) {
    Start();
    Ref<ChapterData> chapter;
    Ref<SectionData> section;
    Ref<StageGroupData> group;
    // The three outputs are references that the call fills from one walk: stage 1202 lies in group
    // 121, section 12, chapter 1.
    tree->GetChapteSectionByStageId(1202, chapter, section, group);
    ASSERT_TRUE(chapter && section && group);
    EXPECT_EQ(chapter->chapterInfo->ID(), 1);
    EXPECT_EQ(section->sectionInfo->SectionID(), 12);
    EXPECT_EQ(group->stageGroupInfo->StageGroupID(), 121);
    // A stage refers back to its section through a handle that has to be locked, and gets the very
    // node that the lookup gives.
    EXPECT_EQ(tree->GetStage(1202)->section.Lock(), section);

    // The variables still hold the nodes of stage 1202, so this shows that a miss empties them and
    // does not leave the old answer behind.
    tree->GetChapteSectionByStageId(7777, chapter, section, group);
    EXPECT_FALSE(chapter || section || group);
    // Stage 1202 exists, but in chapter 1; the chapter given limits the search.
    EXPECT_FALSE(tree->GetStage(2, 1202));
    EXPECT_EQ(tree->GetStage(1, 1202), tree->GetStageByStageID(1202));
    EXPECT_EQ(tree->GetSectionByChapterIdAndStageId(2, 2101)->sectionInfo->SectionID(), 21);
    EXPECT_FALSE(tree->GetSectionByChapterIdAndStageId(2, 1101));
}

TEST_F(ChapterTreeTest, AStageListedTwiceGetsTwoNodesAndTheLookupsReachTheFirst) {
    // Stage 1101 stands in groups 111 and 121 of chapter 1 and in group 211 of chapter 2, which
    // makes three nodes for one row.
    Start({{"StageGroup", R"(
               { StageGroupID = 111, stageList = { 1101 } }, { StageGroupID = 121, stageList = { 1101 } },
               { StageGroupID = 131, stageList = {} }, { StageGroupID = 141, stageList = {} },
               { StageGroupID = 211, stageList = { 1101 } }, { StageGroupID = 311, stageList = {} })"}});
    const Ref<StageData> first = tree->GetStage(1101);
    // Walks by position to the second node: section 12, its group 121, the only stage there.
    const Ref<StageData> inSecondSection = tree->GetChapter(1)->sections->at(1)->stageGroups->at(0)->stages->at(0);
    EXPECT_NE(first, inSecondSection);
    EXPECT_EQ(first->section.Lock()->sectionInfo->SectionID(), 11);
    // Naming chapter 2 is the way to reach the node that the lookup by stage id alone passes over.
    EXPECT_EQ(tree->GetStage(2, 1101)->section.Lock()->sectionInfo->SectionID(), 21);
    // The flag belongs to one node, so clearing a stage through a lookup leaves its other nodes
    // uncleared.
    first->SetisClear(true);
    EXPECT_FALSE(inSecondSection->isClear());
}

TEST_F(ChapterTreeTest, RowsThatAreMissingAreLeftOutAndTheRestIsBuilt) {
    // Each level lists one id without a row: section 99, group 98, and stages 97 and 96. Group 121
    // lists nothing but stage 96 and ends up empty.
    Start({{"Chapter", R"({ ID = 1, Order = 1, Type = "Normal", SectionList = { 11, 99, 12 } })"},
           {"Section", R"(
               { SectionID = 11, ID = 1, Order = 1, stageGroup = { 111, 98 } },
               { SectionID = 12, ID = 2, Order = 2, stageGroup = { 121 } })"},
           {"StageGroup", R"(
               { StageGroupID = 111, stageList = { 1101, 97 } }, { StageGroupID = 121, stageList = { 96 } })"}});
    EXPECT_TRUE(TakeError("Chapter 1 lists section 99, which has no row"));
    EXPECT_TRUE(TakeError("Section 11 lists stage group 98, which has no row"));
    EXPECT_TRUE(TakeError("Stage group 111 lists stage 97, which has no row"));
    EXPECT_TRUE(TakeError("Stage group 121 lists stage 96, which has no row"));
    const Ref<ChapterData> chapter = tree->GetChapter(1);
    ASSERT_THAT(SectionIds(*chapter->sections), ElementsAre(11, 12));
    EXPECT_EQ(chapter->sections->at(0)->stageGroups->size(), 1u);
    EXPECT_THAT(StageIds(*chapter->sections->at(0)->stageGroups->at(0)->stages), ElementsAre(1101));
    // An emptied group stays, and counts as cleared; so does its section.
    const Ref<SectionData> emptied = chapter->sections->at(1);
    EXPECT_EQ(emptied->stageGroups->size(), 1u);
    EXPECT_TRUE(emptied->IsClear());
    // With no stage to look at, these rules answer null or false, even though the section counts
    // as cleared.
    EXPECT_FALSE(emptied->GetMapEvent());
    EXPECT_FALSE(emptied->CheckBranchSectionNew());
    EXPECT_FALSE(emptied->CheckSectionCanFastSelect());
}

TEST_F(ChapterTreeTest, TheChaptersOfATypeAreOneListUntilTheTreeIsBuiltAgain) {
    Start();
    const auto normal = tree->GetChapterDatasByEType(Table::EType::Normal);
    EXPECT_THAT(ChapterIds(*normal), ElementsAre(1, 2));
    // The second call hands back the same list, so a caller that changed it would change it for
    // the others.
    EXPECT_EQ(tree->GetChapterDatasByEType(Table::EType::Normal), normal);
    EXPECT_TRUE(tree->GettAllDlCChapter()->empty());

    tree->GetStage(1101)->SetisClear(true);
    tree->GetChapter(1)->isClear = true;
    // Building again replaces the nodes, and the flags set just above go with the old ones;
    // progress has to be merged again afterwards.
    tree->InitPVECfg();
    const auto rebuilt = tree->GetChapterDatasByEType(Table::EType::Normal);
    EXPECT_NE(rebuilt, normal);
    EXPECT_FALSE(tree->GetStage(1101)->isClear());
    EXPECT_FALSE(tree->GetChapter(1)->isClear);
}

TEST_F(ChapterTreeTest, TutorialStagesRaiseTheGreatestTutorialIdButTestStagesDoNot) {
    // The rows put 1103 before 1101, so the expected order cannot come from the table. Stage 3101
    // is a tutorial too and has the greatest id, but as a test stage it must stay out of both
    // results.
    Start({{"Stage", R"(
        { ID = 1103, isWizardLevel = true }, { ID = 1101, isWizardLevel = true }, { ID = 1102 },
        { ID = 1201 }, { ID = 1202 }, { ID = 1301 }, { ID = 1401 }, { ID = 2101 },
        { ID = 3101, isWizardLevel = true, isTestStage = true })"}});
    EXPECT_THAT(StageIds(*tree->wizardLevels), ElementsAre(1101, 1103));
    EXPECT_EQ(QVLuaManager::Ins()->GetFinalWizardLevelID(), 1103);
    // It is only ever raised.
    QVLuaManager::Ins()->SetFinalWizardLevelID(5000);
    // The greatest id is kept in the Lua manager, outside the tree. The rebuild finds 1103 again,
    // which is below 5000, and leaves the value alone.
    tree->InitPVECfg();
    EXPECT_EQ(QVLuaManager::Ins()->GetFinalWizardLevelID(), 5000);
}

TEST_F(ChapterTreeTest, SectionsGroupByTypeOnceAndKeepThatGrouping) {
    Start();
    const Ref<ChapterData> chapter = tree->GetChapter(1);
    const auto groups = chapter->GetTypes();
    // Sections 11, 13 and 14 are of type Main and section 12 is a Branch, hence two groups; a type
    // without sections gets no group, and asking for it gives an empty list.
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ(groups->at(0).type, Table::SectionType::Main);
    EXPECT_THAT(SectionIds(*groups->at(0).group), ElementsAre(11, 13, 14));
    EXPECT_EQ(groups->at(1).type, Table::SectionType::Branch);
    EXPECT_THAT(SectionIds(*chapter->GetSectionsByType(Table::SectionType::Main)), ElementsAre(11, 13, 14));
    EXPECT_TRUE(chapter->GetSectionsByType(Table::SectionType::Favor)->empty());

    // Drops section 14 after the grouping was made. The groups keep their three Main sections,
    // while GetLastSection reads the live list and now gives 13.
    chapter->sections->pop_back();
    EXPECT_EQ(chapter->GetTypes(), groups);
    EXPECT_EQ(groups->at(0).group->size(), 3u);
    EXPECT_EQ(chapter->GetLastSection()->sectionInfo->SectionID(), 13);
}

TEST_F(ChapterTreeTest, NodeRulesReadTheirStagesAndTheScriptsUnlockCheck) {
    Start();
    const Ref<ChapterData> chapter = tree->GetChapter(1);
    const Ref<SectionData> first = chapter->sections->at(0);
    EXPECT_EQ(first->GetMapEvent()->stageInfo->ID(), 1103);
    EXPECT_FALSE(chapter->sections->at(1)->GetMapEvent());
    // The section counts as new while its stages are uncleared, and no longer once the loop below
    // has cleared them.
    EXPECT_TRUE(first->CheckBranchSectionNew());
    EXPECT_TRUE(first->IsJumpNode());
    EXPECT_FALSE(chapter->sections->at(3)->IsJumpNode());

    EXPECT_FALSE(chapter->GetDoingSection());
    // The script's table is keyed by SectionID. Of two open, uncleared sections the earlier one is
    // being played.
    Lua("openSections[11] = true; openSections[13] = true");
    EXPECT_EQ(chapter->GetDoingSection()->sectionInfo->SectionID(), 11);
    for (const auto& stage : *first->stageGroups->at(0)->stages) stage->SetisClear(true);
    EXPECT_TRUE(first->IsClear());
    EXPECT_FALSE(first->CheckBranchSectionNew());
    // Section 12 is open to nobody and is a branch; 13 comes next.
    EXPECT_EQ(chapter->GetDoingSection()->sectionInfo->SectionID(), 13);
}

TEST_F(ChapterTreeTest, TheStoriesOfAChapterAreTheStagesWithATalk) {
    Start();
    EXPECT_THAT(StageIds(*tree->GetAllStagesInChapter(1)), ElementsAre(1102, 1202));
    // An unknown chapter gives an empty list and not null, so callers may iterate without a check.
    EXPECT_TRUE(tree->GetAllStagesInChapter(42)->empty());
}

TEST_F(ChapterTreeTest, ScriptsReachTheTreeAndItsNodes) {
    Start();
    EXPECT_EQ(Lua<int32_t>("return QVClient.QVGamePVEBaseDataMgr.Ins:GetSection(12).sectionInfo.ID"), 2);
    // The three output references become three return values in Lua. Section 13 has one group with
    // one stage, so setting that stage's flag clears both; -1 comes back if a link or flag is
    // wrong.
    EXPECT_EQ(Lua<int32_t>(R"(
        local chapter, section, group = QVClient.QVGamePVEBaseDataMgr.Ins:GetChapteSectionByStageId(1301)
        local stage = QVClient.QVGamePVEBaseDataMgr.Ins:GetStage(1301)
        stage.isClear = true
        return (group.IsClear and section.IsClear and stage.section == section) and chapter.chapterInfo.ID or -1
    )"),
              1);
}

TEST_F(ChapterTreeTest, UnInitIsNotImplemented) {
    Start();
    // The call throws, so code that wants a fresh tree has to go through InitPVECfg.
    EXPECT_THROW(tree->UnInit(), std::exception);
}

}  // namespace
}  // namespace QVClient
