/*
 * Builds story timelines from JSON text, plays them on the dialogue screen's director and checks
 * what is heard, shown or logged at chosen times. Small helpers write the clips, the stepping
 * calls move the clock, and the loudness or the scene objects give the result. Time passes through
 * those stepping calls, so a check has to follow the steps that bring its clip to its start. Some
 * tests leave the director out and call an asset's CreateBehaviour and DoEnd, or a behaviour's
 * OnClipStart, themselves, to reach an exact order of calls.
 */
#include <gtest/gtest.h>

#include "assets/paths/resource_manager.h"
#include "core/runtime/framework/game_event_system.h"
#include "dialog_screen_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/scene/transform.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/graphics/image.h"
#include "story/clips/generic/playable_companions.h"
#include "story/clips/sound/story_playable_bg_component_volume.h"
#include "story/clips/sound/story_playable_stop_bgm.h"
#include "story/dialog_manager.h"
#include "support/engine/hearing.h"

namespace ZR {
namespace {

using Framework::DialogManager;

// The asset text is pasted in unquoted, so it must already be a JSON object. Doubled braces come
// out as single ones: Placed(0.5, 2, X) gives {"start": 0.5, "duration": 2, "asset": X}. No comma
// is added, so callers join several clips with ", ".
std::string Placed(double start, double duration, std::string_view asset) {
    return engine::Format(R"({{"start": {0}, "duration": {1}, "asset": {2}}})", start, duration, asset);
}

// For clips that keep their values in a nested part record. Clips whose values sit beside the type
// name are written out by hand in the tests below.
std::string StoryClip(std::string_view type, std::string_view part) {
    return engine::Format(R"({{"$type": "ZR.Framework.{0}", "part": {1}}})", type, part);
}

class SoundAndSequenceClipsTest : public testing_support::DialogScreenFixture {
protected:
    SoundAndSequenceClipsTest() { LoadTables(); }

    /// What is heard over a few frames, after what was mixed before them is dropped.
    float Loudness() {
        // Four frames pass in each call, and a playing director moves on with them, so the caller
        // must leave that much room before the next clip. Only the left side is returned.
        Step(2);
        testing_support::Heard();
        Step(2);
        return testing_support::Heard().left;
    }

    // Gives an empty text both for a stopped source and for one without a clip. The found object
    // is used unchecked, so the channel must name an object that exists.
    static std::string Music(std::string_view channel) {
        const Ref<engine::AudioSource> source = engine::SceneObject::Find(channel)->GetComponent<engine::AudioSource>();
        return source->IsPlaying() && source->Clip() ? source->Clip()->Name() : "";
    }

    // The clock moves by whole frames and would step over an exact value, hence the comparison
    // with >=. On return the time may be slightly past the one asked for.
    bool StepTo(double time) {
        return StepUntil([&] { return director->Time() >= time; }, 400);
    }
};

// The clips lie end to end up to 2 s; then music A runs from 2 to 3 and the gradual stop starts
// inside it at 2.5.
TEST_F(SoundAndSequenceClipsTest, MusicClipsStartAndReplaceTheMusicStopClipsSilenceItAndASoundPlaysOnce) {
    Play({Placed(0, 0.5, StoryClip("StoryPlayableBGM", R"({"BGMPath": "A"})")) + ", " +
          Placed(0.5, 0.5, StoryClip("StoryPlayableBGM", R"({"BGMPath": "B"})")) + ", " +
          Placed(1, 0.5, StoryClip("StoryPlayableStopBGM", R"({"immediatelyStop": true})")) + ", " +
          Placed(1.5, 0.5, StoryClip("StoryPlayableAudio", R"({"audioPath": "C"})")) + ", " +
          Placed(2, 1, StoryClip("StoryPlayableBGM", R"({"BGMPath": "A"})")) + ", " +
          Placed(2.5, 0.5, StoryClip("StoryPlayableStopBGM", R"({"immediatelyStop": false})"))});
    Step();
    EXPECT_EQ(Music("First"), "A");
    // Kept as the measure for the second piece of music: if both were still mixed together at 0.5
    // s, the loudness there could differ from this.
    const float one = Loudness();
    EXPECT_GT(one, 0.1f);

    ASSERT_TRUE(StepTo(0.5));
    // The new music takes over at once: only it is heard.
    EXPECT_EQ(Music("Second"), "B");
    EXPECT_NEAR(Loudness(), one, 0.02f);

    ASSERT_TRUE(StepTo(1.05));
    EXPECT_LT(Loudness(), 0.001f);

    // The music was cut at 1 s and starts again only at 2 s, so what is heard here has to come
    // from the sound clip.
    ASSERT_TRUE(StepTo(1.55));
    EXPECT_GT(Loudness(), 0.1f) << "the sound of the sound clip";

    // A stop without `immediatelyStop` fades the music out over 1.5 s.
    ASSERT_TRUE(StepTo(2.55));
    EXPECT_GT(Loudness(), 0.1f);
    // Frames go on while the director stands still, so the fade is seen to finish without the
    // timeline. Left playing, the director would pass its end at 3 s, and the silence might come
    // from that instead.
    director->Pause();
    StepSeconds(1.5);
    EXPECT_LT(Loudness(), 0.001f);
}

TEST_F(SoundAndSequenceClipsTest, AStopMusicClipEndedBeforeItStartedStillStopsTheMusic) {
    QVClient::QVAudioMgr::PlayBGM("A", true, 0);
    // Shows that the music can be heard first; without this the silence at the end would prove
    // nothing.
    EXPECT_GT(Loudness(), 0.1f);
    const auto asset = Make<Framework::StoryPlayableStopBGM>();
    asset->part = Make<Framework::TimeLineStep::StopBGMPart>();
    asset->part->immediatelyStop = true;
    // OnClipStart is not called between here and DoEnd, as when a clip is ended before the clock
    // reaches it. The stop must then be carried out by the ending itself.
    const Ref<engine::ClipBehaviour> behaviour = asset->CreateBehaviour(nullptr, dialog);
    asset->DoEnd();
    EXPECT_LT(Loudness(), 0.001f);
}

TEST_F(SoundAndSequenceClipsTest, AComponentVolumeClipFadesTheRegisteredComponentsSoundOnce) {
    const Ref<engine::SceneObject> rain = engine::SceneObject::Create("Rain", dialog);
    const Ref<engine::AudioSource> sound = rain->AddComponent<engine::AudioSource>();
    sound->SetVolume(1);
    // The clip finds its target by name among the registered components, so componentName has to
    // equal this object's name.
    DialogManager::Ins()->RegisterBGComponent(rain);
    // Returns the asset together with its behaviour because a start is given to the behaviour and
    // an early end to the asset.
    const auto clip = [this](std::string name, float volume) {
        const auto asset = Make<Framework::StoryPlayableBGComponentVolume>();
        asset->part = Make<Framework::TimeLineStep::BGComponentVolumePart>();
        asset->part->componentName = std::move(name);
        asset->part->volume = volume;
        asset->part->fadeDuration = 1;
        return std::pair{asset, asset->CreateBehaviour(nullptr, dialog)};
    };

    const auto [fade, behaviour] = clip("Rain", 0.2f);
    behaviour->OnClipStart();
    // Half of the 1 s fade from 1 to 0.2. The wide bounds ask only that the volume is on its way,
    // not for a certain curve.
    StepSeconds(0.5);
    EXPECT_GT(sound->Volume(), 0.21f);
    EXPECT_LT(sound->Volume(), 0.99f);
    // A later start of the same clip, as after a pause, does not start the fade again.
    behaviour->OnClipStart();
    // 1.1 s have now passed since the first start but only 0.6 s since the second. A fade begun
    // again would still be running, so exactly 0.2 shows that the second start was ignored.
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(sound->Volume(), 0.2f);

    // A clip ended before it started still fades; a name that nothing was registered under changes nothing.
    const auto [early, unused] = clip("Rain", 0.8f);
    early->DoEnd();
    const auto [nowhere, unknown] = clip("Wind", 0);
    // Were this volume of 0 applied to the rain sound by mistake, the last check could not find
    // 0.8.
    unknown->OnClipStart();
    StepSeconds(1.1);
    EXPECT_FLOAT_EQ(sound->Volume(), 0.8f);
}

TEST_F(SoundAndSequenceClipsTest, AGenericLineTypesWithItsSpeakerWaitsAtItsEndAndGoesOnByOneTap) {
    // The part before the full-width colon becomes the speaker and the rest is typed, so N1 gives
    // "Ann" and "hello there".
    LoadTables("", {{"Cn", R"({ Cn = "N1", Text = "Ann：hello there" }, { Cn = "N2", Text = "next" })"}});
    Node("TalkArea/Text")->AddComponent<engine::Label>();
    const auto line = [](std::string_view key, double start) {
        return Placed(start, 2,
                      engine::Format(R"({{"$type": "ZR.Framework.PlayableTypeText", "dialogContent": "{0}",
                                         "time": 0.5}})",
                                     key));
    };
    Play({line("N1", 0) + ", " + line("N2", 2)});
    const Ref<engine::Label> text = At<engine::Label>("TalkArea/Text");
    const Ref<engine::Label> speaker = At<engine::Label>("TalkUI/TalkName/TalkName");
    Step();
    EXPECT_EQ(speaker->Text(), "Ann");
    EXPECT_FALSE(dialog->FindChild("TalkUI/TalkNext")->IsActive());
    // Typed to its end, the line jumps the director to the end of its clip and waits there.
    ASSERT_TRUE(StepUntil([&] { return !director->IsPlaying(); }, 100));
    EXPECT_EQ(text->Text(), "hello there");
    EXPECT_NEAR(director->Time(), 2, 0.05);
    EXPECT_TRUE(dialog->FindChild("TalkUI/TalkNext")->IsActive());
    // A further second of frames shows that the director does not go on by itself and really waits
    // for the tap.
    StepSeconds(1);
    EXPECT_FALSE(director->IsPlaying());

    Tap("ClickArea");
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_FALSE(dialog->FindChild("TalkUI/TalkNext")->IsActive());
    // Just inside the second clip, which starts at 2 s, so its text is still being typed when the
    // tap comes.
    ASSERT_TRUE(StepTo(2.02));
    // A tap while the next line types shows it whole; the line then waits for one more tap.
    EXPECT_NE(text->Text(), "next");
    Tap("ClickArea");
    Step(2);
    EXPECT_EQ(text->Text(), "next");
    EXPECT_FALSE(director->IsPlaying());
    Tap("ClickArea");
    EXPECT_TRUE(director->IsPlaying());
}

TEST_F(SoundAndSequenceClipsTest, SceneClipsSetALayersWeightFadeMaterialsAndPlaySounds) {
    const Ref<engine::SceneObject> model = engine::SceneObject::Create("Model");
    const Ref<engine::Animator> talker = model->AddComponent<engine::Animator>();
    // The file has to be written before it is loaded below. It needs a second layer because the
    // weight clip looks its layer up by name.
    WriteContent("talker.controller.json",
                 R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]},
                                {"name": "Talk", "states": [{"name": "Talking"}]}]})");
    talker->controller = Content()->Load<engine::AnimatorController>("talker.controller.json");
    const Ref<engine::MeshRenderer> skin =
        engine::SceneObject::Create("Skin", model)->AddComponent<engine::MeshRenderer>();
    const auto material = Make<engine::Material>(engine::Shader::Find("Unlit/Texture"));
    // Gives the fade a known starting value. The clip names the parent "Model", so the check on
    // "Skin" also shows that the fade reaches renderers below the named object.
    material->SetFloat("_minan", 1);
    skin->SetSharedMaterial(material);
    Play({Placed(0.1, 0.5, R"({"$type": "ZR.Framework.PlayableAnimatorWeight", "animatorPath": "Model",
                              "layerName": "Talk", "weight": 0.5})") +
          ", " +
          Placed(0.1, 0.5, R"({"$type": "ZR.Framework.PlayableFade", "modelPath": "Model", "isFadeOut": true})") +
          ", " + Placed(0.1, 0.5, R"({"$type": "ZR.Framework.PlayableAudio", "audioType": "Sound"})") + ", " +
          Placed(1, 0.5, R"({"$type": "ZR.Framework.PlayableAudio", "audioType": "Sound", "clipPath": "C"})")});
    ASSERT_TRUE(StepTo(0.15));
    EXPECT_FLOAT_EQ(talker->LayerWeight(talker->LayerIndex("Talk")), 0.5f);
    EXPECT_NEAR(skin->OwnMaterials().at(0)->GetFloat("_minan"), 0.7f, 1e-5);
    // The audio clip without a clipPath logs this error and stays silent; the one at 1 s, which
    // has a path, is then heard.
    EXPECT_TRUE(TakeError("Play Audio of PlayableAudio Failed AudioClipPath is null"));
    EXPECT_LT(Loudness(), 0.001f);
    ASSERT_TRUE(StepTo(1.05));
    EXPECT_GT(Loudness(), 0.1f);
}

TEST_F(SoundAndSequenceClipsTest, AnAnimationClipPlaysOnceOnAnActiveAnimatorAndAPictureClipShowsItsTexture) {
    // The Wave parameter leads from whatever state is current to Waving, so the state's name tells
    // whether a clip has played its animation.
    WriteContent("wave.controller.json", R"({"parameters": [["Wave"]], "layers": [{"name": "Base",
        "fromAnyState": [{"to": "Waving", "when": [["Wave"]]}], "states": [{"name": "Idle"}, {"name": "Waving"}]}]})");
    const Ref<engine::SceneObject> stage = engine::SceneObject::Create("Stage");
    const auto waver = [&](std::string name, bool active) {
        const Ref<engine::SceneObject> object = engine::SceneObject::Create(std::move(name), stage);
        const Ref<engine::Animator> animator = object->AddComponent<engine::Animator>();
        animator->controller = Content()->Load<engine::AnimatorController>("wave.controller.json");
        object->SetActive(active);
        return animator;
    };
    const Ref<engine::Animator> awake = waver("Awake", true);
    const Ref<engine::Animator> asleep = waver("Asleep", false);
    const Ref<engine::Image> picture = engine::SceneObject::Create("Picture")->AddComponent<engine::Image>();
    const Ref<engine::Image> wrong = engine::SceneObject::Create("Wrong")->AddComponent<engine::Image>();
    director->SetReference("Ann", Framework::ResourceManager::Load("Story/Ann"));
    // Loads, but is nothing the picture clip can show: the image stays without a sprite and an
    // error is logged.
    director->SetReference("Grey", Framework::ResourceManager::Load("Material/CardIconUnused"));
    const auto animation = [](std::string_view path) {
        return Placed(0.1, 1,
                      engine::Format(R"({{"$type": "ZR.Framework.PlayableAnimation", "animatorPath": "{0}",
                                         "animName": "Wave"}})",
                                     path));
    };
    const auto background = [](std::string_view path, std::string_view reference) {
        return Placed(0.1, 1,
                      engine::Format(R"({{"$type": "ZR.Framework.PlayableBackGround", "imagePath": "{0}",
                                         "picObj": {{"name": "{1}"}}}})",
                                     path, reference));
    };
    // All six clips start at 0.1 s, so the ones that fail must not keep the others from working.
    Play({animation("Stage/Awake") + ", " + animation("Stage/Asleep") + ", " + animation("Nowhere") + ", " +
          background("Picture", "Ann") + ", " + background("Wrong", "Grey") + ", " + background("Missing", "Ann")});
    ASSERT_TRUE(StepTo(0.15));
    Step();
    EXPECT_EQ(awake->CurrentState(0).name, "Waving");
    // Several frames may have passed inside the clip, yet the path is reported once: the search
    // belongs to the clip's start, not to each frame.
    EXPECT_EQ(TimesLogged("can not find this path :Nowhere"), 1);
    ASSERT_TRUE(picture->GetSprite());
    EXPECT_EQ(picture->GetSprite()->GetTexture()->Width(), 4);
    EXPECT_FALSE(wrong->GetSprite());
    EXPECT_TRUE(TakeError("Can not find resources: "));
    EXPECT_EQ(TimesLogged("can not find image"), 1);

    // The animator that was asleep at the first start has been found: shown later, it is not played.
    asleep->GetSceneObject()->SetActive(true);
    director->Pause();
    director->Play();
    Step(2);
    EXPECT_EQ(asleep->CurrentState(0).name, "Idle");
    // Playing again after the pause is a second start. A path that was not found is searched for
    // anew, which brings the count from 1 to 2.
    EXPECT_EQ(TimesLogged("can not find this path :Nowhere"), 2);
}

TEST_F(SoundAndSequenceClipsTest, AGraphPauseHoldsItsGraphForItsTimeAndACollectedDirectorIsPausedOnRequest) {
    Play({Placed(0, 3, StoryClip("StoryPlayableAudio", R"({"audioPath": ""})"))});
    Step();
    const Ref<engine::SceneObject> holder = engine::SceneObject::Create("Hold");
    const auto pause = holder->AddComponent<PlayableGraphPause>();
    pause->graph = director->Graph();
    pause->time = 0.5f;
    // Lets the new component take hold of the graph before the time is noted; noted earlier, the
    // time could still move.
    Step(2);
    const double held = director->Time();
    StepSeconds(0.3);
    EXPECT_EQ(director->Time(), held);
    // 0.3 s and 0.4 s make 0.7 s, past the 0.5 s asked for. The graph runs again, and the object
    // that carried the pause is gone.
    StepSeconds(0.4);
    EXPECT_GT(director->Time(), held);
    EXPECT_FALSE(holder);

    const Ref<engine::SceneObject> collector = engine::SceneObject::Create("Collect");
    collector->AddComponent<TimelineCollect>()->timeline = director;
    Step();
    DialogManager::Ins()->StopUnControlTimeline();
    EXPECT_FALSE(director->IsPlaying());
    director->Play();
    // Once the collecting object is destroyed, its director is no longer paused on request. The
    // step lets the removal take effect, and Play above makes the last check meaningful.
    collector->Destroy();
    Step();
    DialogManager::Ins()->StopUnControlTimeline();
    EXPECT_TRUE(director->IsPlaying());
}

}  // namespace
}  // namespace ZR
