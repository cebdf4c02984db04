/*
 * Passes every sound operation to `AudioLoadRequest` and keeps no state of its own. Sounds are
 * addressed in three ways: by asset name, by the object they play on, or by group id for volume
 * and mute. A sound started in one way has to be stopped by the matching call.
 */
#include "assets/asset_manager.h"
#include "assets/sound/audio_load_request.h"
#include "engine/audio/audio_clip.h"

namespace ZR::Framework {

// `releaseDelay` travels with the request, so the caller does not release the sound's asset in a
// separate call.
bool AssetManager::PlaySound(std::string_view assetName, int32_t group, bool loop, float fadeInTime, float fadeOutTime,
                             float releaseDelay) {
    return AudioLoadRequest::PlaySound(assetName, group, loop, fadeInTime, fadeOutTime, releaseDelay);
}

bool AssetManager::PlaySoundAsync(std::string_view assetName, int32_t group, bool loop, float fadeInTime,
                                  float fadeOutTime, float releaseDelay, OnLoadSound onLoadSound) {
    return AudioLoadRequest::PlaySoundAsync(assetName, group, loop, fadeInTime, fadeOutTime, releaseDelay,
                                            std::move(onLoadSound));
}

// Not a short form with default arguments: group, loop and fades are left to the overload in
// `AudioLoadRequest`. The longer overload has no default for `group`, so a call with a name alone
// can only mean this one.
bool AssetManager::PlaySoundAsync(std::string_view assetName) {
    return AudioLoadRequest::PlaySoundAsync(assetName);
}

// Goes by the name alone, without a target; `StopSoundOnTarget` is the counterpart for sounds that
// were started on an object.
void AssetManager::StopSoundOnAssetName(std::string_view assetName) {
    AudioLoadRequest::StopSoundOnAssetName(assetName);
}

bool AssetManager::PlaySoundOnTarget(Ref<Object> targetObject, std::string_view assetName, int32_t group, bool loop,
                                     float fadeInTime, float fadeOutTime, float releaseDelay) {
    return AudioLoadRequest::PlaySoundOnTarget(std::move(targetObject), assetName, group, loop, fadeInTime, fadeOutTime,
                                               releaseDelay);
}

// The callback is optional and null by default. It is moved on together with the target, so
// neither may be used after this call.
bool AssetManager::PlaySoundOnTargetAsync(Ref<Object> targetObject, std::string_view assetName, int32_t group,
                                          bool loop, float fadeInTime, float fadeOutTime, float releaseDelay,
                                          OnLoadSound onLoadSound) {
    return AudioLoadRequest::PlaySoundOnTargetAsync(std::move(targetObject), assetName, group, loop, fadeInTime,
                                                    fadeOutTime, releaseDelay, std::move(onLoadSound));
}

void AssetManager::StopSoundOnTarget(Ref<Object> targetObject) {
    AudioLoadRequest::StopSoundOnTarget(std::move(targetObject));
}

// The number that comes back is the result from `AudioLoadRequest`, handed on unchanged.
int32_t AssetManager::SetSoundParam(Ref<Object> target, std::string_view paramName, float paramValue) {
    return AudioLoadRequest::SetSoundParam(std::move(target), paramName, paramValue);
}

Ref<AudioLoader> AssetManager::GetAudioLoaderOnTarget(Ref<Object> targetObject) {
    return AudioLoadRequest::GetAudioLoaderOnTarget(std::move(targetObject));
}

Ref<engine::AudioClip> AssetManager::GetNextAudioClipOnTarget(Ref<Object> targetObject) {
    return AudioLoadRequest::GetNextAudioClipOnTarget(std::move(targetObject));
}

float AssetManager::GetAudioGroupVolume(int32_t groupID) {
    return AudioLoadRequest::GetAudioGroupVolume(groupID);
}

void AssetManager::SetAudioGroupVolume(int32_t groupID, float volume) {
    AudioLoadRequest::SetAudioGroupVolume(groupID, volume);
}

bool AssetManager::GetAudioGroupMute(int32_t groupID) {
    return AudioLoadRequest::GetAudioGroupMute(groupID);
}

// Mute and volume are set by separate calls, so muting a group does not need its volume to be
// saved and restored by the caller.
void AssetManager::SetAudioGroupMute(int32_t groupID, bool mute) {
    AudioLoadRequest::SetAudioGroupMute(groupID, mute);
}

int32_t AssetManager::GetAudioActiveLimit(std::string_view assetName) {
    return AudioLoadRequest::GetAudioActiveLimit(assetName);
}

// The limit belongs to one asset name, not to a group: two sounds in the same group each need
// their own call.
void AssetManager::SetAudioActiveLimit(std::string_view assetName, int32_t maxActiveCount) {
    AudioLoadRequest::SetAudioActiveLimit(assetName, maxActiveCount);
}

}  // namespace ZR::Framework
