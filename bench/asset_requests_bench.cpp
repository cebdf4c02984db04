// A steady stream of asset requests reuses the records of the queues: once warm, it allocates nothing of its own beyond
// what the engine's load costs.

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "assets/bundles/bundle_reference.h"
#include "assets/loading/asset_load_request.h"
#include "assets/loading/object_reference1.h"
#include "bench/support/figures.h"
#include "core/settings/static_config.h"
#include "engine/bundle/bundle.h"
#include "engine/bundle/bundle_file.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/object/reset.h"

using namespace ZR::Framework;
using engine::Make, engine::Ref;

namespace {

constexpr int kTurns = 1000;
// Short enough to fit a string's own room: a longer name is copied as it is checked, which is not the records' cost.
constexpr std::string_view kAssetName = "Coin";
constexpr std::string_view kBundleName = "coin.dat";

}  // namespace

int main() {
    ObjectReference1::AddObject(kAssetName, Make<engine::Asset>());
    int32_t answered = 0;
    const OnLoadAsset onLoadAsset = [&](const std::string& name, Ref<engine::Asset> asset, int32_t, int32_t) {
        answered += asset != nullptr;
        ObjectReference1::ReleaseObject(name);
    };
    bench::Report("asset requests: allocations in 1,000 warm loads of a loaded asset", bench::CountAllocations([&] {
                      for (int i = 0; i < kTurns; ++i) {
                          AssetLoadRequest::LoadObjectAsync(-1, 0, kAssetName, 0, onLoadAsset);
                          AssetManager::Update();
                      }
                  }),
                  0);

    const std::string path = engine::DataFolders::Persistent() + "/requests_bench.dat";
    engine::File::Write(path, engine::BundleFile::Encode({{"coin.txt", engine::ToBytes("coin")}}));
    BundleReference::AddAssetBundle(std::string(kBundleName), engine::Bundle::FromFile(path), 1);
    const OnCreateAssetBundle onCreate = [](const std::string& name, Ref<engine::Bundle>, int32_t, int32_t) {
        BundleReference::ReleaseAssetBundle(name, false, 1, true);
    };
    bench::Report("asset requests: allocations in 1,000 warm requests for an open bundle", bench::CountAllocations([&] {
                      for (int i = 0; i < kTurns; ++i) {
                          AssetManager::CreateAssetBundleAsync(0, std::string(kBundleName), onCreate);
                          AssetManager::Update();
                      }
                  }),
                  0);

    BundleAssets::AddBundleAssetInfo("Note", kBundleName, "coin", AssetManager::AssetType::Object);
    ZR::StaticConfig::RUN_VIA_BUNDLES = true;
    ZR::StaticConfig::isAsyncLoad = false;
    const Ref<engine::Bundle> bundle = BundleReference::GetAssetBundleDirect(std::string(kBundleName));
    const size_t engineAlone = bench::CountAllocations([&] {
        for (int i = 0; i < kTurns; ++i) bundle->UnloadAsset(bundle->LoadNamed("coin"));
    });
    const size_t queued = bench::CountAllocations([&] {
        for (int i = 0; i < kTurns; ++i) {
            AssetLoadRequest::LoadObjectAsync(-1, 0, "Note", 0, onLoadAsset);
            AssetManager::Update();
        }
    });
    bench::Report("asset requests: allocations in 1,000 warm queued loads, beyond the engine's own",
                  static_cast<double>(queued) - static_cast<double>(engineAlone), 0);
    // Each measured stream runs twice, once to warm up; every load of the asset must have found it.
    bench::Report("asset requests: loads answered without the asset", 4 * kTurns - answered, 0);
    engine::File::Delete(path);
    engine::ResetAll();
    return bench::Finish();
}
