// The game's music and its sound channels. Everything but `Init` and `IsInited` needs `Init` to have run.
//
//   QVAudioMgr::PlayBGM("Sound/BGM/Moor", true, 1);
//   QVAudioMgr::PlayUISound("Sound/UI/Click", false);

#pragma once

#include "core/runtime/singleton.h"

namespace engine {
class AudioClip;
}

namespace QVClient {

class BGMAudioLogicGroup;
class SFXAudioLogicGroup;

class QVAudioMgr : public QVSingleton<QVAudioMgr> {
public:
    enum class E_AUDIOPLAYRET : int32_t { FAILED = -1, SUCCESS = 0, SAME_CLIP = 1 };
    enum class E_AUDIOGROUPTYPE : int32_t { BGM, SFX, MAX };

    /// Makes the sound object from its template, and applies the stored volumes. If the template or a part of it is
    /// missing, that is logged, and the game goes on without those sounds.
    void Init() override;
    void UnInit() override;
    bool IsInited();

    // These are not stored.
    static void SetBGMVolume(float volume);
    static void SetSFXVolume(float volume);
    static float GetBGMVolume();
    static float GetSFXVolume();

    /// Fades over from the present track. Answers with an `E_AUDIOPLAYRET`.
    static int32_t PlayBGM(std::string clipPath, bool loop, float fadeOutTime);
    static void PauseBGM();
    static void ResumeBGM();
    static void StopAllBGM(float fadeOut);
    static void StopAllBGMWithFade(bool immediately);
    /// Fades the music to a share of its volume.
    static void TakeDownBGMVolume(float targetPercent);
    static void RevertBGMTakeDown();
    /// Releases the tracks that have been replaced.
    static void ReleaseBGMRef();

    // With `bSingleton`, a clip does not play while an earlier play of it lasts.

    /// Answers with the clip's length; 0 if it cannot be played, and -1 if it is playing already.
    static float PlayCommonSFX(std::string clickSoundPath, bool bSingleton);
    static void PlayVoice(std::string vociePath, bool bSingleton);
    static void PlayUISound(std::string clipPath, bool bSingleton);
    static void PlayAudioClip(Ref<engine::AudioClip> clip, bool bSingleton);
    /// As a hero's voice.
    static void PlayVoiceAudioClip(Ref<engine::AudioClip> clip);
    static void PlayAudioClipPreview(Ref<engine::AudioClip> clip);
    static void StopAllCommonSFX();
    static void StopAllVoice();
    static void StopAllHeroVoice();

private:
    static float PlayOn(std::string_view channel, std::string clipPath, bool singleton);

    Ref<SceneObject> globalAudioSrc;
    Ref<BGMAudioLogicGroup> mBGMLogicGroup;
    Ref<SFXAudioLogicGroup> mSFXLogicGroup;
};

}  // namespace QVClient
