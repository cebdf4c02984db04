/*
 * Plays a clip through voices: one of its own, started by Play, and any number of one-shots beside
 * it. Each late update drops the finished voices and gives the rest a fresh mix of volume, pan and
 * pitch. Pause marks the single voices, while the application's pause is a flag of the source, so
 * ending one does not end the other.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/object/log.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr float kLowestPitch = 0.01f;
constexpr float kHighestPitch = 8;

}  // namespace

void AudioSource::SetClip(Ref<AudioClip> value) {
    if (clip == value) return;
    // Only the source's own voice stops; one-shots play on.
    if (ownVoice) ownVoice->Stop();
    clip = std::move(value);
}

void AudioSource::SetVolume(float value) {
    volume = ClampVolume(value);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    UpdateVoices();
}

void AudioSource::Play() {
    if (!MayPlay()) return;
    bool resumed = false;
    for (Playing& playing : voices) {
        // The exchange stands first so that it runs for every voice: one-shots resume as well. If
        // the own voice was not paused, Play starts the clip afresh.
        if (std::exchange(playing.paused, false) && playing.voice == ownVoice) resumed = HasOwnVoice();
    }
    if (!resumed && ownVoice) ownVoice->Stop();
    if (!resumed && clip) ownVoice = voices.emplace_back(Playing{Make<AudioVoice>(*clip, 1, 0)}).voice;
    UpdateVoices();
}

void AudioSource::PlayOneShot(Ref<AudioClip> shot, float volumeScale) {
    StartVoice(std::move(shot), volumeScale);
}

Ref<AudioVoice> AudioSource::StartVoice(Ref<AudioClip> shot, float volumeScale, double startTime) {
    if (!shot) Log::Error("The audio source \"{0}\" was given no clip to play", Name());
    if (!shot || !MayPlay()) return nullptr;
    const Ref<AudioVoice> voice = Make<AudioVoice>(*shot, volumeScale, startTime);
    voices.push_back({voice});
    // Gives the voice its mix and pause state now, instead of leaving it without them until the
    // next late update.
    voice->Update(CurrentMix(), applicationPaused);
    return voice;
}

void AudioSource::Pause() {
    for (Playing& playing : voices) playing.paused = true;
    UpdateVoices();
}

void AudioSource::Stop() {
    for (const Playing& playing : voices) playing.voice->Stop();
    voices.clear();
}

bool AudioSource::IsPlaying() const {
    // A voice held by Pause does not count as playing, but one held only by the application's
    // pause does.
    return std::ranges::any_of(voices,
                               [](const Playing& playing) { return !playing.paused && !playing.voice->IsFinished(); });
}

float AudioSource::Time() const {
    return HasOwnVoice() ? static_cast<float>(ownVoice->Time()) : 0;
}

void AudioSource::SetTime(float seconds) {
    if (HasOwnVoice()) ownVoice->SetTime(seconds);
    UpdateVoices();
}

void AudioSource::OnEnable() {
    // Cleared before Play, which passes the flag on to the new voice; left true, it would hold
    // that voice.
    applicationPaused = false;
    if (playAutomatically) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnLateUpdate() {
    UpdateVoices();
}

void AudioSource::OnPause(bool paused) {
    applicationPaused = paused;
    UpdateVoices();
}

bool AudioSource::MayPlay() const {
    if (!IsActiveAndEnabled()) Log::Warning("The audio source \"{0}\" cannot play while it is disabled", Name());
    return IsActiveAndEnabled();
}

SoundMix AudioSource::CurrentMix() const {
    // The comparison with the lowest pitch also turns NaN into that pitch.
    SoundMix mix{.volume = mute ? 0 : ClampVolume(volume) * (group ? group->Gain() : 1),
                 .pan = pan,
                 .pitch = pitch > kLowestPitch ? std::min(pitch, kHighestPitch) : kLowestPitch};
    if (const Ref<AudioListener> listener = positioned ? AudioListener::Current() : nullptr) {
        const Ref<Transform> ears = listener->GetTransform();
        const Vec3 offset = GetTransform()->Position() - ears->Position();
        // Full volume at the near distance and none at the far one: with 2 and 10, a source 4 away
        // plays at 0.75.
        mix.volume *= 1 - Math::InverseLerp(nearDistance, farDistance, offset.Length());
        // Adds 1 for a source directly to the right, -1 to the left and 0 straight ahead.
        mix.pan += Vec3::Dot(offset.Normalized(), ears->Right());
    }
    if (std::isnan(mix.pan)) mix.pan = 0;
    return mix;
}

void AudioSource::UpdateVoices() {
    if (voices.empty()) return;
    std::erase_if(voices, [](const Playing& playing) { return playing.voice->IsFinished(); });
    if (ownVoice) ownVoice->SetLoop(loop);
    const SoundMix mix = CurrentMix();
    for (const Playing& playing : voices) playing.voice->Update(mix, playing.paused || applicationPaused);
}

}  // namespace engine
