// The references that one load has taken of a bundle and its dependencies. It remembers them, so that exactly these are
// given back, whatever has become of the language and the bundle list meanwhile.

#pragma once

#include "assets/asset_types.h"

namespace ZR::Framework {

class NO_SCRIPT BundleHold {
public:
    /// Stands for references that have been taken already. It is empty if the bundle is not loaded.
    static BundleHold Of(const std::string& abName);

    /// None once it is unloaded, even if it has been opened again since.
    Ref<engine::Bundle> GetBundle() const;

    /// The same bundle, with nothing to give back.
    BundleHold WithoutReferences() const;

    // For one call of one copy. They do nothing once the bundle is unloaded.
    void Release() const;
    void ReleaseKeepingAssets() const;

private:
    void ReleaseBy(bool (*release)(const BundleName&, bool, int32_t, bool)) const;

    BundleName abName;  // none if there is nothing to give back
    Weak<engine::Bundle> bundle;
    Ref<List<std::string>> dependencies;
};

}  // namespace ZR::Framework
