// From a stage chosen on the map to its battle, what the battle code asks about the chosen stage, and what a stage's
// end records.

#include <gmock/gmock.h>

#include "battle/model/battle_data_manager.h"
#include "campaign_fixture.h"
#include "core/app/scene_loading/qv_scene_load_manager.h"
#include "core/app/zr_loader.h"
#include "lua/facades/ui_interface.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "protocol/records/common.h"
#include "story/story_time_line.h"
#include "tables/card.h"
#include "tables/logger.h"
#include "tables/rows/pve.h"
#include "tables/zr_table.h"

namespace QVClient {
namespace {

// Takes a chosen stage through entry to its battle or story and then to its result. Entering
// stores the selection in the script, plays a story first if the stage has one that the catalogue
// knows, and then enters the battle or asks the server for a room. The tests see this from
// outside, through the events that Heard returns and the errors that TakeErrors returns. Tests
// that need their own tables use the plain campaign fixture under another name, since the setup
// here has already started the scripts.
class StageEntryTest : public CampaignFixture {
protected:
    void SetUp() override { Start(); }

    Ref<QVGamePVEDataMgr> progress = QVGamePVEDataMgr::Ins();
};

TEST_F(StageEntryTest, StageTypesSortIntoBattlesStoriesAndMapEvents) {
    using enum Table::StageType;
    struct Case {
        Table::StageType type;
        bool story;
        bool mapEvent;
    };
    // The names do not decide: DLCBox counts as a story, while DLC4Story counts as a battle.
    for (auto [type, story, mapEvent] :
         {Case{Battle, false, false}, Case{Story, true, false}, Case{Map, false, true}, Case{FavorStory, true, false},
          Case{DLCStory, true, false}, Case{DLCBox, true, false}, Case{ThemedDungeonStory, true, false},
          Case{DLC4Story, false, false}, Case{OneTurn, false, false}}) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(QVGamePVEDataMgr::IsStoryStage(type), story);
        EXPECT_EQ(QVGamePVEDataMgr::IsMapEventStage(type), mapEvent);
        // A battle is whatever is neither a story nor a map event, so exactly one of the three
        // answers holds for each type listed.
        EXPECT_EQ(QVGamePVEDataMgr::IfCreateBattle(type), !story && !mapEvent);
    }
    const Ref<ChapterData> chapter = QVGamePVEBaseDataMgr::Ins()->GetChapter(1);
    // Section 11 does contain the map event 1103, but next to other stages, and does not count as
    // a map event itself.
    EXPECT_FALSE(QVGamePVEDataMgr::IsMapEventBySectionData(chapter->sections->at(0)));
    EXPECT_FALSE(QVGamePVEDataMgr::IsMapEventBySectionData(nullptr));
}

// Nothing has been selected yet: objects come back null, the battle id is 0 and the questions are
// answered with false, so callers must expect these before the first entry.
TEST_F(StageEntryTest, WithoutAChosenStageTheAnswersAreNone) {
    EXPECT_FALSE(progress->GetCurStageInfo());
    EXPECT_EQ(progress->GetCurBattleId(), 0);
    EXPECT_FALSE(progress->IsCurrentStoryStage());
    EXPECT_FALSE(progress->IsCurrentGuideStage());
    EXPECT_FALSE(progress->IsCurrentStageWizard());
    EXPECT_FALSE(progress->GetLastBattleStage());
}

TEST_F(StageEntryTest, EnteringAStageStoresTheSelectionThatTheBattleCodeReads) {
    // The arguments are the chapter, the section's ID within it, the stage, the deck and the hero,
    // with 0 for no hero.
    progress->CreatePVERoom(1, 1, 1101, 5, 0);
    // The stage's battle has no row here, so the battle code refuses to enter it.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("createPVEPSyncAgent Failed bfDef Is Null!!")));
    // The selection was stored although the battle was refused, so a failed entry still changes
    // what the later questions refer to.
    EXPECT_EQ(Lua<int32_t>("return PVEDataMgr.GetCurPVESelectStageID()"), 1101);
    EXPECT_EQ(progress->GetCurStageInfo()->stageInfo->ID(), 1101);
    // The id comes from the stage's row, whether or not the battle itself has one.
    EXPECT_EQ(progress->GetCurBattleId(), 9001);
    EXPECT_TRUE(progress->IsCurrentGuideStage());
    EXPECT_TRUE(progress->IsCurrentStageWizard());
    EXPECT_FALSE(progress->IsCurrentStoryStage());
    EXPECT_TRUE(progress->IsLastBattleSectionData(1, 1));
    EXPECT_FALSE(progress->IsLastBattleSectionData(1, 2));

    progress->SetCurSelection(1, 1, 1102);
    // Takes only the deck and the hero; the stage is the one selected just before.
    progress->CreatePVERoomByDeck(5, 0);
    EXPECT_TRUE(progress->IsCurrentStoryStage());
    // A story stage has no battle, which reads as 0, the same as having no stage selected.
    EXPECT_EQ(progress->GetCurBattleId(), 0);
    EXPECT_EQ(progress->CurPVESelectSectionId(), 1);

    // The stage must be in the chapter chosen.
    progress->SetCurSelection(2, 1, 1101);
    EXPECT_FALSE(progress->GetCurStageInfo());
}

TEST_F(StageEntryTest, AStageWithATalkBeforeItEntersItsBattleOnlyOnceTheStoryHasEnded) {
    // Stage 1202 opens with the story 7; while the catalogue lacks it, the battle is entered at once.
    progress->CreatePVERoom(1, 2, 1202, 5, 0);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("createPVEPSyncAgent Failed")));
    // Neither the story nor another procedure was started. Heard also empties what it returns, so
    // the check further down sees only the second entry.
    EXPECT_THAT(Heard(), testing::Not(testing::HasSubstr("ChangeProcedure")));

    auto story = Make<ZR::Framework::ZRStoryInfo>();
    story->ID = 7;
    // From here on the catalogue knows story 7, and the same entry as before takes the other way.
    ZR::ZRLoader::Instance()->storyData->infoList->push_back(story);
    progress->CreatePVERoom(1, 2, 1202, 5, 0);
    // The story procedure has the talk and the entry; the battle waits for the story's end.
    EXPECT_TRUE(TakeErrors().empty());
    EXPECT_THAT(Heard(), testing::HasSubstr("ChangeProcedure{AVG,7,"));
}

using ScriptRoomRequestTest = CampaignFixture;

TEST_F(ScriptRoomRequestTest, WaitsForTheChosenStagesStoryAndThenAsksForTheStageNamed) {
    // The added script wraps the event function: it keeps the parameters of ChangeProcedure in
    // `story` and passes each event on, so Heard still sees it. The battle row makes stage 1101
    // one that asks the server for a room.
    Start({{"Battle", R"({ ID = 9001, StageType = "Server" })"}}, R"(
        local fire = Eventer.CSFireEvent
        function Eventer.CSFireEvent(name, params)
            if name == "ChangeProcedure" then story = params end
            fire(name, params)
        end)");
    auto talk = Make<ZR::Framework::ZRStoryInfo>();
    talk->ID = 7;
    // Has to be in the catalogue before the entry is tried, since an unknown story is skipped.
    ZR::ZRLoader::Instance()->storyData->infoList->push_back(talk);
    const Ref<QVGamePVEDataMgr> progress = QVGamePVEDataMgr::Ins();

    // Without a story before the chosen stage, the room is asked for at once.
    progress->SetCurSelection(1, 1, 1101);
    // Drops what was fired up to here, so that the next comparison is exact.
    Heard();
    LuaInterface::UIInterface::PVEDataCreatePVERoom(1, 1, 1101, 5, 0);
    EXPECT_EQ(Heard(), "CreatePVERoomRequest(1,5,1101,0)");

    // The chosen stage's story plays first, whichever stage the scripts name; the selection stays as it was.
    progress->SetCurSelection(1, 2, 1202);
    // Names stage 1101 with deck 6 while 1202 is selected, so the story and the room can be told
    // apart by their numbers.
    LuaInterface::UIInterface::PVEDataCreatePVERoom(1, 1, 1101, 6, 0);
    const std::string heard = Heard();
    EXPECT_THAT(heard, testing::StartsWith("ChangeProcedure{AVG,7,"));
    EXPECT_THAT(heard, testing::Not(testing::HasSubstr("CreatePVERoom")));
    // This way in leaves the selection alone, whereas CreatePVERoom stores the stage it is given.
    EXPECT_EQ(progress->CurPVESelectStageID(), 1202);
    // The third parameter is the function to call when the story ends. Calling it by hand sends
    // the request held back until now, for stage 1101 and deck 6 as named, not for 1202.
    Lua("story[3]()");
    EXPECT_EQ(Heard(), "CreatePVERoomRequest(1,6,1101,0)");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(StageEntryTest, TheLastBattleStageIsTheChosenStageInTheChapterTheMapOpensOn) {
    // Chapter 1 is the one open and uncleared chapter, so the map opens on it.
    Lua("openChapters[1] = true");
    progress->SetCurSelection(1, 2, 1201);
    EXPECT_EQ(progress->GetLastBattleStage()->stageInfo->ID(), 1201);
    progress->SetCurSelection(2, 1, 2101);
    // Stage 2101 is selected, but the map still opens on chapter 1, which does not hold it.
    EXPECT_FALSE(progress->GetLastBattleStage());
}

TEST_F(StageEntryTest, OnlyAWonStageIsMarkedCleared) {
    const Ref<StageData> stage = QVGamePVEBaseDataMgr::Ins()->GetStage(1201);
    progress->ParserPVEComplete(1, 1201, false);
    EXPECT_FALSE(stage->isClear());
    // The result names chapter 2, where stage 1201 is not found, so a win changes nothing.
    progress->ParserPVEComplete(2, 1201, true);
    EXPECT_FALSE(stage->isClear());
    progress->ParserPVEComplete(1, 1201, true);
    EXPECT_TRUE(stage->isClear());
    // Stage 1201 does not pass its chapter, which stays uncleared after the win.
    EXPECT_FALSE(QVGamePVEBaseDataMgr::Ins()->GetChapter(1)->isClear);
    // A result for an unknown stage has to pass without an exception; there is nothing else to
    // check.
    progress->ParserPVEComplete(1, 4242, true);
}

TEST_F(StageEntryTest, ANewRewardBundleIsAnnouncedAndNoneIsNot) {
    // Drops the events of the start, so the single name expected below is the whole of what was
    // fired.
    Heard();
    auto prize = Make<Protocol::PrizeInfoSimple>();
    progress->SetPrizeInfo(prize);
    EXPECT_EQ(progress->prizeInfo, prize);
    EXPECT_EQ(Heard(), "OnPVEPrizeUpdateRes");
    // Null is stored and takes the old bundle away, but no event goes out, so listeners do not
    // hear of the removal.
    progress->SetPrizeInfo(nullptr);
    EXPECT_FALSE(progress->prizeInfo);
    EXPECT_EQ(Heard(), "");
}

using ChallengeEntryTest = CampaignFixture;

TEST_F(ChallengeEntryTest, AHeroNamedOnEntryAsksForThatHerosChallengeInPlaceOfTheStagesRoom) {
    // Stage 1101 is fought against the server, 1201 from a packaged record, and 1102 is a story.
    Start({{"Battle", R"({ ID = 9001, StageType = "Server" }, { ID = 9003, StageType = "Record" })"}, {"Stage", R"(
        { ID = 1101, Order = 1, stageType = "Battle", CondUnlock = 2, BattleIds = { 9001 } },
        { ID = 1102, Order = 2, stageType = "Story", CondUnlock = 2 },
        { ID = 1103, Order = 3, stageType = "Map", CondUnlock = 3 },
        { ID = 1201, Order = 1, stageType = "Battle", CondUnlock = 2, BattleIds = { 9003 } },
        { ID = 1202, Order = 2, stageType = "Battle", CondUnlock = 2 },
        { ID = 1301, Order = 1, stageType = "DLC4Story", CondUnlock = 2 },
        { ID = 1401, Order = 1, stageType = "Battle", CondUnlock = 2 },
        { ID = 2101, Order = 1, stageType = "Battle", CondUnlock = 2 },
        { ID = 3101, Order = 1, stageType = "Battle", isTestStage = true })"}});
    // Taken after Start, as this fixture has no member for it.
    const Ref<QVGamePVEDataMgr> progress = QVGamePVEDataMgr::Ins();
    Heard();

    // The scripts send the request for the event: the hero and the deck, then two zeros.
    progress->CreatePVERoom(1, 1, 1101, 5, 42);
    EXPECT_EQ(Heard(), "ChallengeHeroRequest(42,5,0,0)");
    // The same stage and deck with hero 0 go the usual way and ask for the stage's room.
    progress->CreatePVERoom(1, 1, 1101, 5, 0);
    EXPECT_EQ(Heard(), "CreatePVERoomRequest(1,5,1101,0)");
    // A stage without a battle asks for its room whoever is named.
    progress->CreatePVERoom(1, 1, 1102, 5, 42);
    EXPECT_EQ(Heard(), "CreatePVERoomRequest(1,5,1102,0)");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    // A stage played from records plays the hero's own, and asks the server for nothing.
    EXPECT_FALSE(Battle::BattleDataManager::Ins()->RequestEnterPVEStage(1, 2, 1201, 5, 42));
    EXPECT_EQ(Heard(), "");
    EXPECT_TRUE(TakeError("Open Record Failed!!! Path : favor_42"));
}

using BattlefieldChoiceTest = CampaignFixture;

TEST_F(BattlefieldChoiceTest, ACampaignBattleIsFoughtOnItsStagesFieldOrElseOnOneAllowedAtRandom) {
    // Stage 1201 names field 5 and stage 1202 field 6, whose name is empty; the others name none.
    // Field 7 is the only one allowed at random, which makes the random choice certain.
    Start({{"Stage", R"(
        { ID = 1101, Order = 1, stageType = "Battle", CondUnlock = 2 },
        { ID = 1102, Order = 2, stageType = "Story", CondUnlock = 2 },
        { ID = 1103, Order = 3, stageType = "Map", CondUnlock = 3 },
        { ID = 1201, Order = 1, stageType = "Battle", CondUnlock = 2, sceneId = 5 },
        { ID = 1202, Order = 2, stageType = "Battle", CondUnlock = 2, sceneId = 6 },
        { ID = 1301, Order = 1, stageType = "DLC4Story", CondUnlock = 2 },
        { ID = 1401, Order = 1, stageType = "Battle", CondUnlock = 2 },
        { ID = 2101, Order = 1, stageType = "Battle", CondUnlock = 2 },
        { ID = 3101, Order = 1, stageType = "Battle", isTestStage = true })"},
           {"BattleField", R"(
        { ID = 5, FieldName = "Marsh" }, { ID = 6, FieldName = "" }, { ID = 7, FieldName = "Fen", AllowRandom = 1 })"}});
    std::vector<std::string> missed;
    // Collects the lines of the card table's logger, where a failed field lookup is reported.
    ZRTable::Instance()->card()->TableLogger->AddTarget(
        [&](Table::Logger::Level, std::string line) { missed.push_back(std::move(line)); });

    struct Case {
        int32_t sectionId, stageId;
        const char* field;
        int32_t battleInfoIndex;
    };
    // A field without a name, and a stage without a field, leave the choice to chance.
    for (const Case& chosen : {Case{2, 1201, "Marsh", 5}, Case{2, 1202, "Fen", 7}, Case{4, 1401, "Fen", 7}}) {
        QVGamePVEDataMgr::Ins()->SetCurSelection(1, chosen.sectionId, chosen.stageId);
        // Stage 1202 has field 6 but gets Fen, and its index is 7: the index is that of the field
        // really used, not the one in the stage's row.
        EXPECT_EQ(QVSceneLoadManager::EnterBattleScene(BattleType::PVE), chosen.field) << chosen.stageId;
        EXPECT_EQ(Battle::BattleDataManager::Ins()->BattleInfoIndex(), chosen.battleInfoIndex) << chosen.stageId;
    }
    // One miss for three entries. Stage 1401 has no sceneId, which reads as 0 and finds no row;
    // field 6 of stage 1202 has a row and only lacks a name, so it is not reported.
    EXPECT_THAT(missed, testing::ElementsAre("GetBattleFieldByID failed, ID: 0"));
}

}  // namespace
}  // namespace QVClient
