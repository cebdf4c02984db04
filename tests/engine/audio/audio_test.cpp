/*
 * Checks audio sources by their clock and by their sound. The first fixture looks at what a source
 * says of its time and state, with a device open or not. The second opens the loopback device and
 * measures the loudness that comes out on each side, after changes to volume, pan, place, mixer
 * groups or clip.
 */
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/io/file.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/frame.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "support/engine/engine_fixture.h"
#include "support/engine/hearing.h"
#include "support/engine/media_files.h"

namespace engine {
namespace {

using namespace testing_support;

constexpr float kSilence = 1e-3f;

/// Runs with the loopback device and with none, which must make no difference.
class PlayingTest : public EngineFixture, public testing::WithParamInterface<bool> {
protected:
    PlayingTest() {
        if (GetParam()) EXPECT_TRUE(Audio::OpenLoopback());
    }

    Ref<AudioSource> source = Spawn<AudioSource>();
};

INSTANTIATE_TEST_SUITE_P(WithAndWithoutDevice, PlayingTest, testing::Bool());

TEST_P(PlayingTest, FollowsRealTimeThroughPausesToItsEnd) {
    // Scaled game time stands still throughout, so any progress shows that sound follows real
    // time. Neither the source's own pause nor that of the whole program may add to the 0.25
    // seconds.
    Clock::SetTimeScale(0);
    source->SetClip(Tone(1));
    source->Play();
    StepSeconds(0.25);
    source->Pause();
    StepSeconds(2);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    Frame::NotifyPause(true);
    StepSeconds(2);
    Frame::NotifyPause(false);
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);

    source->Play();
    EXPECT_EQ(source->Time(), 0) << "without a pause it starts again";
    // At double pitch the one second lasts half as long: it still plays after 0.45 seconds and is
    // over after 0.55.
    source->pitch = 2;
    StepSeconds(0.45);
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(PlayingTest, LoopEndsWithItsRoundWhenSwitchedOff) {
    source->SetClip(Tone(0.5));
    source->SetLoop(true);
    source->Play();
    // Six rounds of 0.5 take 3 seconds, which leaves 0.25. Switching the loop off lets this round
    // finish, so it ends 0.25 seconds later and not at once.
    StepSeconds(3.25);
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
    source->SetLoop(false);
    StepSeconds(0.2);
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(PlayingTest, StopsWithItsObjectOrItsClipAndStartsWhenEnabled) {
    source->SetClip(Tone(1));
    source->PlayOneShot(Tone(1));
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    source->SetClip(nullptr);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(PlayingTest, EmptyAndMissingClipsEndAtOnce) {
    source->SetClip(Tone(0));
    // A loop without length would never get anywhere, so an empty clip has to end in spite of it.
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(TakeError("no clip"));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);
}

class MixingTest : public EngineFixture {
protected:
    MixingTest() { EXPECT_TRUE(Audio::OpenLoopback()); }

    /// Once the latest changes have settled.
    Loudness Listen() {
        // The first Heard is thrown away: it clears what sounded while the change took effect, so
        // that the second measures the last four frames alone.
        Step(4);
        Heard();
        Step(4);
        return Heard();
    }

    void PlayLoop(Ref<AudioClip> clip) {
        source->SetClip(clip);
        source->SetLoop(true);
        source->Play();
    }

    Ref<AudioSource> source = Spawn<AudioSource>();
};

TEST_F(MixingTest, VolumesMultiplyAndOneShotsAddUp) {
    source->PlayOneShot(Tone(5));
    const float full = Listen().left;
    EXPECT_GT(full, 0.15f);
    source->PlayOneShot(Tone(5), 0.5f);
    EXPECT_NEAR(Listen().left, full * 1.5f, 0.01f);
    source->SetVolume(0.5f);
    Audio::SetMasterVolume(0.5f);
    // Half of the source's volume and half of the master's make a quarter of the 1.5 heard before.
    EXPECT_NEAR(Listen().left, full * 1.5f / 4, 0.01f);
    source->mute = true;
    EXPECT_LT(Listen().left, kSilence);
    source->mute = false;
    source->Stop();
    EXPECT_LT(Listen().left, kSilence);
}

TEST_F(MixingTest, PanAndPlaceChooseTheSide) {
    for (const int channels : {1, 2}) {
        PlayLoop(Tone(1, channels));
        source->pan = -1;
        const Loudness heard = Listen();
        EXPECT_GT(heard.left, 5 * heard.right) << channels;
    }
    source->pan = 0;
    source->positioned = true;
    Spawn<AudioListener>();
    source->GetTransform()->SetPosition({1, 0, 0});
    const Loudness near = Listen();
    EXPECT_GT(near.right, 5 * near.left);
    // Half the loudness at 50.5 fits a straight fall from full at 1 to nothing at 100.
    source->GetTransform()->SetPosition({50.5f, 0, 0});
    EXPECT_NEAR(Listen().right, near.right / 2, 0.01f);
}

TEST_F(MixingTest, SnapshotsFadeGroupsFromWhereTheyAre) {
    WriteContent("main.mixer.json", R"({
        "groups": {"Master": {"volume": 0.5}, "A": {"parent": "Master"}, "B": {"parent": "Master"}},
        "snapshots": {"OnlyA": {"B": 0}, "OnlyB": {"A": 0}}})");
    PlayLoop(Tone(1));
    const float full = Listen().left;
    source->group = Content()->Load<AudioGroup>("main.mixer.json#A");
    Content()->UnloadAll(false);
    EXPECT_NEAR(Listen().left, full / 2, 0.005f);

    const Ref<AudioMixer> mixer = source->group->Mixer();
    EXPECT_FALSE(mixer->FindSnapshot("Neither"));
    // The mixer starts in its first snapshot, with A at 1 and B at 0. Half a second towards OnlyB
    // brings both to 0.5; turning back from there for half a second gives 0.75 and 0.25. The
    // parent's 0.5 halves these to 0.375 and 0.125.
    mixer->FindSnapshot("OnlyB")->TransitionTo(1);
    StepSeconds(0.5);
    mixer->FindSnapshot("OnlyA")->TransitionTo(1);
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(source->group->Gain(), 0.375f);
    EXPECT_FLOAT_EQ(mixer->FindGroup("B")->Gain(), 0.125f);
    mixer->FindSnapshot("OnlyB")->TransitionTo(0);
    EXPECT_LT(Listen().left, kSilence);
}

TEST_F(MixingTest, LongFileIsStreamedAndLoopsWithoutAGap) {
    // 512 waves a second for 11 seconds is a whole number, so the end meets the start without a
    // jump in the wave itself.
    MakeMediaFile(TempFolder() + "/content/theme.ogg", "-f lavfi -i sine=f=512:d=11:r=16000");
    const Ref<AudioClip> theme = Content()->Load<AudioClip>("theme.ogg");
    EXPECT_TRUE(theme->IsStreamed());
    EXPECT_EQ(theme->Name(), "theme");
    EXPECT_NEAR(theme->Length(), 11, 0.02f);
    PlayLoop(theme);
    source->SetTime(8);
    const float level = Listen().left;
    EXPECT_GT(level, 0.03f);
    // From just past 8 this listens for 4 seconds in eighths, and so across the end at 11, where a
    // gap would lower the level of one eighth.
    for (int eighth = 0; eighth < 32; ++eighth) {
        Step(8);
        ASSERT_NEAR(Heard().left, level, level / 10) << eighth;
    }
}

TEST_F(MixingTest, StreamThatBreaksIsLoggedAndEnds) {
    const std::string path = TempFolder() + "/content/cut.flac";
    MakeMediaFile(path, "-f lavfi -i sine=d=12:r=8000");
    const Bytes whole = File::Read(path);
    // The first half is kept so that the file still opens and breaks only while it plays. Though
    // set to loop, the source must stop there.
    File::Write(path, ByteView(whole).first(whole.size() / 2));
    PlayLoop(Content()->Load<AudioClip>("cut.flac"));
    EXPECT_TRUE(StepUntil([&] { return !source->IsPlaying(); }));
    EXPECT_TRUE(TakeError("\"cut\""));
}

TEST_F(MixingTest, BrokenFilesAreLoggedByName) {
    for (const auto& [path, contents] : {
             // The mixers fail for a group that is its own parent, a volume out of range and a
             // snapshot of an unknown group.
             std::pair{"empty.wav", ""},
             {"text.ogg", "This is no sound, however long it goes on."},
             {"ring.mixer.json", R"({"groups": {"A": {"parent": "A"}}})"},
             {"loud.mixer.json", R"({"groups": {"A": {"volume": 2}}})"},
             {"stray.mixer.json", R"({"groups": {}, "snapshots": {"S": {"A": 1}}})"},
         }) {
        WriteContent(path, contents);
        EXPECT_FALSE(Content()->Load(path));
        EXPECT_TRUE(TakeError(path));
    }
}

}  // namespace
}  // namespace engine
