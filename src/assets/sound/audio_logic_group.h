// The two halves of the game's sound: the music, and the named channels of effects and voices.

#pragma once

#include <unordered_set>

#include "core/runtime/pooled_object.h"
#include "engine/object/hash.h"
#include "engine/routine/routine.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSnapshot;
class AudioSource;
}  // namespace engine

namespace QVClient {

class ResourceRefInfo;

/// The audio sources on and below one object, under one volume.
class AudioLogicGroup : public PooledObject {
public:
    /// Without an object, the group has no sources and plays nothing.
    virtual void InitGroup(Ref<SceneObject> logicRootGo, Ref<engine::AudioMixer> masterMixer);

    float Volume() const;
    /// From 0 to 1. A take-down is ignored until its next step.
    void SetVolume(float v);
    /// Takes the sources down to a share of the volume, in real time, after any fade that is under way.
    void ModifyVolume(float targetPercent, float lerpTime);

    /// Gives back one reference of the clip when its length has passed.
    engine::RoutineHandle StartEndTimer(std::string clipPath, float clipLength);

protected:
    void OnReturnToPool() override;

    std::vector<Ref<engine::AudioSource>> mListSource;
    Ref<engine::AudioMixer> mMasterMixer;

private:
    Routine Fade(float targetPercent, float lerpTime);
    void SetSourceVolumes(float volume);

    float mCurVolume = 1;
    float mVolLerpFactor = 1;
    engine::RoutineHandle latestFade;
};

/// Two sources take turns, and the mixer's snapshots "Music1" and "Music2" fade from one to the other.
class BGMAudioLogicGroup : public AudioLogicGroup {
public:
    void InitGroup(Ref<SceneObject> logicRootGo, Ref<engine::AudioMixer> masterMixer) override;

    /// Answers with a `QVAudioMgr::E_AUDIOPLAYRET`. After a failure the present track goes on.
    int32_t PlayBGM(std::string clipPath, bool loop, float fadeOutTime);
    void Stop(float fadeOutTime);
    void PauseBGM();
    void ResumeBGM();
    /// Releases the tracks that have been replaced; the latest stays loaded.
    void ReleaseBGMRef();

    Ref<engine::AudioSource> CurrentAudioSrc() const;
    Ref<engine::AudioSnapshot> CurSnapShot() const;

protected:
    void OnReturnToPool() override;

private:
    /// Gives the other source this clip, or none, and fades over to it.
    void SwitchTo(Ref<engine::AudioClip> clip, bool loop, float fadeOutTime);

    size_t audioIdx = 0;
    std::string mCurPlayingClip;
    bool isStopped = false;
    std::vector<Ref<engine::AudioSnapshot>> mListSwitchSnapshot;
    Ref<ResourceRefInfo> mBGMResRef;
};

/// A channel is a source, named after its object, on which clips overlap. The singleton forms refuse a clip until the
/// length of an earlier play of it has passed, on whichever channel, and even if that was stopped.
class SFXAudioLogicGroup : public AudioLogicGroup {
public:
    void InitGroup(Ref<SceneObject> logicRootGo, Ref<engine::AudioMixer> masterMixer) override;

    /// Answers with the clip's length; 0 if nothing plays.
    float PlayOneShot(std::string clipPath, std::string_view groupName);
    /// -1 if it is refused.
    float PlayOneShotSingleton(std::string clipPath, std::string_view groupName);

    // These clips stay the caller's to release.
    void PlayAudioClip(Ref<engine::AudioClip> clip, std::string_view groupName);
    void PlayAudioClipSingleton(Ref<engine::AudioClip> clip, std::string_view groupName);
    /// On "FX", and without blocking the singleton form.
    void PlayAudioClipPreview(Ref<engine::AudioClip> clip);

    bool StopAudioSource(std::string_view groupName);
    /// None, with an error, if there is no such channel.
    Ref<engine::AudioSource> getMixerGroup(std::string_view groupName) const;

private:
    engine::HashMap<std::string, Ref<engine::AudioSource>> mDictMixerGroup;
    std::unordered_set<std::string> mHashCurPlayingSFX;
    std::unordered_set<std::string> mHashCurPlayingClip;
};

}  // namespace QVClient
