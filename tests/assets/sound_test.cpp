/*
 * Plays generated clips through the game's audio code and judges the outcome by what the sources
 * play, how loud the loopback output is and how many references each clip still has. ChannelTest
 * works on the shared manager and its two music sources, LoaderTest on a single spawned loader and
 * on pooled sounds, and NoSoundTest on a game without the sound bundle. Requests only start
 * things; the tests then step time forward, because loads, fades and delayed releases finish in
 * later frames. Many tests end by checking that nothing is still loaded.
 */
#include <gmock/gmock.h>

#include "assets/scene_nodes/scene_node_pool.h"
#include "assets/sound/audio_load_request.h"
#include "assets/sound/qv_audio_mgr.h"
#include "core/log/qv_log.h"
#include "engine/audio/audio_source.h"
#include "engine/time/clock.h"
#include "resource_fixture.h"
#include "support/engine/hearing.h"
#include "support/game/sound_data.h"

namespace ZR::Framework {
namespace {

using namespace testing_support;
using engine::AudioSource, engine::Clock, QVClient::QVAudioMgr;

class SoundFixture : public ResourceFixture {
protected:
    SoundFixture() : ResourceFixture({SoundBundle()}) {}

    // A paused or stopped source does not give its clip's name, so comparing the result with a
    // name checks both the clip and that it is running.
    static std::string Playing(const Ref<AudioSource>& source) {
        return source->IsPlaying() ? source->Clip()->Name() : "";
    }
};

class ChannelTest : public SoundFixture {
protected:
    // GoogleTest builds a new fixture for each test, so Init runs anew every time. The check is an
    // EXPECT because ASSERT macros do not compile in a constructor.
    ChannelTest() {
        EXPECT_TRUE(engine::Audio::OpenLoopback());
        QVAudioMgr::Ins()->Init();
    }

    // The found object is used at once, so the path must name an object that exists.
    static Ref<AudioSource> Source(std::string_view path) {
        return SceneObject::Find(path)->GetComponent<AudioSource>();
    }

    // The first Heard() result is dropped and only the second, two steps later, counts, so a
    // change made just before the call has had time to reach the output. Each call therefore moves
    // the game on, which timed checks must allow for. Only the left channel is measured.
    float Loudness() {
        Step(2);
        Heard();
        Step(2);
        return Heard().left;
    }
};

// PlayBGM gives 0 when it starts a track, 1 when that track is already playing and -1 when it
// fails. Here A starts on First, the second A changes nothing, Card fails without using up a turn,
// and B starts on Second, hence "AB". C then takes First again.
TEST_F(ChannelTest, TracksTakeTurnsAndReplacedOnesAreReleasedTogether) {
    EXPECT_EQ(QVAudioMgr::PlayBGM("A", true, 0), 0);
    const float one = Loudness();
    EXPECT_EQ(QVAudioMgr::PlayBGM("A", true, 0), 1);
    EXPECT_EQ(QVAudioMgr::PlayBGM("Card", true, 0), -1);
    EXPECT_TRUE(TakeError("PlayBGM : Card Failed"));
    EXPECT_EQ(QVAudioMgr::PlayBGM("B", true, 0), 0);
    EXPECT_EQ(Playing(Source("First")) + Playing(Source("Second")), "AB");
    EXPECT_GT(one, 0.1f);
    EXPECT_NEAR(Loudness(), one, 0.02f) << "only one of the two is heard";

    QVAudioMgr::PlayBGM("C", true, 0);
    EXPECT_EQ(Playing(Source("First")), "C");
    QVAudioMgr::ReleaseBGMRef();
    // A was replaced by C, and B is no longer the current track, so one release call gives up both
    // and leaves C its single reference.
    EXPECT_EQ(std::tuple(References("A"), References("B"), References("C")), std::tuple(0, 0, 1));
}

TEST_F(ChannelTest, StoppedTrackPlaysAgain) {
    QVAudioMgr::PlayBGM("A", true, 0);
    QVAudioMgr::StopAllBGMWithFade(false);
    // With false the stop is a fade, so the track is still audible in the first few steps and
    // silent after 1.5 seconds.
    EXPECT_GT(Loudness(), 0.1f);
    StepSeconds(1.5);
    EXPECT_LT(Loudness(), 0.001f);

    // The result is 0 and not 1: a track that has been stopped no longer counts as playing.
    EXPECT_EQ(QVAudioMgr::PlayBGM("A", true, 0), 0);
    EXPECT_GT(Loudness(), 0.1f);
    QVAudioMgr::ReleaseBGMRef();
    // Two plays of A leave one reference after the release, the one for the run that is playing.
    EXPECT_EQ(References("A"), 1);
}

// The time scale is 0 throughout, so these volume changes must run on unscaled time. The take-down
// goes from 0.6 to 0.6 * 0.5 = 0.3 in about half a second. The revert, asked for at once, starts
// only then, and the volume is back at 0.6 by 1.2 seconds.
TEST_F(ChannelTest, RevertWaitsForTheTakeDownEvenWhileTheGameIsPaused) {
    const Ref<AudioSource> music = Source("First");
    EXPECT_FLOAT_EQ(music->Volume(), 0.6f);
    Clock::SetTimeScale(0);
    QVAudioMgr::TakeDownBGMVolume(0.5f);
    QVAudioMgr::RevertBGMTakeDown();
    StepSeconds(0.5);
    EXPECT_NEAR(music->Volume(), 0.3f, 0.01f);
    StepSeconds(0.7);
    EXPECT_FLOAT_EQ(music->Volume(), 0.6f);
}

TEST_F(ChannelTest, VolumeSkipsTheTakeDownUntilItsNextStepAndAnEqualFactorAppliesAtOnce) {
    const Ref<AudioSource> music = Source("First");
    QVAudioMgr::SetBGMVolume(0.8f);
    QVAudioMgr::TakeDownBGMVolume(0.5f);
    StepSeconds(0.25);
    // A new volume set in the middle of a take-down is written to the source without the factor,
    // so it reads 0.4 at once. The next step applies the factor again, and the end value is 0.4 *
    // 0.5 = 0.2.
    QVAudioMgr::SetBGMVolume(0.4f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.4f);
    Step();
    EXPECT_LT(music->Volume(), 0.39f);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);

    QVAudioMgr::SetBGMVolume(0.6f);
    // The factor 0.5 is already in force, so there is nothing to fade and the source reads 0.6 *
    // 0.5 = 0.3 without a step. GetBGMVolume still gives the volume without the factor.
    QVAudioMgr::TakeDownBGMVolume(0.5f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(QVAudioMgr::GetBGMVolume(), 0.6f);
}

TEST_F(ChannelTest, MusicPausesResumesAndStopsAtOnce) {
    QVAudioMgr::PlayBGM("A", true, 0);
    const Ref<AudioSource> music = Source("First");
    QVAudioMgr::PauseBGM();
    EXPECT_FALSE(music->IsPlaying());
    QVAudioMgr::ResumeBGM();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_GT(Loudness(), 0.1f);
    // With true there is no fade: Loudness reads silence after its own few steps, where a fading
    // stop would still be heard.
    QVAudioMgr::StopAllBGMWithFade(true);
    EXPECT_LT(Loudness(), 0.001f);
}

// PlayCommonSFX gives 2 when clip A plays, 0 when nothing can be played and -1 when the singleton
// form refuses.
TEST_F(ChannelTest, EffectHoldsItsClipAndBlocksTheSingletonFormForItsLength) {
    EXPECT_EQ(QVAudioMgr::PlayCommonSFX("A", false), 2);
    EXPECT_GT(Loudness(), 0.1f);
    QVAudioMgr::StopAllCommonSFX();
    EXPECT_LT(Loudness(), 0.001f);
    // Stopping silences the effect but does not end its hold: the singleton form stays blocked and
    // the clip keeps its one reference until its time has run out. The voice call adds no
    // reference either.
    EXPECT_EQ(QVAudioMgr::PlayCommonSFX("A", true), -1);
    QVAudioMgr::PlayVoice("A", true);
    EXPECT_EQ(References("A"), 1);

    StepSeconds(2);
    EXPECT_EQ(References("A"), 0);
    EXPECT_EQ(QVAudioMgr::PlayCommonSFX("A", true), 2);
}

TEST_F(ChannelTest, LoadedClipIsKnownByItsName) {
    // Two separate clip objects with the same name. While the first sounds, the singleton form
    // leaves the second out, so the loudness does not rise. A second later the name is free again.
    const Ref<engine::AudioClip> first = Tone(1), namesake = Tone(1);
    QVAudioMgr::PlayAudioClip(first, true);
    const float one = Loudness();
    QVAudioMgr::PlayAudioClip(namesake, true);
    EXPECT_NEAR(Loudness(), one, 0.01f);
    StepSeconds(1);
    QVAudioMgr::PlayAudioClip(namesake, true);
    EXPECT_GT(Loudness(), 0.1f);
}

// Each of these calls fails at a different point, a missing mixer group or an asset that is no
// clip among them, and whatever was loaded on the way must have been given back by the end.
TEST_F(ChannelTest, WhatCannotPlayHoldsNothing) {
    EXPECT_EQ(QVAudioMgr::PlayCommonSFX("", false), 0);
    QVAudioMgr::PlayUISound("A", false);
    EXPECT_TRUE(TakeError("Get SFX MixerGroup Failed! : UISound"));
    EXPECT_EQ(QVAudioMgr::PlayCommonSFX("Card", false), 0);
    EXPECT_TRUE(TakeError("PlayOneShot: Card Failed MixerGroup: FX"));
    QVAudioMgr::Ins()->UnInit();
    EXPECT_FALSE(QVAudioMgr::Ins()->IsInited());
    ExpectNothingLoaded();
}

using NoSoundTest = ResourceFixture;

// Without the template Init only logs an error. Later calls must then return quietly, PlayBGM with
// -1, and the closing TakeErrors drops whatever they logged without checking it.
TEST_F(NoSoundTest, GameGoesOnWithoutTheTemplate) {
    QVAudioMgr::Ins()->Init();
    EXPECT_TRUE(TakeError("GlobalSoundSource\" needs"));
    EXPECT_EQ(QVAudioMgr::PlayBGM("A", true, 0), -1);
    QVAudioMgr::StopAllBGM(0);
    QVAudioMgr::ResumeBGM();
    QVAudioMgr::ReleaseBGMRef();
    TakeErrors();
}

class LoaderTest : public SoundFixture {
protected:
    static constexpr int32_t kGroup = 1;

    // Member initialisers run before this body, so the loader already exists when the group gets
    // its volume.
    LoaderTest() { AssetManager::SetAudioGroupVolume(kGroup, 0.8f); }

    Ref<AudioLoader> loader = Spawn<AudioLoader>();
    // Must stay declared after loader, since members are initialised in the order of their
    // declaration.
    Ref<AudioSource> source = loader->m_audioSource;
};

// The last three arguments are fade-in, fade-out and release delay in seconds, and B's fade-out is
// applied to the A it replaces. After 0.5 of 1 second A is at 0.8 * 0.5 = 0.4. At 1.125 seconds B
// is 0.125 into its 0.5 second fade-in: 0.8 * 0.25 = 0.2.
TEST_F(LoaderTest, ReplacedClipFadesOutBeforeTheNextFadesIn) {
    ASSERT_TRUE(AssetManager::PlaySoundOnTarget(loader, "A", kGroup, true, 0, 0, 0));
    ASSERT_TRUE(AssetManager::PlaySoundOnTarget(loader, "B", kGroup, true, 0.5f, 1, 0));
    StepSeconds(0.5);
    EXPECT_EQ(Playing(source), "A");
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    StepSeconds(0.625);
    EXPECT_EQ(Playing(source), "B");
    EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
    EXPECT_EQ(References("A"), 0);

    // Destroying the object is enough to release B; no stop call is needed.
    loader->GetSceneObject()->Destroy();
    ExpectNothingLoaded();
}

// A does not loop and ends before its 3 second fade-out does. B must then start at the full group
// volume of 0.8 and not inherit the rest of that fade.
TEST_F(LoaderTest, ClipThatEndsDuringItsFadeOutDoesNotSilenceTheNext) {
    loader->PlayAudioClip("A", kGroup, false, 0, 3, 0);
    loader->PlayAudioClip("B", kGroup, true, 0, 3, 0);
    StepSeconds(4);
    EXPECT_EQ(Playing(source), "B");
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
}

TEST_F(LoaderTest, HeldClipIsNotLoadedAgainAndRestartsOnlyAfterItsEnd) {
    loader->PlayAudioClip("A", kGroup, false, 0, 0, 5);
    StepSeconds(1);
    int calls = 0;
    // Asking for the clip that is already playing succeeds and calls back once, but playback goes
    // on from where it was, as the position beyond one second shows.
    EXPECT_TRUE(loader->LoadAudioClipAsync(
        "A", [&](auto& name, auto by, auto, auto) { calls += name == "A" && by == loader; }));
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_GT(source->Time(), 1);

    StepSeconds(2);
    // A has ended but is held for its 5 second release delay, so it can start again without a
    // second reference.
    EXPECT_TRUE(loader->IsReleasing());
    EXPECT_TRUE(loader->LoadAudioClip(""));
    Step();
    EXPECT_EQ(Playing(source), "A");
    EXPECT_EQ(References("A"), 1);
}

// The callbacks report a failure if they ever run, because a superseded load must stay silent.
// IsPlaying is already true while A is only loading.
TEST_F(LoaderTest, NewPlayOrStopGivesUpWhatWasLoadingOrQueued) {
    loader->PlayAudioClipAsync("A", kGroup, true, 0, 1, 0, [](auto&&...) { ADD_FAILURE(); });
    EXPECT_TRUE(loader->IsPlaying());
    loader->LoadAudioClip("B");
    Settle();
    EXPECT_EQ(Playing(source), "B");

    loader->LoadAudioClip("C");
    loader->LoadAudioClipAsync("A", [](auto&&...) { ADD_FAILURE(); });
    // The request for A gives up the queued C at once, before A itself has loaded.
    EXPECT_EQ(References("C"), 0);
    loader->StopAudioClip(true);
    EXPECT_FALSE(loader->IsPlaying());
    ExpectNothingLoaded();
}

// Muting the old group must not touch the loader once B has moved it to group 2. Muting group 2
// stops it, releases B and refuses the next load.
TEST_F(LoaderTest, MovedLoaderLeavesItsOldGroup) {
    loader->PlayAudioClip("A", kGroup, true, 0, 0, 0);
    loader->PlayAudioClip("B", 2, true, 0, 0, 0);
    EXPECT_EQ(source->Volume(), 0) << "nobody has set that group's volume";
    AssetManager::SetAudioGroupMute(kGroup, true);
    EXPECT_EQ(Playing(source), "B");
    AssetManager::SetAudioGroupMute(2, true);
    EXPECT_FALSE(loader->IsPlaying());
    EXPECT_FALSE(loader->LoadAudioClip("C"));
    ExpectNothingLoaded();
}

// The release delay is 1 second. After 2.5 seconds the clips have ended and no longer overlap, but
// their loaders still hold them, so the limit of 2 still refuses a third. One second later they
// are released and a new play is accepted. Group 2 is counted separately.
TEST_F(LoaderTest, LimitCountsAGroupsLoadersUntilTheyRelease) {
    const auto play = [](int32_t group) { return AssetManager::PlaySound("A", group, false, 0, 0, 1); };
    EXPECT_EQ(AssetManager::GetAudioActiveLimit("A"), -1);
    AssetManager::SetAudioActiveLimit("A", 2);
    EXPECT_TRUE(play(kGroup) && play(kGroup));
    EXPECT_TRUE(AudioLoadRequest::CheckAudioOverlapped("A", kGroup));
    EXPECT_FALSE(play(kGroup));
    EXPECT_TRUE(play(2));
    StepSeconds(2.5);
    EXPECT_FALSE(AudioLoadRequest::CheckAudioOverlapped("A", kGroup));
    EXPECT_FALSE(play(kGroup));
    StepSeconds(1);
    ExpectNothingLoaded();
    EXPECT_TRUE(play(kGroup));
}

TEST_F(LoaderTest, PooledSoundIsStoppedByItsName) {
    ASSERT_TRUE(AssetManager::PlaySoundAsync("A", kGroup, true, 0, 0, 0));
    Settle();
    EXPECT_EQ(AudioLoadRequest::GetActiveAudioCount("A", kGroup), 1);
    AssetManager::StopSoundOnAssetName("A");
    ExpectNothingLoaded();
}

TEST_F(LoaderTest, BadNamesAndTargetsAreRefusedWithTheirOwnLines) {
    QVClient::QVLog::SetENABLE_INFO(true);
    // An object that is no scene node, so the lookup fails one step later than it does for nullptr
    // and logs a different line.
    const Ref<Object> notInTheScene = Tone(1);
    // A call must give false when it is refused. Functions without a result are wrapped with a
    // comma and false, so for them only the logged lines count.
    struct Case {
        std::function<bool()> call;
        std::vector<std::string_view> lines;
    };
    const std::vector<Case> cases = {
        {[] { return AssetManager::PlaySound("", kGroup, false, 0, 0, 0); }, {"[PlaySound]: assetName invalid."}},
        {[] { return AssetManager::PlaySoundAsync("", kGroup, false, 0, 0, 0); }, {"[PlaySound]: assetName invalid."}},
        {[] { return AssetManager::PlaySoundAsync(""); }, {"[PlaySound]: assetName invalid."}},
        {[&] { return AssetManager::PlaySoundOnTarget(loader, "", kGroup, false, 0, 0, 0); },
         {"[PlaySound]: assetName invalid."}},
        {[&] { return AssetManager::PlaySoundOnTargetAsync(loader, "", kGroup, false, 0, 0, 0); },
         {"[PlaySound]: assetName invalid."}},
        {[] { return AssetManager::PlaySoundOnTarget(nullptr, "A", kGroup, false, 0, 0, 0); },
         {"[GetTargetSceneNode]: targetObject is null.", "[InitAudioLoader]: go is null."}},
        {[&] { return AssetManager::PlaySoundOnTargetAsync(notInTheScene, "A", kGroup, false, 0, 0, 0); },
         {"[GetTargetSceneNode]: go is null.", "[InitAudioLoader]: go is null."}},
        {[] { return AssetManager::GetAudioActiveLimit("") != 0; }, {"[GetAudioActiveLimit]: assetName invalid."}},
        {[] { return AssetManager::SetAudioActiveLimit("", 1), false; }, {"[SetAudioActiveLimit]: assetName invalid."}},
        {[] { return AudioLoadRequest::GetActiveAudioCount("", kGroup) != 0; },
         {"[GetActiveAudioCount]: assetName invalid."}},
        {[] { return AudioLoadRequest::CheckAudioOverlapped("", kGroup); },
         {"[CheckAudioOverlapped]: assetName invalid."}},
        {[] { return AssetManager::StopSoundOnAssetName("Nothing"), false; },
         {"[PlaySoundAsync]: GetSoundObject failed. Nothing"}},
        {[] { return AssetManager::GetAudioLoaderOnTarget(nullptr) != nullptr; },
         {"[GetTargetSceneNode]: targetObject is null.", "[GetAudioLoaderOnTarget]: go is null."}},
        {[] { return AssetManager::PlaySoundAsync("A"); }, {}},
        {[&] { return AssetManager::SetSoundParam(loader, "Pitch", 2) != 0; }, {}},
    };
    // TakeError removes the line it finds, so what TakeErrors returns afterwards is whatever the
    // case did not expect. A case without lines must fail without one of its own.
    for (size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(cases[index].call());
        for (std::string_view line : cases[index].lines) EXPECT_TRUE(TakeError(line));
        // The name check writes a line of its own.
        for (const std::string& other : TakeErrors()) EXPECT_THAT(other, testing::HasSubstr("[AdjustAssetName]"));
    }
    ExpectNothingLoaded();
}

TEST_F(LoaderTest, MutedGroupLoadsNothingAndAHeldClipReplaysMuted) {
    ASSERT_TRUE(loader->PlayAudioClip("A", kGroup, false, 0, 0, 5));
    StepSeconds(2.5);
    EXPECT_TRUE(loader->IsReleasing());
    AssetManager::SetAudioGroupMute(kGroup, true);
    // B would need a new load, which a muted group refuses. A is still held, so it may run again,
    // with the source muted until the group is unmuted.
    EXPECT_FALSE(loader->PlayAudioClip("B", kGroup, false, 0, 0, 5));
    EXPECT_EQ(References("B"), 0);
    EXPECT_TRUE(loader->PlayAudioClip("A", kGroup, false, 0, 0, 5));
    Step();
    EXPECT_EQ(Playing(source), "A");
    EXPECT_TRUE(source->mute);
    AssetManager::SetAudioGroupMute(kGroup, false);
    EXPECT_FALSE(source->mute);
    ASSERT_TRUE(AssetManager::PlaySound("B", kGroup, false, 0, 0, 0));
    // Long enough for A, which ends within 2.5 seconds, and its 5 second release delay.
    StepSeconds(7.5);
    ExpectNothingLoaded();
}

// The stop ends playback by the next step, but the 2 second delay keeps the reference: still there
// after 1.5 seconds, gone after 2.5, when the pooled object is inactive too.
TEST_F(LoaderTest, StoppedSoundIsReleasedAfterItsDelayAndItsPooledObjectPutAway) {
    ASSERT_TRUE(AssetManager::PlaySoundAsync("A", kGroup, true, 0, 0, 2));
    Settle();
    const Ref<AudioLoader> pooled = AudioLoadRequest::GetAudioLoaderOnTarget(SceneNodePool::GetSoundObject("A"));
    ASSERT_TRUE(pooled && pooled->IsPlaying());
    EXPECT_TRUE(pooled->GetSceneObject()->IsActive());
    AssetManager::StopSoundOnAssetName("A");
    Step();
    EXPECT_FALSE(pooled->IsPlaying());
    EXPECT_TRUE(pooled->IsReleasing());
    StepSeconds(1.5);
    EXPECT_EQ(References("A"), 1);
    StepSeconds(1);
    EXPECT_EQ(References("A"), 0);
    EXPECT_FALSE(pooled->GetSceneObject()->IsActive());
    ExpectNothingLoaded();
}

// The load finds an asset that is no clip, so it must give that reference back and leave the
// source alone.
TEST_F(LoaderTest, AssetOfAnotherKindLeavesThePresentClipPlaying) {
    loader->PlayAudioClip("A", kGroup, true, 0, 0, 0);
    EXPECT_FALSE(loader->LoadAudioClip("Card"));
    Step();
    EXPECT_EQ(Playing(source), "A");
    EXPECT_EQ(References("Card"), 0);
}

}  // namespace
}  // namespace ZR::Framework
