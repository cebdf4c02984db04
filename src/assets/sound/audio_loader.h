// Loads clips by asset name and plays them on its object's source, with fades; and releases each when it has ended.
// `AudioLoadRequest` puts it on objects.

#pragma once

#include <optional>

#include "assets/asset_types.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace ZR::Framework {

/// It holds the clip that plays and at most one more, queued or loading. All times are game time.
class AudioLoader : public Component {
public:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    /// Takes the object's source, or adds one.
    void InitAudioSource();
    void SetPlayback(int32_t group, bool loop, float fadeInTime, float fadeOutTime, float releaseDelay);

    // Each answers whether a load or a play was started, and takes the place of whatever was queued or loading. An
    // empty name stands for the present clip, which is not loaded again, and is not restarted while it plays.
    bool PlayAudioClip(std::string clipBundle, int32_t group, bool loop, float fadeInTime, float fadeOutTime,
                       float releaseDelay);
    bool PlayAudioClipAsync(std::string clipBundle, int32_t group, bool loop, float fadeInTime, float fadeOutTime,
                            float releaseDelay, OnLoadSound onLoadClip);
    bool LoadAudioClip(std::string clipBundle);
    bool LoadAudioClipAsync(std::string clipBundle, OnLoadSound onLoadClip);

    void StopAudioClip(bool immediately);
    /// The queued clip, or else the present one.
    Ref<engine::AudioClip> GetNextAudioClip() const;

    void SetVolume(float volume);
    /// Muting also stops it.
    void SetMute(bool mute);
    // Of its group.
    float GetMaxVolume() const;
    SCRIPT_METHOD bool IsMute() const;

    /// The game time of the latest request.
    float GetBeginTime() const;
    /// Also while a clip is about to play, or is loading.
    SCRIPT_METHOD bool IsPlaying() const;
    /// Its sound has ended, and it keeps the clip for the release delay.
    SCRIPT_METHOD bool IsReleasing() const;

    // The steps of a play.
    bool LoadNextAudioClipBundle();
    void OnLoadAudioClip(const std::string& res, Ref<engine::Asset> obj, int32_t loadRequestID, int32_t instanceID);
    /// Plays the queued clip at the next frame step.
    void PlayOnLoad();
    void DoPlayOnLoad();
    void PlayNextClip();
    void ReleaseAudioClip(bool deactiveObject);
    void ReleaseNextAudioClip();

    Ref<engine::AudioSource> m_audioSource;
    /// The present clip's name; none once it is released.
    std::optional<std::string> m_clipBundle;
    int32_t m_groupID = 0;
    bool m_loop = false;
    bool m_asyncLoad = false;
    float m_fadeInTime = 0;
    float m_fadeOutTime = 0;
    float m_releaseDelay = 0;
    /// How fast the volume follows the group's, by the second; at once unless it is above 0.
    float m_volumeTransitionSpeed = 0;
    bool m_deactiveObjectOnRelease = false;

private:
    bool HasSource() const;
    bool IsLoading() const;
    /// Answers whether that is the present clip, which it has then queued again.
    bool BeginRequest(std::string clipBundle);
    void UpdatePlaying();
    void UpdateEnded();
    void StopSource();

    Ref<engine::AudioClip> m_loadedClip;
    /// If this is the present clip again, it has no reference of its own.
    Ref<engine::AudioClip> m_nextClip;
    std::string m_nextClipBundle;
    int32_t m_requestID = 0;
    OnLoadSound m_onLoadAudioClip;
    // The seconds left of each, while it runs.
    std::optional<float> m_releaseCountdown;
    std::optional<float> m_fadeInCountdown;
    std::optional<float> m_fadeOutCountdown;
    bool m_isStopping = false;
    bool m_postPlayOnLoad = false;
    float m_beginTime = 0;
};

}  // namespace ZR::Framework
