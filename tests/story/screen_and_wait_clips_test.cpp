/*
 * Checks the story clips that change the screen or make the story wait: video and picture
 * backgrounds, inserts, windows, options, pauses, shakes and background moves. The fixture builds
 * a bare dialogue with the objects the clips search for, and its Play writes a one-track sequence
 * and runs it on the director. Many tests share one concern: a clip that pauses the director must
 * resume it when its work fails, or the story would hang. Others skip the director and call a
 * behaviour's start, frame and stop methods themselves, which gives exact control over time and
 * order.
 */
#include <gmock/gmock.h>

#include "assets/sound/qv_audio_mgr.h"
#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/director.h"
#include "engine/time/clock.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/video/video_player.h"
#include "story/avg_background_cache.h"
#include "story/clips/generic/playable_text.h"
#include "story/clips/scene/back_ground_move.h"
#include "story/clips/scene/shake_screen.h"
#include "story/clips/scene/story_playable_back_ground.h"
#include "story/clips/scene/story_playable_back_ground_move.h"
#include "story/clips/scene/story_playable_picture.h"
#include "story/clips/scene/story_playable_shake_screen.h"
#include "story/story_time_line.h"
#include "story/talk_option_info.h"
#include "support/engine/fake_platform.h"
#include "support/engine/math_checks.h"
#include "support/engine/media_files.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

using engine::Director;
using engine::Json;

/// A dialogue object with the parts of the blueprint that these clips look up.
class StoryClipsTest : public testing_support::GameFixture {
protected:
    // The clips look these objects up by name and place, so the names are part of the setup:
    // renaming the video object, as one test does, makes it impossible to find. The members with
    // initialisers, such as `dialog`, already exist when this body runs.
    StoryClipsTest() {
        const Ref<SceneObject> controller =
            SceneObject::Create("CameraController", SceneObject::Create("Character", dialog));
        cache = controller->AddComponent<AVGBackgroundCache>();
        cache->bgRoot = SceneObject::Create("BGRoot", controller);
        cache->dynamicBgRoot = SceneObject::Create("DynamicBGRoot", controller);
        // Each entry pairs the address of a cache field with the name of its object, so every
        // layer gets a separate renderer under the same root.
        for (auto [layer, name] : {std::pair{&cache->frontBG, "Front"},
                                   {&cache->backBG, "Back"},
                                   {&cache->midBG, "Mid"},
                                   {&cache->mid1BG, "Mid1"},
                                   {&cache->mid2BG, "Mid2"},
                                   {&cache->cgBG, "CG"},
                                   {&cache->movBG, "Mov"}}) {
            *layer = SceneObject::Create(name, cache->bgRoot)->AddComponent<engine::MeshRenderer>();
        }
        video = SceneObject::Create("Video Player", dialog)->AddComponent<engine::VideoPlayer>();
    }
    // Stops the director while the base fixture is still whole, so that clips can end in a living
    // scene. The test guards against a director that has been destroyed with its dialogue.
    ~StoryClipsTest() override {
        if (director) director->Stop();
    }

    /// Plays one story track whose clips are given as (start, duration, asset), in a sequence three seconds long.
    void Play(std::initializer_list<std::tuple<double, double, Json>> clips) {
        // The clips all go on one track and may overlap. The sequence lasts 3 seconds whatever
        // they need, which leaves room for the tests that wait until the time has passed 1.5.
        Json placed = Json::Array();
        for (const auto& [start, duration, asset] : clips) {
            placed.Append(Json::Object({{"start", start}, {"duration", duration}, {"asset", asset}}));
        }
        const Json track = Json::Object({{"$type", "CustomTrack"}, {"name", "Story"}, {"clips", placed}});
        // A new number for each call gives each sequence a path of its own, so a test can play
        // several in a row without loading an earlier one again.
        const std::string path = Format("{0}.sequence.json", ++sequences);
        WriteContent(path, Json::Object({{"tracks", Json::Array({track})}, {"duration", 3.0}}).ToString());
        director->Stop();
        director->Play(Content()->Load<engine::ClipSequence>(path));
    }

    // For clips that keep their settings in a part. Those with the settings directly on the asset,
    // such as PlayableInsert, are written out in the tests.
    static Json Clip(std::string_view type, Json part) {
        return Json::Object({{"$type", type}, {"part", std::move(part)}});
    }

    // Puts a raw file where the game's packaged data lies; the video clips then name it by its
    // bare file name.
    static void Package(const std::string& name, engine::ByteView bytes) {
        engine::File::Write(engine::DataFolders::PackagedRaw() + "/" + name, bytes);
    }

    // The dialogue has to be declared before the director, because members are initialised in this
    // order and the director is a component on it.
    Ref<SceneObject> dialog = SceneObject::Create("Dialog");
    Ref<Director> director = dialog->AddComponent<Director>();
    Ref<AVGBackgroundCache> cache;
    Ref<engine::VideoPlayer> video;
    int sequences = 0;
};

// Names a front picture as well, so that a test can see the movie layer take its place.
Json VideoBackground(std::string_view path) {
    return Json::Object({{"isMovie", true}, {"moviePath", path}, {"frontImgPath", "Pictures/Front"}});
}

TEST_F(StoryClipsTest, AVideoBackgroundHoldsTheStoryUntilItsFirstFrameAndHidesThePictureLayers) {
    // Makes a real video of one second at 8 frames per second, since the test waits for a decoded
    // frame.
    testing_support::MakeMediaFile(TempFolder() + "/clip.mp4",
                                   "-f lavfi -i color=red:s=32x32:r=8:d=1 -pix_fmt yuv420p");
    Package("clip.mp4", engine::File::Read(TempFolder() + "/clip.mp4"));
    director->playAutomatically = false;
    Play({{0, 1, Clip("ZR.Framework.StoryPlayableBackGround", VideoBackground("clip.mp4"))}});
    Step();
    // The layers are switched at the start of the clip and do not wait for the first frame.
    EXPECT_TRUE(cache->movBG->GetSceneObject()->IsActive());
    EXPECT_FALSE(cache->frontBG->GetSceneObject()->IsActive());
    // Time can pass 0.5 only if the director was resumed, so this shows that the wait ended. By
    // then the player must have a frame to show.
    ASSERT_TRUE(StepUntil([&] { return director->IsPlaying() && director->Time() > 0.5; }, 200));
    EXPECT_TRUE(video->FrameTexture());
}

TEST_F(StoryClipsTest, AVideoBackgroundThatCannotBeShownLetsTheStoryGoOn) {
    struct Case {
        const char* file;
        bool hasPlayer;
    };
    // The bytes are plain text, so the file is found but cannot be decoded, unlike the missing
    // one.
    Package("broken.mp4", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'v', 'i', 'd', 'e', 'o'});
    for (const auto& [file, hasPlayer] :
         {Case{"broken.mp4", true}, Case{"missing.mp4", true}, Case{"clip.mp4", false}}) {
        SCOPED_TRACE(file);
        // The player is found by name, so renaming its object takes it away. The new name stays
        // for the rest of the test, which is why this case has to be the last.
        if (!hasPlayer) video->GetSceneObject()->SetName("Elsewhere");
        Play({{0, 1, Clip("ZR.Framework.StoryPlayableBackGround", VideoBackground(file))}});
        // The clip ends at 1 second; getting past 1.5 shows that the story neither stuck at its
        // start nor at its end.
        EXPECT_TRUE(StepUntil([&] { return director->IsPlaying() && director->Time() > 1.5; }, 400));
        EXPECT_FALSE(TakeErrors().empty());
    }
}

TEST_F(StoryClipsTest, AVideoBackgroundThatFailsWhileOpeningLetsTheStoryGoOnAndALaterFailureResumesNothing) {
    testing_support::MakeMediaFile(TempFolder() + "/clip.mp4",
                                   "-f lavfi -i color=red:s=32x32:r=8:d=1 -pix_fmt yuv420p");
    Package("clip.mp4", engine::File::Read(TempFolder() + "/clip.mp4"));
    for (const bool firstFrameCame : {false, true}) {
        SCOPED_TRACE(firstFrameCame);
        // An empty sequence is enough: the director only has to be playing so that the behaviour
        // can pause and resume it.
        Play({});
        const Ref<StoryPlayableBackGround> asset = Make<StoryPlayableBackGround>();
        asset->part = Make<TimeLineStep::BackgroundPart>();
        asset->part->isMovie = true;
        asset->part->moviePath = "clip.mp4";
        const Ref<StoryPlayableBackGroundBehaviour> behaviour =
            Cast<StoryPlayableBackGroundBehaviour>(asset->CreateBehaviour(nullptr, dialog));
        behaviour->OnClipStart();
        ASSERT_FALSE(director->IsPlaying());
        if (firstFrameCame) {
            // The event is sent by hand, so the order of first frame and error does not depend on
            // the speed of the decoder.
            behaviour->OnVideoEvent(video, engine::VideoEvent::FirstFrameReady, engine::VideoError::None);
            ASSERT_TRUE(director->IsPlaying());
            // Stands for a pause that has nothing to do with the video. The error that follows
            // must not lift it, because the behaviour's own wait ended with the first frame.
            director->Pause();
        }
        behaviour->OnVideoEvent(video, engine::VideoEvent::Error, engine::VideoError::DecodeFailed);
        // An error before the first frame resumes the story and is logged; an error after it does
        // neither. Both checks therefore turn on the same flag.
        EXPECT_EQ(director->IsPlaying(), !firstFrameCame);
        EXPECT_EQ(TakeErrors().empty(), firstFrameCame);
        // Both rounds share one player, so it is closed before the next round opens the file
        // again.
        video->Close();
    }
}

TEST_F(StoryClipsTest, AVideoClipThatCannotPlayEndsAtOnceAndTheStoryGoesOnAfterIt) {
    // Without a video, and with one but no movie window to show it in.
    for (const char* video : {"", "story.mp4"}) {
        SCOPED_TRACE(video);
        Play({{0.5, 1, Clip("ZR.Framework.StoryPlayablePlayMov", Json::Object({{"movPath", video}}))}});
        // The wait stops at the first step that reaches 0.5, yet the time must then already be 1.5
        // or more. The director has therefore jumped to the end of the clip and did not play
        // through its second.
        ASSERT_TRUE(StepUntil([&] { return director->Time() >= 0.5; }, 100));
        EXPECT_TRUE(director->IsPlaying());
        EXPECT_GE(director->Time(), 1.5);
    }
    // Only the round with the empty path logs this; the two messages below come from the round
    // that has a path but no window.
    EXPECT_EQ(TimesLogged("has no video"), 1);
    EXPECT_TRUE(TakeError("MovPlayer"));
    EXPECT_TRUE(TakeError("cannot show the video"));
}

TEST_F(StoryClipsTest, AnInsertThatFindsNothingToInsertResumesTheStory) {
    // The clip has no path and is not to be skipped, so it reaches its insert step with nothing to
    // play.
    Play({{0.5, 0.5, Json::Object({{"$type", "ZR.Framework.PlayableInsert"}, {"needSkip", false}})}});
    EXPECT_TRUE(StepUntil([&] { return director->Time() > 1.5; }, 400));
}

TEST_F(StoryClipsTest, AnInsertOrAWindowThatCannotBeShownLetsTheStoryGoOn) {
    struct Case {
        Json clip;
        const char* error;
    };
    const Case cases[] = {
        {Json::Object({{"$type", "ZR.Framework.PlayableInsert"}, {"path", "Stories/Nowhere.playable"}}),
         "cannot be loaded"},
        {Json::Object({{"$type", "ZR.Framework.PlayableShowWindow"}, {"windowName", "Nowhere"}}),
         "cannot open the window"},
    };
    // A dialogue that is shown stops the music first.
    QVClient::QVAudioMgr::Ins()->Init();
    // Both clips run from 0.5 to 1, so a time past 1.5 means that the story has left them behind.
    for (const auto& [clip, error] : cases) {
        SCOPED_TRACE(error);
        Play({{0.5, 0.5, clip}});
        EXPECT_TRUE(StepUntil([&] { return director->Time() > 1.5; }, 400));
        EXPECT_TRUE(TakeError(error));
        // Empties the log, so an error of this case cannot satisfy the check of the next one.
        TakeErrors();
    }
}

TEST_F(StoryClipsTest, AnOptionWhoseBranchCannotBeShownLetsTheStoryGoOn) {
    QVClient::QVAudioMgr::Ins()->Init();
    Play({{0.5, 1, Json::Object({{"$type", "ZR.Framework.PlayablePause"}})}});
    // The pause clip puts the story in the state it has while the player chooses, so the click
    // below has something to resume.
    ASSERT_TRUE(StepUntil([&] { return director->Time() >= 0.5 && !director->IsPlaying(); }, 100));
    // The behaviour is made without a clip and is given only the director, which is all that this
    // click needs.
    const Ref<PlayableBehaviourShowOption> options = Make<PlayableBehaviourShowOption>();
    options->director = director;
    const Ref<::ZR::TalkOptionInfo> option = Make<::ZR::TalkOptionInfo>();
    option->path = "Stories/Nowhere.playable";
    // The option leads to a sequence that does not exist. The story must go on with the one that
    // was paused.
    options->OnClick(option);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_FALSE(TakeErrors().empty());
}

TEST_F(StoryClipsTest, AStoryInsertOfATalkThatTheTableLacksLetsTheStoryGoOn) {
    // The tables hold no talk with this id, so the lookup fails before there is anything to
    // insert.
    Play({{0.5, 0.5, Clip("ZR.Framework.StoryPlayableInsert", Json::Object({{"timeLineID", 42}}))}});
    EXPECT_TRUE(StepUntil([&] { return director->Time() > 1.5; }, 400));
    // Exactly one message: the failed lookup must not be repeated while the clip goes on.
    EXPECT_EQ(TimesLogged("can not find dialog"), 1);
}

TEST_F(StoryClipsTest, AWindowClipWhoseWindowCannotOpenLetsTheStoryGoOn) {
    struct Case {
        const char* window;
        bool isLuaWindow;
        const char* error;
    };
    // A script window and an ordinary one fail along different paths, so each has its own message,
    // and the ordinary one logs a second error from the lookup of the window.
    for (const auto& [window, isLuaWindow, error] :
         {Case{"UIPanelNowhere", true, "without scripts"}, Case{"Nowhere", false, "cannot open the window"}}) {
        SCOPED_TRACE(window);
        const Json part = Json::Object({{"windowName", window}, {"isLuaWindow", isLuaWindow}});
        Play({{0.5, 0.5, Clip("ZR.Framework.StoryPlayableShowWindow", part)}});
        EXPECT_TRUE(StepUntil([&] { return director->Time() > 1.5; }, 400));
        EXPECT_TRUE(TakeError(error));
        if (!isLuaWindow) EXPECT_TRUE(TakeError("Can not find UI named"));
    }
}

TEST_F(StoryClipsTest, APauseClipWaitsForOneClickOnTheNextButton) {
    const Ref<engine::Button> next = SceneObject::Create("Next", dialog)->AddComponent<engine::Button>();
    // The clip's JSON holds only the name of the button; the director resolves it through this
    // reference, so it has to be set before playing.
    director->SetReference("Next", next);
    // Both clips start at 0.5: one stops the director and the other listens for the click that
    // starts it again.
    Play({{0.5, 0.5, Json::Object({{"$type", "ZR.Framework.PlayablePause"}})},
          {0.5, 1,
           Json::Object({{"$type", "ZR.Framework.PlayableClickNext"}, {"button", Json::Object({{"name", "Next"}})}})}});
    ASSERT_TRUE(StepUntil([&] { return director->Time() >= 0.5; }, 100));
    // Lets half a second pass without a click, to show that the wait does not end by itself.
    StepSeconds(0.5);
    EXPECT_FALSE(director->IsPlaying());
    next->onClick();
    Step();
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(StoryClipsTest, SceneClipsSwitchObjectsArmTheirEndAndSetTheTimeScale) {
    const Ref<SceneObject> lamp = SceneObject::Create("Lamp");
    const Ref<SceneObject> crate = SceneObject::Create("Crate");
    // The first activation clip leaves out isActive and is expected to switch the lamp off. The
    // second names an object that does not exist, which must cost one log entry and not disturb
    // the clips beside it.
    Play(
        {{0.125, 0.5, Json::Object({{"$type", "ZR.Framework.PlayableActivation"}, {"objPath", "Lamp"}})},
         {0.125, 0.5,
          Json::Object({{"$type", "ZR.Framework.PlayableActivation"}, {"objPath", "Nowhere"}, {"isActive", true}})},
         {0.125, 0.5, Json::Object({{"$type", "ZR.Framework.PlayableDestroy"}, {"path", "Crate"}, {"delayTime", 0.5}})},
         {0.25, 0.5, Json::Object({{"$type", "ZR.Framework.PlayableTimeScale"}, {"timeScale", 0.5}})}});
    ASSERT_TRUE(StepUntil([&] { return director->Time() >= 0.125; }, 100));
    EXPECT_FALSE(lamp->IsActive());
    EXPECT_EQ(TimesLogged("can not find obj"), 1);
    // The clip has begun, but its delay of 0.5 seconds has not run out, so the crate must still be
    // there.
    EXPECT_TRUE(crate);
    ASSERT_TRUE(StepUntil([&] { return director->Time() >= 0.25; }, 100));
    EXPECT_EQ(engine::Clock::TimeScale(), 0.5f);
    // The time scale belongs to the whole clock, so it is set back at once; otherwise the wait for
    // the crate and later tests would run at half speed.
    engine::Clock::SetTimeScale(1);
    EXPECT_TRUE(StepUntil([&] { return !crate; }, 100));
}

TEST_F(StoryClipsTest, TheMusicQueryFindsMusicOnlyAtTheFirstStepOfStoryTracks) {
    // Builds a sequence of two tracks: the given one, then a story track with all the other clips
    // and the music last. The placeholders are out of order on purpose, as {2} puts the other
    // clips before the music in {1}. Each of those clips ends with a comma and a space, so they
    // join without further care.
    const auto sequence = [](std::string_view firstTrack, int step) {
        const std::string music = Format(
            R"({{"start": 1, "duration": 1, "asset": {{"$type": "ZR.Framework.StoryPlayableBGM",
                "part": {{"EndStepIndex": {0}, "BGMPath": "Music/Theme"}}}}}})",
            step);
        // Every other kind of story clip at the first step lies before the music, and none of them counts.
        std::string others;
        for (const char* kind : {"Audio",         "BackGround",  "BackGroundMove", "BGComponentVolume",
                                 "BlackScreen",   "Blush",       "Depth",          "Effect",
                                 "Fade",          "Insert",      "Picture",        "PlayMov",
                                 "RoleAnimation", "RoleGray",    "RoleIn",         "RoleMove",
                                 "RoleOut",       "ShakeScreen", "ShowWindow",     "StopBGM",
                                 "StopEffect"}) {
            others += Format(R"({{"start": 0, "duration": 1, "asset": {{"$type": "ZR.Framework.StoryPlayable{0}",
                "part": {{"EndStepIndex": 0}}}}}}, )",
                             kind);
        }
        return Format(R"({{"version": 1, "tracks": [{0}, {{"$type": "CustomTrack", "clips": [{2}{1}]}}]}})", firstTrack,
                      music, others);
    };
    const std::string story = R"({"$type": "CustomTrack", "clips": []})";
    const std::string other = R"({"$type": "ActivationTrack", "clips": []})";
    // The three differ in one point each. In AtFirst the music has step 0, in Later it has step 1,
    // and in Behind it has step 0 but the sequence opens with a track of another type.
    testing_support::UseBundles({{"music.dat",
                                  {{"Stories/AtFirst", "stories/first.sequence.json", sequence(story, 0)},
                                   {"Stories/Later", "stories/later.sequence.json", sequence(story, 1)},
                                   {"Stories/Behind", "stories/behind.sequence.json", sequence(other, 0)}}}});
    struct Case {
        const char* path;
        bool changes;
    };
    // The paths carry a folder prefix and an extension that the bundle names lack, so the query
    // has to strip both. The error expected at the end shows the shortened form.
    for (const auto& [path, changes] : {Case{"Assets/GameResource/Stories/AtFirst.playable", true},
                                        Case{"Assets/GameResource/Stories/Later.playable", false},
                                        Case{"Assets/GameResource/Stories/Behind.playable", false},
                                        Case{"Assets/GameResource/Stories/Nowhere.playable", false}}) {
        SCOPED_TRACE(path);
        const Ref<ZRStoryInfo> info = Make<ZRStoryInfo>();
        info->path = path;
        EXPECT_EQ(ZRStoryInfo::HasChangeBGM(info), changes);
    }
    // Null is a valid question and is answered with false.
    EXPECT_FALSE(ZRStoryInfo::HasChangeBGM(nullptr));
    EXPECT_TRUE(TakeError("assetInfo not exists. Stories/Nowhere 0"));
}

TEST_F(StoryClipsTest, AShakeOfARoleThatIsNotThereOnlyVibratesEveryHalfSecond) {
    // Replaces the device with one that counts the vibrations asked of it.
    const Ref<testing_support::RecordingDevice> device = testing_support::RecordingDevice::Install();
    // 1.5 s gives three vibrations; 1.25 s gives two (2.5 rounds to the even one); 0.2 s gives none.
    for (const auto [vibration, expected] : {std::pair{1.5f, 3}, {1.25f, 2}, {0.2f, 0}}) {
        SCOPED_TRACE(vibration);
        const Ref<StoryPlayableShakeScreen> asset = Make<StoryPlayableShakeScreen>();
        asset->part = Make<TimeLineStep::ShakeScreenPart>();
        // Asks for the shake of a role while no role stands at that position, so the vibration is
        // the only effect left to observe.
        asset->part->shakeType = TimeLineStep::ShakeScreenPart::ShakeType::ChooseRole;
        asset->part->rolePosition = TimeLineStep::RolePosition::NodeLeft;
        asset->part->duration = 0.5f;
        asset->part->vibrationDuration = vibration;
        const Ref<engine::ClipBehaviour> behaviour = asset->CreateBehaviour(nullptr, dialog);
        behaviour->OnClipStart();
        // Set to zero after the start, so only vibrations made while frames are processed are
        // counted.
        device->vibrations = 0;
        // Sixteen frames of 0.25 make 4 seconds, well past the longest vibration time, so extra
        // vibrations would be noticed.
        for (int frame = 0; frame < 16; ++frame) behaviour->OnProcessFrame(0.25f);
        EXPECT_EQ(device->vibrations, expected);
    }
    // A step finished early stops the vibrations that are left.
    const Ref<StoryPlayableShakeScreen> asset = Make<StoryPlayableShakeScreen>();
    asset->part = Make<TimeLineStep::ShakeScreenPart>();
    asset->part->shakeType = TimeLineStep::ShakeScreenPart::ShakeType::ChooseRole;
    asset->part->vibrationDuration = 1.5f;
    const Ref<engine::ClipBehaviour> behaviour = asset->CreateBehaviour(nullptr, dialog);
    behaviour->OnClipStart();
    device->vibrations = 0;
    // One frame of half a second gives the first of the three vibrations. The 2 seconds after
    // DoEnd must add none, so the count stays at 1.
    behaviour->OnProcessFrame(0.5f);
    asset->DoEnd();
    for (int frame = 0; frame < 8; ++frame) behaviour->OnProcessFrame(0.25f);
    EXPECT_EQ(device->vibrations, 1);
    // With no role to shake, the clip must not have put a shake component on the dialogue instead.
    EXPECT_FALSE(dialog->GetComponentInChildren<::ZR::ShakeScreen>(true));
}

TEST_F(StoryClipsTest, AnItemPictureComesInOrLeavesAndAnEarlyEndSettlesItsScale) {
    // The clip finds the two images by these names below TalkUI, so the nesting has to match.
    const Ref<SceneObject> frame = SceneObject::Create("Image", SceneObject::Create("TalkUI", dialog));
    const Ref<engine::Image> item = SceneObject::Create("ImageItem", frame)->AddComponent<engine::Image>();
    const Ref<engine::Image> back = SceneObject::Create("ImageItemBack", frame)->AddComponent<engine::Image>();
    const auto picture = [&](bool itemIn) {
        const Ref<StoryPlayablePicture> asset = Make<StoryPlayablePicture>();
        asset->part = Make<TimeLineStep::PicturePart>();
        asset->part->isItem = true;
        asset->part->itemIn = itemIn;
        asset->part->picPath = "Story/Ring";
        return asset;
    };
    // Only x is read, which is enough because the checks are for nothing or full size.
    const auto scale = [](const Ref<engine::Image>& image) {
        return image->GetSceneObject()->GetTransform()->LocalScale().x;
    };

    // Leaving: hidden a third of a second after the clip starts, and shown again only by a clip that brings it in.
    const Ref<StoryPlayablePicture> leaving = picture(false);
    const Ref<engine::ClipBehaviour> leave = leaving->CreateBehaviour(nullptr, dialog);
    leave->OnClipStart();
    // Two frames of 0.2 lie on either side of the third of a second: the item is still visible at
    // 0.2 and hidden at 0.4.
    leave->OnProcessFrame(0.2f);
    EXPECT_TRUE(item->GetSceneObject()->IsActive());
    leave->OnProcessFrame(0.2f);
    EXPECT_FALSE(item->GetSceneObject()->IsActive());
    // Stopping the clip must not bring back what it has just hidden.
    leave->OnClipStop();
    EXPECT_FALSE(item->GetSceneObject()->IsActive());
    leaving->DoEnd();
    EXPECT_EQ(scale(item), 0);
    EXPECT_EQ(scale(back), 0);

    // Coming in, ended before it played: shown at full size with its picture asked for.
    const Ref<StoryPlayablePicture> coming = picture(true);
    const Ref<engine::ClipBehaviour> come = coming->CreateBehaviour(nullptr, dialog);
    // OnClipStart is never called here, so the early end alone has to show the item and give both
    // images their full scale.
    coming->DoEnd();
    EXPECT_TRUE(item->GetSceneObject()->IsActive());
    EXPECT_EQ(scale(item), 1);
    EXPECT_EQ(scale(back), 1);
    // The stop that follows an early end must leave the item on screen.
    come->OnClipStop();
    EXPECT_TRUE(item->GetSceneObject()->IsActive());
    // The test has no picture "Story/Ring": asking for it is what it can see.
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::Not(testing::IsEmpty()),
                                             testing::Each(testing::HasSubstr("Load sprite failed. Story/Ring"))));
}

TEST_F(StoryClipsTest, AnOptionClipPausesOnceEveryButtonIsMadeAndAnOptionThatLeadsNowhereGoesOn) {
    // A minimal template for an option: a button with a child named "Text" that carries the label.
    testing_support::UseBundles(
        {{"option.dat",
          {{"UI/Story/Option", "ui/option.template.json",
            R"({"version": 1, "components": {"Button": {}}, "children": [{"name": "Text", "components": {"Label": {}}}]})",
            testing_support::AssetKind::SceneNode}}}});
    // The ids matter beyond the data, as the buttons are found below by objects named "11" and
    // "12".
    const Json options = Json::Array(
        {Json::Object({{"ID", 11}, {"content", "Left"}}), Json::Object({{"ID", 12}, {"content", "Right"}})});
    Play({{0.5, 1,
           Json::Object({{"$type", "ZR.Framework.PlayableShowOption"},
                         {"optionBlueprintPath", "UI/Story/Option"},
                         {"optionInfos", options}})}});
    ASSERT_TRUE(StepUntil([&] { return director->Time() >= 0.5; }, 100));
    // The pause may come some steps after the clip starts, since the buttons are made first. Both
    // must therefore exist once the director has stopped.
    ASSERT_TRUE(StepUntil([&] { return !director->IsPlaying(); }, 10));
    const Ref<SceneObject> left = SceneObject::Find("11");
    ASSERT_TRUE(left);
    ASSERT_TRUE(SceneObject::Find("12"));
    StepSeconds(0.5);
    EXPECT_FALSE(director->IsPlaying());

    // This option has no path, so the click only resumes the story. Both buttons have to go, not
    // just the one that was clicked.
    left->GetComponent<engine::Button>()->onClick();
    EXPECT_TRUE(director->IsPlaying());
    Step();
    EXPECT_FALSE(SceneObject::Find("11"));
    EXPECT_FALSE(SceneObject::Find("12"));
    TakeErrors();
}

class BackgroundMoveTest : public StoryClipsTest {
protected:
    /// Starts (or only ends, when `start` is false) a move clip outside any director.
    void Move(const Ref<TimeLineStep::BackgroundMovePart>& part, bool start) {
        // The clip is ended in either case. Without the start, this is a move that was finished
        // before it began.
        const Ref<StoryPlayableBackGroundMove> asset = Make<StoryPlayableBackGroundMove>();
        asset->part = part;
        const Ref<engine::ClipBehaviour> behaviour = asset->CreateBehaviour(nullptr, dialog);
        if (start) behaviour->OnClipStart();
        asset->DoEnd();
    }
};

TEST_F(BackgroundMoveTest, AFinishedMovePutsEveryLayerAtItsTargetAtOnce) {
    const Ref<TimeLineStep::BackgroundMovePart> layered = Make<TimeLineStep::BackgroundMovePart>();
    // The layer offsets are scaled by 0.016 and their z is dropped: 100 and 50 become 1.6 and 0.8,
    // the 7 has no effect, and -50 on the CG layer becomes -0.8.
    layered->frontVec = {100, 50, 7};
    layered->cgVec = {-50, 0, 0};
    Move(layered, true);
    EXPECT_TRUE(testing_support::IsNear(cache->frontBG->GetSceneObject()->GetTransform()->LocalPosition(),
                                        Vec3{1.6f, 0.8f, 0}));
    EXPECT_TRUE(
        testing_support::IsNear(cache->cgBG->GetSceneObject()->GetTransform()->LocalPosition(), Vec3{-0.8f, 0, 0}));
    // The flag has to be off after the end, or the component would go on moving layers that are
    // already in place.
    EXPECT_FALSE(dialog->GetComponent<BackGroundMove>()->startMove);

    const Ref<TimeLineStep::BackgroundMovePart> group = Make<TimeLineStep::BackgroundMovePart>();
    // A group move acts on the dynamic root and not on the single layers. Its offset is used
    // unscaled, so 1 stays 1, and the turn is given in degrees.
    group->isBGGroup = true;
    group->bgGroupVec = {1, 0, 0};
    group->isRotation = true;
    group->bgGroupRotationY = 30;
    Move(group, true);
    const Ref<Transform> root = cache->dynamicBgRoot->GetTransform();
    EXPECT_TRUE(testing_support::IsNear(root->LocalPosition(), Vec3{1, 0, 0}));
    EXPECT_NEAR(root->LocalEulerAngles().y, 30, 1e-3);
}

TEST_F(BackgroundMoveTest, AMoveFinishedBeforeItStartedMovesNothing) {
    const Ref<TimeLineStep::BackgroundMovePart> part = Make<TimeLineStep::BackgroundMovePart>();
    part->frontVec = {100, 50, 0};
    Move(part, false);
    // Unlike the role moves, which jump to their target when ended early, this clip leaves the
    // layer where it was if it never started.
    EXPECT_TRUE(
        testing_support::IsNear(cache->frontBG->GetSceneObject()->GetTransform()->LocalPosition(), Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace ZR::Framework
