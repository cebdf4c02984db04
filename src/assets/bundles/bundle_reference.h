// Counts the holders of each loaded bundle. One that loses its last is unloaded a few updates later, unless it is taken
// again by then.

#pragma once

#include "assets/asset_types.h"

namespace ZR::Framework {

class BundleReference {
public:
    BundleReference() = delete;

    /// Takes one reference if it is loaded, and on request one of each dependency that is.
    static Ref<engine::Bundle> GetAssetBundle(const BundleName& abName, bool getDependsBundle = true);
    /// Takes no reference.
    static Ref<engine::Bundle> GetAssetBundleDirect(const BundleName& abName);
    static bool IsAssetBundleCreated(const BundleName& abName);
    /// The same, without an error for an invalid name.
    static bool IsAssetBundleExist(const BundleName& abName);
    /// Records a bundle that was just opened. Refused while another is held under the name.
    static bool AddAssetBundle(const BundleName& abName, Ref<engine::Bundle> assetBundle, int32_t refCount = 1);

    /// Gives back that many references, or all for a number below 1; dependencies never go immediately. Giving back
    /// more than are held leaves the bundle loaded. Its unload destroys the assets that came from it.
    static bool ReleaseAssetBundle(const BundleName& abName, bool releaseImmediately = false, int32_t refCount = 1,
                                   bool releaseDepends = true);
    /// The same, but the assets outlive the unload. The last release decides.
    static bool ReleaseAssetBundleUnloadFalse(const BundleName& abName, bool releaseImmediately = false,
                                              int32_t refCount = 1, bool releaseDepends = true);
    /// Does nothing: a bundle without holders goes by itself.
    static void ReleaseUselessBundles();
    /// Counts the pending unloads down by one.
    static void CheckUnloadBundles();
    /// In updates; a number below 1 restores the default.
    static void SetReleaseBundleDelay(int32_t frames);

    /// Notes every count, so that `ClearTagAssetsBundles` can give back what has been taken since.
    static void StartTagAssetsBundles();
    static void ClearTagAssetsBundles(ExcludeList excludeList = nullptr);
    // The bundles that clearing the tag always spares.
    static void AddUnLoadABForClearTag(const std::string& name);
    static void RemoveUnLoadABForClearTag(const std::string& name);

    /// The number of loaded bundles.
    static int32_t GetBundleReferencesCount();
    SCRIPT_METHOD static std::string DumpBundleReferenceCount();
    static void SaveSnapshotReferenceCount();
    /// The changes since the last snapshot, which it renews.
    SCRIPT_METHOD static std::string DumpSnapshotReferenceCountDiff();
};

}  // namespace ZR::Framework
