/*
 * Plays a clip's sound as a single voice that starts and stops with the clip. Each frame compares
 * how far the clip's time moved with the length of the frame: a seek restarts the voice at the new
 * place, and otherwise it runs on with only its volume updated.
 */
#include "engine/sequence/audio_track.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"

namespace engine {
namespace {

/// A smaller jump forward is taken for a step of a director that is sampled by hand, and the sound is left to run.
constexpr double kShortestSeek = 0.2;

class SoundBehaviour final : public ClipBehaviour {
public:
    SoundBehaviour(Ref<AudioClipAsset> sound, Ref<SceneObject> owner) : sound(std::move(sound)), owner(owner) {}

    void OnClipStart() override { StartVoice(); }
    void OnClipStop() override { StopVoice(); }

    void OnProcessFrame(float deltaTime) override {
        // In a frame of 0.02 seconds, a move of up to 0.22 leaves the sound running; a longer one,
        // or any step back, restarts it.
        const double moved = ClipTime() - std::exchange(lastTime, ClipTime());
        // A director that holds its last frame never stops the clip.
        if (Graph()->GetDirector()->Time() >= Graph()->Duration()) return StopVoice();
        if (moved < 0 || moved > deltaTime + kShortestSeek) StartVoice();
        if (voice) voice->SetVolume(sound->volume * ClipWeight());
    }

private:
    void StartVoice() {
        StopVoice();
        // Without this, the next frame would measure from an old time and take the clip's start
        // for a seek.
        lastTime = ClipTime();
        const Ref<SceneObject> bound = BoundAs<SceneObject>(TrackBinding());
        const Ref<SceneObject> speaker = bound ? bound : owner.Lock();
        const double length = sound->Duration();
        // At clip time 7, a looping sound of 3 seconds starts at 1, while one that does not loop
        // is over and stays silent.
        const double time = sound->loop && length > 0 ? std::fmod(lastTime, length) : lastTime;
        if (!speaker || time >= length) return;

        // A binding to a source picks that very source; a binding to an object uses the one found
        // or added there.
        const Ref<AudioSource> boundSource = BoundAs<AudioSource>(TrackBinding());
        const Ref<AudioSource> source = boundSource ? boundSource : speaker->GetOrAddComponent<AudioSource>();
        voice = source->StartVoice(sound->clip, sound->volume * ClipWeight(), time);
        if (voice) voice->SetLoop(sound->loop);
    }

    void StopVoice() {
        if (voice) std::exchange(voice, nullptr)->Stop();
    }

    Ref<AudioClipAsset> sound;
    Weak<SceneObject> owner;
    Ref<AudioVoice> voice;
    double lastTime = 0;
};

}  // namespace

Ref<ClipBehaviour> AudioClipAsset::CreateBehaviour(Ref<SequenceGraph>, Ref<SceneObject> owner) {
    return Make<SoundBehaviour>(this, std::move(owner));
}

double AudioClipAsset::Duration() const {
    return clip ? clip->Length() : 0;
}

bool AudioTrack::Accepts(const Ref<ClipAsset>& asset) const {
    return Cast<AudioClipAsset>(asset) != nullptr;
}

}  // namespace engine
