/*
 * Opens bundles on the spot and hands results to asynchronous callers through a queue.
 * CreateAssetBundle does the opening and leaves the counting to BundleReference;
 * CreateAssetBundleAsync calls it and posts the outcome, which CheckAssetBundleCreateRequests
 * later delivers. A queued result carries the reference taken for it, which passes to the callback
 * or is released. Cancelling merely marks a result, so that its reference is still given back at
 * delivery.
 */
#include "assets/bundles/bundle_create_request.h"

#include <algorithm>

#include "assets/bundles/bundle_dependencies.h"
#include "assets/bundles/bundle_reference.h"
#include "assets/internal/checked_names.h"
#include "assets/internal/delivery_queue.h"
#include "boot/update/patcher/game_patcher.h"
#include "engine/bundle/bundle.h"
#include "engine/object/reset.h"

namespace ZR::Framework {
namespace {

/// Every bundle file starts with a byte that is no part of the bundle.
constexpr int64_t kBundleOffset = 1;

struct PostCreatedAssetBundle {
    int32_t requestID;
    int32_t instanceID;
    std::string abName;
    Ref<engine::Bundle> assetBundle;
    OnCreateAssetBundle onCreateAssetBundle;
    bool isCanceled = false;
};

engine::Resettable<DeliveryQueue<PostCreatedAssetBundle>> _postCreatedAssetBundles{engine::ResetStage::Game};

// A dependency that fails is logged, and the others are still opened. Each is created without its
// own dependencies, so lists that name each other cannot cause endless recursion.
void CreateDependencies(const std::string& abName) {
    BundleDependencies::ForEach(abName, [&](const BundleName& dependency) {
        if (BundleCreateRequest::CreateAssetBundle(dependency, false)) return;
        Trace::Error("[CreateAssetBundle]: Create depend assetbundle failed. abName, depend: {0} {1}", abName,
                     dependency);
    });
}

Ref<engine::Bundle> OpenFile(const std::string& abName) {
    const std::string path = GamePatcher::GetABLoadPath(abName);
    GameLogger::Log(Format("LoadFromFile {0}", path));
    // Turns an exception into null, so that callers have a single kind of failure to check.
    try {
        return engine::Bundle::FromFile(path, kBundleOffset);
    } catch (const std::exception& error) {
        GameLogger::Error(Format("LoadFromFile error: {0}", error.what()));
        return nullptr;
    }
}

}  // namespace

Ref<engine::Bundle> BundleCreateRequest::CreateAssetBundle(const BundleName& abName, bool createDependsBundle) {
    Trace::Info("[CreateAssetBundle]: {0}", abName);
    const BundleName name = CheckedBundleName(abName, "[CreateAssetBundle]: abName invalid.");
    if (!name) return nullptr;
    // A bundle that is already open gains a reference here, and so do its loaded dependencies if
    // they are asked for.
    if (auto loaded = BundleReference::GetAssetBundle(name, createDependsBundle)) return loaded;

    // Dependencies are opened before the bundle itself. If "a" lists "a", the first step opens it
    // with count 1 and the second lookup raises that to 2, which matches a release that lowers it
    // once as a dependency and once as itself.
    if (createDependsBundle) {
        CreateDependencies(*name);
        // A list may name a bundle among its own dependencies.
        if (auto loaded = BundleReference::GetAssetBundle(name, false)) return loaded;
    }
    const Ref<engine::Bundle> bundle = OpenFile(*name);
    Trace::Info("[CreateAssetBundle]: load assetbundle {0}{1}", name, bundle);
    // The count of 1 is the caller's own reference.
    if (bundle) BundleReference::AddAssetBundle(name, bundle, 1);
    return bundle;
}

int32_t BundleCreateRequest::CreateAssetBundleAsync(int32_t requestID, int32_t instanceID, const BundleName& abName,
                                                    OnCreateAssetBundle onCreateAssetBundle, bool createDependsBundle) {
    Trace::Info("[CreateAssetBundleAsync]: {0}", abName);
    const BundleName name = CheckedBundleName(abName, "[CreateAssetBundleAsync]: abName invalid.");
    if (!name) return 0;
    // The id is settled before the paths part, so the caller also gets a valid one when there is
    // no callback.
    requestID = ResourceUtils::RequestIdOrNext(requestID);

    const Ref<engine::Bundle> bundle = CreateAssetBundle(name, createDependsBundle);
    // A bundle that failed to open is posted as well, and its callback receives null instead of
    // waiting for an answer in vain.
    if (onCreateAssetBundle) return PushCreatedAssetBundle(requestID, instanceID, *name, bundle, onCreateAssetBundle);
    if (bundle) {
        // With no callback, nobody would take over the reference. It is given back now, but the
        // unload itself still waits for its countdown.
        BundleReference::ReleaseAssetBundle(name, false, 1, true);
        Trace::Error("[CreateAssetBundleAsync]: release cause of no handler{0}", name);
    }
    return requestID;
}

// The name is stored as given, whereas cancelling and IsBundleCreating compare with the adjusted
// name, so pass an adjusted one.
int32_t BundleCreateRequest::PushCreatedAssetBundle(int32_t requestID, int32_t instanceID, std::string abName,
                                                    Ref<engine::Bundle> assetBundle,
                                                    OnCreateAssetBundle onCreateAssetBundle) {
    requestID = ResourceUtils::RequestIdOrNext(requestID);
    Trace::Info("[PushCreatedAssetBundle]: {0}{1}", requestID, abName);
    _postCreatedAssetBundles->Post({requestID, instanceID, std::move(abName), assetBundle, onCreateAssetBundle});
    return requestID;
}

void BundleCreateRequest::CheckAssetBundleCreateRequests() {
    _postCreatedAssetBundles->DeliverAll([](const PostCreatedAssetBundle& result) {
        if (result.onCreateAssetBundle && !result.isCanceled) {
            result.onCreateAssetBundle(result.abName, result.assetBundle, result.requestID, result.instanceID);
        } else if (result.assetBundle) {
            BundleReference::ReleaseAssetBundle(result.abName, false, 1, true);
        }
    });
}

bool BundleCreateRequest::CancelAssetBundleCreateRequest(int32_t requestID, const BundleName& abName) {
    const BundleName name = CheckedBundleName(abName, "[CancelAssetBundleCreateRequest]: abName invalid.");
    bool found = false;
    for (PostCreatedAssetBundle& result : _postCreatedAssetBundles->Waiting()) {
        // Both id and name must match. The loop goes on after a match, so several results under
        // one id are all cancelled; an invalid name equals no stored name and gives false.
        if (result.requestID == requestID && result.abName == name) found = result.isCanceled = true;
    }
    return found;
}

void BundleCreateRequest::CancelAllAssetBundleCreateRequest(ExcludeList excludeList) {
    for (PostCreatedAssetBundle& result : _postCreatedAssetBundles->Waiting()) {
        // The excluded names are compared with the names as stored in the queue.
        if (!IsExcluded(excludeList, result.abName)) result.isCanceled = true;
    }
}

// A cancelled result still counts until it is taken from the queue.
bool BundleCreateRequest::IsBundleCreating(const BundleName& abName) {
    const BundleName name = CheckedBundleName(abName, "[IsBundleCreating]: abName invalid.");
    return std::ranges::any_of(_postCreatedAssetBundles->Waiting(),
                               [&](const PostCreatedAssetBundle& result) { return result.abName == name; });
}

Ref<engine::AssetRequest> BundleCreateRequest::GetAssetBundleCreateRequest(int32_t) {
    return nullptr;
}

bool BundleCreateRequest::IsAssetBundleCreateInQueue(int32_t) {
    return false;
}

}  // namespace ZR::Framework
