// Opens bundles, dependencies first. That always happens inside the call; a request only defers its answer.

#pragma once

#include "assets/asset_types.h"

namespace ZR::Framework {

class BundleCreateRequest {
public:
    BundleCreateRequest() = delete;

    using OnCreateAssetBundle = Framework::OnCreateAssetBundle;

    /// Takes one reference, opening the bundle if it is not loaded. None, with an error, if that fails; the references
    /// taken on its dependencies then stay taken.
    static Ref<engine::Bundle> CreateAssetBundle(const BundleName& abName, bool createDependsBundle = true);
    /// Answers with the request's id, or 0 for an invalid name.
    static int32_t CreateAssetBundleAsync(int32_t requestID, int32_t instanceID, const BundleName& abName,
                                          OnCreateAssetBundle onCreateAssetBundle, bool createDependsBundle = true);
    /// Posts a result, with its reference, for the next update.
    static int32_t PushCreatedAssetBundle(int32_t requestID, int32_t instanceID, std::string abName,
                                          Ref<engine::Bundle> assetBundle, OnCreateAssetBundle onCreateAssetBundle);
    /// Delivers the posted results, and gives back the references of those that nobody wants.
    static void CheckAssetBundleCreateRequests();

    static bool CancelAssetBundleCreateRequest(int32_t requestID, const BundleName& abName);
    static void CancelAllAssetBundleCreateRequest(ExcludeList excludeList = nullptr);
    /// Whether a result for it is posted.
    static bool IsBundleCreating(const BundleName& abName);

    // No bundle is ever half open, so these answer none and false.
    static Ref<engine::AssetRequest> GetAssetBundleCreateRequest(int32_t requestID);
    static bool IsAssetBundleCreateInQueue(int32_t requestID);
};

}  // namespace ZR::Framework
