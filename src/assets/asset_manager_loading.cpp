// The asset manager's operations on assets and scenes.

#include "assets/asset_manager.h"
#include "assets/loading/asset_load_request.h"
#include "assets/loading/object_reference1.h"
#include "assets/scenes/scene_load_request.h"

namespace ZR::Framework {

// Answers with the asset itself, without a request id or a callback. The caller holds one
// reference and gives it back with `ReleaseObject` under the same name.
Ref<engine::Asset> AssetManager::LoadObject(std::string_view assetName, int32_t fxQuality) {
    return AssetLoadRequest::LoadObject(assetName, fxQuality);
}

// The same request as `LoadObjectAsyncSpec` with the kind fixed to `Object`. The callback is not
// tested for null here, unlike in `CreateAssetBundleAsync`.
int32_t AssetManager::LoadObjectAsync(int32_t instanceID, std::string_view assetName, int32_t fxQuality,
                                      OnLoadAsset onLoadAsset, bool unloadBundleWhenLoaded) {
    return AssetLoadRequest::LoadObjectAsync(kNewRequestId, instanceID, assetName, fxQuality, onLoadAsset,
                                             AssetType::Object, unloadBundleWhenLoaded);
}

int32_t AssetManager::LoadObjectAsyncSpec(int32_t instanceID, std::string_view assetName, int32_t fxQuality,
                                          OnLoadAsset onLoadAsset, AssetType assetType, bool unloadBundleWhenLoaded) {
    return AssetLoadRequest::LoadObjectAsync(kNewRequestId, instanceID, assetName, fxQuality, onLoadAsset, assetType,
                                             unloadBundleWhenLoaded);
}

bool AssetManager::IsObjectLoading(std::string_view assetName) {
    return AssetLoadRequest::IsObjectLoading(assetName);
}

Ref<engine::AssetRequest> AssetManager::GetObjectLoadRequest(int32_t requestID) {
    return AssetLoadRequest::GetObjectLoadRequest(requestID);
}

// Takes the id that `LoadObjectAsync` returned together with the name that was asked for, so
// callers need to keep both.
bool AssetManager::CancelLoadObjectRequest(int32_t requestID, std::string_view assetName) {
    return AssetLoadRequest::CancelLoadObjectRequest(requestID, assetName);
}

bool AssetManager::IsObjectLoadInQueue(int32_t requestID) {
    return AssetLoadRequest::IsObjectLoadInQueue(requestID);
}

bool AssetManager::IsObjectLoaded(std::string_view assetName) {
    return ObjectReference1::IsObjectLoaded(assetName);
}

// Asks two classes: `ObjectReference1` knows what is loaded, `AssetLoadRequest` what is under way.
// An asset still in the queue fails the first test and passes the second.
bool AssetManager::IsObjectLoadingOrLoaded(std::string_view assetName) {
    return IsObjectLoaded(assetName) || IsObjectLoading(assetName);
}

Ref<engine::Asset> AssetManager::GetObject(std::string_view assetName) {
    return ObjectReference1::GetObject(assetName);
}

bool AssetManager::ReleaseObject(std::string_view assetName) {
    return ObjectReference1::ReleaseObject(assetName);
}

// The delay is not a promise. An object released with 30 seconds to go is dropped earlier if
// `ReleaseAllDelayedObjects` runs in between, as it does on low memory and before a scene change.
bool AssetManager::ReleaseObjectDelay(std::string_view assetName, float delaySec) {
    return ObjectReference1::ReleaseObjectDelay(assetName, delaySec);
}

void AssetManager::ReleaseAllDelayedObjects() {
    ObjectReference1::ReleaseAllDelayedObjects();
}

std::string AssetManager::DumpObjectReferenceCount() {
    return ObjectReference1::DumpObjectReferenceCount();
}

void AssetManager::SaveSnapshotObjectReferenceCount() {
    ObjectReference1::SaveSnapshotObjectReferenceCount();
}

// Needs an earlier `SaveSnapshotObjectReferenceCount`. This snapshot is apart from the one for
// bundles, so saving one does not renew the other.
std::string AssetManager::DumpSnapshotObjectReferenceCountDiff() {
    return ObjectReference1::DumpSnapshotObjectReferenceCountDiff();
}

// Unlike `LoadSingleScene`, this takes the bundle name and the mode from the caller and does not
// look at `RUN_VIA_BUNDLES`. It answers with the load itself rather than a request id.
Ref<engine::SceneLoad> AssetManager::LoadSceneAsync(std::string_view abName, std::string_view fxName, int32_t fxQuality,
                                                    engine::SceneLoadMode mode, OnLoadScene onLoadScene) {
    return SceneLoadRequest::LoadSceneAsync(abName, fxName, fxQuality, mode, onLoadScene);
}

}  // namespace ZR::Framework
