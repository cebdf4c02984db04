/*
 * Runs the Result and ChangeCard phases on their own while Lua scripts record the events that
 * reach them. The fixture boots the scripts, registers a record and an agent with the data
 * manager, enters the phase and steps frames so that its routines can move. The tests then compare
 * three traces: log lines, network errors standing for requests, and the calls the scripts heard.
 * Reading the errors or the heard calls also empties them, so each check covers what happened
 * since the last one.
 */
#include <gmock/gmock.h>

#include "battle/flow/battle_flow_events.h"
#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/flow/qv_battle_state_acting_result.h"
#include "battle/flow/qv_battle_state_change_deal.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "core/runtime/mem_obj_pool.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "lua/lua_event_extesion.h"
#include "net/routing/reconnect_events.h"
#include "protocol/records/battle_reconnection.h"
#include "support/game/script_fixture.h"

namespace QVClient::Battle {
namespace {

// Must equal the id that SetUp maps to Game_OnReconnected in the Lua table, or the fired event
// would reach nobody.
constexpr int32_t kReconnected = 5201;
constexpr const char* kSkipSent = "send skip pve ! stage : 14 , chapter : 3";
constexpr const char* kResent = "[battle state resule] if need to send skipPVE , send skipPVE !";

/// A phase run on its own, with scripts that note what they hear.
class BattlePhaseScriptTest : public testing_support::ScriptFixture {
protected:
    // A sixteenth of a second, which binary floating point holds exactly, so repeated steps add up
    // without rounding.
    static constexpr float kStep = 0.0625f;

    // The scripts boot first so that they can hear what follows. The last call to Heard throws
    // away whatever the setup itself caused, and the tests start from an empty trace.
    void SetUp() override {
        ScriptFixture::SetUp();
        BootScript({}, std::string(kHearingEventer) + R"lua(
            Eventer.MapToCSEvent2ID = { Game_OnReconnected = 5201 }
        )lua");
        TimingMgr::Ins()->InitOnBattleStart();
        BattleDataManager::Ins()->SetBattleData(record);
        record->SaveBattleTokenInfo("battle", "room", BattleType::PVE, false);
        record->SyncBattleResult(QVBattleData::E_BATTLERESULT::Win, 2);
        Scope::QVScope::Create(kListening)
            ->Listen<ZR::EventUIBattleShowBattleResult>([this](ZR::EventUIBattleShowBattleResult&) { ++resultsShown; });
        wData->Define(record, static_cast<int32_t>(QVBattleStateMachineBase::E_STATEENUM::Result));
        Heard();
    }
    // The phase exits while the working data, the record and the agent are still there for it to
    // use. The data manager then lets go of the agent and the record before the record returns to
    // its pool.
    void TearDown() override {
        if (state) {
            state->Exit(wData);
            state->ReturnToPool();
        }
        wData->ReturnToPool();
        if (agent) agent->ReturnToPool();
        BattleDataManager::Ins()->SetSyncAgent(nullptr);
        BattleDataManager::Ins()->SetBattleData(nullptr);
        record->ReturnToPool();
        Scope::QVScope::Clear(kListening);
        TimingMgr::Ins()->UnInitOnBattleEnd();
        ScriptFixture::TearDown();
    }

    /// The Result phase of a won stage, with the battle's agent of that kind.
    template <class Agent>
    void EnterResult() {
        // The agent is kept under its own type until its chapter and stage are filled in, since
        // the member holds it only as the base type. Chapter 3 and stage 14 are the numbers
        // expected in kSkipSent.
        const Ref<Agent> made = MemObjPool<Agent>::GetObj();
        made->ChapterId = 3;
        made->StageId = 14;
        agent = made;
        BattleDataManager::Ins()->SetSyncAgent(agent);
        record->SyncBattleResult(QVBattleData::E_BATTLERESULT::Win, 2);
        const Ref<QVBattleStateResult> result = MemObjPool<QVBattleStateResult>::GetObj();
        state = result;
        wData->Define(record, static_cast<int32_t>(QVBattleStateMachineBase::E_STATEENUM::Result));
        state->Enter(wData);
        // The phase goes on in routines after Enter, so a few frames have to pass before there is
        // anything to check.
        Frames(3);
    }
    bool ReceiveSkipPVE() const { return Cast<QVBattleStateResult>(state)->receiveSkipPVE; }
    // Both clocks are moved for each frame: the fixture's own step, then the battle timing that
    // drives the phase's routines.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
            TimingMgr::Ins()->Update(kStep);
        }
    }
    /// The skip requests that left for the network since the last look; with no message types loaded here, each
    /// says that it was not sent.
    int SkipsSent() {
        int sent = 0;
        for (const std::string& error : TakeErrors()) {
            // An error of another kind fails the test here instead of being counted as a skip
            // request.
            EXPECT_THAT(error, testing::HasSubstr("PVE_SKIP_REQ is not sent"));
            ++sent;
        }
        return sent;
    }
    // Fires the event from the script side, as the game's Lua would, and gives the listeners one
    // frame to react.
    void Reconnected() {
        LuaEventExtesion::FireEventFromLua(kReconnected);
        Frames(1);
    }

    static constexpr const char* kListening = "globe.test.result";
    Ref<QVBattleData> record = MemObjPool<QVBattleData>::GetObj();
    Ref<BattleWorkingData> wData = MemObjPool<BattleWorkingData>::GetObj();
    Ref<QVBattleStateBase> state;
    Ref<BattleProtoSyncBase> agent;
    int resultsShown = 0;
};

// The log counts add up over the test while the errors are emptied on each look. After the second
// reconnect the log therefore holds three sends, 1 + 2, and two resends, but only one new error.
TEST_F(BattlePhaseScriptTest, AScriptedBattleShowsItsResultOnceTheSkipIsDoneAndSendsItAgainOnEveryReconnectBefore) {
    EnterResult<BattleProtoScript>();
    EXPECT_EQ(TimesLogged(kSkipSent), 1);
    EXPECT_EQ(SkipsSent(), 1);
    EXPECT_FALSE(ReceiveSkipPVE());
    EXPECT_EQ(resultsShown, 0);
    EXPECT_EQ(ActionSequenceService::GlobalPlaySpeed(), GlobalDataDefine::BATTLE_DEFAULT_SPEED);

    for (int reconnect = 1; reconnect <= 2; ++reconnect) {
        SCOPED_TRACE(reconnect);
        Reconnected();
        EXPECT_EQ(TimesLogged(kSkipSent), 1 + reconnect);
        EXPECT_EQ(SkipsSent(), 1);
        EXPECT_EQ(TimesLogged(kResent), reconnect);
    }
    // Up to here the scripts have heard nothing, so the two calls expected further down come from
    // the finished skip.
    EXPECT_EQ(Heard(), "");

    Scope::GameEventService::Fire(SkipPVEComplete{});
    Frames(2);
    EXPECT_TRUE(ReceiveSkipPVE());
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(Heard(), "UIClosePanel{UIPanelGuideUIBubble,true} Stronger_RefreshFailCount{PVE,Win}");

    // Once the result shows, the phase no longer listens.
    Reconnected();
    // The count stays at 2, from the two reconnects in the loop; a third would mean that the
    // listener outlived the wait.
    EXPECT_EQ(TimesLogged("[battle state resule] reconnect ！"), 2);
    EXPECT_EQ(SkipsSent(), 0);
}

// With a replay's agent no skip request goes out and the phase counts the skip as received on
// entry. The scripts hear the panel close but not Stronger_RefreshFailCount, which the scripted
// battle does send.
TEST_F(BattlePhaseScriptTest, AReplayShowsItsResultAtOnceAndCountsNoFailure) {
    EnterResult<BattleProtoRecord>();
    EXPECT_EQ(TimesLogged(kSkipSent), 0);
    EXPECT_TRUE(ReceiveSkipPVE());
    EXPECT_EQ(resultsShown, 1);
    EXPECT_EQ(Heard(), "UIClosePanel{UIPanelGuideUIBubble,true}");
    Reconnected();
    EXPECT_EQ(SkipsSent(), 0);
}

TEST_F(BattlePhaseScriptTest, AReconnectBeforeTheCardChangeOffersTheChangeAgainWithACountDownInALiveBattle) {
    using StepType = Protocol::BattleReconnectionResponse::StepType;
    record->SaveBattleTokenInfo("battle", "room", BattleType::PVP, false);
    const Ref<QVStartBattleRound> start = record->StartRound();
    ASSERT_TRUE(start);
    struct Case {
        bool live;
        StepType step;
        bool offered;
    };
    for (const auto [live, step, offered] :
         {Case{true, StepType::BEFORE_CHANGE_CARD, true}, Case{false, StepType::BEFORE_CHANGE_CARD, true},
          Case{true, StepType::AFTER_CHANGE_CARD, false}}) {
        SCOPED_TRACE(testing::Message() << (live ? "live" : "AI") << " at step " << static_cast<int32_t>(step));
        const Ref<QVBattleStateChangeCard> change =
            live ? MemObjPool<QVSyncBattleStateChangeCard>::GetObj() : MemObjPool<QVBattleStateChangeCard>::GetObj();
        // The change is marked as confirmed beforehand, so an offer shows itself by clearing the
        // mark, and the step after the card change by leaving it set.
        start->SwapLocalConfirmed();
        Heard();
        EventBattleWeakReconSuc evt{.StepType = step, .TargetState = QVBattleStateMachineBase::E_STATEENUM::ChangeCard};
        // The phase does not move in these three cases; what differs is its side effects.
        EXPECT_EQ(change->OnReconnect(evt, wData), QVBattleStateMachineBase::E_TRANSITIONEVT::RECON_EVT_END);
        EXPECT_EQ(start->SwapLocalConfirm(), !offered);
        EXPECT_EQ(Heard(), offered ? "Battle_ChangeCardShowSwitchContent(1,0,0,0)" : "");
        EXPECT_EQ(static_cast<bool>(change->countDownHandle.Lock()), live && offered);
        // The live case may still have a countdown running, and it has to stop before the phase
        // goes back to the pool.
        change->StopCountDownFiber();
        change->ReturnToPool();
    }
}

}  // namespace
}  // namespace QVClient::Battle
