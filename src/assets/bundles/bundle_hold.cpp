/*
 * Notes a bundle and its dependency list at load time, and later gives back one reference of each
 * through BundleReference. The weak reference tells whether the bundle it was made for still
 * exists.
 */
#include "assets/bundles/bundle_hold.h"

#include "assets/bundles/bundle_dependencies.h"
#include "assets/bundles/bundle_reference.h"
#include "engine/bundle/bundle.h"

namespace ZR::Framework {

BundleHold BundleHold::Of(const std::string& abName) {
    BundleHold hold;
    hold.abName = abName;
    hold.bundle = BundleReference::GetAssetBundleDirect(hold.abName);
    hold.dependencies = BundleDependencies::GetAssetBundleDependencies(abName);
    return hold;
}

Ref<engine::Bundle> BundleHold::GetBundle() const {
    return bundle ? bundle.Lock() : nullptr;
}

// Without a name, ReleaseBy returns at once, while GetBundle works as before.
BundleHold BundleHold::WithoutReferences() const {
    BundleHold hold;
    hold.bundle = bundle;
    return hold;
}

void BundleHold::Release() const {
    ReleaseBy(&BundleReference::ReleaseAssetBundle);
}

void BundleHold::ReleaseKeepingAssets() const {
    ReleaseBy(&BundleReference::ReleaseAssetBundleUnloadFalse);
}

void BundleHold::ReleaseBy(bool (*release)(const BundleName&, bool, int32_t, bool)) const {
    if (!abName || !bundle) return;
    // The last argument is false because the remembered list is walked here; true would release
    // the currently listed dependencies as well.
    for (size_t i = 0; dependencies && i < dependencies->size(); ++i) release((*dependencies)[i], false, 1, false);
    release(abName, false, 1, false);
}

}  // namespace ZR::Framework
