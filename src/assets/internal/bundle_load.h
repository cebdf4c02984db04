// One load of one asset out of its bundle, by its kind: at once, or in the background.

#pragma once

#include "assets/bundles/bundle_assets.h"

namespace ZR::Framework {

class BundleLoad {
public:
    using Info = BundleAssets::BundleAssetInfo;

    static BundleLoad Now(engine::Bundle& bundle, const Info& info, AssetManager::AssetType kind);
    static BundleLoad InBackground(engine::Bundle& bundle, const Info& info, AssetManager::AssetType kind);

    /// False if it has failed already.
    bool HasStarted() const { return request || loadedObj; }
    bool IsDone() const;
    /// None until it is done, and if it has failed.
    Ref<engine::Asset> Result() const;
    /// None unless it runs in the background.
    const Ref<engine::AssetRequest>& Request() const { return request; }

private:
    Ref<engine::AssetRequest> request;
    Ref<engine::Asset> loadedObj;
    /// Set if the request is for all clips of the bundle.
    std::optional<std::string> clipName;
};

}  // namespace ZR::Framework
