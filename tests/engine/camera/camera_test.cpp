/*
 * Steps a camera brain through simulated time and reads the x position it gives the eye, so that
 * each blend shows up as a plain number. The fixture puts a brain and a camera on one object and
 * makes the default blend linear over one second. Tests add views at chosen x positions, step, and
 * compare with values worked out by hand. Time runs on within a test, so each expectation depends
 * on the steps before it.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/camera/blend_list_camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_noise.h"
#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/sequence/director.h"
#include "support/engine/engine_fixture.h"

namespace engine {
namespace {

using enum CameraBlendStyle;

class CameraRigTest : public testing_support::EngineFixture {
protected:
    CameraRigTest() { brain->defaultBlend = {Linear, 1}; }

    Ref<VirtualCamera> AddView(std::string name, float x, int32_t priority = 10) {
        const Ref<VirtualCamera> view = Spawn<VirtualCamera>();
        view->SetName(std::move(name));
        view->priority = priority;
        view->GetTransform()->SetPosition({x, 0, 0});
        return view;
    }

    static Ref<Transform> PointAt(Vec3 position) {
        const Ref<Transform> point = SceneObject::Create()->GetTransform();
        point->SetPosition(position);
        return point;
    }

    // Steps first and reads afterwards, so two calls in a row measure two successive moments, not
    // the same one.
    float XAfter(double seconds) {
        StepSeconds(seconds);
        return eye->Position().x;
    }

    Ref<CameraBrain> brain = Spawn<CameraBrain>();
    Ref<Camera> camera = brain->GetSceneObject()->AddComponent<Camera>();
    Ref<Transform> eye = brain->GetTransform();
};

TEST_F(CameraRigTest, PriorityAndThenRecencyDecideWhoIsLive) {
    const auto high = AddView("High", 1, 20), older = AddView("Older", 2), newer = AddView("Newer", 3);
    // The default blend lasts a second, yet the first live view is reached within one frame
    // because there is nothing to blend from.
    EXPECT_EQ(XAfter(kFrameTime), 1) << "the first is cut to";
    high->GetSceneObject()->SetActive(false);
    Step();
    EXPECT_EQ(brain->LiveCamera(), newer);
    // Both remaining views have priority 10. Switching one off and on makes it the most recent,
    // which breaks the tie in its favour.
    older->SetEnabled(false);
    older->SetEnabled(true);
    Step();
    EXPECT_EQ(brain->LiveCamera(), older);

    // A disabled brain must leave the transform alone, so the position set by hand stays for the
    // whole second.
    brain->SetEnabled(false);
    eye->SetPosition({9, 0, 0});
    EXPECT_EQ(XAfter(1), 9);
}

TEST_F(CameraRigTest, BlendsGoOnSmoothlyThroughInterruptionAndDestruction) {
    AddView("Wide", 0);
    Step();
    const auto close = AddView("Close", 8);
    close->SetFieldOfView(20);
    EXPECT_FLOAT_EQ(XAfter(0.5), 4);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    // Interrupts at x = 4. The new blend starts from that frozen pose: 4 + (20 - 4) / 2 = 12. Had
    // the old blend run on beneath it, the result would be 14.
    const auto far = AddView("Far", 20);
    EXPECT_FLOAT_EQ(XAfter(0.5), 12);
    EXPECT_FLOAT_EQ(XAfter(0.5), 20);
    EXPECT_FALSE(brain->IsBlending());

    // The rule must still match by name after the view called Far is destroyed, and its last pose
    // must be remembered: 20 + (8 - 20) / 2 = 14. The default blend would already have arrived at
    // 8.
    brain->blends = {{.from = "Far", .blend = {Linear, 2}}};
    far->GetSceneObject()->DestroyNow();
    EXPECT_FLOAT_EQ(XAfter(1), 14);
}

TEST_F(CameraRigTest, TheMostExactRuleGivesTheBlend) {
    // An empty name matches any view. A rule naming both ends wins, then one naming the target,
    // then one naming the source. A to D matches both 2 and 5 and gets 5; C to A matches none and
    // gets the default 1.
    brain->blends = {{"A", "", {Linear, 2}}, {"", "B", {Linear, 3}}, {"A", "B", {Linear, 4}}, {"", "D", {Linear, 5}}};
    for (const auto& [from, to, time] :
         {std::tuple{"A", "B", 4}, {"C", "B", 3}, {"A", "C", 2}, {"A", "D", 5}, {"C", "A", 1}})
        EXPECT_EQ(brain->BlendBetween(from, to).time, time) << from << to;

    EXPECT_LT(CameraBlend{EaseIn}.WeightAfter(0.5f), 0.4f);
    EXPECT_GT(CameraBlend{EaseOut}.WeightAfter(0.5f), 0.6f);
    EXPECT_EQ((CameraBlend{Custom, 2, Curve::Constant(0.25f)}).WeightAfter(1), 0.25f);
    EXPECT_EQ(CameraBlend{Cut}.WeightAfter(0), 1);
    // A blend of no length is complete at once, with no division of zero by zero.
    EXPECT_EQ((CameraBlend{Linear, 0}).WeightAfter(0), 1);
}

TEST_F(CameraRigTest, FollowsWithDampingAndFramesAGroup) {
    const auto view = AddView("Chase", 0);
    const Ref<Transform> hero = PointAt({10, 0, 0});
    view->follow = hero;
    view->followOffset = Vec3(0, 0, -5);
    view->followDamping = 1;
    // The first frame snaps to the target, since damping applies only to later movement.
    EXPECT_EQ(XAfter(kFrameTime), 10);
    hero->SetPosition({20, 0, 0});
    // Half the damping time covers nine tenths of the 10 units, leaving 1: 20 - 1 = 19.
    EXPECT_NEAR(XAfter(0.5), 19, 1e-3f);

    hero->GetSceneObject()->DestroyNow();
    view->GetTransform()->SetPosition({});
    const Ref<TargetGroup> group = Spawn<TargetGroup>();
    // Weights 3 and 1 put the centre at z = (3 * 1 - 1 * 3) / 4 = 0, so at (4, 0, 0). The second
    // point is 3 away and has radius 1, hence the radius of 4. The destroyed target and the one of
    // weight 0 must not count.
    group->targets = {{PointAt({4, 0, 1}), 3}, {PointAt({4, 0, -3}), 1, 1}, {hero}, {PointAt({0, 99, 0}), 0}};
    view->lookAt = group->GetTransform();
    view->groupFraming = 1;
    // Half of 60 degrees gives 4 / sin 30 = 8, and 4 - 8 = -4.
    EXPECT_NEAR(XAfter(1), -4, 1e-3f) << "a radius of 4 fills 60 degrees from 8 away";
    EXPECT_LT(Vec3::Angle(eye->Forward(), Vec3::Right()), 0.1f);
}

TEST_F(CameraRigTest, NoiseShakesTheViewAloneAndOnlyWhileEnabled) {
    WriteContent("quake.asset.json", R"({"$type": "NoiseProfile", "position": [{"amplitude": [2, 0, 0]}]})");
    const auto view = AddView("View", 0);
    const Ref<CameraNoise> noise = view->GetSceneObject()->AddComponent<CameraNoise>();
    noise->profile = Content()->Load<NoiseProfile>("quake.asset.json");
    // An amplitude of 2 at half gain bounds the shake to the range -1 to 1 checked below.
    noise->amplitudeGain = 0.5f;
    noise->frequencyGain = 3 / kFrameTime;
    std::vector<float> places;
    places.reserve(100);
    for (int frame = 0; frame < 100; ++frame) places.push_back(XAfter(kFrameTime));
    const auto [least, most] = std::ranges::minmax(places);
    EXPECT_TRUE(least >= -1 && least < -0.3f && most > 0.3f && most <= 1) << least << " " << most;
    EXPECT_EQ(view->GetTransform()->Position(), Vec3::Zero());
    noise->SetEnabled(false);
    EXPECT_EQ(XAfter(kFrameTime), 0);
}

TEST_F(CameraRigTest, BlendListShowsItsChildrenInTurn) {
    // The middle step names no child and must be passed over without its 5 seconds. B has the
    // highest priority but is shown only when the list reaches it.
    WriteContent("tour.template.json", R"({
        "components": {"BlendListCamera": {"steps": [["@A", 1], ["@", 5], ["@B", 2, ["Linear", 1]]]}},
        "children": [{"name": "A", "position": [2, 0, 0], "components": {"VirtualCamera": {}}},
                     {"name": "B", "position": [6, 0, 0], "components": {"VirtualCamera": {"priority": 99}}}]})");
    const auto list = Instantiate(Content()->Load<SceneObject>("tour.template.json"))->GetComponent<BlendListCamera>();
    EXPECT_EQ(XAfter(0.5), 2);
    EXPECT_EQ(brain->LiveCamera(), list);
    // At 1.5 seconds the blend that began at 1 is halfway from 2 to 6.
    EXPECT_FLOAT_EQ(XAfter(1), 4);
    EXPECT_FLOAT_EQ(XAfter(9), 6);
    EXPECT_EQ(list->LiveChild()->Name(), "B");

    list->loop = true;
    Step();
    EXPECT_EQ(list->LiveChild()->Name(), "A");
    // Looping over steps that hold for no time could spin forever within one frame. The test is
    // that stepping returns.
    for (BlendListStep& step : list->steps) step.hold = 0;
    StepSeconds(2);
}

TEST_F(CameraRigTest, SequenceTakesTheCameraAndGivesItBack) {
    WriteContent("walk.sequence.json", R"({"tracks": [{"$type": "CameraTrack", "name": "Brain", "clips": [
        {"start": 0, "duration": 3, "fadeIn": 1, "fadeOut": 1, "asset": {"$type": "CameraClipAsset", "camera": ["A"]}},
        {"start": 2, "duration": 2, "fadeIn": 1, "asset": {"$type": "CameraClipAsset", "camera": ["B"]}}]}]})");
    AddView("Usual", 0, 50);
    const Ref<Director> director = Spawn<Director>();
    director->SetBinding("Brain", brain);
    director->SetReference("A", AddView("A", 4));
    director->SetReference("B", AddView("B", 8));
    director->Play(Content()->Load<ClipSequence>("walk.sequence.json"));
    EXPECT_NEAR(XAfter(0.5), 2, 0.1f);
    // At 2.75 seconds clip B is three quarters faded in over A: 4 + 0.75 * 4 = 7.
    EXPECT_NEAR(XAfter(2.25), 7, 0.1f);
    director->Pause();
    EXPECT_NEAR(XAfter(1), 7, 0.1f);
    EXPECT_EQ(brain->LiveCamera()->Name(), "B");
    director->Play();
    // The sequence ended at 4, three quarters of a second ago. A default blend would still be
    // under way, so the exact 0 shows that control returns without one.
    EXPECT_EQ(XAfter(2), 0);
}

}  // namespace
}  // namespace engine
