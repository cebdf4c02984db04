/*
 * Brings an effect into the scene through `AssetManager` and gives it back when the component is
 * disabled. `EffectLoader` gets a clone of its own, at once or by a request, and both ways end in
 * the same placing step. `EffectRT` borrows a shared node instead and shows its camera's target on
 * the image.
 */
#include "assets/effects/effect_loader.h"

#include <utility>

#include "assets/asset_manager.h"
#include "assets/scene_nodes/scene_node_create_request.h"
#include "core/log/game_logger.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/raw_image.h"

namespace ZR::Framework {

void EffectLoader::OnEnable() {
    if (m_AutoLoadOnEnable) Load();
}

void EffectLoader::OnDisable() {
    Release();
}

void EffectLoader::OnDestroy() {
    // Harmless after `OnDisable`, since a second release finds neither an effect nor a request.
    Release();
}

void EffectLoader::Load() {
    if (m_AssetName.empty()) return;
    // Has to come before `requestedName` changes, because cancelling needs the name the old
    // request was made with.
    Release();

    constexpr int32_t flag = SceneNodeCreateRequest::kLocalPose;
    constexpr int32_t anyQuality = 0;
    const int32_t container = GetSceneObject()->InstanceId();
    requestedName = m_AssetName;
    if (m_AsyncLoad) {
        _asyncRequestID = AssetManager::CreateSceneNodeAsync(container, requestedName, flag, anyQuality, true,
                                                             Bind(this, &EffectLoader::OnCreateSceneNode));
    } else {
        OnLoadSceneNode(AssetManager::CloneSceneNode(container, requestedName, flag, anyQuality, true));
    }
}

void EffectLoader::Release() {
    // An effect that has died with its parent still holds its template.
    if (const Ref<SceneObject> effect = std::exchange(_loadedSceneNode, nullptr); effect.Identity()) {
        AssetManager::DestroySceneNode(effect->InstanceId());
    }
    if (_asyncRequestID != 0) {
        AssetManager::CancelCreateSceneNodeRequest(std::exchange(_asyncRequestID, 0), requestedName);
    }
}

void EffectLoader::OnCreateSceneNode(const std::string&, Ref<SceneObject> sceneNode, int32_t) {
    // The request is over. Were its number kept, a release from the effect's callbacks would try
    // to cancel it.
    _asyncRequestID = 0;
    OnLoadSceneNode(std::move(sceneNode));
}

void EffectLoader::OnLoadSceneNode(Ref<SceneObject> sceneNode) {
    if (!sceneNode) return;
    // Taken first, because the effect's own callbacks may disable this component.
    _loadedSceneNode = sceneNode;
    const Ref<Transform> transform = sceneNode->GetTransform();
    // The parent comes before the position and scale, which are relative to it. Activation comes
    // last, so callbacks it triggers find the effect in place.
    transform->SetParent(GetTransform());
    transform->SetLocalPosition(posOffset);
    transform->SetLocalScale(scale);
    sceneNode->SetActive(true);
}

void EffectRT::OnEnable() {
    const Ref<engine::RawImage> image = GetComponent<engine::RawImage>();
    if (!image) return;
    const Ref<SceneObject> effect = AssetManager::GetSharedSceneNode(blueprintPath);
    if (!effect) return GameLogger::Error("Load effectLoaderGO failed. " + blueprintPath);

    // Noted before the camera is looked for, so a node without one is given back as well, even if
    // `blueprintPath` changes meanwhile.
    heldPath = blueprintPath;
    effect->SetActive(true);
    const Ref<engine::Camera> camera = effect->GetComponent<engine::Camera>();
    if (!camera) return GameLogger::Error("effectLoaderGO has no camera. " + blueprintPath);
    image->SetTexture(camera->target);
}

void EffectRT::OnDisable() {
    if (const Ref<engine::RawImage> image = GetComponent<engine::RawImage>()) image->SetTexture(nullptr);
    // Empty if no node was obtained, and then nothing is released.
    if (const auto path = std::exchange(heldPath, std::nullopt)) AssetManager::ReleaseSharedSceneNode(*path);
}

}  // namespace ZR::Framework
