/*
 * Turns a test's bundle descriptions into the files that the game reads: the encoded assets of
 * each bundle, a JSON list, and a Lua table that refers to names by number. Both lists take an
 * asset's name in its bundle from the same helper, so they agree with each other. The files are
 * all written before the game is told to load its list, because loading depends on what stands in
 * the folders by then.
 */
#include "support/game/bundle_data.h"

#include "assets/bundles/bundle_assets.h"
#include "core/settings/static_config.h"
#include "engine/bundle/bundle_file.h"
#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "engine/io/path.h"
#include "engine/object/strings.h"
#include "engine/render/bitmap.h"
#include "engine/scene/asset_decoder.h"
#include "support/game/table_data.h"

namespace testing_support {
namespace {

using engine::Format, engine::Json;

// A name given by the test wins, and a path that no decoder knows is kept whole, ending included.
// Otherwise the stem is joined to the folder, so "ui/Panel.template.json" gives "ui/Panel", while
// "scenes/Main.scene.json" gives just "Main".
std::string NameInBundle(const TestAsset& asset) {
    if (!asset.nameInBundle.empty()) return asset.nameInBundle;
    const engine::AssetDecoder* decoder = engine::AssetDecoder::For(asset.path);
    if (!decoder) return asset.path;
    const std::string_view stem = decoder->Stem(asset.path);
    return engine::Path::Join(asset.path.ends_with(".scene.json") ? "" : engine::Path::Parent(asset.path), stem);
}

std::string EntryList(const std::vector<TestBundle>& bundles) {
    Json list = Json::Object();
    for (const TestBundle& bundle : bundles) {
        Json& entry = list.Set(bundle.name, Json::Object());
        entry.Set("depends", Json::Array({bundle.depends.begin(), bundle.depends.end()}));
        Json& assets = entry.Set("assets", Json::Array());
        for (const TestAsset& asset : bundle.assets) {
            if (asset.name.empty()) continue;
            assets.Append(Json::Object({{"assetName", asset.name},
                                        {"assetNameInBundle", NameInBundle(asset)},
                                        {"assetType", static_cast<int32_t>(asset.kind)}}));
        }
    }
    return list.ToString();
}

/// One pool serves for the names of both assets and bundles.
std::string FullList(const std::vector<TestBundle>& bundles) {
    std::vector<std::string> pool;
    // A name gets its place in the pool when it is first asked for and keeps it, so a bundle that
    // is both listed and depended on has one number. The pool holds the quoted form, ready to be
    // pasted into the Lua text.
    const auto number = [&](const std::string& name) {
        const std::string quoted = Json(name).ToString();
        if (!engine::Contains(pool, quoted)) pool.push_back(quoted);
        return engine::IndexOf(pool, quoted);
    };
    std::string entries;
    for (const TestBundle& bundle : bundles) {
        std::string depends, assets;
        for (const std::string& name : bundle.depends) depends += Format("{0},", number(name));
        for (const TestAsset& asset : bundle.assets) {
            if (asset.name.empty()) continue;
            // Doubled braces print as one, and D prints the kind as a number, so an entry looks
            // like "{3,4,1 },". C++ leaves open which of the two names is numbered first, so the
            // pool's order may vary, but each number still points to its own name.
            assets += Format("{{{0},{1},{2:D} }},", number(asset.name), number(NameInBundle(asset)), asset.kind);
        }
        entries += Format("[{0}] = {{ {{ {1} }}, {{ {2} }} }},\n", number(bundle.name), depends, assets);
    }
    // The pool can be joined only now, since building the entries is what fills it.
    return "local names = {" + engine::Strings::Join(pool, ",") + "}\n" +
           "BundleLuaInfo = { BundleStringList = { asset = names, bundle = names }, BundleLuaList = {\n" + entries +
           "}}";
}

}  // namespace

std::string Picture(int32_t width, int32_t height) {
    engine::Bitmap picture(width, height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) picture.SetPixel(x, y, engine::Color::Red());
    }
    return std::string(engine::AsText(picture.EncodePng()));
}

engine::Bytes BundleBytes(const std::vector<TestAsset>& assets) {
    std::map<std::string, engine::Bytes> files;
    // If two assets share a path, the first one stays, as emplace does not overwrite.
    for (const TestAsset& asset : assets) files.emplace(asset.path, engine::ToBytes(asset.contents));
    engine::Bytes bytes = engine::BundleFile::Encode(files);
    // The file is one byte longer than the encoding: a zero stands ahead of it, and the encoded
    // data begins at the second byte.
    bytes.insert(bytes.begin(), 0);
    return bytes;
}

void InstallBundles(const std::vector<TestBundle>& bundles) {
    using engine::DataFolders::Application, engine::DataFolders::PackagedRaw, engine::Path::Join;
    for (const TestBundle& bundle : bundles) {
        engine::File::Write(Join(PackagedRaw(), bundle.name), BundleBytes(bundle.assets));
    }
    engine::File::Write(Join(Application(), "texts/EntryBundleList.json"), EntryList(bundles));
    InstallDataFile("LuaScripts/BundleTable/BundleEntry.lua", FullList(bundles));
}

void UseBundles(const std::vector<TestBundle>& bundles) {
    InstallBundles(bundles);
    ZR::StaticConfig::RUN_VIA_BUNDLES = true;
    ZR::Framework::BundleAssets::LoadBundleList(true);
}

}  // namespace testing_support
