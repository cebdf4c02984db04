/*
 * Hands out objects that each carry an audio source and a loader, from a list that is searched
 * before a new one is made under the sound root. The loader's state decides what can be reused: a
 * playing one is passed over, and one that is releasing serves only for the clip that it still
 * holds.
 */
#include <vector>

#include "assets/scene_nodes/scene_node_pool.h"
#include "assets/sound/audio_loader.h"
#include "engine/audio/audio_source.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"

namespace ZR::Framework {
namespace {

/// It only grows.
engine::Resettable<std::vector<Ref<SceneObject>>> _soundObjects{engine::ResetStage::Game};

Ref<AudioLoader> LoaderOf(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<AudioLoader>() : nullptr;
}

// A loader with "hit.v1.ab" matches "hit.v1.ab" and "hit", but not "hit.v1". Without a point, both
// comparisons use the whole name.
bool HasClip(const AudioLoader& loader, std::string_view clipBundle) {
    if (!loader.m_clipBundle || loader.m_clipBundle->empty()) return false;
    const std::string_view clip = *loader.m_clipBundle;
    return clip == clipBundle || clip.substr(0, clip.find('.')) == clipBundle;
}

/// Switches off the idle objects that it passes.
Ref<SceneObject> FindReusable(std::string_view clipBundle) {
    Ref<SceneObject> firstIdle;
    for (size_t index = 0; index < _soundObjects->size(); ++index) {
        Ref<SceneObject> object = (*_soundObjects)[index];
        const Ref<AudioLoader> loader = LoaderOf(object);
        if (!loader) continue;
        if (loader->IsReleasing()) {
            if (HasClip(*loader, clipBundle)) return object;
        } else if (!loader->IsPlaying()) {
            object->SetActive(false);
            // Only remembered, because a later object may still hold the wanted clip and is then
            // preferred.
            if (!firstIdle) firstIdle = object;
        }
    }
    return firstIdle;
}

Ref<SceneObject> AddSoundObject() {
    if (!SceneNodePool::GetSoundRoot()) SceneNodePool::Initialize();
    const Ref<SceneObject> root = SceneNodePool::GetSoundRoot()->GetSceneObject();
    const Ref<SceneObject> object = SceneObject::Create(Format("sound{0}", _soundObjects->size()), root);
    object->AddComponent<engine::AudioSource>();
    object->AddComponent<AudioLoader>()->m_deactiveObjectOnRelease = true;
    return _soundObjects->emplace_back(object);
}

}  // namespace

Ref<SceneObject> SceneNodePool::GetFreeSoundObject(std::string_view clipBundle) {
    Ref<SceneObject> object = FindReusable(clipBundle);
    if (!object) object = AddSoundObject();
    // Needed for reused objects too, since the search has just switched the idle one off.
    object->SetActive(true);
    return object;
}

Ref<SceneObject> SceneNodePool::GetSoundObject(std::string_view clipBundle) {
    if (clipBundle.empty()) return nullptr;
    for (const Ref<SceneObject>& object : *_soundObjects) {
        if (const Ref<AudioLoader> loader = LoaderOf(object); loader && HasClip(*loader, clipBundle)) return object;
    }
    return nullptr;
}

}  // namespace ZR::Framework
