#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/scene/hud_tip_events.h"
#include "core/runtime/timing_mgr.h"
#include "events/qv_scope.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

class BattlePresentationTest : public testing_support::GameFixture {};

TEST_F(BattlePresentationTest, DirectionsAreJudgedByTheirProjectionsInTenths) {
    const Vec3 right(1, 0, 0);
    EXPECT_EQ(BattleUtils::DirectionJudgement(Vec3(0, 0, 0), Vec3(0.35f, 5, 0), right), 3);
    EXPECT_EQ(BattleUtils::DirectionJudgement(Vec3(0.35f, 0, 0), Vec3(0, 0, 0), right), -3);
    EXPECT_EQ(BattleUtils::DirectionJudgement(Vec3(0, 0, 0), Vec3(0.05f, 0, 0), right), 0);
    // Scaled references scale the answer with their squared length.
    EXPECT_EQ(BattleUtils::DirectionJudgement(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 2)), 20);
    EXPECT_EQ(BattleUtils::DirectionJudgement(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 0)), 0);
}

TEST_F(BattlePresentationTest, WaitingForSubProceduresEndsWhenTheLastHasEnded) {
    const auto waitFrames = [](int frames) -> Routine {
        for (int i = 0; i < frames; ++i) co_yield TimingMgr::WaitEndOfFrame();
    };
    std::vector<RoutineHandle> subs{TimingMgr::RunProcedureFiber(waitFrames(2)),
                                    TimingMgr::RunProcedureFiber(waitFrames(5))};
    bool done = false;
    const auto waiter = [](std::vector<RoutineHandle> handles, bool* flag) -> Routine {
        co_yield BattleUtils::WaitForSubCoList(std::move(handles));
        *flag = true;
    };
    TimingMgr::RunProcedureFiber(waiter(subs, &done));
    Step(3);
    EXPECT_FALSE(done);
    Step(5);
    EXPECT_TRUE(done);
}

TEST_F(BattlePresentationTest, BossBarsAreHiddenForABoardWithoutBosses) {
    std::vector<std::pair<int32_t, bool>> heard;
    const Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test.boss");
    scope->Listen<EventBossVisible>([&](EventBossVisible& evt) { heard.emplace_back(evt.battleSide, evt.Visible); });
    BattleUtils::RefreshBossInfoUI();
    Scope::QVScope::Clear("globe.test.boss");
    EXPECT_EQ(heard, (std::vector<std::pair<int32_t, bool>>{{1, false}, {2, false}}));
}

TEST_F(BattlePresentationTest, NothingIsShownForAMissingVictimOrBoard) {
    BattleUtils::PlayHitSound(nullptr);
    BattleUtils::PlayHitEfx(nullptr);
    BattleUtils::AddAOETargetId({}, BattlePosPointer(1, 0), BattlePosPointer(2, 0), nullptr);
    BattlePosPointer pointer(1, 0);
    EXPECT_EQ(BattleUtils::CastArrowTrans(pointer, true), nullptr);
    EXPECT_FALSE(BattleUtils::IfHandCardSceneNode(nullptr));
    BattleUtils::RefreshCardDataByAction(nullptr);
    EXPECT_FALSE(BattleUtils::IfWaitForAllSubCo());
}

}  // namespace
}  // namespace QVClient::Battle
