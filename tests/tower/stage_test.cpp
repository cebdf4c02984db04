// The tower's floor map: its levels, their slots on the map panel, floor questions and the choice of a level.

#include <gmock/gmock.h>

#include "protocol/records/tower_run.h"
#include "tower/infi_procedure_service.h"
#include "tower/infi_stage_service.h"
#include "tower_fixture.h"

namespace ZR {
namespace {

using Level = InfiStageService::LevelInfo;
using Protocol::EInfiStageType;

// Builds one stage record. The path id is ten times the index, so a test can tell whether a level
// took its path from the right field: level 5 must report 50.
Ref<Protocol::InfiSingleStage> Stage(int32_t index, int32_t floor, EInfiStageType type = EInfiStageType::Monster) {
    const auto stage = Make<Protocol::InfiSingleStage>();
    stage->index = index;
    stage->floor = floor;
    stage->type = type;
    stage->pathId = index * 10;
    return stage;
}

// Builds a map reply with the current stage apart from the offered ones, as the record has them.
// An offered entry may be null, which the test of missing records uses. The total of 9 lies above
// most floors used here, so a run does not count as won by accident.
Ref<Protocol::InfiStageInfo> Map(Ref<Protocol::InfiSingleStage> current,
                                 std::initializer_list<Ref<Protocol::InfiSingleStage>> offered, int32_t total = 9) {
    const auto map = Make<Protocol::InfiStageInfo>();
    map->totalFloor = total;
    map->curStage = current;
    map->canEnter = true;
    for (const auto& stage : offered) map->stages->push_back(stage);
    return map;
}

class StageTest : public TowerFixture {
protected:
    // Drops the events of the boot, so that Heard() starts empty in each test.
    StageTest() : TowerFixture({}) { Heard(); }

    /// The level id of each slot 0 to 8, -1 for an empty one.
    std::vector<int32_t> Slots() const {
        std::vector<int32_t> ids;
        for (int32_t slot = 0; slot < InfiStageService::LEVEL_MAX_COUNT_OF_MAP; ++slot) {
            // Starts at 0 and not at -1, so an empty slot passes only if the service itself writes
            // -1. The check below then holds the return value and the id to the same answer.
            int32_t id = 0;
            const bool shown = stages->ValidMapSlotIndex(slot, id);
            EXPECT_EQ(shown, id != -1) << slot;
            ids.push_back(id);
        }
        return ids;
    }

    Ref<InfiStageService> stages = InfiStageService::Instance();
};

TEST_F(StageTest, BeforeAnyMapTheQuestionsHaveTheirDefaults) {
    EXPECT_EQ(stages->CurFloor(), 1);
    EXPECT_EQ(stages->GetCurLevelId(), 0);
    EXPECT_FALSE(stages->GetCurLevelInfo());
    // True without a map, so the answer means something only once a map has been synced.
    EXPECT_TRUE(stages->IfInfiTotalWin());
    EXPECT_FALSE(stages->GetLevelInfoById(3));
    EXPECT_FALSE(stages->IsNextStageBoss());
}

TEST_F(StageTest, EachRowShowsItsFloorsLevelsInTheMiddle) {
    stages->SyncNetData(Map(Stage(1, 4), {Stage(2, 5), Stage(3, 5), Stage(4, 6), Stage(5, 6), Stage(6, 6)}));
    // Slot 0 is the current floor, slots 1 to 3 the next floor and slots 4 to 8 the one after.
    // Three levels in the row of five leave one slot free at each end; two in the row of three
    // cannot be centered and start at the left.
    EXPECT_THAT(Slots(), testing::ElementsAre(1, 2, 3, -1, -1, 4, 5, 6, -1));
    EXPECT_EQ(stages->CurFloor(), 4);
    EXPECT_EQ(stages->GetLevelInfoById(5)->PathPointID, 50);
    EXPECT_FALSE(stages->IfInfiTotalWin());
    int32_t id = 0;
    EXPECT_FALSE(stages->ValidMapSlotIndex(9, id));
    EXPECT_FALSE(stages->ValidMapSlotIndex(-1, id));
    // Slots outside 0 to 8 are refused and the id is set to -1, as for an empty slot.
    EXPECT_EQ(id, -1);
}

TEST_F(StageTest, LevelsTooFarUpAreHeldButShownNowhereAndOverfullRowsHideTheirEnds) {
    stages->SyncNetData(Map(Stage(1, 1), {Stage(2, 2), Stage(9, 4)}));
    // Floor 4 is three above the current floor and has no row, yet level 9 can still be found by
    // its id.
    EXPECT_THAT(Slots(), testing::ElementsAre(1, -1, 2, -1, -1, -1, -1, -1, -1));
    EXPECT_EQ(stages->GetLevelInfoById(9)->LevelFloor, 4);

    stages->SyncNetData(
        Map(Stage(1, 1), {Stage(2, 3), Stage(3, 3), Stage(4, 3), Stage(5, 3), Stage(6, 3), Stage(7, 3), Stage(8, 3)}));
    // Seven levels for five slots lose one at each end, 2 and 8. The six levels of the next map
    // have one too many, and there only the last, 7, is hidden.
    EXPECT_THAT(Slots(), testing::ElementsAre(1, -1, -1, -1, 3, 4, 5, 6, 7));
    stages->SyncNetData(
        Map(Stage(1, 1), {Stage(2, 3), Stage(3, 3), Stage(4, 3), Stage(5, 3), Stage(6, 3), Stage(7, 3)}));
    EXPECT_THAT(Slots(), testing::ElementsAre(1, -1, -1, -1, 2, 3, 4, 5, 6));
}

TEST_F(StageTest, ABossFloorShowsOnlyTheBossInTheMiddleOfTheNextRow) {
    stages->SyncNetData(
        Map(Stage(1, 8), {Stage(2, 9, EInfiStageType::Boss), Stage(3, 10), Stage(4, 10), Stage(5, 10)}));
    EXPECT_TRUE(stages->IsNextStageBoss());
    // The boss takes slot 2, the middle of the next floor's row. The current level and the three
    // levels of floor 10 get no slot, though they are part of the map.
    EXPECT_THAT(Slots(), testing::ElementsAre(-1, -1, 2, -1, -1, -1, -1, -1, -1));
    stages->SyncNetData(Map(Stage(1, 8), {Stage(2, 9, EInfiStageType::Boss), Stage(3, 10)}));
    EXPECT_FALSE(stages->IsNextStageBoss());  // exactly five levels, no fewer
}

TEST_F(StageTest, AMapFromTheScriptsAppliesOnlyTheKeysItHas) {
    stages->SyncLuaNetData(Lua<binding::LuaTable>(R"lua(return {
        totalFloor = 3, canEnter = true, inBattle = false,
        curStage = { floor = 2, index = 20, nextStages = { 21, 22 }, type = 0, pathId = 7 },
        stages = { { floor = 3, index = 21, nextStages = {}, type = 4, pathId = 8 },
                   { floor = 3, index = 22, nextStages = {}, type = 3, pathId = 9 } } })lua"));
    EXPECT_EQ(stages->TotalFloor, 3);
    EXPECT_TRUE(stages->CurLevelAvailable());
    const Ref<Level> current = stages->GetCurLevelInfo();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->LevelId, 20);
    EXPECT_THAT(*current->NextStageId, testing::ElementsAre(21, 22));
    // The scripts' type 3 becomes BOSS. With only three levels in the map this is no boss floor,
    // so the slots are filled as usual.
    EXPECT_EQ(stages->GetLevelInfoById(22)->LevelType, static_cast<int32_t>(Level::E_LEVELTYPE::BOSS));
    EXPECT_THAT(Slots(), testing::ElementsAre(20, 21, 22, -1, -1, -1, -1, -1, -1));
    EXPECT_FALSE(stages->IfInfiTotalWin());

    // A key that is absent leaves its value alone, so the scripts can send just what changed.
    stages->SyncLuaNetData(Lua<binding::LuaTable>("return { canEnter = false }"));
    EXPECT_EQ(stages->TotalFloor, 3);
    EXPECT_FALSE(stages->CurLevelAvailable());
    EXPECT_EQ(stages->GetCurLevelId(), 20);  // the list stays; only the counts start again
}

TEST_F(StageTest, AStageMemberOfTheWrongKindIsLoggedAndTheRestOfTheMapIsRead) {
    stages->SyncLuaNetData(Lua<binding::LuaTable>(R"lua(return {
        totalFloor = "three",
        curStage = { floor = 2, index = 20, nextStages = { 21, "x" }, type = 0, pathId = 7 },
        stages = { { floor = 3, index = 22, nextStages = {}, type = 3, pathId = 9 },
                   { floor = "up", index = 21, nextStages = {}, type = 4, pathId = {} } } })lua"));
    // Each bad member is logged under its own name and read as 0, and reading goes on: level 22,
    // with good values, is still placed in slot 2.
    EXPECT_TRUE(TakeError("[infi] tower map totalFloor: expected integer"));
    EXPECT_TRUE(TakeError("[infi] next stage 2: expected integer"));
    EXPECT_TRUE(TakeError("[infi] map stage floor: expected integer"));
    EXPECT_TRUE(TakeError("[infi] map stage pathId: expected integer"));
    EXPECT_EQ(stages->TotalFloor, 0);
    EXPECT_THAT(*stages->GetCurLevelInfo()->NextStageId, testing::ElementsAre(21, 0));
    EXPECT_EQ(stages->GetLevelInfoById(21)->LevelFloor, 0);  // counted nowhere: below the current floor
    EXPECT_EQ(stages->GetLevelInfoById(22)->PathPointID, 9);
    EXPECT_THAT(Slots(), testing::ElementsAre(20, -1, 22, -1, -1, -1, -1, -1, -1));
    // A stage member that is no table at all is logged and leaves the levels already held, so 20
    // is still the current one.
    stages->SyncLuaNetData(Lua<binding::LuaTable>(R"lua(return { curStage = 4, stages = "none" })lua"));
    EXPECT_TRUE(TakeError("[infi] tower map curStage is not a table"));
    EXPECT_TRUE(TakeError("[infi] tower map stages is not a table"));
    EXPECT_EQ(stages->GetCurLevelId(), 20);
}

TEST_F(StageTest, AMissingStageRecordIsLoggedAndSkipped) {
    stages->SyncNetData(Map(Stage(1, 1), {nullptr, Stage(2, 2)}));
    // The log gives the place in the offered list, counted from 1. The missing record takes no
    // slot, so level 2 stands alone in the middle.
    EXPECT_TRUE(TakeError("[infi] map stage 1 is missing"));
    EXPECT_THAT(Slots(), testing::ElementsAre(1, -1, 2, -1, -1, -1, -1, -1, -1));
    // The current level is held among the others, and both lookups return the same object.
    EXPECT_EQ(stages->GetLevelInfoById(1), stages->GetCurLevelInfo());
}

TEST_F(StageTest, ALevelOfTheWireKeepsTheRecordsOwnList) {
    const auto stage = Stage(3, 2);
    stage->nextStages->push_back(4);
    stages->SyncNetData(Map(stage, {}));
    // The level refers to the record's own list and makes no copy, so a later change to the
    // record's list shows in the level too.
    EXPECT_EQ(stages->GetCurLevelInfo()->NextStageId, stage->nextStages);
    stages->GetCurLevelInfo()->DebugInfo();
    EXPECT_TRUE(TakeError("LevelId : 3, LevelType : 1, LevelFloor :2, NextStageId : 4"));
}

TEST_F(StageTest, ChoosingALevelSetsTheStateOfItsKindAndBattlesChangeNothing) {
    stages->SyncNetData(Map(Stage(1, 1), {Stage(2, 2, EInfiStageType::Event), Stage(3, 2, EInfiStageType::Shop),
                                          Stage(4, 2, EInfiStageType::Inn), Stage(5, 2, EInfiStageType::Box),
                                          Stage(6, 2, EInfiStageType::Elites)}));
    const Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
    // Level 6 is an elite battle and 77 is no level of this map; neither writes a state nor
    // refreshes.
    stages->ProcessSelStage(6);
    stages->ProcessSelStage(77);
    EXPECT_EQ(Heard(), "");
    // Each of these writes the state and then refreshes, in that order: 8 for the event, 6 for the
    // shop, 7 for the inn.
    for (int32_t id : {2, 3, 4}) stages->ProcessSelStage(id);
    EXPECT_EQ(Heard(),
              "Infi_SetState(8,0,0,0) Infi_ChangeState(0,0,0,0) Infi_SetState(6,0,0,0) "
              "Infi_ChangeState(0,0,0,0) Infi_SetState(7,0,0,0) Infi_ChangeState(0,0,0,0)");
    EXPECT_FALSE(procedure->EnterTreasureFromMap());
    // A box also sets the flag that the treasure was entered from the map, which the other kinds
    // leave false.
    stages->ProcessSelStage(5);
    EXPECT_TRUE(procedure->EnterTreasureFromMap());
    EXPECT_EQ(procedure->CurProcedure(), E_INFIPROCEDURE::CHEST);
}

TEST_F(StageTest, AClimbToAHigherBigFloorIsAnnouncedOnce) {
    // Only the step from 1 to 2 is announced; the repeated 2 and the step back to 1 are silent.
    // The lower floor is stored all the same, and the next climb is measured from it.
    for (int32_t floor : {1, 2, 2, 1, 0}) stages->SetCurrentBigFloor(floor);
    EXPECT_EQ(Heard(), "ShowOSDContent{进入第 2 大层}");
    stages->SetCurrentBigFloor(3);  // the 0 was ignored, so 1 is stored
    EXPECT_EQ(Heard(), "ShowOSDContent{进入第 3 大层}");
}

}  // namespace
}  // namespace ZR
