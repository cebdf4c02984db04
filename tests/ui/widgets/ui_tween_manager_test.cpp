#include "ui/widgets/tween/ui_tween_manager.h"

#include "core/runtime/timing_mgr.h"
#include "engine/time/clock.h"
#include "engine/ui/ui_transform.h"
#include "support/game/game_fixture.h"

namespace {

using engine::Ref;
using engine::Tween;

class UITweenManagerTest : public testing_support::GameFixture {
protected:
    static Ref<UITweenManager> Registry() { return UITweenManager::Ins(); }

    static Ref<engine::Transform> Thing() { return engine::SceneObject::Create("Thing")->GetTransform(); }

    /// A one-second move, breakable, that counts its end.
    Ref<Tween> Move(int& ends) {
        return Registry()->DOLocalMove(Thing(), {10, 0, 0}, 1, [&ends] { ++ends; });
    }

    static bool Listed(const std::vector<Ref<Tween>>& list, const Ref<Tween>& tween) {
        return std::find(list.begin(), list.end(), tween) != list.end();
    }
};

TEST_F(UITweenManagerTest, BattleEndStopsBreakableTweensAndLetsNoBreakOnesFinish) {
    int breakableEnds = 0;
    int noBreakEnds = 0;
    Ref<Tween> breakable = Move(breakableEnds);
    Ref<engine::UiTransform> rect = engine::SceneObject::Create("Rect")->AddComponent<engine::UiTransform>();
    Ref<Tween> noBreak = Registry()->DOAnchorPos(rect, {100, 50, 7}, 1, [&noBreakEnds] { ++noBreakEnds; });
    Registry()->InitOnBattleStart();  // forgets the breakable move started before the battle
    Ref<Tween> inBattle = Move(breakableEnds);
    StepSeconds(0.5);

    Registry()->UnInitOnBattleEnd();
    EXPECT_FALSE(inBattle->IsActive());
    EXPECT_TRUE(breakable->IsActive()) << "forgotten at battle start, so battle end leaves it";
    EXPECT_TRUE(Listed(Registry()->NoBreak(), noBreak));

    StepSeconds(0.6);
    EXPECT_EQ(breakableEnds, 1) << "only the tween from before the battle ends";
    EXPECT_EQ(noBreakEnds, 1);
    EXPECT_EQ(rect->AnchoredPosition(), engine::Vec2(100, 50));
    EXPECT_TRUE(Registry()->NoBreak().empty());
    EXPECT_TRUE(Registry()->Breakable().empty());
}

TEST_F(UITweenManagerTest, BattleEndForgetsNoBreakTweensOnlyOnceTheyHaveCompleted) {
    Ref<engine::UiTransform> rect = engine::SceneObject::Create("Rect")->AddComponent<engine::UiTransform>();
    Ref<Tween> kept = Registry()->DOAnchorPos(rect, {1, 1, 0}, 2);
    Ref<Tween> done = Registry()->DOAnchorPos(rect, {1, 1, 0}, 0.1f);
    done->SetAutoKill(false);
    done->onComplete = nullptr;  // the registry no longer hears its end, so it stays listed
    StepSeconds(0.5);
    ASSERT_TRUE(done->IsComplete());
    ASSERT_TRUE(Listed(Registry()->NoBreak(), done));

    Registry()->UnInit();
    EXPECT_FALSE(done->IsActive());
    EXPECT_TRUE(kept->IsActive());
    EXPECT_EQ(Registry()->NoBreak(), std::vector{kept});
}

TEST_F(UITweenManagerTest, EachTweenGetsItsOwnIdAndIsKilledByIt) {
    int ends = 0;
    Ref<Tween> first = Move(ends);
    Ref<Tween> second = Move(ends);
    Ref<engine::UiTransform> rect = engine::SceneObject::Create("Rect")->AddComponent<engine::UiTransform>();
    Ref<Tween> anchored = Registry()->DOAnchorPos(rect, {5, 5, 0}, 1);
    EXPECT_GT(first->Id(), 0);
    EXPECT_NE(first->Id(), second->Id());
    EXPECT_NE(second->Id(), anchored->Id());

    Registry()->Kill(anchored->Id());
    EXPECT_FALSE(anchored->IsActive());
    EXPECT_TRUE(first->IsActive());
    EXPECT_TRUE(second->IsActive());

    Registry()->Kill(anchored->Id());  // a stale id names nothing now
    Registry()->Kill(Tween::kNoId);
    EXPECT_TRUE(first->IsActive());
    EXPECT_TRUE(second->IsActive());
    StepSeconds(1.1);
    EXPECT_EQ(ends, 2);
}

TEST_F(UITweenManagerTest, AnIdGivenByTheCreatorIsKeptAndKillsOneTweenBreakableFirst) {
    Ref<engine::UiTransform> rect = engine::SceneObject::Create("Rect")->AddComponent<engine::UiTransform>();
    Ref<Tween> noBreak = engine::Tweens::Progress(rect, [](float) {}, 1);
    noBreak->SetId(7);
    Registry()->AddTween(0, noBreak, nullptr, false, false);
    Ref<Tween> older = engine::Tweens::Progress(rect, [](float) {}, 1);
    older->SetId(7);
    Registry()->AddTween(0, older, nullptr, false, true);
    Ref<Tween> newer = engine::Tweens::Progress(rect, [](float) {}, 1);
    newer->SetId(7);
    Registry()->AddTween(0, newer, nullptr, false, true);
    EXPECT_EQ(newer->Id(), 7);

    Registry()->Kill(7);
    EXPECT_FALSE(older->IsActive());
    EXPECT_TRUE(newer->IsActive());
    Registry()->Kill(7);
    EXPECT_FALSE(newer->IsActive());
    EXPECT_TRUE(noBreak->IsActive());
    Registry()->Kill(7);
    EXPECT_FALSE(noBreak->IsActive());
}

TEST_F(UITweenManagerTest, ATweenRegisteredTwiceStandsInOneListOnce) {
    int ends = 0;
    Ref<Tween> tween = Move(ends);
    const int32_t id = tween->Id();
    Registry()->AddTween(0, tween, [&ends] { ends += 10; }, false, false);
    EXPECT_TRUE(Registry()->Breakable().empty());
    EXPECT_EQ(Registry()->NoBreak(), std::vector{tween});
    EXPECT_EQ(tween->Id(), id) << "it keeps the id that it was given";
    StepSeconds(1.1);
    EXPECT_EQ(ends, 10) << "the latest end callback replaces the first";
    EXPECT_TRUE(Registry()->NoBreak().empty());
}

TEST_F(UITweenManagerTest, KillingByTweenSkipsTheEndAndLeavesUnregisteredTweensAlone) {
    int ends = 0;
    Ref<Tween> registered = Move(ends);
    Ref<Tween> stranger = engine::TransformTweens::MoveLocal(Thing(), {1, 0, 0}, 1);
    Registry()->Kill(registered);
    Registry()->Kill(stranger);
    Registry()->Kill(Ref<Tween>());
    EXPECT_FALSE(registered->IsActive());
    EXPECT_TRUE(stranger->IsActive());
    StepSeconds(1.1);
    EXPECT_EQ(ends, 0);
}

TEST_F(UITweenManagerTest, TheEndCallbackRunsWhileListedAndMayClearTheRegistry) {
    bool listedAtEnd = false;
    Ref<Tween> other;
    Ref<Tween> tween = Registry()->DOScale(Thing(), 2.f, 0.25f, [&] {
        listedAtEnd = Registry()->Breakable().size() == 2;
        Registry()->UnInitOnBattleEnd();
    });
    other = Registry()->DOScale(Thing(), 2.f, 5);
    StepSeconds(0.3);
    EXPECT_TRUE(listedAtEnd);
    EXPECT_FALSE(other->IsActive());
    EXPECT_TRUE(Registry()->Breakable().empty());
}

TEST_F(UITweenManagerTest, AnAnchoredMoveResumesWhenPausedAndIgnoresTheTimeScale) {
    Ref<engine::UiTransform> rect = engine::SceneObject::Create("Rect")->AddComponent<engine::UiTransform>();
    Ref<Tween> tween = Registry()->DOAnchorPos(rect, {64, 0, 0}, 1);
    engine::Clock::SetTimeScale(0.5f);
    StepSeconds(0.25);
    tween->Pause();
    EXPECT_TRUE(tween->IsPlaying());
    StepSeconds(0.25);
    EXPECT_NEAR(rect->AnchoredPosition().x, 32, 1.5f);
    engine::Clock::SetTimeScale(1);
}

TEST_F(UITweenManagerTest, ABackwardLocalMoveIsWaitedForUntilItHasRewound) {
    Ref<engine::Transform> thing = Thing();
    Ref<Tween> tween = Registry()->DOLocalMoveY(thing, 8, 0.5f, nullptr, false, false);
    StepSeconds(0.6);
    ASSERT_FALSE(tween->IsActive());

    tween = Registry()->DOLocalMoveY(thing, 16, 0.5f, nullptr, false, true);
    EXPECT_TRUE(Listed(Registry()->Breakable(), tween));
    EXPECT_TRUE(tween->IsBackwards());
    engine::RoutineHandle waiting = QVClient::TimingMgr::RunProcedureFiber(UITweenManager::WaitForDone(tween));
    EXPECT_TRUE(waiting.IsRunning());
    tween->Seek(0.25f);
    Step();
    EXPECT_TRUE(waiting.IsRunning()) << "half way back";
    StepSeconds(0.5);
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(UITweenManagerTest, WaitingForATweenThatIsOverEndsAtOnce) {
    int ends = 0;
    Ref<Tween> killed = Move(ends);
    Registry()->Kill(killed);
    Ref<Tween> complete = Registry()->DOScaleX(Thing(), 3, 0.1f);
    complete->SetAutoKill(false);
    StepSeconds(0.2);
    ASSERT_TRUE(complete->IsComplete());
    for (const Ref<Tween>& tween : {killed, complete, Ref<Tween>()}) {
        EXPECT_FALSE(QVClient::TimingMgr::RunProcedureFiber(UITweenManager::WaitForComplete(tween)).IsRunning());
    }
    Ref<Tween> playing = Move(ends);
    engine::RoutineHandle waiting = QVClient::TimingMgr::RunProcedureFiber(UITweenManager::WaitForDone(playing));
    StepSeconds(0.5);
    EXPECT_TRUE(waiting.IsRunning());
    StepSeconds(0.6);
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(UITweenManagerTest, ATimeScaleTweenIsNeverRegistered) {
    int ends = 0;
    Ref<Tween> move = Move(ends);
    Ref<Tween> scale = Registry()->DOTimeScale(move, 2, 0.5f, [&ends] { ends += 100; });
    EXPECT_FALSE(Listed(Registry()->Breakable(), scale));
    Registry()->UnInitOnBattleEnd();
    EXPECT_TRUE(scale->IsActive());
    StepSeconds(0.6);
    EXPECT_EQ(ends, 0);
}

}  // namespace
