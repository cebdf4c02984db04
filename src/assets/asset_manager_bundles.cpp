// The asset manager's operations on bundles.

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_create_request.h"
#include "assets/bundles/bundle_reference.h"

namespace ZR::Framework {

// The `true` here, and in the create and release calls below, takes in the dependencies. Keep them
// alike: a bundle taken with its dependencies but released without them would leave the
// dependencies' counts too high.
Ref<engine::Bundle> AssetManager::GetAssetBundle(const BundleName& abName) {
    return BundleReference::GetAssetBundle(abName, true);
}

Ref<engine::Bundle> AssetManager::CreateAssetBundle(const BundleName& abName) {
    return BundleCreateRequest::CreateAssetBundle(abName, true);
}

int32_t AssetManager::CreateAssetBundleAsync(int32_t instanceID, const BundleName& abName,
                                             OnCreateAssetBundle onCreateAssetBundle) {
    // Without a callback nobody would receive the bundle, or know of the reference to give back,
    // so no request is made. The caller gets 0 in place of a request id.
    if (!onCreateAssetBundle) return 0;
    return BundleCreateRequest::CreateAssetBundleAsync(kNewRequestId, instanceID, abName, onCreateAssetBundle, true);
}

Ref<engine::AssetRequest> AssetManager::GetAssetBundleCreateRequest(int32_t requestID) {
    return BundleCreateRequest::GetAssetBundleCreateRequest(requestID);
}

bool AssetManager::IsAssetBundleCreateInQueue(int32_t requestID) {
    return BundleCreateRequest::IsAssetBundleCreateInQueue(requestID);
}

bool AssetManager::CancelAssetBundleCreateRequest(int32_t requestID, const BundleName& abName) {
    return BundleCreateRequest::CancelAssetBundleCreateRequest(requestID, abName);
}

bool AssetManager::IsBundleCreating(const BundleName& abName) {
    return BundleCreateRequest::IsBundleCreating(abName);
}

bool AssetManager::IsAssetBundleCreated(const BundleName& abName) {
    return BundleReference::IsAssetBundleCreated(abName);
}

// True from the moment a request is queued until the bundle is released. For a bundle still
// loading, the first test fails and the second answers true.
bool AssetManager::IsBundleCreatingOrCreated(const BundleName& abName) {
    return IsAssetBundleCreated(abName) || IsBundleCreating(abName);
}

// `refCount` gives back several references in one call: a caller that created the bundle three
// times can pass 3 instead of calling three times.
bool AssetManager::ReleaseAssetBundle(const BundleName& abName, bool releaseImmediately, int32_t refCount) {
    return BundleReference::ReleaseAssetBundle(abName, releaseImmediately, refCount, true);
}

bool AssetManager::ReleaseAssetBundleUnloadFalse(const BundleName& abName, bool releaseImmediately, int32_t refCount) {
    return BundleReference::ReleaseAssetBundleUnloadFalse(abName, releaseImmediately, refCount, true);
}

// Passes on to `ReleaseUselessBundles`, so a caller must not take it as proof that every bundle is
// gone.
void AssetManager::ReleaseAllAssetBundles() {
    BundleReference::ReleaseUselessBundles();
}

void AssetManager::StartTagAssetsBundles() {
    BundleReference::StartTagAssetsBundles();
}

// The list is passed as it is. `ClearBeforeLoading` has already had its names adjusted by then; a
// direct caller has to bring them in the adjusted form.
void AssetManager::ClearTagAssetsBundles(ExcludeList excludeLst) {
    BundleReference::ClearTagAssetsBundles(excludeLst);
}

void AssetManager::AddUnLoadABForClearTag(const std::string& name) {
    BundleReference::AddUnLoadABForClearTag(name);
}

void AssetManager::RemoveUnLoadABForClearTag(const std::string& name) {
    BundleReference::RemoveUnLoadABForClearTag(name);
}

std::string AssetManager::DumpBundleReferenceCount() {
    return BundleReference::DumpBundleReferenceCount();
}

void AssetManager::SaveSnapshotReferenceCount() {
    BundleReference::SaveSnapshotReferenceCount();
}

// Compares with what `SaveSnapshotReferenceCount` stored, so that has to be called first.
std::string AssetManager::DumpSnapshotReferenceCountDiff() {
    return BundleReference::DumpSnapshotReferenceCountDiff();
}

}  // namespace ZR::Framework
