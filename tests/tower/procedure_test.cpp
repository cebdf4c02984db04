// The tower run's procedure service: its state and the scripts' view of it, the server's states, the UI messages,
// the send lock, the requests and the treasure view data.

#include <gmock/gmock.h>

#include "engine/math/vec.h"
#include "engine/time/clock.h"
#include "protocol/records/tower_run.h"
#include "tables/rows/interface.h"
#include "tower/infi_event_service.h"
#include "tower/infi_procedure_service.h"
#include "tower/infi_ui_messages.h"
#include "tower_fixture.h"

namespace ZR {
namespace {

using Protocol::EInfiState;

// The boxes' title and texts come from Strings: 21 titles both, 1132 answers an invalid server
// state and 1133 a number the service does not take. The option rows cover the story cases: 40 has
// none, 41 has story 900, 42 a negative id. Row 999 must stay absent, since a test uses it as the
// missing row.
const std::map<std::string, std::string> kTables = {
    {"Strings", R"({ ID = 21, Text = "Tower" }, { ID = 1132, Text = "No state" }, { ID = 1133, Text = "Odd state" })"},
    {"InfiEventOpt", R"({ ID = 40, PreAvg = 0 }, { ID = 41, PreAvg = 900 }, { ID = 42, PreAvg = -3 })"},
};

class ProcedureTest : public TowerFixture {
protected:
    // The extra script wraps the hearing eventer's CSFireEvent, which it can do because it is
    // appended after it at boot. It keeps the third parameter of ChangeProcedure, the callback, in
    // the global `story`, so that a test can end the story by calling it. A message box is noted
    // as title and text and goes no further; other events are passed on and heard as usual.
    ProcedureTest()
        : TowerFixture(kTables, R"lua(
        local fire = Eventer.CSFireEvent
        function Eventer.CSFireEvent(name, params)
            if name == "ChangeProcedure" then story = params[3] end
            if name == "ShowMessageBox" then
                table.insert(heard, "box:" .. tostring(params[1]) .. "|" .. tostring(params[2]))
                return
            end
            fire(name, params)
        end
    )lua") {
        // Heard() returns what was noted since it was last called, so this drops the events of the
        // boot and the tests can compare whole strings.
        Heard();
    }

    // Set after the base constructor has booted the world and before the constructor's body runs,
    // so events fired while the service is fetched are dropped too.
    Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
};

TEST_F(ProcedureTest, EveryWriteOfTheStateTellsTheScriptsEvenWhenItDoesNotChange) {
    EXPECT_EQ(procedure->CurProcedure(), E_INFIPROCEDURE::ENTRY);
    procedure->SetCurProcedure(E_INFIPROCEDURE::MAP);
    procedure->SetCurProcedure(E_INFIPROCEDURE::MAP);
    procedure->SetCurProcedure(E_INFIPROCEDURE::BG);
    // MAP is 5 and BG is -1. The repeated 5 shows that the setter does not compare with the old
    // value, so a listener must bear being told the same state twice.
    EXPECT_EQ(Heard(), "Infi_SetState(5,0,0,0) Infi_SetState(5,0,0,0) Infi_SetState(-1,0,0,0)");
    // Refreshing is a step of its own: it fires Infi_ChangeState and no Infi_SetState, so a caller
    // writes the state first and then refreshes.
    procedure->UIMSGRefreshProc(Table::LoadingType::None);
    EXPECT_EQ(Heard(), "Infi_ChangeState(0,0,0,0)");
}

TEST_F(ProcedureTest, ServerStatesGiveTheStatesOfTheSameNumberAndOthersAreRefusedWithABox) {
    struct Case {
        EInfiState server;
        E_INFIPROCEDURE state;
    };
    // MAP comes last because the refusals below check that the state is still MAP.
    for (auto [server, state] :
         {Case{EInfiState::TBegin, E_INFIPROCEDURE::ENTRY}, Case{EInfiState::TSelectJob, E_INFIPROCEDURE::SEL_CLASS},
          Case{EInfiState::TSelectHero, E_INFIPROCEDURE::SEL_HERO},
          Case{EInfiState::TSelectDifficulty, E_INFIPROCEDURE::SEL_DIFFICULTY},
          Case{EInfiState::TShop, E_INFIPROCEDURE::START_SHOP}, Case{EInfiState::TMap, E_INFIPROCEDURE::MAP}}) {
        SCOPED_TRACE(static_cast<int>(server));
        EXPECT_TRUE(procedure->SyncProcedureStateFromNet(server));
        EXPECT_EQ(procedure->CurProcedure(), state);
    }
    Heard();
    EXPECT_FALSE(procedure->SyncProcedureStateFromNet(EInfiState::TInvalid));
    // 6 is a state of the service, the one a shop level sets, but it is not accepted from the
    // server. A refusal returns false, shows its box and fires no Infi_SetState.
    EXPECT_FALSE(procedure->SyncProcedureStateFromNet(static_cast<EInfiState>(6)));
    EXPECT_EQ(procedure->CurProcedure(), E_INFIPROCEDURE::MAP);
    EXPECT_EQ(Heard(), "box:Tower|No state box:Tower|Odd state");
}

TEST_F(ProcedureTest, TheSendLockLetsThroughOnlyAfterMoreThanASecondOfRealTime) {
    EXPECT_FALSE(procedure->SendProtection());  // the first second after start
    StepSeconds(1.5);
    EXPECT_TRUE(procedure->SendProtection());
    StepSeconds(0.5);
    EXPECT_FALSE(procedure->SendProtection());  // does not move the last send
    // Now 1.1 seconds after the send at 1.5 but only 0.6 after the refused call, so this passes
    // only if a refusal leaves the time of the last send alone.
    StepSeconds(0.6);
    EXPECT_TRUE(procedure->SendProtection());
    engine::Clock::SetTimeScale(0);
    StepSeconds(1.25);
    EXPECT_TRUE(procedure->SendProtection());  // real time, whatever the game clock does
    // The scale is set through a static call and not on the fixture, so the test puts it back
    // itself.
    engine::Clock::SetTimeScale(1);
}

TEST_F(ProcedureTest, TwoMessagesInOneFrameAreOneObjectDeliveredTwiceAsLastWritten) {
    const Ref<Listener> listener = Listen<ZRGE_InfiUIMSG>();
    procedure->UIMSGTreasureDragEnd(3, {10, 20, 0});
    procedure->UIMSGRefreshShop(2);
    EXPECT_TRUE(listener->heard.empty());  // posted for the root's next drain
    Events()->Process();
    ASSERT_EQ(listener->heard.size(), 2u);
    // Both posts queue the service's one MainUIEvt, so by the time of the drain the drag's type is
    // overwritten and listeners get REFRESH_SHOP twice. A sender that needs its own type seen must
    // not share a frame with another.
    EXPECT_EQ(listener->heard[0], listener->heard[1]);
    const auto msg = Cast<ZRGE_InfiUIMSG>(listener->heard[1]);
    EXPECT_EQ(msg, procedure->MainUIEvt);
    EXPECT_EQ(msg->type, ZRGE_InfiUIMSG::MSGTYPE::REFRESH_SHOP);
    EXPECT_EQ(msg->slotIndex, 2);
    EXPECT_EQ(msg->treasureIndex, 3);  // kept from the earlier message
    EXPECT_EQ(msg->inputScreenPoint.y, 20);

    // Selection messages share a second object, SelProcUIEvt, apart from MainUIEvt. Even the first
    // of the three deliveries therefore reads as the last message written, SHOW_UPGRADE.
    const Ref<Listener> selections = Listen<ZRGE_InfiSelMSG>();
    procedure->UIMSGPopPreview(77);
    procedure->UIMSGClosePreview();
    procedure->UIMSGUpgradeCard(78);
    Events()->Process();
    ASSERT_EQ(selections->heard.size(), 3u);
    EXPECT_EQ(Cast<ZRGE_InfiSelMSG>(selections->heard[0])->type, ZRGE_InfiSelMSG::MSGTYPE::SHOW_UPGRADE);
    EXPECT_EQ(procedure->SelProcUIEvt->cardId, 78);
}

TEST_F(ProcedureTest, OpeningTheTreasureViewResetsItsDataFirst) {
    const Ref<Listener> listener = Listen<ZRGE_InfiUIMSG>();
    procedure->RecordTreasureViewData(InfiProcedureService::TreasureOpenType::From_Event_GetSoul, 1, 4, 501);
    EXPECT_EQ(procedure->GetEventRecordTreasureID(), 501);
    // The reset happens at once, while the message waits for the drain. Event data recorded before
    // this call is lost, as the 501 shows.
    procedure->UIMSGOpenTreasureView();
    EXPECT_EQ(procedure->CurTreasureOpenType(), InfiProcedureService::TreasureOpenType::Normal);
    EXPECT_EQ(procedure->GetEventRecordTreasureID(), 0);
    Events()->Process();
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(Cast<ZRGE_InfiUIMSG>(listener->heard[0])->type, ZRGE_InfiUIMSG::MSGTYPE::OPEN_TREASURE_VIEW);
}

TEST_F(ProcedureTest, TheTreasureChoiceOfAnEventGoesOutWithTheRecordedOptionAndOrder) {
    // The first two values sent are 0 and 0 on a fresh service but -1 and -1 after a reset, so the
    // two conditions can be told apart in the event.
    procedure->DoTreasureActionFromEvent(501, 2, false);  // the values it was made with
    procedure->ResetTreasureViewData();
    procedure->DoTreasureActionFromEvent(501, 2, true);
    // The recorded 1 and 3 go out in the opposite order, as 3 and 1.
    procedure->RecordTreasureViewData(InfiProcedureService::TreasureOpenType::From_Event_GetTreasure, 1, 3, 9);
    procedure->DoTreasureActionFromEvent(9, -1, false);
    EXPECT_TRUE(procedure->EnterTreasureFromMap() == false);
    EXPECT_EQ(Heard(),
              "Infi_SendSelEvent{0,0,501,2,false} Infi_SendSelEvent{-1,-1,501,2,true} "
              "Infi_SendSelEvent{3,1,9,-1,false}");
}

TEST_F(ProcedureTest, TheClassAndStageChoicesAreHandedToTheScriptsToSend) {
    procedure->SendNetSelClass(3);
    procedure->SendNetSelStage(12);
    procedure->ShowResultPanel();
    // The service sends nothing to the server itself here; it fires an event for each choice and
    // leaves the request to the scripts.
    EXPECT_EQ(Heard(), "Infi_SendSelClass(3,0,0,0) InfiSelectStageRequest(12,0,0,0) Infi_OpenBattleResult");
}

TEST_F(ProcedureTest, AnEventChoiceGoesOutAtOnceOrWhenItsStoryEnds) {
    // The index is what goes out in the event, while the row id only selects the InfiEventOpt row
    // whose PreAvg decides whether a story plays first.
    const auto option = [](int32_t index, int32_t row) {
        const auto data = Make<InfiEventService::InfiEvtOptData>();
        data->index = index;
        data->eventOptID = row;
        return data;
    };
    procedure->SendNetSelEvtWithPreOp(option(0, 40));
    EXPECT_EQ(Heard(), "Infi_ShowBG(1,0,0,0) Infi_SendSelEvent{0,-1,-1,-1,false}");
    procedure->SendNetSelEvtWithPreOp(option(1, 41));
    // Only the start is compared, because Lua prints a function with an address that changes from
    // run to run.
    EXPECT_THAT(Heard(), testing::StartsWith("Infi_ShowBG(0,0,0,0) ChangeProcedure{AVG,900,function"));
    // Runs the callback handed over with the story. Until then the choice has not been sent; now
    // the background returns and option 1 goes out.
    Lua("story()");
    EXPECT_EQ(Heard(), "Infi_ShowBG(1,0,0,0) Infi_SendSelEvent{1,-1,-1,-1,false}");
    procedure->SendNetSelEvtWithPreOp(option(2, 42));  // a negative story id counts as one
    EXPECT_THAT(Heard(), testing::StartsWith("Infi_ShowBG(0,0,0,0) ChangeProcedure{AVG,-3,function"));
    // The story of option 2 was never ended, so its choice stays unsent and only option 3 is
    // heard.
    procedure->SendNetSelEvtWithPreOp(option(3, 999));  // no row: no story
    EXPECT_EQ(Heard(), "Infi_ShowBG(1,0,0,0) Infi_SendSelEvent{3,-1,-1,-1,false}");
}

TEST_F(ProcedureTest, TheAvailableListsAreReplacedByTheScriptsArrays) {
    // Holding the old list keeps it alive, so the comparison below really shows a new object. Code
    // that keeps a reference across a sync goes on reading the old ids.
    const Ref<List<int32_t>> before = procedure->AvailableHeroIdList;
    procedure->SyncLuaAvailableHeroList(Lua<binding::LuaTable>("return { 5, 7, 9 }"));
    procedure->SyncLuaAvailableClassList(Lua<binding::LuaTable>("return {}"));
    EXPECT_NE(procedure->AvailableHeroIdList, before);
    EXPECT_THAT(*procedure->AvailableHeroIdList, testing::ElementsAre(5, 7, 9));
    EXPECT_TRUE(procedure->AvailableClassIdList->empty());
    // A bad entry becomes 0 instead of being left out, so later ids keep their positions; the log
    // counts entries from 1.
    procedure->SyncLuaAvailableClassList(Lua<binding::LuaTable>(R"lua(return { 3, "four", 5 })lua"));
    EXPECT_TRUE(TakeError("[infi] id list entry 2: expected integer"));
    EXPECT_THAT(*procedure->AvailableClassIdList, testing::ElementsAre(3, 0, 5));
}

TEST_F(ProcedureTest, FlagsAndTheGuideRoundAreWhatTheScriptsWrote) {
    EXPECT_FALSE(procedure->IsGuideRound());
    procedure->PlayRound = 1;
    EXPECT_TRUE(procedure->IsGuideRound());
    procedure->SetIsEnterMap(true);
    procedure->SetInfiRoundOver(true);
    EXPECT_TRUE(procedure->IsEnterMap() && procedure->InfiRoundOver());
    EXPECT_FALSE(procedure->InfiBattleFlag());
}

}  // namespace
}  // namespace ZR
