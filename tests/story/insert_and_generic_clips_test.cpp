// A scene inserted into a story, which gives the screen back however it ends, and the generic clips that change the
// sky, place a model and end a sequence.

#include <algorithm>

#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "story/dialog_screen_fixture.h"
#include "support/engine/near.h"

namespace ZR::Framework {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;

// Gives each test the standard story tables and a dialogue whose director is stopped again
// afterwards. Scenes and sequences are written as content within the tests, then played through
// that director and stepped until the wanted time or state is reached.
class InsertAndGenericClipsTest : public testing_support::DialogScreenFixture {
protected:
    // With the content registered as a scene source, a test can write Marsh.scene.json and have
    // the scene found by the plain name "Marsh".
    InsertAndGenericClipsTest() {
        LoadTables();
        engine::Scenes::AddSource(Content());
    }
    // Some tests destroy the dialogue and its director goes with it, so the reference is checked
    // before the call.
    ~InsertAndGenericClipsTest() override {
        if (director) director->Stop();
    }

    /// The cameras that a scene insert hides while its scene shows.
    static std::vector<Ref<SceneObject>> InsertCameras() {
        // The parents recreate the paths Logic/BackGroundCamera,
        // Logic/MainCameraController/ModelCamera and Logic/Canvas/UICamera. None of them hangs
        // under the dialogue, so the cameras outlive it.
        const Ref<SceneObject> logic = SceneObject::Create("Logic");
        const Ref<SceneObject> rig = SceneObject::Create("MainCameraController", logic);
        return {SceneObject::Create("BackGroundCamera", logic), SceneObject::Create("ModelCamera", rig),
                SceneObject::Create("UICamera", SceneObject::Create("Canvas", logic))};
    }

    // Looks at each object's own active flag, and is true for an empty list.
    static bool AllShown(const std::vector<Ref<SceneObject>>& objects) {
        return std::ranges::all_of(objects, [](const Ref<SceneObject>& object) { return object->IsActive(); });
    }

    /// Plays one track of these clips, given as JSON, in a sequence three seconds long.
    void PlayLong(std::string_view clips) {
        // Shares its counter with Play, so a test that plays several sequences writes each to a
        // path of its own.
        const std::string path = Format("long{0}.sequence.json", ++sequences);
        // Doubled braces come out of Format as single ones. The fixed duration of 3 lets the
        // director run on after a clip that ends at 1, which makes it visible whether the story
        // continued.
        WriteContent(path, Format(R"({{"duration": 3, "tracks": [{{"$type": "CustomTrack", "name": "Story1",
            "clips": [{0}]}}]}})",
                                  clips));
        director->Play(Content()->Load<engine::ClipSequence>(path));
    }

    // The clip covers 0.5 to 1. Its text passes through Format twice, but the second time only as
    // an argument, so its braces are not read again. The scene name goes into the JSON unescaped.
    void InsertScene(std::string_view scene) {
        PlayLong(Format(R"({{"start": 0.5, "duration": 0.5, "asset": {{"$type": "ZR.Framework.StoryPlayableInsert",
            "part": {{"insertType": "Scene", "sceneName": "{0}"}}}}}})",
                        scene));
    }
};

// Covers two ways to fail: "Nowhere" has no content at all, while "Broken" has a file that cannot
// be read as a scene.
TEST_F(InsertAndGenericClipsTest, ASceneInsertWhoseSceneCannotLoadGivesTheScreenBackAndLetsTheStoryGoOn) {
    WriteContent("Broken.scene.json", "this is not a scene");
    const std::vector<Ref<SceneObject>> cameras = InsertCameras();
    for (const char* scene : {"Nowhere", "Broken"}) {
        SCOPED_TRACE(scene);
        InsertScene(scene);
        // Time 1.5 lies past the clip's end at 1 and before the sequence's end at 3. A director
        // still held by the insert would not be playing, so reaching this point shows that the
        // story was released.
        EXPECT_TRUE(StepUntil([&] { return director->IsPlaying() && director->Time() > 1.5; }, 400));
        EXPECT_TRUE(AllShown(cameras));
        EXPECT_TRUE(TakeError("cannot insert the scene"));
        // Drops whatever else the failed load reported, so that nothing left from the first scene
        // can satisfy the check for the second.
        TakeErrors();
    }
}

TEST_F(InsertAndGenericClipsTest, ADialogueGoneWhileItsInsertedSceneShowsTakesTheSceneWithItAndGivesTheScreenBack) {
    WriteContent("Marsh.scene.json", R"({"objects": [{}]})");
    const std::vector<Ref<SceneObject>> cameras = InsertCameras();
    InsertScene("Marsh");
    // The insert starts only at 0.5 and loading takes its own time, so the wait is for the loaded
    // scene and not for a moment on the director's clock, which stands still while the scene
    // shows.
    ASSERT_TRUE(StepUntil(
        [&] {
            const Ref<engine::Scene> marsh = engine::Scenes::Find("Marsh");
            return marsh && marsh->IsLoaded();
        },
        400));
    EXPECT_FALSE(cameras.front()->IsActive());
    EXPECT_FALSE(director->IsPlaying());
    TakeErrors();  // no window for the scene's options
    // A skip takes the dialogue down: the scene that it let in goes too, rather than playing on over what follows.
    dialog->Destroy();
    // Unloading is not expected within the call to Destroy; it gets up to 20 steps.
    ASSERT_TRUE(StepUntil([] { return !engine::Scenes::Find("Marsh"); }, 20)) << "the scene stays";
    EXPECT_TRUE(AllShown(cameras));
}

// The sky clip runs from 0.25 to 1.25 and the pause from 0.5 to 0.75. The sky should therefore be
// the target, the former one during the pause, the target after resuming, and the former one again
// at the end.
TEST_F(InsertAndGenericClipsTest, TheSkyBoxChangesWhileItsClipPlaysAndReturnsDuringAPauseInsideIt) {
    WriteContent("Sky.material.json", R"({"shader": "Unlit/Texture"})");
    const Ref<engine::Material> former = engine::Atmosphere::Current()->skyBox;
    // Two strings make two tracks, which lets the pause overlap the sky clip.
    Play({R"({"start": 0.25, "duration": 1, "asset": {"$type": "ZR.Framework.PlayableChangeSkyBox",
              "mat": "Sky.material.json"}})",
          R"({"start": 0.5, "duration": 0.25, "asset": {"$type": "ZR.Framework.PlayablePause"}})"});
    const auto sky = [] { return engine::Atmosphere::Current()->skyBox; };
    ASSERT_TRUE(StepUntil([&] { return director->Time() >= 0.25; }, 100));
    const Ref<engine::Material> target = sky();
    // A missing sky could also differ from the former one, so its presence is asserted before the
    // comparison.
    ASSERT_TRUE(target);
    EXPECT_NE(target, former);
    ASSERT_TRUE(StepUntil([&] { return !director->IsPlaying(); }, 100));
    EXPECT_EQ(sky(), former);
    director->Play();
    Step();
    EXPECT_EQ(sky(), target);
    // The sky clip is the last to end, so the director may stop before its time reads beyond 1.25;
    // either outcome ends the wait.
    ASSERT_TRUE(StepUntil([&] { return director->Time() > 1.25 || !director->IsPlaying(); }, 200));
    EXPECT_EQ(sky(), former);
}

// Unit 2 takes its model from the row's TalkModel, "Story/Box", not from the clip's blueprintPath.
// The id "2x" selects no row, so that clip falls back to its blueprintPath.
TEST_F(InsertAndGenericClipsTest, ControlClipsPlaceTheirModelByItsUnitRowOnceAndShowItAtTheirStart) {
    const Ref<SceneObject> stage = SceneObject::Create("Stage");
    const Ref<engine::ClipSequence> sequence =
        Play({R"({"start": 0.5, "duration": 0.5, "asset": {"$type": "ZR.Framework.PlayableControl",
                  "rootPath": "Stage", "blueprintPath": "Story/Unused", "unitId": "2"}},
                {"start": 0.5, "duration": 0.5, "asset": {"$type": "ZR.Framework.PlayableControl",
                  "rootPath": "Nowhere", "blueprintPath": "Story/Box"}})",
              R"({"start": 0.25, "duration": 0.5, "asset": {"$type": "ZR.Framework.PlayableControlTime",
                  "rootPath": "Stage", "blueprintPath": "Story/RolePic", "unitId": "2x"}})"});
    // No step has run yet, so control clips look up their root and make their model as the
    // sequence starts. The timed clip has placed nothing so far, which leaves one child.
    EXPECT_EQ(TimesLogged("can not find root :Nowhere"), 1);
    ASSERT_EQ(stage->ChildCount(), 1);
    const Ref<SceneObject> box = stage->Child(0);
    EXPECT_FALSE(box->IsActive());
    // The row's position goes to the Body node inside the model, not to the model's top object.
    const Ref<Transform> body = box->FindChild("Root/Body")->GetTransform();
    EXPECT_TRUE(testing_support::Near(body->LocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(testing_support::Near(body->LocalScale(), {0, 0, 0}));  // the row has no scale
    // The timed one places its model, as authored for an id that is no number, at its first frame, and shows it.
    ASSERT_TRUE(StepUntil([&] { return director->Time() >= 0.25; }, 100));
    ASSERT_EQ(stage->ChildCount(), 2);
    EXPECT_TRUE(stage->Child(1)->IsActive());
    // Only the RolePic template has an Express child, so this tells which model was placed.
    EXPECT_TRUE(stage->Child(1)->FindChild("Express"));
    ASSERT_TRUE(StepUntil([&] { return director->Time() >= 0.5; }, 100));
    EXPECT_TRUE(box->IsActive());
    // Played again, the control clip keeps its model while it lives, hidden until its clip starts again.
    director->Stop();
    // The same sequence object is played again; a newly loaded one would not show whether a clip
    // keeps its model.
    director->Play(sequence);
    Step();
    EXPECT_EQ(stage->ChildCount(), 2);
    EXPECT_FALSE(box->IsActive());
    box->Destroy();
    Step();
    director->Stop();
    director->Play(sequence);
    Step();
    // Destroying the box left one child, so a count of 2 means that the replay made a new model.
    EXPECT_EQ(stage->ChildCount(), 2);
    EXPECT_NE(stage->Child(0), box);
}

// The RolePic template has no Root/Body node to take the row's position. The Unit table given here
// replaces the standard one, so row 3 is its only row.
TEST_F(InsertAndGenericClipsTest, AControlClipWhoseModelHasNoBodyPlacesItAsItCame) {
    SceneObject::Create("Stage");
    LoadTables("", {{"Unit", R"({ ID = 3, TalkModel = "Story/RolePic", Position = { 1, 2, 3 } })"}});
    Play({R"({"start": 0.5, "duration": 0.5, "asset": {"$type": "ZR.Framework.PlayableControl",
              "rootPath": "Stage", "unitId": "3"}})"});
    EXPECT_TRUE(TakeError("没有找到dummy点 模型="));
}

TEST_F(InsertAndGenericClipsTest, AnEndClipUnloadsItsSceneOrTheActiveOneOrWarnsOfAMissingTalk) {
    WriteContent("Marsh.scene.json", R"({"objects": [{}]})");
    // The step lets the load finish before the scene is looked up. Marsh is made active so that
    // the second case can reach it without naming it.
    const auto load = [this] {
        engine::Scenes::Load("Marsh", engine::SceneLoadMode::Additive);
        Step();
        engine::Scenes::SetActive(engine::Scenes::Find("Marsh"));
    };
    const auto marshOpen = [] {
        const Ref<engine::Scene> marsh = engine::Scenes::Find("Marsh");
        return marsh && marsh->IsLoaded();
    };
    // The settings are a fragment of JSON spliced into the end clip, and unloads says whether
    // Marsh should be gone afterwards.
    struct Case {
        const char* settings;
        bool unloads;
    };
    for (const auto& [settings, unloads] :
         {Case{R"("sceneName": "Marsh")", true}, Case{R"("sceneName": "")", true}, Case{R"("dialogId": 42)", false}}) {
        SCOPED_TRACE(settings);
        load();
        ASSERT_TRUE(marshOpen());
        // With needDestroy false the dialogue survives, so the next case can use the same
        // director.
        Play({Format(R"({{"start": 0.25, "duration": 0.5, "asset": {{"$type": "ZR.Framework.PlayableEnd",
                         "needDestroy": false, {0}}}}})",
                     settings)});
        ASSERT_TRUE(StepUntil([&] { return director->Time() >= 0.25; }, 100));
        Step(2);
        EXPECT_EQ(marshOpen(), !unloads);
        if (!unloads) {
            EXPECT_EQ(TimesLogged("can not find dialog"), 1);
            TakeErrors();  // the table's own word on the missing row
            // This case leaves Marsh open, and scenes are held globally, so it is unloaded by
            // hand.
            engine::Scenes::UnloadAsync(engine::Scenes::Find("Marsh"));
            Step();
        }
    }
}

// needDestroy is left out, so the clip's default applies. The failed unload of "Nowhere" is
// reported but does not keep the dialogue alive.
TEST_F(InsertAndGenericClipsTest, AnEndClipThatDestroysItsDialogueTakesTheDialogueObjectDown) {
    Play({R"({"start": 0.25, "duration": 0.5, "asset": {"$type": "ZR.Framework.PlayableEnd",
              "sceneName": "Nowhere"}})"});
    // The reference turns false once its object is destroyed.
    ASSERT_TRUE(StepUntil([&] { return !dialog; }, 100));
    EXPECT_TRUE(TakeError("cannot be unloaded"));
}

}  // namespace
}  // namespace ZR::Framework
