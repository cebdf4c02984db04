/*
 * Checks the time-out that starts with a battle by stepping the fixture's clock and counting how
 * often its reconnect line is logged. The timing manager has to be started before a time-out can
 * run on it, and a current round has to exist because its penalty seconds lengthen the wait. Only
 * the tests that end the time-out by a battle step initialise the operation state machine.
 */
#include "battle/flow/battle_flow_events.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/model/battle_data_manager.h"
#include "core/runtime/timing_mgr.h"
#include "events/game_event_service.h"
#include "lua/qv_lua_manager.h"
#include "support/game/script_fixture.h"

namespace QVClient::Battle {
namespace {

constexpr std::string_view kReconnect = "Recon_BattleStartTimeOut";

class BattleStartTimeOutTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        BootScript({{"GlobalDefines", R"({ Key = "SummonerMaxHP", Value = "30" })"}},
                   "Eventer = {} Network = { CONNECT_WAITTIME = 10, DEFAULT_GAMEMSG_TIMEOUT = 15 }");
        QVLuaManager::Ins()->GetLuaGameFunc();
        TimingMgr::Ins()->InitOnBattleStart();
        data->BattleData()->SetCurrentNormalRoundNum(1);
    }
    void TearDown() override {
        data->UnInitOperationSM();
        TimingMgr::Ins()->UnInitOnBattleEnd();
        ScriptFixture::TearDown();
    }

    Ref<BattleDataManager> data = BattleDataManager::Ins();
};

TEST_F(BattleStartTimeOutTest, TheReconnectWaitsForThePenaltyAndTheShorterTimeOut) {
    // The wait is the smaller of the two script limits, 10 and 15, plus the penalty: 10 + 3 = 13
    // seconds, or 10 without a penalty. Each pass looks half a second before and half a second
    // after that moment.
    for (auto [penalty, seconds] : {std::pair{3, 13.0}, std::pair{0, 10.0}}) {
        SCOPED_TRACE(penalty);
        const int before = TimesLogged(kReconnect);
        Ref<QVNormalBattleRound> round = data->BattleData()->GetCurRound();
        ASSERT_TRUE(round);
        round->PenalySecs = penalty;
        data->StartBattleStartTimeOut();
        StepSeconds(seconds - 0.5);
        EXPECT_EQ(TimesLogged(kReconnect), before);
        StepSeconds(1);
        EXPECT_EQ(TimesLogged(kReconnect), before + 1);
        TakeErrors();
    }
}

TEST_F(BattleStartTimeOutTest, ABattleStepStopsIt) {
    data->InitOperationSM();
    data->StartBattleStartTimeOut();
    StepSeconds(5);
    Scope::GameEventService::Fire(EventBattleStepStart{});
    StepSeconds(20);
    EXPECT_EQ(TimesLogged(kReconnect), 0);
    TakeErrors();
}

TEST_F(BattleStartTimeOutTest, AStartedAgainTimeOutIsStoppedByTheStepAsWell) {
    data->InitOperationSM();
    data->StartBattleStartTimeOut();
    StepSeconds(2);
    // Were the first time-out still running, it would log 10 seconds after its start, well within
    // the 27 seconds stepped here.
    data->StartBattleStartTimeOut();
    StepSeconds(5);
    Scope::GameEventService::Fire(EventBattleStepStart{});
    StepSeconds(20);
    EXPECT_EQ(TimesLogged(kReconnect), 0);
    TakeErrors();
}

}  // namespace
}  // namespace QVClient::Battle
