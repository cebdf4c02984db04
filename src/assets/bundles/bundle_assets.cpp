/*
 * Turns the bundle list into lookup tables that lead from an asset name to its bundle, its name
 * there and its type. LoadBundleList first reads a complete list, and ReplaceList then empties the
 * tables and refills them through AddBundleAssetInfo. GetBundleAssetInfo chooses between the plain
 * table and the quality table, and GetAssetBundleName builds on it. The tables share one
 * resettable state, while the dependency lists go to BundleDependencies.
 */
#include "assets/bundles/bundle_assets.h"

#include <array>

#include "assets/bundles/bundle_dependencies.h"
#include "assets/bundles/lua_bundle_data.h"
#include "assets/internal/trace.h"
#include "assets/qv_asset_mgr.h"
#include "assets/resource_utils.h"
#include "boot/data/game_consts.h"
#include "boot/update/patcher/game_patcher.h"
#include "engine/object/reset.h"
#include "engine/object/strings.h"

namespace ZR::Framework {
namespace {

using Info = Ref<BundleAssets::BundleAssetInfo>;
using BundleInfos = engine::Map<std::string, Ref<BundleAssets::BundleInfo>>;
using ListedBundles = BundleAssets::ListedBundles;

struct Quality {
    std::string_view endingInBundle;
    std::string_view endingOfName;
};

// The position of a row is its slot, and GetBundleAssetInfo reads slot `fxQuality - 1`, so the
// rows must stay in the order low, middle, high.
constexpr std::array<Quality, 3> kQualities = {{{"_LQ", "_lq.bytes"}, {"_MQ", "_mq.bytes"}, {"_HQ", "_hq.bytes"}}};

// The quality table is keyed by the base name and holds one slot per quality, which is null where
// that variant is not listed. Clip names are gathered at run time and are dropped together with
// the assets.
struct Listed {
    Ref<BundleInfos> _bundleList = Make<BundleInfos>();
    engine::OrderedMap<std::string, Info> _assetInfoDict;
    engine::HashMap<std::string, std::array<Info, kQualities.size()>> _qualityAssetInfoDict;
    engine::HashMap<std::string, std::vector<std::string>> _bundleAnimClips;
};

engine::Resettable<Listed> listed{engine::ResetStage::Game};

// Fills a local map, so a format error halfway through discards the entries read so far and gives
// null.
Ref<ListedBundles> ReadEntryList(bool packaged) {
    const auto json = GamePatcher::LoadJsonConfig<engine::Json>(GameConsts::entryBundleListName, packaged);
    if (!json) return nullptr;
    try {
        const auto bundles = Make<ListedBundles>();
        for (const auto& [abName, bundle] : json->Members()) {
            bundles->emplace(abName, engine::FromJson<BundleAssets::BundleJsonInfo>(bundle, {.tolerant = true}));
        }
        return bundles;
    } catch (const engine::FormatError& error) {
        GameLogger::Error(Format("{0} is malformed: {1}", GameConsts::entryBundleListName, error.what()));
        return nullptr;
    }
}

Ref<ListedBundles> ReadList(bool entry) {
    Ref<ListedBundles> bundles;
    if (entry) {
        bundles = ReadEntryList(false);
        // Null alone leads to the packaged copy. A list that was read but has no bundles is kept,
        // and LoadBundleList then rejects it.
        if (!bundles) bundles = ReadEntryList(true);
    } else {
        LuaBundleData::LoadLuaConfTables(bundles);
    }
    return bundles;
}

void ReplaceList(const ListedBundles& bundles) {
    BundleDependencies::ClearAssetBundleDependencies();
    BundleAssets::ClearBundleAssets();
    // The map is emptied in place, so whoever holds the one from GetBundleList sees the new
    // bundles too, each with fresh notes.
    listed->_bundleList->clear();
    for (const auto& [abName, bundle] : bundles) {
        if (bundle.depends) BundleDependencies::SetAssetBundleDepends(abName, bundle.depends);
        if (bundle.assets) {
            for (const auto& asset : *bundle.assets) {
                // An asset with an invalid name is logged and skipped there; the rest of the
                // bundle is still listed.
                BundleAssets::AddBundleAssetInfo(asset.assetName, abName, asset.assetNameInBundle, asset.assetType);
            }
        }
        (*listed->_bundleList)[abName] = Make<BundleAssets::BundleInfo>();
    }
}

// The keys are names that have passed through AdjustAssetName, and the lookup uses its argument as
// it comes, so callers need to pass the adjusted form.
Info InfoOf(std::string_view assetName) {
    const auto found = listed->_assetInfoDict.find(assetName);
    return found != listed->_assetInfoDict.end() ? found->second : nullptr;
}

// The slot is not checked here and must be below the number of qualities.
Info VariantOf(std::string_view assetName, size_t slot) {
    const auto found = listed->_qualityAssetInfoDict.find(assetName);
    return found != listed->_qualityAssetInfoDict.end() ? found->second[slot] : nullptr;
}

}  // namespace

void BundleAssets::LoadBundleList(bool entry) {
    Ref<ListedBundles> bundles;
    try {
        bundles = ReadList(entry);
    } catch (const std::exception& error) {
        GameLogger::Error(Format("Load BundleList failed: {0}", error.what()));
        return;
    }
    // An empty list counts as a failure, since going on would wipe the tables that are in use.
    if (!bundles || bundles->empty()) {
        GameLogger::Error("BundleList is empty.");
        return;
    }
    ReplaceList(*bundles);
    GameLogger::Log(Format("LoadBundleList finished. count: {0}", bundles->size()));
}

void BundleAssets::ClearBundleAssets() {
    listed->_assetInfoDict.clear();
    listed->_qualityAssetInfoDict.clear();
    listed->_bundleAnimClips.clear();
}

void BundleAssets::AddBundleAssetInfo(std::string_view assetName, std::string_view abName,
                                      std::string_view assetNameInBundle, AssetManager::AssetType assetType) {
    const auto name = ResourceUtils::AdjustAssetName(assetName);
    if (!name) return Trace::Error("[AddBundleAssetInfo]: assetName invalid.");
    const auto bundle = ResourceUtils::AdjustAssetName(abName);
    if (!bundle) return Trace::Error("[AddBundleAssetInfo]: abName invalid.");
    if (assetNameInBundle.empty()) return Trace::Error("[AddBundleAssetInfo]: assetNameInBundle invalid.");

    const auto record = [&](Info& info) {
        // A known name keeps its record object, so a reference handed out earlier shows the new
        // values. The plain and the quality table each get an object of their own.
        if (!info) info = Make<BundleAssetInfo>();
        info->abName = *bundle;
        info->assetNameInBundle = assetNameInBundle;
        info->assetType = assetType;
    };
    record(listed->_assetInfoDict[*name]);
    for (size_t slot = 0; slot < kQualities.size(); ++slot) {
        if (!assetNameInBundle.ends_with(kQualities[slot].endingInBundle)) continue;
        // For the name "fx/fire_hq.bytes" with "Fire_HQ" in the bundle, slot 2 of "fx/fire.bytes"
        // is filled. The asset also stays listed under its full name.
        const std::string baseName = engine::Strings::Replace(*name, kQualities[slot].endingOfName, ".bytes");
        record(listed->_qualityAssetInfoDict[baseName][slot]);
    }
}

Info BundleAssets::GetBundleAssetInfo(std::string_view assetName, int32_t fxQuality) {
    // Quality 3 reads slot 2. The range check keeps the slot inside the array, and a missing
    // variant is not replaced by another one.
    if (fxQuality >= 1 && fxQuality <= std::ssize(kQualities)) return VariantOf(assetName, fxQuality - 1);

    if (const auto assets = QVClient::QVAssetMgr::Ins(); assets->IfI18nTag()) {
        // With the tag "fr", "UI/Coin" is looked up as "fr/UI/Coin" first.
        if (Info translated = InfoOf(Format("{0}/{1}", assets->I18N_TAG, assetName))) return translated;
    }
    const Info plain = InfoOf(assetName);
    return plain ? plain : VariantOf(assetName, 0);
}

std::string BundleAssets::GetAssetBundleName(std::string_view assetName) {
    // Because quality 0 takes the language into account, the same name can give another bundle
    // after the language changes.
    const Info info = GetBundleAssetInfo(assetName, 0);
    return info ? info->abName : std::string(assetName);
}

Ref<BundleInfos> BundleAssets::GetBundleList() {
    return listed->_bundleList;
}

// Built anew from the plain table on each call, so changes to the result do not reach the list.
// Quality variants appear under their own full names.
engine::OrderedMap<std::string, std::vector<BundleAssets::AssetBundleInfo>> BundleAssets::GetAssetBundleInfoDict() {
    engine::OrderedMap<std::string, std::vector<AssetBundleInfo>> byBundle;
    for (const auto& [assetName, info] : listed->_assetInfoDict) {
        byBundle[info->abName].push_back({assetName, info->assetNameInBundle, info->assetType});
    }
    return byBundle;
}

void BundleAssets::AddBundleAnimClip(const std::string& abName, const std::string& clipName) {
    std::vector<std::string>& clips = listed->_bundleAnimClips[abName];
    // A clip that is added twice counts once, which matters because the count decides how clips
    // are looked up.
    if (!engine::Contains(clips, clipName)) clips.push_back(clipName);
}

int32_t BundleAssets::GetBundleAnimClipCount(std::string_view abName) {
    const auto found = listed->_bundleAnimClips.find(abName);
    return found != listed->_bundleAnimClips.end() ? static_cast<int32_t>(found->second.size()) : 0;
}

}  // namespace ZR::Framework
