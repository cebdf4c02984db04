/*
 * Plays short story sequences on a dialogue screen and checks what their clips do to the roles and
 * the talk interface. Each test joins JSON clips into a sequence, takes one step to start it, and
 * then moves on by amounts chosen to land inside or after a given clip. Results are read from face
 * materials, 2D role pictures, sent events, sibling order and active states. Several tests also
 * end a clip directly through its asset, which does not move the director's time.
 */
#include <gtest/gtest.h>

#include "battle/hud/battle_api.h"
#include "dialog_screen_fixture.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "events/qv_scope.h"
#include "story/clips/story_playable_asset.h"
#include "story/dialog_manager.h"
#include "story/story_role_pic.h"

namespace ZR {
namespace {

using Position = Framework::TimeLineStep::RolePosition;

// The doubled braces are escapes for single ones, and the part is inserted as bare members without
// braces of its own. The placeholders do not follow the parameter order: Clip("X", 1, P) gives
// {"start": 1, "duration": 1, "asset": {"$type": "ZR.Framework.X", "part": {P}}}.
std::string Clip(std::string_view type, double start, std::string_view part, double duration = 1) {
    return engine::Format(
        R"({{"start": {0}, "duration": {1}, "asset": {{"$type": "ZR.Framework.{2}", "part": {{{3}}}}}}})", start,
        duration, type, part);
}

constexpr auto kBoxIn = R"("roleID": 2, "rolePosition": "NodeLeft", "isAsync": false)";
constexpr auto kAnnIn = R"("is2D": true, "role2DId": 1, "rolePosition": "NodeMid")";

class RoleEffectsTest : public testing_support::DialogScreenFixture {
protected:
    RoleEffectsTest() { LoadTables(); }

    /// The face of the 3D role at the left, given a material of its own on first use.
    Ref<engine::Material> Face() {
        // The role is taken as the first child of its node, so this may be called only after the
        // role-in clip has started.
        Ref<SceneObject> face = dialog->FindChild("Character/Hero/NodeLeft")->Child(0)->FindChild("Root/Face");
        Ref<engine::MeshRenderer> renderer = face->GetComponent<engine::MeshRenderer>();
        // Later calls find the material made here and return it unchanged, so a tint or shade set
        // by a clip in between is kept. The 1 and the white are the starting values that the tests
        // expect to get back.
        if (renderer->materials.empty()) {
            auto material = Make<engine::Material>(nullptr);
            material->SetName("Role_face");
            material->SetFloat("_minan", 1);
            material->SetColor("_TintColor", Color::White());
            renderer->materials.push_back(material);
        }
        return renderer->materials.at(0);
    }
    Ref<StoryRolePic> Ann() {
        return dialog->FindChild("Character/2DHero/NodeMid")->Child(0)->GetComponent<StoryRolePic>();
    }
    // The index counts the clips of the first track in the order they were joined, so 0 is the
    // role-in clip where there is one.
    void EndEarly(const Ref<engine::ClipSequence>& sequence, size_t clip) {
        Cast<Framework::StoryPlayableAsset>(sequence->Tracks().at(0)->Clips().at(clip).asset)->DoEnd();
    }
};

TEST_F(RoleEffectsTest, GreyThenRecoverGivesTheModelItsShadeBack) {
    Play({Clip("StoryPlayableRoleIn", 0, kBoxIn, 3) + ", " +
          Clip("StoryPlayableRoleAnimation", 0.5, R"("rolePosition": "NodeLeft", "greyMode": "Grey")", 0.5) + ", " +
          Clip("StoryPlayableRoleAnimation", 1, R"("rolePosition": "NodeLeft", "greyMode": "Recover")", 0.5)});
    // One step brings the role in, and the first Face() then creates the material before the grey
    // clip at 0.5 looks for it.
    Step();
    EXPECT_FLOAT_EQ(Face()->GetFloat("_minan"), 1);
    // Lands a little after 0.6, inside the grey clip (0.5 to 1); the next 0.5 leads past 1.1,
    // inside the recovering one (1 to 1.5).
    StepSeconds(0.6);
    EXPECT_NEAR(Face()->GetFloat("_minan"), 0.7f, 1e-5f);
    StepSeconds(0.5);
    EXPECT_NEAR(Face()->GetFloat("_minan"), 1, 1e-5f);
}

TEST_F(RoleEffectsTest, A2DRoleAnimationSendsItsExpressionOnEveryFrameAndAtItsEnd) {
    int sent = 0;
    Ref<QVClient::Scope::QVScope> scope = QVClient::Scope::QVScope::Create("globe.test.express");
    // The listener captures the local count by reference, so it must not be called once the test
    // body has returned.
    scope->Listen<StoryEvent2DRoleExpress>([&](StoryEvent2DRoleExpress&) { ++sent; });
    Ref<engine::ClipSequence> sequence =
        Play({Clip("StoryPlayableRoleIn", 0, kAnnIn, 2) + ", " +
              Clip("StoryPlayableRoleAnimation", 0.25,
                   R"("is2D": true, "rolePosition": "NodeMid", "role2DID": 1, "role2DExpressIndex": 3)", 0.25)});
    Step();
    EXPECT_FALSE(Ann()->expressImage->GetSceneObject()->IsActiveInHierarchy());
    // Runs past the whole expression clip, 0.25 to 0.5. The image stays visible after it, and the
    // count must reflect one event per frame rather than a single one at the start.
    StepSeconds(0.5);
    EXPECT_TRUE(Ann()->expressImage->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_GE(sent, 14);
    // The clip is already over here, so exactly one more event can come only from DoEnd itself.
    int before = sent;
    EndEarly(sequence, 1);
    EXPECT_EQ(sent, before + 1);
    scope->Clear(false);
}

TEST_F(RoleEffectsTest, RoleGreySendsItsEventWhenItPlaysAndNotWhenEndedEarly) {
    Ref<engine::ClipSequence> sequence =
        Play({Clip("StoryPlayableRoleIn", 0, kAnnIn, 3) + ", " +
              Clip("StoryPlayableRoleGray", 0.5, R"("position": "NodeMid", "isGrayIn": true, "duration": 0.1)", 0.5) +
              ", " + Clip("StoryPlayableRoleGray", 1, R"("position": "NodeMid", "isGrayIn": false)", 0.5)});
    Step();
    // Reaches just past 0.6, by which time the grey clip begun at 0.5 has had its 0.1 seconds of
    // change.
    StepSeconds(0.6);
    ASSERT_TRUE(Ann()->roleImage->GetMaterial());
    EXPECT_EQ(Ann()->roleImage->GetMaterial()->Name(), "grey");
    // Ending the recovering clip before it begins sends nothing; it recovers the role when it plays.
    EndEarly(sequence, 2);
    EXPECT_EQ(Ann()->roleImage->GetMaterial()->Name(), "grey");
    // Crosses 1, where the recovering clip starts by itself: having been ended early must not keep
    // it from playing.
    StepSeconds(0.5);
    EXPECT_NE(Ann()->roleImage->GetMaterial()->Name(), "grey");
}

// The tint's time is separate from the clip's length. Red starts at 0.25 in a clip that ends at
// 0.5 but lasts 0.5 seconds, until 0.75, so it shows at about 0.3 and is gone at about 0.9.
TEST_F(RoleEffectsTest, BlushTintsTheFaceForItsTimeOrUntilItIsEnded) {
    Ref<engine::ClipSequence> sequence =
        Play({Clip("StoryPlayableRoleIn", 0, kBoxIn, 4) + ", " +
              Clip("StoryPlayableBlush", 0.25,
                   R"("position": "NodeLeft", "isOpen": true, "color": "#FF0000", "duration": 0.5)", 0.25) +
              ", " +
              Clip("StoryPlayableBlush", 1.5,
                   R"("position": "NodeLeft", "isOpen": true, "isContinued": true, "color": "#00FF00")", 0.25) +
              ", " +
              Clip("StoryPlayableBlush", 2.5,
                   R"("position": "NodeLeft", "isOpen": true, "color": "#0000FF", "duration": 5)", 0.25)});
    Step();
    // Called for its side effect: the face needs its material before the first blush begins at
    // 0.25.
    Face();
    StepSeconds(0.3);
    EXPECT_EQ(Face()->GetColor("_TintColor"), (Color{1, 0, 0, 1}));
    StepSeconds(0.6);
    EXPECT_EQ(Face()->GetColor("_TintColor"), Color::White());
    StepSeconds(1);
    // At about 1.9 the green clip, 1.5 to 1.75, is over, and the tint remains because it is marked
    // as continued.
    EXPECT_EQ(Face()->GetColor("_TintColor"), (Color{0, 1, 0, 1}));
    StepSeconds(1);
    // At about 2.9 the blue clip has ended too, but its five seconds would run until 7.5, so only
    // the early end below can remove the tint now.
    EXPECT_EQ(Face()->GetColor("_TintColor"), (Color{0, 0, 1, 1}));
    // Ended early, the blush goes at once.
    EndEarly(sequence, 3);
    EXPECT_EQ(Face()->GetColor("_TintColor"), Color::White());
}

TEST_F(RoleEffectsTest, DepthReordersThe2DNodesOfTheMainDialogueEvenInABranch) {
    Node("Character/2DHero/NodeRight");
    // A branch plays on an object of its own, and acts on the main dialogue's stage.
    Ref<SceneObject> branch = SceneObject::Create("Branch");
    Ref<engine::Director> branchDirector = branch->AddComponent<engine::Director>();
    DialogManager::Ins()->ownerObj = dialog;
    // The first clip is written out because isSubTimeline belongs to the asset, beside the part,
    // where Clip has no place for it.
    WriteContent(
        "branch.sequence.json",
        R"({"tracks": [{"$type": "CustomTrack", "name": "Story", "clips": [)" +
            engine::Format(R"({{"start": 0, "duration": 1, "asset": {{"$type": "ZR.Framework.StoryPlayableDepth",
                         "isSubTimeline": true, "part": {{"rolePosition": "NodeRight", "depthOf2D": 0}}}}}})") +
            ", " + Clip("StoryPlayableDepth", 0, R"("rolePosition": "NodeLeft", "depthOf2D": -1)") + "]}]}");
    branchDirector->Play(Content()->Load<engine::ClipSequence>("branch.sequence.json"));
    Step();
    // Depth 0 puts NodeRight first. NodeLeft, with depth -1, must come right after it, so the
    // negative value may not send it to the front.
    EXPECT_EQ(dialog->FindChild("Character/2DHero/NodeRight")->SiblingIndex(), 0);
    EXPECT_EQ(dialog->FindChild("Character/2DHero/NodeLeft")->SiblingIndex(), 1);
    DialogManager::Ins()->ownerObj = nullptr;
}

TEST_F(RoleEffectsTest, ADepthEndedBeforeItsClipBeginsReordersAtOnceAndAgainAtItsStart) {
    Node("Character/2DHero/NodeRight");
    Ref<engine::ClipSequence> sequence =
        Play({Clip("StoryPlayableDepth", 1, R"("rolePosition": "NodeRight", "depthOf2D": 0)")});
    Step();
    const Ref<SceneObject> right = dialog->FindChild("Character/2DHero/NodeRight");
    // If the node were first already, the reordering checked below would prove nothing.
    ASSERT_GT(right->SiblingIndex(), 0);
    EndEarly(sequence, 0);
    EXPECT_EQ(right->SiblingIndex(), 0);
    // Moves the node away from the front again, so that the clip's regular start at 1 has a
    // visible effect of its own.
    right->SetSiblingIndex(1);
    StepSeconds(1.25);
    EXPECT_EQ(right->SiblingIndex(), 0);
}

TEST_F(RoleEffectsTest, TheDialogueSwitchHidesAndShowsTheTalkInterface) {
    Ref<engine::ClipSequence> sequence = Play({Clip("StoryPlayableSwitchDialog", 0, R"("open": false)", 0.5) + ", " +
                                               Clip("StoryPlayableSwitchDialog", 1, R"("open": true)", 0.5)});
    Step();
    EXPECT_FALSE(dialog->FindChild("TalkUI")->IsActiveInHierarchy());
    // The opening clip would start only at 1, so after a single step the interface can be back
    // only through this early end.
    EndEarly(sequence, 1);
    EXPECT_TRUE(dialog->FindChild("TalkUI")->IsActiveInHierarchy());
}

}  // namespace
}  // namespace ZR
