// A scene inserted into a story, which gives the screen back however it ends, and the generic clips that change the
// sky, place a model and end a sequence.

#include <algorithm>

#include "engine/scene/scene.h"
#include "story/dialog_screen_fixture.h"

namespace ZR::Framework {
namespace {

using engine::Ref;
using engine::SceneObject;

class InsertAndGenericClipsTest : public testing_support::DialogScreenFixture {
protected:
    InsertAndGenericClipsTest() {
        LoadTables();
        engine::Scenes::AddSource(Content());
    }
    ~InsertAndGenericClipsTest() override {
        if (director) director->Stop();
    }

    /// The cameras that a scene insert hides while its scene shows.
    static std::vector<Ref<SceneObject>> InsertCameras() {
        const Ref<SceneObject> logic = SceneObject::Create("Logic");
        const Ref<SceneObject> rig = SceneObject::Create("MainCameraController", logic);
        return {SceneObject::Create("BackGroundCamera", logic), SceneObject::Create("ModelCamera", rig),
                SceneObject::Create("UICamera", SceneObject::Create("Canvas", logic))};
    }

    static bool AllShown(const std::vector<Ref<SceneObject>>& objects) {
        return std::ranges::all_of(objects, [](const Ref<SceneObject>& object) { return object->IsActive(); });
    }

    /// Plays one track of these clips, given as JSON, in a sequence three seconds long.
    void PlayLong(std::string_view clips) {
        const std::string path = Format("long{0}.sequence.json", ++sequences);
        WriteContent(path, Format(R"({{"duration": 3, "tracks": [{{"$type": "CustomTrack", "name": "Story1",
            "clips": [{0}]}}]}})",
                                  clips));
        director->Play(Content()->Load<engine::ClipSequence>(path));
    }

    void InsertScene(std::string_view scene) {
        PlayLong(Format(R"({{"start": 0.5, "duration": 0.5, "asset": {{"$type": "ZR.Framework.StoryPlayableInsert",
            "part": {{"insertType": "Scene", "sceneName": "{0}"}}}}}})",
                        scene));
    }
};

TEST_F(InsertAndGenericClipsTest, ASceneInsertWhoseSceneCannotLoadGivesTheScreenBackAndLetsTheStoryGoOn) {
    WriteContent("Broken.scene.json", "this is not a scene");
    const std::vector<Ref<SceneObject>> cameras = InsertCameras();
    for (const char* scene : {"Nowhere", "Broken"}) {
        SCOPED_TRACE(scene);
        InsertScene(scene);
        EXPECT_TRUE(StepUntil([&] { return director->IsPlaying() && director->Time() > 1.5; }, 400));
        EXPECT_TRUE(AllShown(cameras));
        EXPECT_TRUE(TakeError("cannot insert the scene"));
        TakeErrors();
    }
}

TEST_F(InsertAndGenericClipsTest, ADialogueGoneWhileItsInsertedSceneShowsStillGetsTheScreenBackAtTheUnload) {
    WriteContent("Marsh.scene.json", R"({"objects": [{}]})");
    const std::vector<Ref<SceneObject>> cameras = InsertCameras();
    InsertScene("Marsh");
    ASSERT_TRUE(StepUntil(
        [&] {
            const Ref<engine::Scene> marsh = engine::Scenes::Find("Marsh");
            return marsh && marsh->IsLoaded();
        },
        400));
    EXPECT_FALSE(cameras.front()->IsActive());
    EXPECT_FALSE(director->IsPlaying());
    TakeErrors();  // no window for the scene's options
    dialog->Destroy();
    Step(2);
    EXPECT_FALSE(cameras.front()->IsActive());
    engine::Scenes::UnloadAsync(engine::Scenes::Find("Marsh"));
    Step(2);
    EXPECT_TRUE(AllShown(cameras));
}

}  // namespace
}  // namespace ZR::Framework
