/*
 * Gets one asset out of an open bundle, directly or through a request, behind one common result. A
 * load by name is the rule; for some animation clips, all clips are loaded and the wanted one is
 * picked by its own name.
 */
#include "assets/internal/bundle_load.h"

#include <algorithm>

#include "assets/internal/asset_kinds.h"
#include "engine/bundle/bundle.h"

namespace ZR::Framework {
namespace {

using AssetType = AssetManager::AssetType;
using engine::Asset;

/// A bundle of several clips lists them by their own names, and these need not be their files'.
bool IsOneOfManyClips(const engine::Bundle& bundle, const BundleLoad::Info& info, AssetType kind) {
    // Both must hold: with a single clip, or if the bundle knows the name, the load by name is
    // used.
    return kind == AssetType::AnimationClip && BundleAssets::GetBundleAnimClipCount(info.abName) >= 2 &&
           !bundle.Contains(info.assetNameInBundle);
}

Ref<Asset> FirstNamed(const std::vector<Ref<Asset>>& assets, std::string_view name) {
    const auto found = std::ranges::find_if(assets, [&](const Ref<Asset>& asset) { return asset->Name() == name; });
    return found != assets.end() ? *found : nullptr;
}

}  // namespace

BundleLoad BundleLoad::Now(engine::Bundle& bundle, const Info& info, AssetType kind) {
    BundleLoad load;
    if (const engine::Type* type = TypeToLoad(kind)) {
        load.loadedObj = IsOneOfManyClips(bundle, info, kind)
                             ? FirstNamed(bundle.LoadAllOf(*type), info.assetNameInBundle)
                             : bundle.LoadNamed(info.assetNameInBundle, *type);
    }
    return load;
}

BundleLoad BundleLoad::InBackground(engine::Bundle& bundle, const Info& info, AssetType kind) {
    BundleLoad load;
    const engine::Type* type = TypeToLoad(kind);
    if (!type) return load;
    if (IsOneOfManyClips(bundle, info, kind)) {
        // Kept until `Result`, since the clip can be picked only when the request has loaded them
        // all.
        load.clipName = info.assetNameInBundle;
        load.request = bundle.LoadAllOfAsync(*type);
    } else {
        load.request = bundle.LoadNamedAsync(info.assetNameInBundle, *type);
    }
    return load;
}

bool BundleLoad::IsDone() const {
    // Without a request, the load was either finished by `Now` or never started, so there is
    // nothing to wait for.
    return !request || request->IsDone();
}

Ref<Asset> BundleLoad::Result() const {
    if (!request) return loadedObj;
    return clipName ? FirstNamed(request->AllAssets(), *clipName) : request->GetAsset();
}

}  // namespace ZR::Framework
