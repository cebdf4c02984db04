// The black-screen clip of a story: its fade after the panel opens, and nothing of it once its story is gone.

#include <string>

#include "core/runtime/prelude.h"
#include "engine/codec/json.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "story/clips/story_playable_asset.h"
#include "support/game/script_fixture.h"

namespace ZR::Framework {
namespace {

using engine::Json;

class BlackScreenClipTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override { BootScript({}, kHearingEventer); }

    /// A dialogue object whose director plays one black-screen clip from the start.
    Ref<engine::Director> PlayBlackScreen(bool isOpen) {
        const Ref<SceneObject> dialog = SceneObject::Create("Dialog");
        const Ref<engine::Director> director = dialog->AddComponent<engine::Director>();
        const Json part = Json::Object({{"isOpen", isOpen}, {"elaspedTime", 0.5}});
        const Json clip = Json::Object(
            {{"start", 0.0},
             {"duration", 1.0},
             {"asset", Json::Object({{"$type", "ZR.Framework.StoryPlayableBlackScreen"}, {"part", part}})}});
        const Json track = Json::Object({{"$type", "CustomTrack"}, {"clips", Json::Array({clip})}});
        const std::string path = Format("black{0}.sequence.json", ++sequences);
        WriteContent(path, Json::Object({{"tracks", Json::Array({track})}, {"duration", 2.0}}).ToString());
        sequence = Content()->Load<engine::ClipSequence>(path);
        director->Play(sequence);
        return director;
    }

    /// The early end of the clip, as a finished text line gives it.
    void EndEarly() { Cast<StoryPlayableAsset>(sequence->Tracks().at(0)->Clips().at(0).asset)->DoEnd(); }

    int sequences = 0;
    Ref<engine::ClipSequence> sequence;
};

TEST_F(BlackScreenClipTest, TheFadeFollowsTheOpeningAndDiesWithItsStory) {
    const Ref<engine::Director> shown = PlayBlackScreen(true);
    Step();
    Heard();
    StepSeconds(0.3);
    const std::string heard = Heard();
    EXPECT_NE(heard.find("SetBlackScreenAlpha(0,0,0,0)"), std::string::npos) << heard;
    EXPECT_NE(heard.find("BlackScreenStartFade{0.5,0.0,0.0,1}"), std::string::npos) << heard;
    shown->GetSceneObject()->Destroy();
    Step();

    // Taken down in the moment between the opening and the fade: the closed black screen stays closed.
    const Ref<engine::Director> skipped = PlayBlackScreen(false);
    Step();
    Heard();
    skipped->GetSceneObject()->Destroy();
    StepSeconds(0.3);
    EXPECT_EQ(Heard(), "");
}

TEST_F(BlackScreenClipTest, AnEarlyEndLeavesTheBlackScreenAsItsFadeWouldAndStopsTheFade) {
    for (const bool isOpen : {true, false}) {
        SCOPED_TRACE(isOpen);
        const Ref<engine::Director> director = PlayBlackScreen(isOpen);
        Step();
        Heard();
        EndEarly();
        EXPECT_EQ(Heard(), Format("SetBlackScreenAlpha({0},0,0,0)", isOpen ? 1 : 0));
        StepSeconds(0.3);
        EXPECT_EQ(Heard().find("BlackScreenStartFade"), std::string::npos);
        director->GetSceneObject()->Destroy();
        Step();
    }
}

}  // namespace
}  // namespace ZR::Framework
