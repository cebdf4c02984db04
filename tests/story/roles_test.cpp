/*
 * Plays small story sequences through the dialogue's director and checks what the role clips leave
 * under the position nodes. 3D roles are looked up below "Character/Hero" and 2D pictures below
 * "Character/2DHero". Most tests build clip JSON, hand it to Play, advance frames and then look at
 * the scene, the director's state or the logged errors. Some end a clip early through DoEnd on its
 * asset, and 2D pictures are also driven by BattleAPI events that are addressed by position. The
 * lip movement test needs no director and calls the timing code and two behaviours directly.
 */
#include <gtest/gtest.h>

#include "assets/loading/object_reference1.h"
#include "assets/qv_asset_mgr.h"
#include "battle/hud/battle_api.h"
#include "dialog_screen_fixture.h"
#include "engine/math/quat.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"
#include "story/clips/roles/lip_movement.h"
#include "story/clips/roles/story_playable_role_animation.h"
#include "story/clips/roles/story_playable_role_in.h"
#include "story/story_role_pic.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/zr_table.h"

namespace ZR {
namespace {

using Position = Framework::TimeLineStep::RolePosition;
using QVClient::Battle::BattleAPI;

// Doubled braces come out of Format as single ones, so `part` is the inside of an object, given
// without its own braces. For example, type "StoryPlayableRoleOut", start 0.5 and part
// "rolePosition": "NodeLeft" give an asset whose $type is ZR.Framework.StoryPlayableRoleOut and
// whose part is an object with that one field. Callers join several clips with ", ".
std::string Clip(std::string_view type, double start, std::string_view part, double duration = 1) {
    return engine::Format(
        R"({{"start": {0}, "duration": {1}, "asset": {{"$type": "ZR.Framework.{2}", "part": {{{3}}}}}}})", start,
        duration, type, part);
}

// The tables are loaded in the constructor because the clips name their roles by id, and those ids
// have to find rows before a test plays anything.
class RolesTest : public testing_support::DialogScreenFixture {
protected:
    RolesTest() { LoadTables(); }

    // A missing node and a node without children both give null, so a test can check that a role
    // is absent without first checking the node. Only the first child is looked at.
    Ref<SceneObject> RoleAt(std::string_view node) {
        Ref<SceneObject> at = dialog->FindChild(node);
        return at && at->ChildCount() > 0 ? at->Child(0) : nullptr;
    }
    // Also null when the object at the node carries no StoryRolePic, as `GetComponent` then finds
    // nothing.
    Ref<StoryRolePic> PictureAt(std::string_view node = "Character/2DHero/NodeLeft") {
        Ref<SceneObject> role = RoleAt(node);
        return role ? role->GetComponent<StoryRolePic>() : nullptr;
    }
    // Reads the portrait alone; the expression picture has a colour of its own. The picture must
    // not be null.
    static float Alpha(const Ref<StoryRolePic>& picture) { return picture->roleImage->GetColor().a; }

    /// A 2D role 1 at the left, shown with expression 1.
    Ref<StoryRolePic> ShowAnn(std::string_view more = "") {
        // `more` is appended straight after the last field, so it has to begin with a comma of its
        // own. The clip lasts 10 seconds, longer than the tests here run, so its end does not
        // interfere.
        Play({Clip("StoryPlayableRoleIn", 0,
                   std::string(R"("is2D": true, "role2DId": 1, "role2DExpressIndex": 1, "rolePosition": "NodeLeft")") +
                       std::string(more),
                   10)});
        Step();
        return PictureAt();
    }
};

TEST_F(RolesTest, A2DRoleComesInWithItsPortraitAndExpression) {
    Ref<StoryRolePic> ann = ShowAnn();
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->position, Position::NodeLeft);
    ASSERT_TRUE(ann->roleImage->GetTexture());
    EXPECT_EQ(ann->roleImage->GetTexture()->Height(), 8);
    EXPECT_TRUE(ann->expressImage->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_EQ(ann->GetTransform()->LocalScale(), (Vec3{1, 1, 1}));

    // The order matters: 1 comes after the hidden 2, which shows that a hidden expression can come
    // back, and the list ends on a hidden one for the check after the loop.
    struct Case {
        int32_t index;
        bool shown;
    };
    // Expression 2 has no picture, and 5 does not exist.
    for (auto [index, shown] : {Case{3, true}, Case{2, false}, Case{1, true}, Case{0, false}, Case{5, false}}) {
        SCOPED_TRACE(index);
        BattleAPI::FireEventStoryExpress2DRole(Position::NodeLeft, 1, index);
        EXPECT_EQ(ann->expressImage->GetSceneObject()->IsActiveInHierarchy(), shown);
    }
    // Events for another position change nothing.
    BattleAPI::FireEventStoryExpress2DRole(Position::NodeMid, 1, 1);
    // The last case left the expression hidden, so an event wrongly taken from NodeMid would show
    // expression 1 here.
    EXPECT_FALSE(ann->expressImage->GetSceneObject()->IsActiveInHierarchy());
}

TEST_F(RolesTest, A2DRoleHoldsOneReferenceToEachTextureItShowsAndGivesThemBackAsItLeaves) {
    using Framework::ObjectReference1;
    const Ref<::Table::Unit2DDefine> row = ZRTable::Instance()->card()->GetUnit2DByID(1);
    ASSERT_TRUE(row);
    // The order is relied on below: index 0 is the portrait, 1 the first expression and 2 the
    // third.
    const std::vector<std::string> textures = {row->Portrait(), row->Express1(), row->Express3()};
    // Counts are compared with those taken before the role came in and not with zero, so
    // references held elsewhere do not disturb the test.
    const auto counts = [&] {
        std::vector<int32_t> held;
        held.reserve(textures.size());
        for (const std::string& path : textures) held.push_back(ObjectReference1::GetObjectRefCount(path));
        return held;
    };
    const std::vector<int32_t> before = counts();

    Ref<StoryRolePic> ann = ShowAnn();
    ASSERT_TRUE(ann);
    const std::vector<int32_t> shown = counts();
    EXPECT_EQ(shown[0], before[0] + 1);
    EXPECT_EQ(shown[1], before[1] + 1);
    // Changing the expression again and again takes no more than the one now shown.
    for (int32_t index : {3, 1, 1, 3}) BattleAPI::FireEventStoryExpress2DRole(Position::NodeLeft, 1, index);
    // The loop ends on expression 3, so expression 1 is back at its old count while the portrait
    // and expression 3 are each held once more. A reference leaked on each change would show as 2
    // or more.
    EXPECT_EQ(counts(), (std::vector<int32_t>{before[0] + 1, before[1], before[2] + 1}));

    BattleAPI::FireEventStoryHide2DRole(Position::NodeLeft);
    Step();
    // The Ref turns false once the object it points to is destroyed, which the test looks for
    // after one more step.
    EXPECT_FALSE(ann);
    EXPECT_EQ(counts(), before);
}

TEST_F(RolesTest, A2DFadeRunsItsTimeAndAFadeOfNoTimeLandsOnItsEnd) {
    // The fade-in has no time to run, so the picture must be fully opaque after the first step
    // instead of staying transparent.
    Ref<StoryRolePic> ann = ShowAnn(R"(, "isFade": true, "fadeIn": true, "fadeTime": 0)");
    ASSERT_TRUE(ann);
    EXPECT_EQ(Alpha(ann), 1);
    BattleAPI::FireEventStoryFade2DRole(Position::NodeLeft, false, 0);
    EXPECT_EQ(Alpha(ann), 0);
    BattleAPI::FireEventStoryFade2DRole(Position::NodeLeft, true, 0.5f);
    // A timed fade starts from the present alpha and needs frames to pass, so nothing has changed
    // yet right after the event.
    EXPECT_EQ(Alpha(ann), 0);
    StepSeconds(0.25);
    // A quarter of a second into a fade of half a second gives about 0.5; the tolerance allows for
    // where the frames fall.
    EXPECT_NEAR(Alpha(ann), 0.5f, 0.05f);
    StepSeconds(0.5);
    EXPECT_EQ(Alpha(ann), 1);
    // The expression has to fade along with the portrait, or a face would be left over a vanished
    // role.
    EXPECT_EQ(ann->expressImage->GetColor().a, 1);
}

TEST_F(RolesTest, A2DRoleGreysMovesAndLeaves) {
    Ref<StoryRolePic> ann = ShowAnn();
    ASSERT_TRUE(ann);
    BattleAPI::FireEventStoryGray2DRole(Position::NodeLeft, true, 0.1f);
    ASSERT_TRUE(ann->roleImage->GetMaterial());
    EXPECT_EQ(ann->roleImage->GetMaterial()->Name(), "grey");
    BattleAPI::FireEventStoryGray2DRole(Position::NodeLeft, false, 0.1f);
    // Only the grey material has to be gone; what replaces it is left open.
    EXPECT_NE(ann->roleImage->GetMaterial()->Name(), "grey");

    BattleAPI::FireEventStoryMove2DRole(Position::NodeLeft, {5, 0, 0}, -1, 180, 1, true);
    // No step runs between the event and these checks, so a move time of -1 places the picture
    // within the call, and the turn to 180 degrees is complete by then too.
    EXPECT_EQ(ann->GetTransform()->LocalPosition(), (Vec3{5, 0, 0}));
    EXPECT_NEAR(ann->GetTransform()->LocalRotation().ToEuler().y, 180, 0.01f);
    // Without a move and without a turn time nothing changes.
    BattleAPI::FireEventStoryMove2DRole(Position::NodeLeft, {9, 9, 9}, -1, 0, 0, false);
    EXPECT_EQ(ann->GetTransform()->LocalPosition(), (Vec3{5, 0, 0}));
    BattleAPI::FireEventStoryMove2DRole(Position::NodeLeft, {-5, 0, 0}, 0.5f, 0, 0, true);
    StepSeconds(0.25);
    // Halfway through the half second the picture is still on its way from 5 to -5, so x has to be
    // greater than -5. After the time is up the target must be met exactly.
    EXPECT_GT(ann->GetTransform()->LocalPosition().x, -5);
    StepSeconds(0.5);
    EXPECT_EQ(ann->GetTransform()->LocalPosition(), (Vec3{-5, 0, 0}));

    // The name contains the instance id, so it is built while the picture still exists; after the
    // hide event there is no object left to ask.
    const std::string scope = Format("StoryRolePic_{0}", ann->GetSceneObject()->InstanceId());
    const Ref<QVClient::Scope::QVScope> stories = QVClient::Scope::QVScope::Find("globe.Story");
    ASSERT_TRUE(stories && stories->GetChild(scope));
    BattleAPI::FireEventStoryHide2DRole(Position::NodeLeft);
    Step();
    EXPECT_FALSE(ann);
    // Its subscriptions ended with it, and its scope left the tree.
    EXPECT_EQ(stories->GetChild(scope), nullptr);
    // Nobody listens at this position any more. A subscription that outlived the picture would run
    // on a destroyed object here.
    BattleAPI::FireEventStoryFade2DRole(Position::NodeLeft, true, 1);
    Step();
}

TEST_F(RolesTest, TwoPicturesAtOnePositionBothObey) {
    Ref<StoryRolePic> ann = ShowAnn();
    // The second picture is made by hand and not placed under the position node. The show event
    // finds it by its instance id and ties it to NodeLeft, so the fade event, which carries only a
    // position, has to reach both.
    Ref<SceneObject> other = QVClient::QVAssetMgr::CreateSceneNode("Story/RolePic");
    BattleAPI::FireEventStoryShow2DRole(other->InstanceId(), ZRTable::Instance()->card()->GetUnit2DByID(1), 0,
                                        Position::NodeLeft);
    BattleAPI::FireEventStoryFade2DRole(Position::NodeLeft, false, 0);
    EXPECT_EQ(Alpha(ann), 0);
    EXPECT_EQ(Alpha(other->GetComponent<StoryRolePic>()), 0);
}

TEST_F(RolesTest, A3DRoleStandsOnItsNodeWithItsBodyPlacedByItsRow) {
    // With isAsync false the model must be there after a single step, and the director must not be
    // left waiting.
    Play({Clip("StoryPlayableRoleIn", 0, R"("roleID": 2, "rolePosition": "NodeLeft", "isAsync": false)", 5)});
    Step();
    Ref<SceneObject> box = RoleAt("Character/Hero/NodeLeft");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetTransform()->LocalPosition(), (Vec3{0, 0, 0}));
    Ref<Transform> body = box->GetTransform()->FindChild("Root/Body");
    EXPECT_EQ(body->LocalPosition(), (Vec3{1, 2, 3}));
    // An empty scale list gives a zero scale.
    EXPECT_EQ(body->LocalScale(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(RolesTest, AnAsynchronousRoleHoldsTheStoryUntilItArrives) {
    // isAsync is left out of the first part, so this test also relies on the default being
    // asynchronous. The second clip starts at the same time but is 2D.
    Ref<engine::ClipSequence> sequence =
        Play({Clip("StoryPlayableRoleIn", 0, R"("roleID": 2, "rolePosition": "NodeLeft")", 5) + ", " +
              Clip("StoryPlayableRoleIn", 0, R"("is2D": true, "role2DId": 1, "rolePosition": "NodeMid")", 5)});
    // Asks the clip's asset whether it may end now. The answer is false only for the clip whose
    // model is still loading, although both clips are running.
    const auto mayEnd = [&](size_t clip) {
        return Cast<Framework::StoryPlayableAsset>(sequence->Tracks().at(0)->Clips().at(clip).asset)->PreProcessEnd();
    };
    Step();
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_FALSE(mayEnd(0)) << "its model is still on its way";
    EXPECT_TRUE(mayEnd(1));
    ASSERT_TRUE(StepUntil([&] { return director->IsPlaying(); }, 200));
    EXPECT_TRUE(RoleAt("Character/Hero/NodeLeft"));
    EXPECT_TRUE(mayEnd(0));
}

TEST_F(RolesTest, SkippingAWhileTheRoleLoadsMakesItAtOnce) {
    Ref<engine::ClipSequence> sequence =
        Play({Clip("StoryPlayableRoleIn", 0, R"("roleID": 2, "rolePosition": "NodeLeft")", 5)});
    Step();
    ASSERT_FALSE(director->IsPlaying());
    // Ending the clip must release the hold that its loading put on the director, without waiting
    // for the request.
    Cast<Framework::StoryPlayableAsset>(sequence->Tracks().at(0)->Clips().at(0).asset)->DoEnd();
    EXPECT_TRUE(director->IsPlaying());
    // A line that pauses the story meanwhile is not resumed by the model's arrival.
    director->Pause();
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(RoleAt("Character/Hero/NodeLeft")); }, 200));
    EXPECT_FALSE(director->IsPlaying());
    // The cancelled request brings no second model.
    Step(60);
    // The steps before this give the first request time to arrive; if its result were still used,
    // the node would have two children.
    EXPECT_EQ(dialog->FindChild("Character/Hero/NodeLeft")->ChildCount(), 1);
}

TEST_F(RolesTest, ARoleEndedBeforeItsClipBeginsIsMadeAtOnce) {
    Ref<engine::ClipSequence> sequence =
        Play({Clip("StoryPlayableRoleIn", 1, R"("roleID": 2, "rolePosition": "NodeLeft")", 5) + ", " +
              Clip("StoryPlayableRoleIn", 1, R"("is2D": true, "role2DId": 1, "rolePosition": "NodeMid")", 5)});
    // Both clips begin at 1 second, so after one step neither has started and DoEnd has to do the
    // work of the start as well.
    Step();
    for (size_t clip : {0u, 1u}) {
        Cast<Framework::StoryPlayableAsset>(sequence->Tracks().at(0)->Clips().at(clip).asset)->DoEnd();
    }
    EXPECT_TRUE(RoleAt("Character/Hero/NodeLeft"));
    EXPECT_TRUE(PictureAt("Character/2DHero/NodeMid"));
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(RolesTest, ARoleWithoutAModelIsLoggedAndHoldsNothing) {
    // Role 2 has an empty model path and role 3 a path at which there is no asset, which are two
    // separate failures with their own messages.
    LoadTables("", {{"Unit", R"({ ID = 2, TalkModel = "" }, { ID = 3, TalkModel = "Story/Nothing" })"}});
    Play({Clip("StoryPlayableRoleIn", 0, R"("roleID": 2, "rolePosition": "NodeLeft")", 1) + ", " +
          Clip("StoryPlayableRoleIn", 1, R"("roleID": 3, "rolePosition": "NodeLeft", "isAsync": false)", 1)});
    Step();
    // The message says that the model path is empty; the one expected further down says that the
    // model data was not found.
    EXPECT_TRUE(TakeError("模型路径为空。ID=2"));
    EXPECT_TRUE(director->IsPlaying());
    // Brings the director to the second clip, which begins at 1 second. The first failure must not
    // have left the story paused, or this clip would not be reached.
    StepSeconds(1);
    EXPECT_TRUE(TakeError("模型数据没有找到。路径=Story/Nothing"));
    TakeErrors();
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(RolesTest, ARoleWhosePositionHasNoNodeIsLoggedAndNotLeftAtTheSceneRoot) {
    // The three parts are a synchronous 3D role, an asynchronous one and a 2D one, each sent to a
    // position for which there is no node.
    for (std::string_view part : {R"("roleID": 2, "rolePosition": "NodeRight", "isAsync": false)",
                                  R"("roleID": 2, "rolePosition": "NodeRight", "isAsync": true)",
                                  R"("is2D": true, "role2DId": 1, "rolePosition": "NodeRight")"}) {
        SCOPED_TRACE(part);
        // An object created without a parent becomes a root of the scene, so an equal number of
        // roots before and after shows that nothing was left behind.
        const size_t roots = engine::Scenes::Active()->Roots().size();
        Play({Clip("StoryPlayableRoleIn", 0, part, 1)});
        Step(3);
        EXPECT_TRUE(TakeError("NodeRight"));
        TakeErrors();
        EXPECT_TRUE(director->IsPlaying());
        EXPECT_EQ(engine::Scenes::Active()->Roots().size(), roots);
    }
}

TEST_F(RolesTest, RoleOutTakesTheRoleAway) {
    // The out clips name a position and do not say whether the role is 2D or 3D, yet each has to
    // clear what stands there. They begin at 0.5, so the check at about 0.75 falls inside them.
    Play({Clip("StoryPlayableRoleIn", 0, R"("roleID": 2, "rolePosition": "NodeLeft", "isAsync": false)", 0.5) + ", " +
          Clip("StoryPlayableRoleIn", 0, R"("is2D": true, "role2DId": 1, "rolePosition": "NodeMid")", 0.5) + ", " +
          Clip("StoryPlayableRoleOut", 0.5, R"("rolePosition": "NodeLeft")", 0.5) + ", " +
          Clip("StoryPlayableRoleOut", 0.5, R"("rolePosition": "NodeMid")", 0.5)});
    Step();
    ASSERT_TRUE(RoleAt("Character/Hero/NodeLeft"));
    ASSERT_TRUE(PictureAt("Character/2DHero/NodeMid"));
    StepSeconds(0.75);
    EXPECT_FALSE(RoleAt("Character/Hero/NodeLeft"));
    EXPECT_FALSE(PictureAt("Character/2DHero/NodeMid"));
}

TEST_F(RolesTest, ARoleOutEndedBeforeItsClipBeginsTakesTheRoleAwayAtOnce) {
    Ref<engine::ClipSequence> sequence =
        Play({Clip("StoryPlayableRoleIn", 0, R"("roleID": 2, "rolePosition": "NodeLeft", "isAsync": false)", 0.5) +
              ", " + Clip("StoryPlayableRoleOut", 1, R"("rolePosition": "NodeLeft")", 0.5)});
    Step();
    ASSERT_TRUE(RoleAt("Character/Hero/NodeLeft"));
    Cast<Framework::StoryPlayableAsset>(sequence->Tracks().at(0)->Clips().at(1).asset)->DoEnd();
    Step();
    EXPECT_FALSE(RoleAt("Character/Hero/NodeLeft"));
    // Plays past 1 second, where the out clip has its own start, to show that running it on an
    // emptied node does no harm.
    StepSeconds(1.25);
    EXPECT_FALSE(RoleAt("Character/Hero/NodeLeft"));
}

TEST_F(RolesTest, RoleMoveSlidesAndTurnsAndEndsOnItsTarget) {
    Ref<engine::ClipSequence> sequence = Play(
        {Clip("StoryPlayableRoleIn", 0, R"("roleID": 2, "rolePosition": "NodeLeft", "isAsync": false)", 0.1) + ", " +
         Clip("StoryPlayableRoleMove", 0.25,
              R"("startPosition": "NodeLeft", "isMove": true, "targetPos": [4, 0, 0], "moveDuration": 1,
                 "rotateAngle": 90, "rotationTime": 0)",
              2)});
    Step();
    Ref<Transform> box = RoleAt("Character/Hero/NodeLeft")->GetTransform();
    StepSeconds(0.75);
    // The move begins at 0.25 and lasts 1 second, so at about 0.75 half of the way to 4 is done,
    // which is 2.
    EXPECT_NEAR(box->LocalPosition().x, 2, 0.2f);
    // A turn of no time is made at once.
    EXPECT_NEAR(box->LocalRotation().ToEuler().y, 90, 0.01f);
    Cast<Framework::StoryPlayableAsset>(sequence->Tracks().at(0)->Clips().at(1).asset)->DoEnd();
    EXPECT_EQ(box->LocalPosition(), (Vec3{4, 0, 0}));
    // The clip has time left after DoEnd. Processing it further must not pull the role back to a
    // point on its path.
    StepSeconds(1);
    EXPECT_EQ(box->LocalPosition(), (Vec3{4, 0, 0}));
}

TEST_F(RolesTest, A2DRoleMoveEndedEarlyIsPlacedAtOnce) {
    Ref<StoryRolePic> ann = ShowAnn();
    WriteContent("move.sequence.json", "{}");
    Ref<engine::ClipSequence> sequence =
        Play({Clip("StoryPlayableRoleMove", 1, R"("startPosition": "NodeLeft", "isMove": true, "targetPos": [3, 1, 0],
              "moveDuration": 2)")});
    Step();
    // The clip would begin at 1 second and take 2 more, but ending it now has to put the picture
    // on its target in this call. The picture itself came in through the sequence played before
    // and outlives it.
    Cast<Framework::StoryPlayableAsset>(sequence->Tracks().at(0)->Clips().at(0).asset)->DoEnd();
    EXPECT_EQ(ann->GetTransform()->LocalPosition(), (Vec3{3, 1, 0}));
}

TEST_F(RolesTest, LipsMoveForEachEntryAndStopAfterTheLast) {
    bool started = false;
    float elapsed = 0;
    float maxTime = 0;
    bool talking = false;
    float talkTime = 1;
    // State refers to these variables instead of holding copies, which is why the checks below can
    // read the results from them.
    Framework::LipMovement::State lips{started, elapsed, maxTime, talking, talkTime};
    // Each entry is start:length in seconds, and entries are parted by semicolons: the mouth moves
    // from 0 for 0.5 and from 2 for 0.25.
    const std::string points = "0:0.5;2:0.25";
    Framework::LipMovement::Begin(lips, points);
    EXPECT_FLOAT_EQ(maxTime, 2.65f);
    std::vector<float> talkingAt;
    // 1/64 is exact in binary, so adding it up 192 times brings no rounding drift. The loop covers
    // 3 seconds, past the limit of 2.65.
    const float frame = 1 / 64.f;
    for (int i = 0; i < 64 * 3; ++i) {
        bool before = talking;
        Framework::LipMovement::Step(lips, points, frame, nullptr);
        // Only the change from silent to talking is recorded, so one entry that lasts many frames
        // counts once.
        if (talking && !before) talkingAt.push_back(elapsed);
    }
    ASSERT_EQ(talkingAt.size(), 2u);
    EXPECT_NEAR(talkingAt[0], 0, frame);
    EXPECT_NEAR(talkingAt[1], 2, frame);
    EXPECT_FALSE(started);
    EXPECT_FALSE(talking);

    float duration = 0;
    // The time 2.01 with a frame of 0.02 reaches back over the entry that starts at 2, so that
    // entry's length is given. When no entry matches, the result is false and the duration is set
    // to 1, not left as it was.
    EXPECT_TRUE(Framework::LipMovement::CheckMouthTime(points, 2.01f, 0.02f, duration));
    EXPECT_EQ(duration, 0.25f);
    EXPECT_FALSE(Framework::LipMovement::CheckMouthTime(points, 1, 0.02f, duration));
    EXPECT_EQ(duration, 1);
    Framework::LipMovement::Begin(lips, "1:x");
    EXPECT_TRUE(TakeError("is not start:length"));

    // The role clips ask with their part's points; a clip without a part has none.
    auto roleIn = Make<Framework::StoryPlayableRoleIn>();
    roleIn->part = Make<Framework::TimeLineStep::RoleInPart>();
    roleIn->part->mouthTimePoints = points;
    auto roleAnimation = Make<Framework::StoryPlayableRoleAnimation>();
    roleAnimation->part = Make<Framework::TimeLineStep::RoleAnimationPart>();
    roleAnimation->part->mouthTimePoints = points;
    // Null arguments are enough here, since the question about mouth times is answered from the
    // behaviour's part alone.
    const auto in = Cast<Framework::StoryPlayableRoleInBehaviour>(roleIn->CreateBehaviour(nullptr, nullptr));
    const auto animation =
        Cast<Framework::StoryPlayableRoleAnimationBehaviour>(roleAnimation->CreateBehaviour(nullptr, nullptr));
    EXPECT_TRUE(in->CheckMouthTime(2.01f, 0.02f, duration));
    EXPECT_EQ(duration, 0.25f);
    EXPECT_TRUE(animation->CheckMouthTime(0, 0.02f, duration));
    EXPECT_EQ(duration, 0.5f);
    EXPECT_FALSE(animation->CheckMouthTime(1, 0.02f, duration));
    EXPECT_EQ(duration, 1);
    in->part = nullptr;
    EXPECT_FALSE(in->CheckMouthTime(2.01f, 0.02f, duration));
}

}  // namespace
}  // namespace ZR

namespace ZR {
namespace {

TEST_F(RolesTest, AStoryTakenDownWhileItsRoleLoadsLeavesNoModelBehind) {
    Play({Clip("StoryPlayableRoleIn", 0, R"("roleID": 2, "rolePosition": "NodeLeft")", 5)});
    Step();
    // Counted while the dialogue is still a root, so its removal accounts for the one root less
    // that is expected below.
    const size_t roots = engine::Scenes::Active()->Roots().size();
    dialog->Destroy();
    // Gives the load time to finish after its dialogue is gone; a model that still arrived could
    // only end up as a root.
    Step(60);
    EXPECT_EQ(engine::Scenes::Active()->Roots().size(), roots - 1);
    for (const Ref<SceneObject>& root : engine::Scenes::Active()->Roots()) EXPECT_NE(root->Name(), "Box");
}

}  // namespace
}  // namespace ZR
