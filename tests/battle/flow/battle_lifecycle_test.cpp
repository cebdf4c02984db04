/*
 * Checks how physics steps move the battle clock and what the end of a battle does to listeners in
 * the battle scope. The fixture starts the battle timing before each test and ends it afterwards,
 * so a test that ends it early starts it again before returning.
 */
#include "battle/flow/battle_flow_events.h"
#include "battle/hud/battle_api.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "core/runtime/timing_mgr.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

class BattleLifecycleTest : public testing_support::GameFixture {
protected:
    BattleLifecycleTest() { TimingMgr::Ins()->InitOnBattleStart(); }
    ~BattleLifecycleTest() override {
        // The play speed is global, so a test's 1.8 would otherwise carry over into later tests.
        ActionSequenceService::SetGlobalPlaySpeed(ActionSequenceService::DEFAULT_UPDATE_SPEED);
        TimingMgr::Ins()->UnInitOnBattleEnd();
    }
};

TEST_F(BattleLifecycleTest, APhysicsStepAdvancesTheBattleClockByTheGameSpeed) {
    struct Case {
        float speed;
        float step;
        float advanced;
    };
    for (auto [speed, step, advanced] : {Case{1.5f, 0.02f, 0.03f}, Case{1.0f, 0.04f, 0.04f}, Case{1.8f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(speed);
        ActionSequenceService::SetGlobalPlaySpeed(speed);
        // Opens a new rendered frame. Without it the first step of the next case would count as a
        // second step in the same frame and advance nothing.
        Step();
        const float before = TimingMgr::Ins()->BattleTime();
        BattleAPI::FixedUpdate(step);
        EXPECT_FLOAT_EQ(TimingMgr::Ins()->BattleTime() - before, advanced);
        // A second physics step in the same rendered frame leaves the battle scheduler alone.
        BattleAPI::FixedUpdate(step);
        EXPECT_FLOAT_EQ(TimingMgr::Ins()->BattleTime() - before, advanced);
    }
}

TEST_F(BattleLifecycleTest, OutsideABattleAPhysicsStepAdvancesNothing) {
    TimingMgr::Ins()->UnInitOnBattleEnd();
    ActionSequenceService::SetGlobalPlaySpeed(1.5f);
    const float before = TimingMgr::Ins()->BattleTime();
    // With a new frame begun, a still clock can only be due to the ended battle, not to the limit
    // of one step per frame.
    Step();
    BattleAPI::FixedUpdate(0.02f);
    EXPECT_EQ(TimingMgr::Ins()->BattleTime(), before);
    TimingMgr::Ins()->InitOnBattleStart();
}

TEST_F(BattleLifecycleTest, BattleEndClearsTheBattleScopeLastAndCreatesNone) {
    int heard = 0;
    // The probe sits below globe.battle, so its silence after the end shows that clearing the
    // battle scope also drops the listeners of its children.
    Scope::QVScope::Create("globe.battle.probe")->Listen<EventTryPlayHeroDeadCamera>([&](auto&) { ++heard; });
    BattleAPI::UnInitOnBattleEnd();
    Scope::GameEventService::Fire(EventTryPlayHeroDeadCamera{});
    EXPECT_EQ(heard, 0);

    // Without a battle scope nothing is created, and a second end finds nothing to clear.
    Scope::QVScope::Globe()->Clear(false);
    BattleAPI::UnInitOnBattleEnd();
    EXPECT_EQ(Scope::QVScope::Globe()->GetChild("battle"), nullptr);
    TimingMgr::Ins()->InitOnBattleStart();
}

}  // namespace
}  // namespace QVClient::Battle
