/*
 * Starts and stops sounds on scene objects, and keeps the volume, mute switch and active loaders
 * of each group. A play adjusts the asset name, checks the limit, finds or adds an `AudioLoader`
 * on the target and hands it the name; plays without a target first take an object from the pool.
 * The loader then works by itself: it reads the volume and mute state of its group back from here,
 * and enters or leaves the active list through `AddActiveAudioLoader` and
 * `RemoveActiveAudioLoader`.
 */
#include "assets/sound/audio_load_request.h"

#include <algorithm>
#include <map>

#include "assets/internal/trace.h"
#include "assets/resource_utils.h"
#include "assets/scene_nodes/scene_node_pool.h"
#include "engine/object/hash.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace ZR::Framework {
namespace {

constexpr int32_t kNoLimit = -1;
constexpr float kOverlapSeconds = 0.01f;

// Comes into being at the first lookup, even by a getter: volume 0, not muted, no loaders.
struct Group {
    float volume = 0;
    bool mute = false;
    std::vector<Ref<AudioLoader>> active;
};

struct Sounds {
    std::map<int32_t, Group> groups;
    engine::HashMap<std::string, int32_t> audioActiveLimit;
};

engine::Resettable<Sounds> sounds{engine::ResetStage::Game};

constexpr std::string_view kInvalidPlay = "[PlaySound]: assetName invalid.";
constexpr std::string_view kNoObjectToPlay = "[PlaySound]: GetFreeSoundObject failed. ";
constexpr std::string_view kNoObjectToLoad = "[PlaySoundAsync]: GetFreeSoundObject failed. ";

// Limits are stored and active clips counted under the adjusted name, so a raw one must pass
// through here first.
std::optional<std::string> Adjusted(std::string_view assetName, std::string_view complaint) {
    std::optional<std::string> name = ResourceUtils::AdjustAssetName(assetName);
    if (!name) Trace::Error("{0}", complaint);
    return name;
}

/// `complaint` is followed by the name.
Ref<SceneObject> FreeObjectFor(const std::string& name, std::string_view complaint) {
    Ref<SceneObject> object = SceneNodePool::GetFreeSoundObject(name);
    if (!object) Trace::Error("{0}{1}", complaint, name);
    return object;
}

}  // namespace

bool AudioLoadRequest::PlaySound(std::string_view assetName, int32_t group, bool loop, float fadeInTime,
                                 float fadeOutTime, float releaseDelay) {
    const auto name = Adjusted(assetName, kInvalidPlay);
    // The limit comes before the pool, so a sound that may not play takes no object.
    // `PlaySoundOnTarget` checks it again for its own callers.
    const Ref<SceneObject> object =
        name && CanPlaySound(*name, group) ? FreeObjectFor(*name, kNoObjectToPlay) : nullptr;
    return object && PlaySoundOnTarget(object, *name, group, loop, fadeInTime, fadeOutTime, releaseDelay);
}

bool AudioLoadRequest::PlaySoundAsync(std::string_view assetName, int32_t group, bool loop, float fadeInTime,
                                      float fadeOutTime, float releaseDelay, OnLoadSound onLoadSound) {
    const auto name = Adjusted(assetName, kInvalidPlay);
    const Ref<SceneObject> object = name ? FreeObjectFor(*name, kNoObjectToLoad) : nullptr;
    return object &&
           PlaySoundOnTargetAsync(object, *name, group, loop, fadeInTime, fadeOutTime, releaseDelay, onLoadSound);
}

bool AudioLoadRequest::PlaySoundAsync(std::string_view assetName) {
    if (const auto name = Adjusted(assetName, kInvalidPlay)) FreeObjectFor(*name, kNoObjectToLoad);
    return false;
}

bool AudioLoadRequest::PlaySoundOnTarget(Ref<Object> targetObject, std::string_view assetName, int32_t group, bool loop,
                                         float fadeInTime, float fadeOutTime, float releaseDelay) {
    const auto name = Adjusted(assetName, kInvalidPlay);
    if (!name || !CanPlaySound(*name, group)) return false;
    const Ref<AudioLoader> loader = InitAudioLoader(targetObject, group, loop, fadeInTime, fadeOutTime, releaseDelay);
    // A muted group answers false here, unless the loader still holds this very clip and can queue
    // it again.
    return loader && loader->LoadAudioClip(*name);
}

bool AudioLoadRequest::PlaySoundOnTargetAsync(Ref<Object> targetObject, std::string_view assetName, int32_t group,
                                              bool loop, float fadeInTime, float fadeOutTime, float releaseDelay,
                                              OnLoadSound onLoadSound) {
    const auto name = Adjusted(assetName, kInvalidPlay);
    if (!name || !CanPlaySound(*name, group)) return false;
    const Ref<AudioLoader> loader = InitAudioLoader(targetObject, group, loop, fadeInTime, fadeOutTime, releaseDelay);
    return loader && loader->LoadAudioClipAsync(*name, std::move(onLoadSound));
}

void AudioLoadRequest::StopSoundOnAssetName(std::string_view assetName) {
    if (const Ref<SceneObject> object = SceneNodePool::GetSoundObject(assetName)) return StopSoundOnTarget(object);
    Trace::Error("[PlaySoundAsync]: GetSoundObject failed. {0}", assetName);
}

void AudioLoadRequest::StopSoundOnTarget(Ref<Object> targetObject) {
    if (const Ref<AudioLoader> loader = GetAudioLoaderOnTarget(targetObject)) loader->StopAudioClip(false);
}

int32_t AudioLoadRequest::SetSoundParam(Ref<Object>, std::string_view, float) {
    return 0;
}

Ref<SceneObject> AudioLoadRequest::GetTargetSceneNode(Ref<Object> targetObject) {
    if (Ref<SceneObject> object = Cast<SceneObject>(targetObject)) return object;
    if (Ref<Component> component = Cast<Component>(targetObject)) return component->GetSceneObject();
    Trace::Error(targetObject ? "[GetTargetSceneNode]: go is null." : "[GetTargetSceneNode]: targetObject is null.");
    return nullptr;
}

Ref<AudioLoader> AudioLoadRequest::GetAudioLoaderOnTarget(Ref<Object> targetObject) {
    // A target without a loader gives null and no error, so stopping it does nothing.
    if (const Ref<SceneObject> object = GetTargetSceneNode(targetObject)) return object->GetComponent<AudioLoader>();
    Trace::Error("[GetAudioLoaderOnTarget]: go is null.");
    return nullptr;
}

Ref<engine::AudioClip> AudioLoadRequest::GetNextAudioClipOnTarget(Ref<Object> targetObject) {
    const Ref<AudioLoader> loader = GetAudioLoaderOnTarget(targetObject);
    return loader ? loader->GetNextAudioClip() : nullptr;
}

Ref<AudioLoader> AudioLoadRequest::InitAudioLoader(Ref<Object> targetObject, int32_t group, bool loop, float fadeInTime,
                                                   float fadeOutTime, float releaseDelay) {
    const Ref<SceneObject> object = GetTargetSceneNode(targetObject);
    // An existing loader is reused, so a new play on the same target takes the place of the old
    // one.
    const Ref<AudioLoader> loader = object ? object->GetOrAddComponent<AudioLoader>() : nullptr;
    if (!loader) {
        Trace::Error(object ? "[InitAudioLoader]: AudioLoader component not exists."
                            : "[InitAudioLoader]: go is null.");
        return nullptr;
    }
    loader->InitAudioSource();
    // Applies at once, even to a clip that is still playing: from here its volume follows the new
    // group, while the old group lists it until the loader next starts a clip.
    loader->SetPlayback(group, loop, fadeInTime, fadeOutTime, releaseDelay);
    return loader;
}

float AudioLoadRequest::GetAudioGroupVolume(int32_t groupID) {
    return sounds->groups[groupID].volume;
}

void AudioLoadRequest::SetAudioGroupVolume(int32_t groupID, float volume) {
    // Stored first, since loaders take their maximum from it at each update. One in the middle of
    // a fade jumps to the full volume here, and is back at its share of it at the next update.
    sounds->groups[groupID].volume = volume;
    for (const auto& loader : std::vector(sounds->groups[groupID].active)) loader->SetVolume(volume);
}

bool AudioLoadRequest::GetAudioGroupMute(int32_t groupID) {
    return sounds->groups[groupID].mute;
}

void AudioLoadRequest::SetAudioGroupMute(int32_t groupID, bool mute) {
    sounds->groups[groupID].mute = mute;
    // Over a copy, so that the loop holds even if a loader leaves the list. Turning mute off
    // restarts nothing that muting has stopped.
    for (const auto& loader : std::vector(sounds->groups[groupID].active)) loader->SetMute(mute);
}

int32_t AudioLoadRequest::GetAudioActiveLimit(std::string_view assetName) {
    const auto name = Adjusted(assetName, "[GetAudioActiveLimit]: assetName invalid.");
    // 0 is a limit, not the lack of one: a count of 0 already reaches it, so `CanPlaySound`
    // refuses an invalid name.
    if (!name) return 0;
    auto found = sounds->audioActiveLimit.find(*name);
    return found == sounds->audioActiveLimit.end() ? kNoLimit : found->second;
}

void AudioLoadRequest::SetAudioActiveLimit(std::string_view assetName, int32_t maxActiveCount) {
    // -1 lifts the limit; 0 and numbers below -1 block the asset.
    if (const auto name = Adjusted(assetName, "[SetAudioActiveLimit]: assetName invalid."))
        sounds->audioActiveLimit[*name] = maxActiveCount;
}

int32_t AudioLoadRequest::GetActiveAudioCount(std::string_view assetName, int32_t group) {
    const auto name = Adjusted(assetName, "[GetActiveAudioCount]: assetName invalid.");
    if (!name) return 0;
    // A loader counts from the start of its clip to the release, so clips in their release delay
    // are included and clips still loading are not.
    return static_cast<int32_t>(std::ranges::count(sounds->groups[group].active, name, &AudioLoader::m_clipBundle));
}

bool AudioLoadRequest::IsAudioActiveLimited(std::string_view assetName, int32_t group) {
    const int32_t limit = GetAudioActiveLimit(assetName);
    // With a limit of 2, one active loader lets another play and two refuse it. A loader that
    // already holds the asset counts too, so at a limit of 1 a second play on the same target and
    // group is refused until the release.
    return limit != kNoLimit && GetActiveAudioCount(assetName, group) >= limit;
}

bool AudioLoadRequest::CanPlaySound(std::string_view assetName, int32_t group) {
    return !IsAudioActiveLimited(assetName, group);
}

bool AudioLoadRequest::CheckAudioOverlapped(std::string_view assetName, int32_t group) {
    const auto name = Adjusted(assetName, "[CheckAudioOverlapped]: assetName invalid.");
    return name && std::ranges::any_of(sounds->groups[group].active, [&](const Ref<AudioLoader>& loader) {
               // The begin time is that of the request, not of the first sound. If the asset was
               // asked for at 5.000, it overlaps at 5.005, as 0.005 < 0.01, but no longer at
               // 5.020.
               return loader->m_clipBundle == name && engine::Clock::Time() - loader->GetBeginTime() < kOverlapSeconds;
           });
}

void AudioLoadRequest::AddActiveAudioLoader(Ref<AudioLoader> audioLoader) {
    for (auto& [id, group] : sounds->groups) {
        // A loader that has moved from group 1 to 2 leaves 1 here, so that it is listed once at
        // most and gets only the volume and mute changes of its own group.
        if (id != audioLoader->m_groupID) engine::RemoveFirst(group.active, audioLoader);
    }
    std::vector<Ref<AudioLoader>>& active = sounds->groups[audioLoader->m_groupID].active;
    // A loader that replays its clip has not left the list.
    if (!engine::Contains(active, audioLoader)) active.push_back(audioLoader);
}

// A new play may have given it another group than the one that lists it.
void AudioLoadRequest::RemoveActiveAudioLoader(Ref<AudioLoader> audioLoader) {
    for (auto& [id, group] : sounds->groups) engine::RemoveFirst(group.active, audioLoader);
}

}  // namespace ZR::Framework
