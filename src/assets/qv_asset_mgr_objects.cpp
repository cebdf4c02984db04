/*
 * Thin layer through which the client creates, caches, destroys and loads scene objects and
 * assets. It settles the arguments that its callers need not know and passes the call on to
 * `AssetManager`, `NewResMgr` or `ResourceManager`. UI objects and the battle placeholder are
 * created with the UI flag, HUD and world objects with the world pose flag. Synchronous creators
 * return the object, while asynchronous ones return a number and deliver through the callback. An
 * object is given up in one of two ways: by its instance id to a destroy call, or by reference,
 * with its asset name, to a cache call.
 */
#include "assets/asset_manager.h"
#include "assets/paths/new_res_mgr.h"
#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "assets/scene_nodes/scene_node_create_request.h"
#include "assets/scene_nodes/scene_node_pool.h"
#include "battle/model/global_data_define.h"
#include "core/settings/static_config.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/scene_object.h"
#include "ui/qv_ui_manager.h"

namespace QVClient {

using engine::Asset;
using ZR::Framework::AssetManager, ZR::Framework::NewResMgr, ZR::Framework::ResourceManager;

namespace {

// Each creating call in this file passes this container and the quality below, so callers can
// choose neither.
constexpr int32_t kNoContainer = 0;
constexpr int32_t kAnyQuality = 0;
constexpr int32_t kUiObject = ZR::Framework::SceneNodeCreateRequest::kUiObject;
constexpr int32_t kWorldPose = ZR::Framework::SceneNodeCreateRequest::kWorldPose;

}  // namespace

// May return null, when the clone call yields nothing. `uiCache` goes into the same argument that
// `CreateSceneNode` fills with `preferCache`.
Ref<SceneObject> QVAssetMgr::CreateUIGo(std::string_view assetName, Ref<Transform> parentTrans, bool uiCache) {
    Ref<SceneObject> go =
        AssetManager::CloneSceneNode(kNoContainer, assetName, kUiObject, kAnyQuality, uiCache, std::move(parentTrans));
    // Sets the local scale to one after the object has been placed under its parent, so a scale
    // that the clone brought along is overwritten.
    if (go) go->GetTransform()->SetLocalScale({1, 1, 1});
    return go;
}

// Returns before the object is handed over: the result is a number, and the object comes through
// the callback. The scale is not touched here, unlike in `CreateUIGo`.
int32_t QVAssetMgr::CreateUIGoAsync(std::string_view assetName, Ref<Transform> parentTrans, bool uiCache,
                                    OnCreateSceneNode onCreateSceneNode) {
    return AssetManager::CreateSceneNodeAsync(kNoContainer, assetName, kUiObject, kAnyQuality, uiCache,
                                              std::move(onCreateSceneNode), std::move(parentTrans));
}

void QVAssetMgr::DestroyUIGo(int32_t gameInsId) {
    AssetManager::DestroySceneNode(gameInsId);
}

// Nothing is destroyed in this method: the object goes to `CacheUIGo` under its asset name.
void QVAssetMgr::DestroyUIWithInstancePreserved(std::string_view assetName, Ref<SceneObject> go,
                                                E_UICanvasType canvasType) {
    CacheUIGo(assetName, std::move(go), canvasType);
}

// The canvas type selects the cache root handed over with the object, so `QVUIManager` must be
// able to answer when this is called. The reference is moved on, and this method keeps none.
void QVAssetMgr::CacheUIGo(std::string_view assetName, Ref<SceneObject> go, E_UICanvasType canvasType) {
    AssetManager::CacheSceneNode(assetName, std::move(go), QVUIManager::Ins()->GetCanvasGoCacheRoot(canvasType));
}

Ref<SceneObject> QVAssetMgr::CreateHUDRoot(std::string_view assetName) {
    return CreateHUDSceneNode(assetName, nullptr);
}

// Always passes false for the cache argument, where `CreateSceneNode` leaves the choice to its
// caller. `CreateHUDRoot` comes through here with a null parent.
Ref<SceneObject> QVAssetMgr::CreateHUDSceneNode(std::string_view assetName, Ref<Transform> parentTrans) {
    return AssetManager::CloneSceneNode(kNoContainer, assetName, kWorldPose, kAnyQuality, false,
                                        std::move(parentTrans));
}

void QVAssetMgr::DestroyHUDSceneNode(int32_t insID) {
    AssetManager::DestroySceneNode(insID);
}

// Gives the caller an object even if the placeholder asset can't be cloned: a bare object with the
// same name is then built in its place.
Ref<SceneObject> QVAssetMgr::GetBattlePlaceholdGo(Ref<Transform> parentTrans) {
    Ref<SceneObject> go =
        AssetManager::CloneSceneNode(kNoContainer, QVClient::Battle::GlobalDataDefine::BATTLE_PLACEHOLDER_ASSETNAME,
                                     kUiObject, kAnyQuality, true, parentTrans);
    if (go) return go;
    // Without a parent transform the new object gets a null parent.
    go = SceneObject::Create(std::string(QVClient::Battle::GlobalDataDefine::BATTLE_PLACEHOLDER_ASSETNAME),
                             parentTrans ? parentTrans->GetSceneObject() : nullptr);
    ZR::Framework::SceneNodePool::AddSceneNode(kNoContainer,
                                               QVClient::Battle::GlobalDataDefine::BATTLE_PLACEHOLDER_ASSETNAME, go);
    return go;
}

// An absent position or rotation is passed on as absent, so the default is chosen further down and
// not here.
Ref<SceneObject> QVAssetMgr::CreateSceneNode(std::string_view assetName, Ref<Transform> parentTrans,
                                             std::optional<Vec3> startPos, std::optional<Quat> startRot,
                                             bool preferCache) {
    return AssetManager::CloneSceneNode(kNoContainer, assetName, kWorldPose, kAnyQuality, preferCache,
                                        std::move(parentTrans), startPos, startRot);
}

int32_t QVAssetMgr::CreateSceneNodeAsync(std::string_view assetName, OnCreateSceneNode onCreateSceneNode,
                                         Ref<Transform> parentTrans) {
    return AssetManager::CreateSceneNodeAsync(kNoContainer, assetName, kWorldPose, kAnyQuality, false,
                                              std::move(onCreateSceneNode), std::move(parentTrans));
}

void QVAssetMgr::DestroySceneNode(int32_t insID) {
    AssetManager::DestroySceneNode(insID);
}

// Passes no cache root, whereas `CacheUIGo` names the one of its canvas.
void QVAssetMgr::CacheSceneNode(std::string_view assetName, Ref<SceneObject> go) {
    AssetManager::CacheSceneNode(assetName, std::move(go), nullptr);
}

void QVAssetMgr::DestoryCachedSceneNode(std::string_view assetName, int32_t goId) {
    AssetManager::DestroyCachedSceneNode(assetName, goId);
}

Ref<Asset> QVAssetMgr::Load(std::string_view assetPath) {
    return NewResMgr::Load(assetPath);
}

Ref<Asset> QVAssetMgr::Load(std::string_view assetPath, const engine::Type& type) {
    return NewResMgr::LoadAs(assetPath, type);
}

Ref<engine::AsyncOperation> QVAssetMgr::LoadAsync(std::string_view path) {
    return NewResMgr::LoadAsync(path);
}

// Gets the asset out of a finished load; `AssetPacker` and `DTTask` both wait for the operation
// before they call this. A simulated request carries its asset in a field and is tried first. Null
// means that there is no usable asset, so callers must test the result.
Ref<Asset> QVAssetMgr::CastObject(Ref<engine::AsyncOperation> asyncOperation) {
    if (const auto simulated = Cast<NewResMgr::SimulateResourceRequest>(asyncOperation)) return simulated->asset;
    const Ref<engine::AssetRequest> request = Cast<engine::AssetRequest>(asyncOperation);
    // The condition groups as (request and bundles) ? asset : null, so an engine request yields
    // its asset only while the game runs from bundles.
    return request && ZR::StaticConfig::RUN_VIA_BUNDLES ? request->GetAsset() : nullptr;
}

bool QVAssetMgr::Release(std::string_view assetPath) {
    return NewResMgr::Release(assetPath);
}

std::string QVAssetMgr::GetNameFromAssetPath(std::string_view assetpath) {
    return ResourceManager::GetNameFromAssetPath(assetpath);
}

// The result can be empty, so callers have to handle a name without a path.
std::optional<std::string> QVAssetMgr::GetAssetPathFromName(std::string_view name, bool i18n) {
    return ResourceManager::GetAssetPathFromName(name, i18n);
}

void QVAssetMgr::ClearBeforeLoading() {
    AssetManager::ClearBeforeLoading(nullptr);
}

}  // namespace QVClient
