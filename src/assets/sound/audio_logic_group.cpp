/*
 * Plays music on sources that take turns and effects on named channels, both built on one base
 * that holds the sources and their volume. InitGroup has to run before a play, because it collects
 * the sources from which the derived groups set up their index and channel table. A play by path
 * loads the clip through QVAssetMgr and so owes a release: effects pay it with a timer after the
 * clip's length, while music records a replaced track until ReleaseBGMRef. A fade multiplies the
 * group's volume by a moving factor and writes the product to the sources.
 */
#include "assets/sound/audio_logic_group.h"

#include "assets/paths/use_records.h"
#include "assets/qv_asset_mgr.h"
#include "assets/sound/qv_audio_mgr.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "ui/widgets/tween/ui_tween_manager.h"

namespace QVClient {

using engine::AudioClip, engine::AudioMixer, engine::AudioSource;

namespace {

// Counts real seconds, so a change in the speed of game time does not move the moment at which the
// action runs.
RoutineHandle AfterRealSeconds(float seconds, Delegate<void()> action) {
    return TimingMgr::SetRealTimeProcedureTimer(1, seconds, nullptr, std::move(action));
}

}  // namespace

void AudioLogicGroup::InitGroup(Ref<SceneObject> logicRootGo, Ref<AudioMixer> masterMixer) {
    mMasterMixer = std::move(masterMixer);
    // Emptied first, so that a group initialised without a root keeps no sources from an earlier
    // use.
    mListSource.clear();
    if (logicRootGo) mListSource = logicRootGo->GetComponentsInChildren<AudioSource>(true);
}

void AudioLogicGroup::OnReturnToPool() {
    mListSource.clear();
    mMasterMixer = nullptr;
    mCurVolume = mVolLerpFactor = 1;
    latestFade = {};
}

float AudioLogicGroup::Volume() const {
    return mCurVolume;
}

void AudioLogicGroup::SetVolume(float v) {
    // The clamped value is what Volume answers later: 1.3 is kept as 1.
    mCurVolume = engine::Math::Clamp01(v);
    SetSourceVolumes(mCurVolume);
}

void AudioLogicGroup::SetSourceVolumes(float volume) {
    for (const Ref<AudioSource>& source : mListSource) source->SetVolume(volume);
}

void AudioLogicGroup::ModifyVolume(float targetPercent, float lerpTime) {
    targetPercent = engine::Math::Clamp01(targetPercent);
    // While a fade is under way, the factor is about to leave the value that it has.
    if (!(lerpTime > 0) || (mVolLerpFactor == targetPercent && !latestFade.IsRunning())) {
        // SetVolume writes the sources without the factor, so they can be loud although the factor
        // is already at the target. With factor 0.4, SetVolume(0.5) puts them at 0.5, and asking
        // for 0.4 again brings them to 0.4 * 0.5 = 0.2 here.
        SetSourceVolumes(targetPercent * mCurVolume);
    } else {
        latestFade =
            TimingMgr::RunProcedureFiberSingleton(Fade(targetPercent, lerpTime), "bgmLerpFactor", TagRule::Wait);
    }
}

Routine AudioLogicGroup::Fade(float targetPercent, float lerpTime) {
    // Both lambdas hold a reference to the group, so it outlives the tween that calls them.
    const engine::Tweened<float> factor{this, [self = Ref(this)] { return self->mVolLerpFactor; },
                                        [self = Ref(this)](float value) {
                                            self->mVolLerpFactor = value;
                                            // Reads mCurVolume anew at each step, so a volume set
                                            // during the fade counts from the next step on. At
                                            // volume 0.8 and factor 0.75 the sources get 0.6.
                                            self->SetSourceVolumes(self->mCurVolume * value);
                                        }};
    const Ref<engine::Tween> fade = engine::Tweens::To(factor, targetPercent, lerpTime);
    fade->SetClock(engine::TweenClock::Real);
    // The routine lasts as long as the tween. That keeps latestFade running for the check in
    // ModifyVolume, and holds back the next fade under the same tag.
    co_yield TimingMgr::ProcedureWaitUntilDone(UITweenManager::WaitForComplete(fade));
}

RoutineHandle AudioLogicGroup::StartEndTimer(std::string clipPath, float clipLength) {
    // The timer takes no reference of its own: the caller must already hold the one that is given
    // back here.
    return AfterRealSeconds(clipLength, [clipPath] { QVAssetMgr::Release(clipPath); });
}

// With two sources the index starts at 1, and the step in SwitchTo gives (1 + 1) % 2 = 0. With
// none, size() - 1 wraps to the largest size_t, which CurrentAudioSrc answers with null.
void BGMAudioLogicGroup::InitGroup(Ref<SceneObject> logicRootGo, Ref<AudioMixer> masterMixer) {
    AudioLogicGroup::InitGroup(logicRootGo, masterMixer);
    // On the last source, so that the first track goes to the first.
    audioIdx = mListSource.size() - 1;
    mListSwitchSnapshot.clear();
    // The order must match the sources, since audioIdx picks from both lists: "Music1" goes with
    // source 0.
    if (masterMixer) mListSwitchSnapshot = {masterMixer->FindSnapshot("Music1"), masterMixer->FindSnapshot("Music2")};
    mBGMResRef = ResourceRefInfo::Create();
}

void BGMAudioLogicGroup::OnReturnToPool() {
    AudioLogicGroup::OnReturnToPool();
    audioIdx = 0;
    mCurPlayingClip.clear();
    isStopped = false;
    mListSwitchSnapshot.clear();
    if (mBGMResRef) std::exchange(mBGMResRef, nullptr)->ReturnToPool();
}

Ref<AudioSource> BGMAudioLogicGroup::CurrentAudioSrc() const {
    return audioIdx < mListSource.size() ? mListSource[audioIdx] : nullptr;
}

Ref<engine::AudioSnapshot> BGMAudioLogicGroup::CurSnapShot() const {
    return audioIdx < mListSwitchSnapshot.size() ? mListSwitchSnapshot[audioIdx] : nullptr;
}

int32_t BGMAudioLogicGroup::PlayBGM(std::string clipPath, bool loop, float fadeOutTime) {
    using enum QVAudioMgr::E_AUDIOPLAYRET;
    // Checked before the load, so that a repeated request takes no second reference. A stopped
    // track passes and starts again.
    if (clipPath == mCurPlayingClip && !isStopped) return static_cast<int32_t>(SAME_CLIP);
    // Without sources nothing is loaded, and SwitchTo never divides by a size of zero.
    const Ref<AudioClip> clip = mListSource.empty() ? nullptr : QVAssetMgr::Load<AudioClip>(clipPath);
    if (!clip) {
        QVLog::Error("PlayBGM : {0} Failed", clipPath);
        return static_cast<int32_t>(FAILED);
    }
    // Stop leaves mCurPlayingClip as it is, so a stopped track is recorded here too, once the next
    // play succeeds.
    if (!mCurPlayingClip.empty()) mBGMResRef->RecordResPath(mCurPlayingClip);
    mCurPlayingClip = std::move(clipPath);
    SwitchTo(clip, loop, fadeOutTime);
    return static_cast<int32_t>(SUCCESS);
}

void BGMAudioLogicGroup::Stop(float fadeOutTime) {
    if (!mListSource.empty()) SwitchTo(nullptr, false, fadeOutTime);
}

// Needs at least one source. Only the source whose turn comes is stopped and refilled; with two,
// the other sounds on while the snapshot fades. A null clip makes the incoming side silent, which
// is how Stop fades out.
void BGMAudioLogicGroup::SwitchTo(Ref<AudioClip> clip, bool loop, float fadeOutTime) {
    isStopped = !clip;
    audioIdx = (audioIdx + 1) % mListSource.size();
    const Ref<AudioSource> source = CurrentAudioSrc();
    source->Stop();
    source->SetClip(clip);
    source->SetLoop(loop);
    source->Play();
    if (const auto snapshot = CurSnapShot()) snapshot->TransitionTo(fadeOutTime);
}

void BGMAudioLogicGroup::PauseBGM() {
    if (const auto source = CurrentAudioSrc()) source->Pause();
}

void BGMAudioLogicGroup::ResumeBGM() {
    if (const auto source = CurrentAudioSrc()) source->Play();
}

void BGMAudioLogicGroup::ReleaseBGMRef() {
    mBGMResRef->ReleaseAllRes();
}

void SFXAudioLogicGroup::InitGroup(Ref<SceneObject> logicRootGo, Ref<AudioMixer> masterMixer) {
    AudioLogicGroup::InitGroup(logicRootGo, masterMixer);
    mDictMixerGroup.clear();
    for (const Ref<AudioSource>& source : mListSource) {
        if (!mDictMixerGroup.emplace(source->Name(), source).second) {
            QVLog::Error("There are two sound channels \"{0}\"; the first is used", source->Name());
        }
    }
}

Ref<AudioSource> SFXAudioLogicGroup::getMixerGroup(std::string_view groupName) const {
    if (auto found = mDictMixerGroup.find(groupName); found != mDictMixerGroup.end()) return found->second;
    QVLog::Error("Get SFX MixerGroup Failed! : {0}", groupName);
    return nullptr;
}

float SFXAudioLogicGroup::PlayOneShot(std::string clipPath, std::string_view groupName) {
    // The channel is found before the clip is loaded, so an unknown name leaves no reference to
    // give back.
    const Ref<AudioSource> channel = clipPath.empty() ? nullptr : getMixerGroup(groupName);
    if (!channel) return 0;
    const Ref<AudioClip> clip = QVAssetMgr::Load<AudioClip>(clipPath);
    if (!clip) {
        QVLog::Error("PlayOneShot: {0} Failed MixerGroup: {1}", clipPath, groupName);
        return 0;
    }
    channel->PlayOneShot(clip);
    AfterRealSeconds(clip->Length(), [self = Ref(this), clipPath] {
        QVAssetMgr::Release(clipPath);
        self->mHashCurPlayingSFX.erase(clipPath);
    });
    mHashCurPlayingSFX.insert(clipPath);
    return clip->Length();
}

float SFXAudioLogicGroup::PlayOneShotSingleton(std::string clipPath, std::string_view groupName) {
    // A clip of 2 seconds played at second 0 answers -1 at second 1, and plays again at second 3.
    return mHashCurPlayingSFX.contains(clipPath) ? -1 : PlayOneShot(std::move(clipPath), groupName);
}

void SFXAudioLogicGroup::PlayAudioClip(Ref<AudioClip> clip, std::string_view groupName) {
    const Ref<AudioSource> channel = getMixerGroup(groupName);
    if (!channel) return;
    channel->PlayOneShot(clip);
    if (!clip) return;
    // Unlike the timer in PlayOneShot, this one releases nothing. Clips are told apart by name
    // here, so two that share a name block each other in the singleton form.
    AfterRealSeconds(clip->Length(),
                     [self = Ref(this), name = clip->Name()] { self->mHashCurPlayingClip.erase(name); });
    mHashCurPlayingClip.insert(clip->Name());
}

void SFXAudioLogicGroup::PlayAudioClipSingleton(Ref<AudioClip> clip, std::string_view groupName) {
    if (!clip || !mHashCurPlayingClip.contains(clip->Name())) PlayAudioClip(clip, groupName);
}

void SFXAudioLogicGroup::PlayAudioClipPreview(Ref<AudioClip> clip) {
    if (const Ref<AudioSource> channel = getMixerGroup("FX")) channel->PlayOneShot(clip);
}

bool SFXAudioLogicGroup::StopAudioSource(std::string_view groupName) {
    const Ref<AudioSource> channel = getMixerGroup(groupName);
    if (channel) channel->Stop();
    // Tells whether the channel exists, not whether anything was sounding on it.
    return channel != nullptr;
}

}  // namespace QVClient
