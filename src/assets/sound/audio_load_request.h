// Plays sounds on scene objects, in numbered groups with a volume and a mute switch each. The game's music and channels
// (qv_audio_mgr.h) do not go through here.
//
//   AudioLoadRequest::SetAudioGroupVolume(1, 0.8f);
//   AudioLoadRequest::PlaySound("Sound/Rain", 1, true, 0.5f, 0.5f, 0);
//
// A target is a scene object or a component on one. Each play answers whether it was started.

#pragma once

#include "assets/sound/audio_loader.h"

namespace ZR::Framework {

class AudioLoadRequest {
public:
    AudioLoadRequest() = delete;

    // On a free object of the pool.
    static bool PlaySound(std::string_view assetName, int32_t group, bool loop, float fadeInTime, float fadeOutTime,
                          float releaseDelay);
    static bool PlaySoundAsync(std::string_view assetName, int32_t group, bool loop, float fadeInTime,
                               float fadeOutTime, float releaseDelay, OnLoadSound onLoadSound = nullptr);
    /// Only readies an object for that sound, and answers false.
    static bool PlaySoundAsync(std::string_view assetName);
    static void StopSoundOnAssetName(std::string_view assetName);

    static bool PlaySoundOnTarget(Ref<Object> targetObject, std::string_view assetName, int32_t group, bool loop,
                                  float fadeInTime, float fadeOutTime, float releaseDelay);
    static bool PlaySoundOnTargetAsync(Ref<Object> targetObject, std::string_view assetName, int32_t group, bool loop,
                                       float fadeInTime, float fadeOutTime, float releaseDelay,
                                       OnLoadSound onLoadSound = nullptr);
    static void StopSoundOnTarget(Ref<Object> targetObject);
    /// Does nothing, and answers 0.
    static int32_t SetSoundParam(Ref<Object> target, std::string_view paramName, float paramValue);

    static Ref<SceneObject> GetTargetSceneNode(Ref<Object> targetObject);
    static Ref<AudioLoader> GetAudioLoaderOnTarget(Ref<Object> targetObject);
    static Ref<engine::AudioClip> GetNextAudioClipOnTarget(Ref<Object> targetObject);
    /// Adds a loader unless the target has one.
    static Ref<AudioLoader> InitAudioLoader(Ref<Object> targetObject, int32_t group, bool loop, float fadeInTime,
                                            float fadeOutTime, float releaseDelay);

    /// 0 until it is set, so such a group is silent.
    static float GetAudioGroupVolume(int32_t groupID);
    static void SetAudioGroupVolume(int32_t groupID, float volume);
    static bool GetAudioGroupMute(int32_t groupID);
    /// Muting stops the group's sounds, and keeps new ones from loading.
    static void SetAudioGroupMute(int32_t groupID, bool mute);

    /// How many loaders of one group may hold the asset at once; -1 for any number.
    static int32_t GetAudioActiveLimit(std::string_view assetName);
    static void SetAudioActiveLimit(std::string_view assetName, int32_t maxActiveCount);
    static int32_t GetActiveAudioCount(std::string_view assetName, int32_t group);
    static bool IsAudioActiveLimited(std::string_view assetName, int32_t group);
    static bool CanPlaySound(std::string_view assetName, int32_t group);
    /// Whether the group has only just begun that asset.
    static bool CheckAudioOverlapped(std::string_view assetName, int32_t group);

    // A loader is active, in the group that it had then, from the start of a clip until its release.
    static void AddActiveAudioLoader(Ref<AudioLoader> audioLoader);
    static void RemoveActiveAudioLoader(Ref<AudioLoader> audioLoader);
};

}  // namespace ZR::Framework
