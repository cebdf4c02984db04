/*
 * Plays sequences with an audio track into a loopback device and judges them by how loud the
 * output is. The resolver hands out a sound that is half tone and half silence, so loudness also
 * tells which part of the sound is playing. Measuring takes time itself: NextLoudness moves the
 * game a quarter of a second on, and the times in the tests count on that.
 */
#include "engine/audio/audio_source.h"
#include "engine/fields/json_fields.h"
#include "engine/sequence/director.h"
#include "support/engine/engine_fixture.h"
#include "support/engine/hearing.h"

namespace engine {
namespace {

using testing_support::Heard;

class AudioTrackTest : public testing_support::EngineFixture {
protected:
    AudioTrackTest() { EXPECT_TRUE(Audio::OpenLoopback()); }

    /// Every sound that the clip names is a second of tone and then a second of silence.
    void Play(std::string_view clip) {
        const auto sound = [](const std::string&, const Type&) {
            std::vector<int16_t> samples = testing_support::ToneSamples(1);
            // The added second half is filled with zeros, which is the silence.
            samples.resize(2 * samples.size());
            return Make<AudioClip>("Half", std::move(samples), 1, testing_support::kToneRate);
        };
        const std::string json =
            Format(R"({{"tracks": [{{"$type": "AudioTrack", "name": "Voice", "clips": [{0}]}}]}})", clip);
        director->Play(FromJson<ClipSequence>(Json::Parse(json), {.resolve = sound}), SequenceWrap::Hold);
    }

    /// Of the second eighth of a second from now, by when any change has been mixed in.
    float NextLoudness() {
        StepSeconds(0.125);
        // Drops the first eighth, in which the old state may still be heard.
        Heard();
        StepSeconds(0.125);
        return Heard().left;
    }
    bool SoundsNext() { return NextLoudness() > 0.01f; }

    Ref<Director> director = Spawn<Director>();
};

TEST_F(AudioTrackTest, FollowsTheDirectorThroughPausesAndSeeks) {
    Play(R"({"start": 0.5, "asset": {"$type": "AudioClipAsset", "clip": "half"}})");
    // The clip gives no duration, so it takes the sound's 2 seconds, from 0.5 to 2.5.
    EXPECT_EQ(director->Duration(), 2.5);
    EXPECT_FALSE(SoundsNext());
    StepSeconds(0.25);
    EXPECT_TRUE(SoundsNext());

    director->Pause();
    EXPECT_FALSE(SoundsNext());
    StepSeconds(1);
    director->Play();
    // The sound stopped 0.25 seconds in. Had it run on during the pause of 1.25 seconds, it would
    // be at 1.5, in its silent half.
    EXPECT_TRUE(SoundsNext()) << "it goes on where it was";

    // Time 1.6 is 1.1 seconds into the sound, just within the silence.
    director->SetTime(1.6);
    EXPECT_FALSE(SoundsNext());
    director->SetTime(0.5);
    EXPECT_TRUE(SoundsNext());
    director->DestroyNow();
    EXPECT_FALSE(SoundsNext());
}

TEST_F(AudioTrackTest, LoopsAndFadesThroughTheBoundSourceAndEndsWithTheSequence) {
    const Ref<AudioSource> source = Spawn<AudioSource>();
    director->SetBinding("Voice", source);
    Play(R"({"duration": 4.25, "fadeIn": 2, "asset": {"$type": "AudioClipAsset", "clip": "half", "loop": true}})");
    StepSeconds(0.25);
    // Measured from 0.375 to 0.5 seconds, where a fade of 2 seconds has reached about 0.22 on
    // average.
    const float fading = NextLoudness();
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(1.75);
    // The full loudness is taken from 2.375 on. That is past the sound's own 2 seconds, so there
    // is a tone only because it loops.
    EXPECT_NEAR(fading / NextLoudness(), 0.21f, 0.03f);
    StepSeconds(1.75);
    // The clip has ended at 4.25. The loop would be in its tone again here, so silence means that
    // the end was kept.
    EXPECT_FALSE(SoundsNext());
}

TEST_F(AudioTrackTest, AMissingSoundIsSilent) {
    Play(R"({"duration": 1, "asset": {"$type": "AudioClipAsset", "loop": true}})");
    EXPECT_FALSE(SoundsNext());
}

}  // namespace
}  // namespace engine
