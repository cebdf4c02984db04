// Gives a test its bundles and their lists, in the test's own application folder.
//
//   UseBundles({
//       {"shared.dat", {{"UI/Coin", "ui/coin.png", Picture(4, 4), AssetKind::Sprite}}},
//       {"ui.dat", {{"UI/Panel", "ui/Panel.template.json", "{}"}}, {"shared.dat"}},
//   });
//   Ref<engine::Asset> panel = AssetManager::LoadObject("UI/Panel");

#pragma once

#include <string>
#include <vector>

#include "assets/asset_manager.h"
#include "engine/object/bytes.h"

namespace testing_support {

using AssetKind = ZR::Framework::AssetManager::AssetType;

struct TestAsset {
    /// What the game loads it by. A file without a name is in its bundle, but not in the lists.
    std::string name;
    /// By which other files refer to it. Its ending says what it is.
    std::string path;
    std::string contents;
    AssetKind kind = AssetKind::Object;
    /// By default the path without its ending; for a scene, without its folders too.
    std::string nameInBundle;
};

struct TestBundle {
    std::string name;
    std::vector<TestAsset> assets;
    std::vector<std::string> depends;
};

/// A PNG file of one colour.
std::string Picture(int32_t width = 2, int32_t height = 2);

/// The contents of a bundle's file.
engine::Bytes BundleBytes(const std::vector<TestAsset>& assets);

/// Writes the bundles and both lists, in place of any earlier lists.
void InstallBundles(const std::vector<TestBundle>& bundles);
/// Also has the game run from bundles, and loads the entry list.
void UseBundles(const std::vector<TestBundle>& bundles);

}  // namespace testing_support
