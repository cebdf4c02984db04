/*
 * Starts the deployment and swap count downs and a waiting voice through BattleAPI, steps the
 * frames and checks the text of the events they raise. The count-down tests call DeadlineIn first,
 * because the deadline it writes into the shared record decides how long a count down runs. Heard
 * empties what it returns, so a bare call drops the events before the moment a test cares about,
 * and Until gathers what follows.
 */
#include <cmath>

#include "act_fixture.h"
#include "battle/acts/sub/battle_sub_count_downs.h"
#include "battle/hud/battle_api.h"
#include "core/app/qv_timer_mgr.h"

namespace QVClient::Battle {
namespace {

class CountDownsTest : public ActFixture {
protected:
    CountDownsTest()
        : ActFixture("0.5", R"(, { Key = "EmbattleCountDownShowEffectTime", Value = "5" },
                               { Key = "ChangeCardCountDown", Value = "40" }, { Key = "EmbattleTime", Value = "60" })") {
    }

    /// Gives the current round and the opening round a deadline that many whole seconds after the next one.
    float DeadlineIn(int32_t seconds) {
        // Rounding up first keeps the deadline whole without making the wait shorter than asked:
        // at 12.3 with 30 seconds the deadline is 43 and 30.7 is returned.
        const float now = QVTimerMgr::Ins()->RealTimeStamp();
        const auto deadline = static_cast<int32_t>(std::ceil(now)) + seconds;
        record->SetCurrentNormalRoundNum(1);
        record->CurrentNormalRound()->TimeOut = deadline;
        record->StartRound()->TimeOut = deadline;
        return deadline - now;
    }
    /// Frames until that event was heard; the events heard meanwhile, and the seconds it took.
    std::pair<std::string, float> Until(std::string_view name, float limit) {
        std::string heard;
        const float started = QVTimerMgr::Ins()->RealTimeStamp();
        // Reaching the limit is not a failure here, so callers must search the returned text or
        // check the time themselves.
        while (heard.find(name) == std::string::npos && QVTimerMgr::Ins()->RealTimeStamp() - started < limit) {
            Frames();
            heard += Heard() + " ";
        }
        return {heard, QVTimerMgr::Ins()->RealTimeStamp() - started};
    }
};

TEST_F(CountDownsTest, TheDeploymentCountDownReportsTheSecondsLeftSignalsTheButtonAndEnds) {
    const float left = DeadlineIn(30);
    const Ref<BattleCoSubBase> countDown = BattleAPI::StartPVPEmbattleCountDown();
    Frames();
    const std::string first = Heard();
    EXPECT_EQ(
        first.substr(0, first.find(')') + 1),
        Format("Battle_EmbattleCountDownStart Battle_EmbattleSetCountDown({0},0,0,0)", static_cast<int>(left - kStep)));
    const auto [beforeEffect, effectAfter] = Until("Battle_EmbattleCountDownEffect", 40);
    // With 30.7 seconds left and the setting of 5, the effect is due after about 25.7.
    EXPECT_NEAR(effectAfter, left - 5, 0.1f);
    EXPECT_NE(beforeEffect.find("Battle_EmbattleSetCountDown(10,0,0,0)"), std::string::npos);
    const auto [beforeEnd, endAfter] = Until("Battle_EmbattleCountDownEnd(1,0,0,0)", 10);
    EXPECT_NEAR(effectAfter + endAfter, left, 0.6f);
    EXPECT_NE(beforeEnd.find("Battle_EmbattleSetCountDown(0,0,0,0)"), std::string::npos);
    Frames(2);
    EXPECT_EQ(countDown->PoolSeqID(), 0u) << "back in its pool";
}

TEST_F(CountDownsTest, AStoppedCountDownNeitherEndsNorSignals) {
    DeadlineIn(3);
    const Ref<BattleCoSubBase> countDown = BattleAPI::StartPVPEmbattleCountDown();
    Frames(30);
    countDown->StopProcedure();
    EXPECT_EQ(countDown->PoolSeqID(), 0u);
    Heard();
    // The deadline is at most four seconds from the start, so five seconds would catch an end that
    // was still pending.
    const auto [heard, took] = Until("Battle_Embattle", 5);
    EXPECT_EQ(heard.find("Battle_Embattle"), std::string::npos) << heard;
}

TEST_F(CountDownsTest, TheSwapCountDownSignalsTheButtonAtOnceWhenTheLeadIsLongerThanTheRest) {
    DeadlineIn(2);
    BattleAPI::StartChangeCardCountDown();
    Frames(2);
    const std::string heard = Heard();
    // Cutting at the first number proves that the start event comes first and that nothing stands
    // between the two.
    EXPECT_EQ(heard.substr(0, heard.find("Battle_ChangeCardSetCountDown")), "Battle_ChangeCardCountDownStart ");
    EXPECT_NE(heard.find("Battle_ChangeCardCountDownEffect"), std::string::npos) << heard;
    EXPECT_NE(Until("Battle_ChangeCardCountDownEnd", 5).first.find("Battle_ChangeCardCountDownEnd"), std::string::npos);
}

TEST_F(CountDownsTest, TheCountDownsOfAHeldBattleStandStillPastTheirDeadline) {
    DeadlineIn(2);
    BattleAPI::StartPVPEmbattleCountDown();
    BattleAPI::StartChangeCardCountDown();
    Frames();
    EXPECT_NE(Heard().find("Battle_ChangeCardCountDownEffect"), std::string::npos);
    // The account logged in elsewhere: the time left stays as shown, and neither the swap nor the deployment ends.
    BattleAPI::Hold();
    // This part of the name is common to the events of both count downs, so one search covers
    // them.
    const auto [heard, took] = Until("CountDown", 5);
    EXPECT_EQ(heard.find("CountDown"), std::string::npos) << heard;
    // The full wait shows that the clock ran on past the deadline while the count downs stood
    // still.
    EXPECT_GE(took, 4.9f);
}

TEST_F(CountDownsTest, AWaitingVoiceWithoutASettingEndsAtOnce) {
    DeadlineIn(50);
    const Ref<BattleCoSubBase> wait = BattleAPI::StartEmbattleWait(E_HEROVOICE::Thinking_1);
    EXPECT_TRUE(Scope::QVScope::Find("globe.battle.BattleSubWaitEmbattle.Thinking_1"));
    Frames(3);
    EXPECT_EQ(wait->PoolSeqID(), 0u);
    // This battle's hero has no rows to look its voices up in.
    EXPECT_TRUE(TakeError("GetBuilderPath Failed"));
    TakeError("GetBattleUnitDefine Failed");
}

}  // namespace
}  // namespace QVClient::Battle
