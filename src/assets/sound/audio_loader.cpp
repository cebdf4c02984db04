/*
 * Plays clips on one audio source, with fades and a delayed release. There are two slots: the
 * current clip in `m_loadedClip` and `m_clipBundle`, and the next one in `m_nextClip` and
 * `m_nextClipBundle`. A load fills the next slot and sets `m_postPlayOnLoad`; `OnUpdate`, which
 * has to run every frame, then moves it to the current slot, fades, and releases the clip after
 * its end. Each slot owns one asset reference, given back by name, except when both hold the same
 * clip: then they share one.
 */
#include "assets/sound/audio_loader.h"

#include "assets/asset_manager.h"
#include "assets/internal/trace.h"
#include "assets/sound/audio_load_request.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace ZR::Framework {

using engine::AudioClip, engine::Clock;

namespace {

/// Takes this frame off the countdown, and ends it at 0. Answers with the seconds left.
float CountDown(std::optional<float>& countdown) {
    *countdown -= Clock::DeltaTime();
    if (*countdown <= 0) countdown.reset();
    return countdown.value_or(0);
}

}  // namespace

void AudioLoader::OnCreate() {
    InitAudioSource();
}

void AudioLoader::OnDestroy() {
    ReleaseAudioClip(false);
    ReleaseNextAudioClip();
}

void AudioLoader::InitAudioSource() {
    if (!m_audioSource) m_audioSource = GetSceneObject()->GetOrAddComponent<engine::AudioSource>();
    m_audioSource->playAutomatically = false;
}

bool AudioLoader::HasSource() const {
    if (!m_audioSource) Trace::Error("AudioSource not exists.");
    return m_audioSource != nullptr;
}

void AudioLoader::SetPlayback(int32_t group, bool loop, float fadeInTime, float fadeOutTime, float releaseDelay) {
    m_groupID = group;
    m_loop = loop;
    m_fadeInTime = fadeInTime;
    m_fadeOutTime = fadeOutTime;
    m_releaseDelay = releaseDelay;
}

bool AudioLoader::PlayAudioClip(std::string clipBundle, int32_t group, bool loop, float fadeInTime, float fadeOutTime,
                                float releaseDelay) {
    SetPlayback(group, loop, fadeInTime, fadeOutTime, releaseDelay);
    return LoadAudioClip(std::move(clipBundle));
}

bool AudioLoader::PlayAudioClipAsync(std::string clipBundle, int32_t group, bool loop, float fadeInTime,
                                     float fadeOutTime, float releaseDelay, OnLoadSound onLoadClip) {
    SetPlayback(group, loop, fadeInTime, fadeOutTime, releaseDelay);
    return LoadAudioClipAsync(std::move(clipBundle), std::move(onLoadClip));
}

bool AudioLoader::LoadAudioClip(std::string clipBundle) {
    if (!HasSource()) return false;
    // An empty name asks for the current clip again, so it fails only if there is none.
    if (clipBundle.empty() && m_clipBundle.value_or("").empty()) {
        Trace::Error("clipBundle is empty.");
        return false;
    }
    if (BeginRequest(std::move(clipBundle))) return true;
    m_asyncLoad = false;
    return LoadNextAudioClipBundle();
}

bool AudioLoader::LoadAudioClipAsync(std::string clipBundle, OnLoadSound onLoadClip) {
    if (!HasSource()) return false;
    if (BeginRequest(std::move(clipBundle))) {
        onLoadClip(std::string(m_nextClipBundle), this, 0, 0);
        return true;
    }
    m_asyncLoad = true;
    m_onLoadAudioClip = std::move(onLoadClip);
    return LoadNextAudioClipBundle();
}

bool AudioLoader::BeginRequest(std::string clipBundle) {
    // Drops a load under way or a queued clip, as the latest request replaces them.
    ReleaseNextAudioClip();
    m_nextClipBundle = clipBundle.empty() ? m_clipBundle.value_or("") : std::move(clipBundle);
    m_beginTime = Clock::Time();
    if (m_nextClipBundle != m_clipBundle || !m_loadedClip) return false;
    // No second reference is taken here, which is why the release methods compare the two clips.
    m_nextClip = m_loadedClip;
    PlayOnLoad();
    return true;
}

bool AudioLoader::LoadNextAudioClipBundle() {
    // A copy, because in the synchronous case `OnLoadAudioClip` can start the clip and empty
    // `m_nextClipBundle` before the name is used again.
    const std::string name = m_nextClipBundle;
    if (name.empty()) Trace::Error("m_nextClipBundle is empty");
    if (name.empty() || !HasSource() || IsMute()) return false;
    m_postPlayOnLoad = false;

    if (m_asyncLoad) {
        m_requestID = AssetManager::LoadObjectAsyncSpec(0, name, 0, Bind(this, &AudioLoader::OnLoadAudioClip),
                                                        AssetManager::AssetType::AudioClip, false);
        if (m_requestID == 0) Trace::Error("Load AudioClip async failed.{0}", name);
        return m_requestID != 0;
    }
    const Ref<engine::Asset> loaded = AssetManager::LoadObject(name, 0);
    if (!Cast<AudioClip>(loaded)) Trace::Error("Load AudioClip failed.{0}", name);
    OnLoadAudioClip(name, loaded, 0, 0);
    return Cast<AudioClip>(loaded) != nullptr;
}

void AudioLoader::OnLoadAudioClip(const std::string& res, Ref<engine::Asset> obj, int32_t loadRequestID, int32_t) {
    m_requestID = 0;
    const Ref<AudioClip> clip = Cast<AudioClip>(obj);
    if (!clip) {
        // An asset of another type was loaded all the same, so its reference is given back.
        if (obj) AssetManager::ReleaseObject(res);
        return;
    }
    m_nextClip = clip;
    // Emptied before the call, so that a request made inside the callback can set a callback of
    // its own.
    std::exchange(m_onLoadAudioClip, nullptr)(std::string(m_nextClipBundle), this, loadRequestID, 0);
    // The callback may have stopped it, or asked for another clip.
    if (m_nextClip != clip) return;
    PlayOnLoad();
    OnUpdate();
}

void AudioLoader::PlayOnLoad() {
    m_postPlayOnLoad = true;
}

void AudioLoader::OnUpdate() {
    // A queued start goes first, so it can still rescue a clip from its release delay.
    if (std::exchange(m_postPlayOnLoad, false)) {
        DoPlayOnLoad();
    } else if (m_releaseCountdown) {
        if (CountDown(m_releaseCountdown) == 0) ReleaseAudioClip(true);
    } else if (m_audioSource && m_clipBundle) {
        m_audioSource->IsPlaying() ? UpdatePlaying() : UpdateEnded();
    }
}

void AudioLoader::UpdatePlaying() {
    const float max = GetMaxVolume();
    if (m_fadeInCountdown && m_fadeInTime > 0) {
        // With a maximum of 0.8, a fade of 2 s and 0.5 s left, this gives 0.8 * (1 - 0.25) = 0.6.
        // A fade-out waits until the fade-in is over.
        SetVolume(max * (1 - CountDown(m_fadeInCountdown) / m_fadeInTime));
    } else if (m_fadeOutCountdown && m_fadeOutTime > 0) {
        // The same numbers give 0.8 * 0.5 / 2 = 0.2 here.
        SetVolume(max * CountDown(m_fadeOutCountdown) / m_fadeOutTime);
        if (!m_fadeOutCountdown) m_nextClip ? PlayNextClip() : StopSource();
    } else if (m_volumeTransitionSpeed > 0) {
        SetVolume(
            engine::Math::MoveTowards(m_audioSource->Volume(), max, m_volumeTransitionSpeed * Clock::DeltaTime()));
    } else {
        SetVolume(max);
    }
}

void AudioLoader::UpdateEnded() {
    m_isStopping = false;
    if (m_nextClip) {
        PlayNextClip();
    } else if (m_releaseDelay > 0) {
        // The clip stays loaded meanwhile: a request for the same name within the delay is met by
        // `BeginRequest` without a load.
        m_releaseCountdown = m_releaseDelay;
    } else {
        ReleaseAudioClip(true);
    }
}

void AudioLoader::DoPlayOnLoad() {
    if (m_audioSource && m_audioSource->IsPlaying()) {
        // The clip simply plays on; the queued one shares its reference, so no asset is given
        // back.
        if (m_nextClipBundle == m_clipBundle) return ReleaseNextAudioClip();
        // The source has been told to stop but still reports playing; `UpdateEnded` will start the
        // queued clip.
        if (m_isStopping) return;
        if (m_fadeOutTime > 0) {
            m_fadeOutCountdown = m_fadeOutTime;
            return;
        }
    }
    PlayNextClip();
}

void AudioLoader::PlayNextClip() {
    if (!HasSource() || !m_nextClip) return;
    m_releaseCountdown.reset();
    m_fadeOutCountdown.reset();
    m_isStopping = false;
    // Has to come before the two moves below, since it releases by the old `m_clipBundle`. For a
    // replay it is skipped: it would give back the only reference and empty the queue.
    if (m_nextClip != m_loadedClip) ReleaseAudioClip(false);
    m_loadedClip = std::exchange(m_nextClip, nullptr);
    m_clipBundle = std::exchange(m_nextClipBundle, "");

    m_audioSource->SetClip(m_loadedClip);
    m_audioSource->SetLoop(m_loop);
    m_audioSource->mute = IsMute();
    m_fadeInCountdown = m_fadeInTime > 0 ? std::optional(m_fadeInTime) : std::nullopt;
    SetVolume(m_fadeInCountdown ? 0 : GetMaxVolume());
    // An earlier release may have switched the object off, so it goes on before `Play`.
    GetSceneObject()->SetActive(true);
    m_audioSource->Play();
    // Comes after the release above, which takes this loader off the list, and after
    // `m_clipBundle` is set, which the active count matches on.
    AudioLoadRequest::AddActiveAudioLoader(this);
}

void AudioLoader::StopAudioClip(bool immediately) {
    if (!HasSource()) return;
    // Otherwise the queued clip would start when the fade-out ends.
    ReleaseNextAudioClip();
    // The fade-out counts from the full volume, so a fade-in cut short jumps up to it first.
    if (std::exchange(m_fadeInCountdown, std::nullopt)) SetVolume(GetMaxVolume());
    if (!m_audioSource->IsPlaying()) return;
    if (!immediately && m_fadeOutTime > 0) {
        m_fadeOutCountdown = m_fadeOutTime;
    } else {
        StopSource();
    }
}

void AudioLoader::StopSource() {
    m_fadeOutCountdown.reset();
    m_audioSource->Stop();
    // Holds until `UpdateEnded` sees that the source has stopped, or another clip starts.
    m_isStopping = true;
}

void AudioLoader::ReleaseAudioClip(bool deactiveObject) {
    if (!m_clipBundle) return;
    // A queued replay shares the reference given back below. It has to go while `m_loadedClip` is
    // still set, or its release would count as a second one.
    if (m_nextClip && m_nextClip == m_loadedClip) ReleaseNextAudioClip();
    AudioLoadRequest::RemoveActiveAudioLoader(this);
    if (m_audioSource) m_audioSource->SetClip(nullptr);
    const std::string name = *std::exchange(m_clipBundle, std::nullopt);
    if (std::exchange(m_loadedClip, nullptr) && !name.empty()) AssetManager::ReleaseObject(name);
    if (deactiveObject && m_deactiveObjectOnRelease) GetSceneObject()->SetActive(false);
    m_postPlayOnLoad = false;
}

void AudioLoader::ReleaseNextAudioClip() {
    // Read first, because `IsLoading` depends on the request id that the next line clears.
    const bool wasLoading = IsLoading();
    const int32_t request = std::exchange(m_requestID, 0);
    const std::string name = std::exchange(m_nextClipBundle, "");
    m_onLoadAudioClip = nullptr;
    m_postPlayOnLoad = false;
    if (const Ref<AudioClip> queued = std::exchange(m_nextClip, nullptr)) {
        // A queued clip has its own reference to return; one still loading has only its request to
        // cancel.
        if (queued != m_loadedClip) AssetManager::ReleaseObject(name);
    } else if (wasLoading && !name.empty()) {
        AssetManager::CancelLoadObjectRequest(request, name);
    }
}

Ref<AudioClip> AudioLoader::GetNextAudioClip() const {
    return m_nextClip ? m_nextClip : m_loadedClip;
}

void AudioLoader::SetVolume(float volume) {
    if (m_audioSource) m_audioSource->SetVolume(volume);
}

void AudioLoader::SetMute(bool mute) {
    if (!m_audioSource) return;
    m_audioSource->mute = mute;
    if (mute) StopAudioClip(true);
}

float AudioLoader::GetMaxVolume() const {
    return AudioLoadRequest::GetAudioGroupVolume(m_groupID);
}

bool AudioLoader::IsMute() const {
    return AudioLoadRequest::GetAudioGroupMute(m_groupID);
}

float AudioLoader::GetBeginTime() const {
    return m_beginTime;
}

bool AudioLoader::IsLoading() const {
    return m_asyncLoad && m_requestID != 0;
}

bool AudioLoader::IsPlaying() const {
    // A clip that is loading or about to start counts as playing too.
    return m_postPlayOnLoad || (m_audioSource && m_audioSource->IsPlaying()) || IsLoading();
}

bool AudioLoader::IsReleasing() const {
    return !IsLoading() && m_releaseCountdown && m_loadedClip && m_clipBundle;
}

}  // namespace ZR::Framework
