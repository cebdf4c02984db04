// The scripts' tower facade: what it reads back, the end of a round, and the three roads of an accepted event
// choice.

#include <gmock/gmock.h>

#include "battle/model/battle_data_manager.h"
#include "lua/facades/infi_interface.h"
#include "tower/infi_event_service.h"
#include "tower/infi_procedure_service.h"
#include "tower/infi_ui_messages.h"
#include "tower_fixture.h"

namespace ZR {
namespace {

using QVClient::LuaInterface::InfiInterface;

// Drives the scripts' static facade and checks the effects on the services behind it and on the
// commands sent to the scripts. The fixture parses one event with three options, and the table row
// that an option names decides which road its acceptance takes. State lives in shared service
// instances, so a value set through a service reads back through the facade and the other way
// round. Heard() hands over the commands gathered so far and empties the record, so a call to it
// before the tested step drops earlier noise.
const std::map<std::string, std::string> kTables = {
    {"InfiEventOpt", R"({ ID = 1, ChoiceEffectA = "Battle", DataA1 = 30 }, { ID = 2, PreAvg = 900 }, { ID = 3 })"},
};

// The option's eventOptID picks the table row, not its index: index 0 uses row 1 (a battle with
// data 30), index 1 uses row 2 (story 900) and index 2 uses row 3, which has neither. The tests
// pass the index.
constexpr auto kEvent = R"lua(return { eventID = 5, opts = {
    { index = 0, eventOptID = 1, param1 = 0, param2 = 0, valid = true, success = true },
    { index = 1, eventOptID = 2, param1 = 0, param2 = 0, valid = true, success = true },
    { index = 2, eventOptID = 3, param1 = 0, param2 = 0, valid = true, success = true } } })lua";

class FacadeTest : public TowerFixture {
protected:
    FacadeTest() : TowerFixture(kTables) {
        InfiInterface::ParserEventInfoFromLua(Lua<binding::LuaTable>(kEvent));
        // Drops whatever parsing the event told the scripts, so the exact comparisons in the tests
        // start from an empty record.
        Heard();
    }
};

TEST_F(FacadeTest, TheResultStateAndTheRunsValuesReadBack) {
    InfiInterface::SetCurProcedure(E_INFIPROCEDURE::BATTLE_RESULT);
    EXPECT_TRUE(InfiInterface::IsInBattleFinish());
    InfiInterface::SetCurProcedure(E_INFIPROCEDURE::CHEST);
    EXPECT_FALSE(InfiInterface::IsInBattleFinish());
    InfiInterface::SetPlayRound(1);
    InfiInterface::SetIsInInfiBattle(true);
    // The first argument is the count of card removals, which reads back below as 2.
    InfiInterface::ParserCampInfoFromLua(2, true);
    // Hit points are read from the scripts' run table, not from a value pushed through the facade.
    Lua("run.hp = 12; run.maxHp = 40");
    EXPECT_TRUE(InfiInterface::InfiIsGuideRound());
    EXPECT_EQ(InfiInterface::GetInfiRound(), 1);
    EXPECT_TRUE(InfiInterface::GetIsInInfiBattle());
    EXPECT_EQ(InfiInterface::GetInfiCardRemoveCount(), 2);
    EXPECT_EQ(InfiInterface::GetInfiCurrentHP(), 12);
    EXPECT_EQ(InfiInterface::GetInfiMaxHp(), 40);
    EXPECT_EQ(InfiInterface::GetInfiCurFloor(), 1);
    InfiInterface::SetTreasureEnterType(InfiProcedureService::TreasureOpenType::From_MapChest);
    EXPECT_TRUE(InfiInterface::InfiEnterTreasureFromMap());
    // The type was moved off Normal just above, so reading Normal afterwards proves the reset.
    InfiInterface::ResetTreasureViewData();
    EXPECT_EQ(InfiInterface::GetTreasureEnterTypeFromEvent(), InfiProcedureService::TreasureOpenType::Normal);
}

TEST_F(FacadeTest, NoticesAreTakenInQueueOrder) {
    const Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
    procedure->PushOSDMsg("one");
    procedure->PushOSDMsg("two");
    EXPECT_EQ(InfiInterface::GetInfiOSD(), "one");
    EXPECT_EQ(InfiInterface::GetInfiOSD(), "two");
    // An empty queue answers with an empty string; it neither fails nor repeats the last notice.
    EXPECT_EQ(InfiInterface::GetInfiOSD(), "");
}

TEST_F(FacadeTest, TheEndOfARoundGoesBackToTheEntryAndForgetsTheSelectedOption) {
    const Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
    InfiInterface::SetCurProcedure(E_INFIPROCEDURE::MAP);
    // The story flag and the selected index are given values other than their reset ones, so the
    // checks at the end can tell a reset from a value that was never set.
    procedure->SetIsPlayEnterAvg(true);
    InfiEventService::Instance()->SetCurSelectedIndex(2);
    Heard();
    // Passing false must leave the procedure alone and send nothing; the reset belongs to true.
    InfiInterface::SetInfiRoundOver(false);
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(InfiInterface::GetCurProcedure(), E_INFIPROCEDURE::MAP);
    InfiInterface::SetInfiRoundOver(true);
    EXPECT_EQ(Heard(), "Infi_SetState(0,0,0,0)");
    EXPECT_TRUE(InfiInterface::IsInfiRoundOver());
    EXPECT_FALSE(procedure->IsPlayEnterAvg());
    EXPECT_EQ(InfiEventService::Instance()->CurSelectedIndex(), -1);
}

TEST_F(FacadeTest, AnAcceptedOptionWithAStoryReturnsToTheEventState) {
    InfiInterface::UpdateInfiEventSelIndexByLuaNet(1);
    EXPECT_EQ(Heard(), "Infi_EventSelected Infi_SetState(8,0,0,0) Infi_ChangeState(0,0,0,0)");
    EXPECT_EQ(InfiEventService::Instance()->CurSelectedIndex(), 1);
}

TEST_F(FacadeTest, AnAcceptedPlainOptionClosesTheMapAndShowsItsOutcomeNextFrame) {
    const Ref<Listener> listener = Listen<ZRGE_InfiSelMSG>();
    InfiInterface::UpdateInfiEventSelIndexByLuaNet(2);
    EXPECT_EQ(Heard(), "Infi_EventSelected UIClosePanel{UIPanelInfiMap,false}");
    // The outcome message is posted, not sent, so the listener has nothing until the queue is
    // processed.
    EXPECT_TRUE(listener->heard.empty());
    Events()->Process();
    ASSERT_EQ(listener->heard.size(), 1u);
    const auto msg = Cast<ZRGE_InfiSelMSG>(listener->heard[0]);
    EXPECT_EQ(msg->type, ZRGE_InfiSelMSG::MSGTYPE::SEL_EVT);
    EXPECT_EQ(msg->selectEvt, 2);
}

TEST_F(FacadeTest, AnAcceptedBattleOptionEntersTheFightOnceAndClosesTheEvent) {
    const Ref<QVClient::Battle::BattleDataManager> battle = QVClient::Battle::BattleDataManager::Ins();
    InfiInterface::UpdateInfiEventSelIndexByLuaNet(0);
    EXPECT_THAT(Heard(), testing::AllOf(testing::StartsWith("Infi_EventSelected"),
                                        testing::HasSubstr("UIClosePanel{UIPanelInfiEvent,false}"),
                                        testing::Not(testing::HasSubstr("UIPanelInfiMap"))));
    const auto agent = battle->SyncAgent();
    EXPECT_TRUE(agent);
    // The fight from option 0 already has its agent. A second request for the same stage must keep
    // that agent, which comparing the two values shows.
    InfiInterface::RequestEnterInfiStage(30);  // a fight is being set up: ignored
    EXPECT_EQ(battle->SyncAgent(), agent);
    TakeErrors();
}

}  // namespace
}  // namespace ZR
