// Plays its own clip, and any number of one-shots over it.
//
//   music->SetClip(theme);
//   music->SetLoop(true);
//   music->Play();
//   effects->PlayOneShot(coin, 0.5f);
//
// Sound runs on real time, whatever the time scale. Disabling the source stops all that it plays.

#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_voice.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource final : public Component {
public:
    /// Without one, it plays straight to the device.
    AUTHORED Ref<AudioGroup> group;
    /// Plays its clip whenever it is enabled.
    AUTHORED bool playAutomatically = true;
    AUTHORED bool mute = false;
    /// From -1, which is left, to 1.
    AUTHORED float pan = 0;
    /// A factor of speed.
    AUTHORED float pitch = 1;

    /// Whether it is heard from its place, as the `AudioListener` sees that: at full volume up to the near distance,
    /// and ever softer up to the far one.
    AUTHORED bool positioned = false;
    AUTHORED float nearDistance = 1;
    AUTHORED float farDistance = 100;

    Ref<AudioClip> Clip() const { return clip; }
    /// Another clip stops the one that plays.
    void SetClip(Ref<AudioClip> value);
    /// From 0 to 1, for the one-shots too.
    float Volume() const { return volume; }
    void SetVolume(float value);
    /// Of its own clip alone.
    bool Loop() const { return loop; }
    void SetLoop(bool value);

    /// Goes on after a pause, and otherwise starts its clip from the beginning. Without a clip nothing starts.
    void Play();
    /// A missing clip is logged.
    void PlayOneShot(Ref<AudioClip> shot, float volumeScale = 1);
    /// A one-shot that the caller goes on steering. None if it could not start.
    Ref<AudioVoice> StartVoice(Ref<AudioClip> shot, float volumeScale = 1, double startTime = 0);
    // These two reach the one-shots too. One that is started later is not held by the pause.
    void Pause();
    void Stop();

    /// Whether its clip or a one-shot is running; false during a pause.
    bool IsPlaying() const;
    /// Seconds into its own clip; 0 unless that plays or is paused.
    float Time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void OnPause(bool paused) override;

private:
    struct Playing {
        Ref<AudioVoice> voice;
        bool paused = false;
    };

    bool MayPlay() const;
    bool HasOwnVoice() const { return ownVoice && !ownVoice->IsFinished(); }
    SoundMix CurrentMix() const;
    void UpdateVoices();

    AUTHORED Ref<AudioClip> clip;
    AUTHORED float volume = 1;
    AUTHORED bool loop = false;

    std::vector<Playing> voices;
    Weak<AudioVoice> ownVoice;
    bool applicationPaused = false;
};

}  // namespace engine
