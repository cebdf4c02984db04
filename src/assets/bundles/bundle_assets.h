// The bundle list (docs/formats.md): for each name that the game may load, its bundle, its name there and its kind.
//
//   if (auto info = BundleAssets::GetBundleAssetInfo("UI/Coin", 0)) Open(info->abName)->LoadNamed(...);

#pragma once

#include <vector>

#include "assets/asset_manager.h"
#include "engine/object/map.h"

namespace ZR::Framework {

class BundleAssets {
public:
    BundleAssets() = delete;

    /// Where one asset lives.
    class BundleAssetInfo : public Object {
    public:
        std::string abName;
        std::string assetNameInBundle;
        AssetManager::AssetType assetType = AssetManager::AssetType::Object;
    };

    /// One asset, as its bundle lists it.
    struct AssetBundleInfo {
        std::string assetName;
        std::string assetNameInBundle;
        AssetManager::AssetType assetType = AssetManager::AssetType::Object;
    };

    /// One bundle, as it is listed.
    struct BundleJsonInfo {
        std::optional<std::vector<std::string>> depends;
        std::optional<std::vector<AssetBundleInfo>> assets;
    };

    /// The scripts' own notes on a bundle.
    class BundleInfo : public Object {
    public:
        bool isInPack = false;
        int32_t animClipsCount = 0;
    };

    using ListedBundles = engine::Map<std::string, BundleJsonInfo>;

    /// Replaces the list by the small one that serves until the update, or by the full one. A failure is logged, and
    /// leaves the list as it was.
    static void LoadBundleList(bool entry);
    /// Forgets the assets, but not the bundles and their dependencies.
    static void ClearBundleAssets();
    /// Replaces an earlier record of the name. A name in the bundle that ends in "_LQ", "_MQ" or "_HQ" also makes it
    /// that quality of the base asset.
    static void AddBundleAssetInfo(std::string_view assetName, std::string_view abName,
                                   std::string_view assetNameInBundle, AssetManager::AssetType assetType);

    /// For quality 1 (low) to 3 (high), that variant or none. For any other, the first there is of the current
    /// language's variant, the asset itself and its low quality.
    static Ref<BundleAssetInfo> GetBundleAssetInfo(std::string_view assetName, int32_t fxQuality);
    /// The name itself for an asset that is not listed.
    static std::string GetAssetBundleName(std::string_view assetName);
    /// The living map.
    static Ref<engine::Map<std::string, Ref<BundleInfo>>> GetBundleList();
    /// Each bundle's assets.
    static engine::OrderedMap<std::string, std::vector<AssetBundleInfo>> GetAssetBundleInfoDict();

    /// From two clips on, a bundle's clips are found by their own names.
    static void AddBundleAnimClip(const std::string& abName, const std::string& clipName);
    static int32_t GetBundleAnimClipCount(std::string_view abName);
};

}  // namespace ZR::Framework
