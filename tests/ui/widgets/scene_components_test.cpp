/*
 * Checks small scene components: delayed showing, switch buttons, forwarding of video events,
 * named object caches and a spinner. Nodes are made by hand or through the fixture, and effects
 * are seen in active switches, rotations or the recorded script events. Time is counted in
 * simulated frames, so durations are compared with a tolerance of two frames. The time scale and
 * the blueprint list are shared by the whole process, and the tests that change them put them back
 * at the end.
 */
#include "assets/video/qv_media_player_mgr.h"
#include "engine/fields/methods.h"
#include "engine/math/quat.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "ui/widgets/scene/blueprint_cache.h"
#include "ui/widgets/scene/camer_star.h"
#include "ui/widgets/scene/delay.h"
#include "ui/widgets/scene/mov_player_event_callback.h"
#include "ui/widgets/scene/resolve_state_behaviours.h"
#include "ui/widgets/scene/self_roate.h"
#include "ui/widgets/scene/switch_scene_node.h"
#include "widget_fixture.h"

namespace ZR {
namespace {

using engine::SceneObject;

class SceneComponentsTest : public testing_support::WidgetFixture {
protected:
    /// A node with a `Delay`, made while switched off so that its fields are set before its first enable.
    static Ref<::Delay> Delayed(Delegate<void(::Delay&)> configure) {
        Ref<SceneObject> node = SceneObject::Create("Delayed");
        node->SetActive(false);
        Ref<::Delay> delay = node->AddComponent<::Delay>();
        // Runs while the node is still off; the caller's first activation is then the first enable
        // the component sees.
        configure(*delay);
        return delay;
    }

    /// The seconds that the node stays hidden after an enable from outside.
    double HiddenFor(const Ref<::Delay>& delay) {
        Ref<SceneObject> node = delay->GetSceneObject();
        node->SetActive(true);
        double hidden = 0;
        // The hiding happens within the activation itself, so a node that is let through returns 0
        // without a single step. The limit of 10 seconds keeps a node that never returns from
        // hanging the test.
        while (!node->IsActive() && hidden < 10) {
            Step();
            hidden += kFrameTime;
        }
        // Off again, so that the next call counts as a new enable from outside.
        node->SetActive(false);
        return hidden;
    }
};

TEST_F(SceneComponentsTest, DelayLetsItsRetainedEnablesPassAndThenHidesTheWholeSubtree) {
    // Two enables are let through. The third and fourth each hide the node for the default second.
    Ref<::Delay> delay = Delayed([](::Delay& d) { d.delayRetain = 2; });
    Ref<SceneObject> child = SceneObject::Create("Child", delay->GetSceneObject());
    child->SetActive(false);
    EXPECT_EQ(HiddenFor(delay), 0);
    EXPECT_EQ(HiddenFor(delay), 0);
    EXPECT_NEAR(HiddenFor(delay), 1, 2 * kFrameTime);
    // IsActive reads the child's own switch, so this holds although the helper has just switched
    // the parent off.
    EXPECT_TRUE(child->IsActive()) << "the re-show switches on the whole subtree";
    EXPECT_NEAR(HiddenFor(delay), 1, 2 * kFrameTime) << "its own re-show does not count as an enable from outside";
}

TEST_F(SceneComponentsTest, DelayDrawnAtRandomDriftsTowardsItsUpperBound) {
    // Each enable draws a new delay no shorter than the last one and no longer than 2, and stores
    // it in delayTime.
    Ref<::Delay> delay = Delayed([](::Delay& d) { d.open_range = true; });
    float last = delay->delayTime;
    for (int i = 0; i < 6; ++i) {
        const double hidden = HiddenFor(delay);
        EXPECT_GE(delay->delayTime, last);
        EXPECT_LE(delay->delayTime, 2);
        EXPECT_NEAR(hidden, delay->delayTime, 2 * kFrameTime);
        last = delay->delayTime;
    }
}

TEST_F(SceneComponentsTest, DelayInRealSecondsTakesTheTimeScaleIntoIt) {
    struct Case {
        float scale;
        bool unscaled;
        double hidden;
    };
    // The delay is 1 and the hidden time is counted in real seconds. At half speed a game-time
    // delay takes 2 of them, while the real-time one stays at 1. At scale 0 the real-time delay
    // shrinks to nothing.
    for (auto [scale, unscaled, hidden] : {Case{0.5f, true, 1}, Case{0.5f, false, 2}, Case{0, true, 0}}) {
        SCOPED_TRACE(testing::Message() << scale << unscaled);
        engine::Clock::SetTimeScale(scale);
        Ref<::Delay> delay = Delayed([unscaled](::Delay& d) { d.isUnscaleTime = unscaled; });
        EXPECT_NEAR(HiddenFor(delay), hidden, 2 * kFrameTime);
    }
    engine::Clock::SetTimeScale(1);
}

TEST_F(SceneComponentsTest, ASwitchButtonClosesOpensOrFlipsItsTargetsOwnSwitch) {
    Ref<SceneObject> parent = SceneObject::Create("Parent");
    Ref<SceneObject> target = SceneObject::Create("Target", parent);
    // With the parent off the target is never visible, so a component that judged by visibility
    // would switch it the wrong way.
    parent->SetActive(false);
    Ref<engine::Button> button =
        Add<engine::Image>({100, 100, 80, 40})->GetSceneObject()->AddComponent<engine::Button>();
    Ref<SwitchSceneNode> switcher = button->GetSceneObject()->AddComponent<SwitchSceneNode>();
    switcher->button = button;
    switcher->targetObj = target;
    switcher->type = SwitchType::Switch;
    Step();

    mouse.Click(button);
    EXPECT_FALSE(target->IsActive());
    mouse.Click(button);
    EXPECT_TRUE(target->IsActive()) << "by its own switch, though its parent is off";
    // The type is read at each click, so changing it needs no new registration.
    switcher->type = SwitchType::Close;
    mouse.Click(button);
    EXPECT_FALSE(target->IsActive());
    switcher->type = SwitchType::Open;
    mouse.Click(button);
    EXPECT_TRUE(target->IsActive());
    // A click without a target does nothing.
    switcher->targetObj = nullptr;
    mouse.Click(button);
}

TEST_F(SceneComponentsTest, VideoEventsReachTheScriptsOnceEachAndOnlyWhenListed) {
    BootSample();
    RecordEvents();
    QVClient::QVMediaPlayerMgr::Ins()->Init();
    const Ref<engine::VideoPlayer> player = QVClient::QVMediaPlayerMgr::GMediaPlayer();
    ASSERT_TRUE(player);
    Ref<MovPlayerEventCallback> forwarder = Spawn<MovPlayerEventCallback>();
    const auto finished = static_cast<engine::VideoEvent>(4);
    // Listed twice on purpose: the event must still be forwarded once.
    forwarder->eventList = {finished, finished};
    Step();

    player->onEvent(player, finished, engine::VideoError::None);
    player->onEvent(player, static_cast<engine::VideoEvent>(6), engine::VideoError::DecodeFailed);
    EXPECT_EQ(TakeEvents(), "MediaPlayerEvent(4,0,0,0)");

    // The player outlives the forwarder, so the forwarder has to remove its handler when it goes.
    forwarder->GetSceneObject()->Destroy();
    Step();
    player->onEvent(player, finished, engine::VideoError::None);
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(SceneComponentsTest, LeavingTheCardDetailStateAsksForItsButtons) {
    BootSample();
    RecordEvents();
    // Neither the animator nor the state information is needed on exit, so empty ones will do.
    Make<ResolveStateBehaviour>()->OnStateExit(nullptr, {}, 0);
    EXPECT_EQ(TakeEvents(), "");
    Make<ResolveIconStateBehaviour>()->OnStateExit(nullptr, {}, 0);
    EXPECT_EQ(TakeEvents(), "CardDetailRefreshBtnState()");
}

TEST_F(SceneComponentsTest, BlueprintCachesAreSearchedInOrderAndLeaveWhenDestroyed) {
    Ref<BlueprintCache> first = Spawn<BlueprintCache>();
    Ref<BlueprintCache> second = Spawn<BlueprintCache>();
    Ref<SceneObject> early = SceneObject::Create("Star");
    Ref<SceneObject> late = SceneObject::Create("Star");
    first->instances = {SceneObject::Create("Moon"), early};
    second->instances = {late};
    // Sets the search order outright, so the result does not depend on the order in which the
    // caches were spawned.
    BlueprintCache::list() = {first, second};
    EXPECT_EQ(BlueprintCache::Find("Star"), early);
    EXPECT_EQ(BlueprintCache::Find("star"), nullptr);

    // The early star is not a child of this cache and lives on, but with its cache out of the list
    // it can no longer be found.
    first->GetSceneObject()->Destroy();
    Step();
    EXPECT_EQ(BlueprintCache::Find("Star"), late);
    BlueprintCache::list().clear();
    EXPECT_EQ(BlueprintCache::Find("Star"), nullptr);
}

TEST_F(SceneComponentsTest, TheStarCameraEndsOnlyAtOneAndTheSpinnerTurnsByGameTime) {
    Ref<CamerStar> star = Spawn<CamerStar>();
    EXPECT_FALSE(star->IsEnd());
    star->SetEnd(2);
    EXPECT_FALSE(star->IsEnd());
    // Called by name with an integer, which shows that the method can be reached that way and that
    // exactly 1 ends it.
    EXPECT_EQ(engine::CallMethod(*star, "SetEnd", 1), engine::CallResult::Called);
    EXPECT_TRUE(star->IsEnd());

    Ref<self_roate> spinner = Spawn<self_roate>();
    // 90 degrees for each second of game time: one second gives 90, and half a second at double
    // speed adds another 90.
    spinner->y = 90;
    StepSeconds(1);
    EXPECT_NEAR(engine::Quat::Angle(spinner->GetTransform()->Rotation(), engine::Quat::FromEuler({0, 90, 0})), 0, 2);
    engine::Clock::SetTimeScale(2);
    StepSeconds(0.5);
    EXPECT_NEAR(engine::Quat::Angle(spinner->GetTransform()->Rotation(), engine::Quat::FromEuler({0, 180, 0})), 0, 2);
    // The scale is global and would speed up whatever test runs next.
    engine::Clock::SetTimeScale(1);
}

}  // namespace
}  // namespace ZR
