// A started asset layer, with a few assets of each kind that the game loads by name.

#pragma once

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "assets/loading/object_reference1.h"
#include "assets/paths/atlas_sprites.h"
#include "core/settings/static_config.h"
#include "support/game/bundle_data.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"

namespace testing_support {

// Brings up the asset layer in its constructor, so a derived test starts with bundles installed
// and AssetManager initialized. A test adds its own bundles through the constructor argument and
// checks for leaks with ExpectNothingLoaded.
class ResourceFixture : public GameFixture {
protected:
    using AssetManager = ZR::Framework::AssetManager;

    explicit ResourceFixture(std::vector<TestBundle> bundles = {}) {
        bundles.push_back(
            {"props.dat",
             {{"Lamp", "Lamp.template.json", R"({"tag": "Made", "position": [0, 2, 0], "children": [{}]})"},
              {"Spark", "Spark.template.json", R"({"tag": "Made", "scale": 3})"},
              {"Stage", "Stage.template.json", kStage},
              {"", "view.target.json", R"({"width": 4, "height": 4})"}}});
        bundles.push_back({"pictures.dat",
                           {{"Card", "card.png", Picture(6, 5), AssetKind::Texture2D},
                            {"Atlas/Card", "small_card.png", Picture(), AssetKind::Sprite},
                            {"Atlas/Main", "main.atlas.json", kAtlas},
                            {"BeforeUpdate/BeforeUpdate", "early.atlas.json", kAtlas},
                            {"", "page.png", Picture(4, 2)}}});
        // The last field names pictures.dat because the icons asset takes its sprite from
        // main.atlas.json, which lives in that bundle.
        bundles.push_back({"ui.dat",
                           {{"Panel", "Panel.template.json", kPanel},
                            {"Font/Icons/IconsSprite", "icons.asset.json",
                             R"({"$type": "InlineSprites", "sprites": ["main.atlas.json#coin"]})"}},
                           {"pictures.dat"}});
        // The order matters: the bundles must be installed before their list is loaded, and
        // AtlasSprites.json must be written before LoadSpriteAtlasDict runs.
        InstallBundles(bundles);
        ZR::StaticConfig::RUN_VIA_BUNDLES = true;
        ZR::Framework::BundleAssets::LoadBundleList(false);
        InstallDataFile("Config/AtlasSprites.json", R"({"Atlas/Main": {"supportLang": ["en"], "sprites": [
            {"assetName": "Atlas/Coin", "spriteName": "coin"}, {"assetName": "Gem", "spriteName": "gem"}]}})");
        ZR::Framework::AtlasSprites::LoadSpriteAtlasDict();
        AssetManager::Initialize();
    }

    // Counts by asset name, so two clones of one template show up as 2 under a single name.
    static int32_t References(std::string_view assetName) {
        return ZR::Framework::ObjectReference1::GetObjectRefCount(assetName);
    }

    /// Runs frames and logic ticks until every load, and every countdown that follows one, must be over.
    void Settle() {
        // A load that needs more than these 16 rounds would still be under way when Settle
        // returns.
        for (int tick = 0; tick < 16; ++tick) {
            Step();
            AssetManager::Update();
        }
    }

    // Settles first, because references may be given back some ticks after their last use.
    // Comparing the dumps with an empty string makes a failure print the names that are still
    // held.
    void ExpectNothingLoaded() {
        Settle();
        EXPECT_EQ(AssetManager::DumpObjectReferenceCount(), "");
        EXPECT_EQ(AssetManager::DumpBundleReferenceCount(), "");
    }

private:
    static constexpr auto kStage = R"({"tag": "Made", "components": {"Camera": {"target": "view.target.json"}}})";
    // The two 2x2 sprites lie side by side and fill the 4x2 page.png: coin covers x 0 to 2, gem x
    // 2 to 4.
    static constexpr auto kAtlas =
        R"({"texture": "page.png", "sprites": {"coin": {"rect": [0, 0, 2, 2]}, "gem": {"rect": [2, 0, 2, 2]}}})";
    // A clone of Panel pulls in two more templates: Stage through EffectRT, and Spark through
    // EffectLoader as soon as it is enabled.
    static constexpr auto kPanel = R"({"tag": "Made", "components": {
        "RawImage": {},
        "EffectRT": {"blueprintPath": "Stage"},
        "EffectLoader": {"m_AssetName": "Spark", "m_AutoLoadOnEnable": true}}})";
};

}  // namespace testing_support
