/*
 * Checks what story clips for effects, fades, videos and backgrounds do to the dialogue's scene
 * objects, both when they play and when they are ended early. Some tests drive a clip by hand,
 * creating its behaviour from the asset and then calling its start, while the video tests let
 * directors play sequences written as JSON. Clips started in a branch run on an object that has no
 * roles, so they reach the stage through the owner object set in DialogManager. That manager is
 * one shared instance, which is why both fixtures undo in their destructors what a test leaves in
 * it.
 */
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_values.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/video/video_player.h"
#include "story/avg_background_cache.h"
#include "story/clips/roles/story_playable_effect.h"
#include "story/clips/roles/story_playable_stop_effect.h"
#include "story/clips/scene/story_playable_fade.h"
#include "story/dialog_manager.h"
#include "support/engine/media_files.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"
#include "ui/widgets/effects/lerp_fade.h"

namespace ZR::Framework {
namespace {

using Position = TimeLineStep::RolePosition;

/// A dialogue object with a 3D role at the left and one in the middle, and a branch beside it.
class RoleClipsTest : public testing_support::GameFixture {
protected:
    // Builds Dialog/Character/Hero with NodeLeft and NodeMid below it, each holding a "Role". The
    // member initialisers have already run here, so the dialogue object exists before the tree is
    // hung on it. Only the middle role gets a renderer, because the fade test reads its result
    // from there.
    RoleClipsTest() {
        const Ref<SceneObject> hero = SceneObject::Create("Hero", SceneObject::Create("Character", dialog));
        left = SceneObject::Create("Role", SceneObject::Create("NodeLeft", hero));
        anchor = SceneObject::Create("Effect", SceneObject::Create("Body", SceneObject::Create("Color", left)));
        middle = SceneObject::Create("Role", SceneObject::Create("NodeMid", hero));
        middle->AddComponent<engine::MeshRenderer>();
        DialogManager::Ins()->ownerObj = dialog;
    }
    // The manager outlives the fixture, so the reference is taken back before the next test can
    // meet a dialogue that belongs to this one.
    ~RoleClipsTest() override { DialogManager::Ins()->ownerObj = nullptr; }

    /// Instantiates the clip as the branch's and starts it.
    template <class Asset>
    Ref<engine::ClipBehaviour> StartInBranch(const Ref<Asset>& asset) {
        // The flag is set before the behaviour is created, so it already holds for whatever
        // creation and start read from the asset. The behaviour is handed back because a caller
        // that later ends the clip through its asset must keep it alive.
        asset->isSubTimeline = true;
        const Ref<engine::ClipBehaviour> behaviour = asset->CreateBehaviour(nullptr, branch);
        behaviour->OnClipStart();
        behaviour->OnProcessFrame(0);
        return behaviour;
    }

    Ref<SceneObject> dialog = SceneObject::Create("Dialog");
    Ref<SceneObject> branch = SceneObject::Create("Branch");
    Ref<SceneObject> left;
    Ref<SceneObject> anchor;
    Ref<SceneObject> middle;
};

// The holder is a sibling of the role, not its child: it is looked up under NodeLeft by the last
// part of the effect path, "Spark" for "Effect/Story/Spark". It is expected even though loading
// the effect fails, so the stop clip has something to remove.
TEST_F(RoleClipsTest, StoppingAnEffectOnARoleTakesItsHolderAndLeavesTheRole) {
    const Ref<StoryPlayableEffect> effect = Make<StoryPlayableEffect>();
    effect->part = Make<TimeLineStep::EffectPart>();
    effect->part->effectType = TimeLineStep::EffectPart::EffectType::Model;
    effect->part->inModel = true;
    effect->part->rolePosition = Position::NodeLeft;
    effect->part->effectPath = "Effect/Story/Spark";
    StartInBranch(effect);
    EXPECT_FALSE(TakeErrors().empty());  // the effect itself is not in this test's content

    const Ref<SceneObject> holder = left->Parent()->FindChild("Spark");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->GetTransform()->LocalPosition().x, 0);
    EXPECT_EQ(std::ranges::count(DialogManager::Ins()->effectList, holder), 1);

    // The stop clip repeats the type, the in-model flag, the role position and the path of the
    // effect that was started; no reference to the holder is passed to it.
    const Ref<StoryPlayableStopEffect> stop = Make<StoryPlayableStopEffect>();
    stop->part = Make<TimeLineStep::StopEffectPart>();
    stop->part->effectType = TimeLineStep::EffectPart::EffectType::Model;
    stop->part->inModel = true;
    stop->part->rolePosition = Position::NodeLeft;
    stop->part->effectPath = "Effect/Story/Spark";
    StartInBranch(stop);
    // A reference tests false once its object is destroyed, so this asks for more than the holder
    // being detached or hidden.
    EXPECT_FALSE(holder);
    EXPECT_EQ(std::ranges::count(DialogManager::Ins()->effectList, holder), 0);
    // Both objects lie next to or below the place the holder was taken from, so they show that the
    // removal does not spread to the role or its own "Effect" child.
    EXPECT_TRUE(left);
    EXPECT_TRUE(anchor);
}

// Both directions run on the same role, one after the other, so the second pass also needs the
// first to have left no LerpFade behind. The end value of _Cutoff is 0 for isFadeIn false and 1
// for isFadeIn true.
TEST_F(RoleClipsTest, AFadeFinishedWhileItRunsLeavesTheRoleAtItsEndValue) {
    for (const bool fadeIn : {false, true}) {
        SCOPED_TRACE(fadeIn);
        const Ref<StoryPlayableFade> fade = Make<StoryPlayableFade>();
        fade->part = Make<TimeLineStep::FadePart>();
        fade->part->rolePosition = Position::NodeMid;
        fade->part->isFadeIn = fadeIn;
        fade->part->duration = 1;
        // The asset reaches its behaviour without keeping it, as the sequence's graph would keep it.
        const Ref<engine::ClipBehaviour> playing = StartInBranch(fade);
        ASSERT_TRUE(middle->GetComponent<::ZR::LerpFade>());
        // Eight steps fall far short of the one-second duration, so the end comes in the middle of
        // the fade and the final value cannot have been reached by running out.
        Step(8);
        fade->DoEnd();

        EXPECT_FALSE(middle->GetComponent<::ZR::LerpFade>());
        // The value is read back from the renderer's property block, where the fade leaves it,
        // rather than from a material.
        const Ref<engine::PropertyBlock> block = Make<engine::PropertyBlock>();
        middle->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
        EXPECT_EQ(block->GetFloat("_Cutoff"), fadeIn ? 1.f : 0.f);
        Step();
    }
}

// The branch's clip covers 0.5 to 1.5. When its video cannot be shown, the branch is expected to
// jump to the clip's end and play on, while the main director keeps its own time.
TEST_F(RoleClipsTest, AVideoThatCannotBeShownInABranchMovesOnlyTheBranch) {
    const Ref<engine::Director> main = dialog->AddComponent<engine::Director>();
    const Ref<engine::Director> own = branch->AddComponent<engine::Director>();
    WriteContent("main.sequence.json", R"({"tracks": [], "duration": 3})");
    WriteContent("branch.sequence.json", R"({"tracks": [{"$type": "CustomTrack", "name": "Story", "clips": [
        {"start": 0.5, "duration": 1, "asset": {"$type": "ZR.Framework.StoryPlayablePlayMov", "isSubTimeline": true,
         "part": {"movPath": "story.mp4"}}}]}], "duration": 3})");
    main->Play(Content()->Load<engine::ClipSequence>("main.sequence.json"));
    own->Play(Content()->Load<engine::ClipSequence>("branch.sequence.json"));
    // The wait ends on the first step at which the branch is at 0.5 or later. Its time is then
    // already 1.5 or more, which only a jump over the clip explains, as the main director, started
    // together with it, is still below 1.
    ASSERT_TRUE(StepUntil([&] { return own->Time() >= 0.5; }, 100));
    EXPECT_TRUE(TakeError("MovPlayer"));
    EXPECT_TRUE(TakeError("cannot show the video"));
    EXPECT_GE(own->Time(), 1.5);
    EXPECT_TRUE(own->IsPlaying());
    EXPECT_LT(main->Time(), 1);
    EXPECT_TRUE(main->IsPlaying());
    main->Stop();
    own->Stop();
}

TEST_F(RoleClipsTest, AVideoBackgroundInABranchHoldsOnlyTheBranchUntilItsFirstFrame) {
    // The background cache needs its roots and the renderer for moving pictures, and the dialogue
    // needs a video player, before the clip starts; all of them are built here by hand.
    const Ref<SceneObject> controller = SceneObject::Create("CameraController", dialog->FindChild("Character"));
    const Ref<AVGBackgroundCache> cache = controller->AddComponent<AVGBackgroundCache>();
    cache->bgRoot = SceneObject::Create("BGRoot", controller);
    cache->dynamicBgRoot = SceneObject::Create("DynamicBGRoot", controller);
    cache->movBG = SceneObject::Create("Mov", cache->bgRoot)->AddComponent<engine::MeshRenderer>();
    SceneObject::Create("Video Player", dialog)->AddComponent<engine::VideoPlayer>();
    // A real file is encoded, one second of plain red at 8 frames a second, since the branch waits
    // for an actual decoded frame. It is then copied into the packaged raw folder under the bare
    // name that moviePath gives.
    testing_support::MakeMediaFile(TempFolder() + "/clip.mp4",
                                   "-f lavfi -i color=red:s=32x32:r=8:d=1 -pix_fmt yuv420p");
    engine::File::Write(engine::DataFolders::PackagedRaw() + "/clip.mp4",
                        engine::File::Read(TempFolder() + "/clip.mp4"));

    const Ref<engine::Director> main = dialog->AddComponent<engine::Director>();
    const Ref<engine::Director> own = branch->AddComponent<engine::Director>();
    // Thirty seconds keep the main sequence from running out while the video is being opened,
    // which would make it stop playing for an unrelated reason.
    WriteContent("main.sequence.json", R"({"tracks": [], "duration": 30})");
    WriteContent("branch.sequence.json", R"({"tracks": [{"$type": "CustomTrack", "name": "Story", "clips": [
        {"start": 0.5, "duration": 1, "asset": {"$type": "ZR.Framework.StoryPlayableBackGround",
         "isSubTimeline": true, "part": {"isMovie": true, "moviePath": "clip.mp4"}}}]}], "duration": 3})");
    main->Play(Content()->Load<engine::ClipSequence>("main.sequence.json"));
    own->Play(Content()->Load<engine::ClipSequence>("branch.sequence.json"));
    ASSERT_TRUE(StepUntil([&] { return own->Time() >= 0.5; }, 100));
    EXPECT_FALSE(own->IsPlaying());
    EXPECT_TRUE(main->IsPlaying());
    // Pausing the main director now gives the next steps something to disturb: if the first frame
    // resumed every director instead of the branch's alone, the main one would be playing again
    // afterwards. The wait also asks for a time above 1, so the branch must really advance from
    // where it was held, not merely report that it plays.
    main->Pause();
    // The first frame lets the branch play on, and leaves the main story as it was.
    EXPECT_TRUE(StepUntil([&] { return own->IsPlaying() && own->Time() > 1; }, 200));
    EXPECT_FALSE(main->IsPlaying());
    main->Stop();
    own->Stop();
}

/// A dialogue object placed as the dialogue manager places it, under "UIRoot/Canvas", with its screen nodes, and two
/// effects in a bundle: a spark that plays once and a glow that loops.
class ScreenEffectTest : public testing_support::GameFixture {
protected:
    ScreenEffectTest() {
        testing_support::UseBundles(
            {{"effect.dat",
              {{"Effect/Story/Spark", "fx/Spark.template.json",
                R"({"version": 1, "components": {"ParticleSystem": {"loop": false, "duration": 0.5}}})",
                testing_support::AssetKind::SceneNode},
               {"Effect/Story/Glow", "fx/Glow.template.json",
                R"({"version": 1, "components": {"ParticleSystem": {"loop": true}}})",
                testing_support::AssetKind::SceneNode}}}});
        // This is the node that Effect() names through effectNode.
        SceneObject::Create("Node3", SceneObject::Create("BeforeEffect", dialog));
    }
    // Effects and loaded resources are held by the shared manager, so whatever a test leaves
    // running is cleared here before the next one starts.
    ~ScreenEffectTest() override {
        DialogManager::Ins()->ClearEffect();
        DialogManager::Ins()->ReleaseDialogResource();
    }

    Ref<StoryPlayableEffect> Effect(std::string path) const {
        const Ref<StoryPlayableEffect> effect = Make<StoryPlayableEffect>();
        effect->part = Make<TimeLineStep::EffectPart>();
        effect->part->effectType = TimeLineStep::EffectPart::EffectType::Normal;
        effect->part->effectNode = TimeLineStep::EffectPart::EffectNode::Node3;
        // The offset differs from zero on purpose for the check on the holder, which must still
        // stand at x 0: the shift may not be applied to the holder itself.
        effect->part->deltaX = 4;
        effect->part->effectPath = std::move(path);
        return effect;
    }

    // The order of these two matters: members are initialised as declared, and the dialogue's
    // parent chain is built from uiRoot.
    Ref<SceneObject> uiRoot = SceneObject::Create("UIRoot");
    Ref<SceneObject> dialog = SceneObject::Create("Dialog", SceneObject::Create("Canvas", uiRoot));
};

TEST_F(ScreenEffectTest, AScreenEffectLandsUnderTheRootAndItsStopClipRemovesIt) {
    const Ref<StoryPlayableEffect> glow = Effect("Effect/Story/Glow");
    // The behaviour is kept in a local so that it is still there when DoEnd is called on the
    // asset.
    const Ref<engine::ClipBehaviour> playing = glow->CreateBehaviour(nullptr, dialog);
    playing->OnClipStart();
    const Ref<SceneObject> holder = uiRoot->FindChild("Glow");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->GetTransform()->LocalPosition().x, 0);
    EXPECT_EQ(std::ranges::count(DialogManager::Ins()->effectList, holder), 1);
    // A looping effect stays when its step is finished.
    glow->DoEnd();
    EXPECT_TRUE(holder);

    // For a screen effect the stop clip is given just the type and the path, with neither a node
    // nor a role position.
    const Ref<StoryPlayableStopEffect> stop = Make<StoryPlayableStopEffect>();
    stop->part = Make<TimeLineStep::StopEffectPart>();
    stop->part->effectType = TimeLineStep::EffectPart::EffectType::Normal;
    stop->part->effectPath = "Effect/Story/Glow";
    stop->CreateBehaviour(nullptr, dialog)->OnClipStart();
    EXPECT_FALSE(holder);
    EXPECT_EQ(std::ranges::count(DialogManager::Ins()->effectList, holder), 0);
}

// The behaviour is created but its start is never called, as when a step is skipped before its
// clip begins. Ending the one-shot effect then must not create a holder to catch up.
TEST_F(ScreenEffectTest, AOneShotEffectOfAStepFinishedBeforeItIsNeverShown) {
    const Ref<StoryPlayableEffect> spark = Effect("Effect/Story/Spark");
    const Ref<engine::ClipBehaviour> playing = spark->CreateBehaviour(nullptr, dialog);
    spark->DoEnd();
    EXPECT_FALSE(uiRoot->FindChild("Spark"));
    // Asks for no live entry rather than an empty list, so a reference that is null or whose
    // object is gone does not count as a shown effect.
    EXPECT_TRUE(std::ranges::none_of(DialogManager::Ins()->effectList,
                                     [](const Ref<SceneObject>& effect) { return static_cast<bool>(effect); }));
}

}  // namespace
}  // namespace ZR::Framework
