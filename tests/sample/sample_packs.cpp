/*
 * Lays a freshly copied sample into the test's own folders, opens its packs and brings up the UI
 * services that read from them. OpenPacks comes first, since it puts the files in place and fills
 * the static patch list. StartSampleUiServices or the fuller StartSampleUi may follow, and
 * ClosePacks ends the test by undoing only what OpenPacks opened and listed.
 */
#include "sample_packs.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "assets/paths/atlas_sprites.h"
#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "boot/data/package_manager.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/app/ui_defines.h"
#include "core/app/zr_root.h"
#include "core/settings/static_config.h"
#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/object/strings.h"
#include "support/game/client_driver.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "ui/input/qv_input_mgr.h"
#include "ui/qv_ui_manager.h"

namespace ZR {
namespace {

/// Lays the sample out in this test's package and persistent folders, as an install and an update would leave it. The
/// sample is built once for the whole program, and each test gets a fresh copy of it.
void BuildSample() {
    namespace fs = std::filesystem;
    const testing_support::SampleBuild& sample = testing_support::BuiltSample();
    testing_support::InstallPackage(sample, engine::DataFolders::Application());
    const std::string data = engine::DataFolders::Persistent() + "/dat";
    fs::create_directories(data);
    // Subfolders are copied too, and a file already there is replaced; without overwrite_existing
    // the copy would throw on the first such file.
    fs::copy(sample.data, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace

void OpenPacks() {
    BuildSample();
    Framework::GamePatcher::patchList = Make<Framework::GamePatcher::PatchListInfo>();
    const std::string checksums = engine::DataFolders::Persistent() + "/dat/checksums.json";
    const engine::Json listed = engine::Json::Parse(engine::AsText(engine::File::Read(checksums)));
    // Each key names a pack and its integer value is the checksum: a member "a": 7 ends as
    // files["a"].checksum == 7. The list is new on each call, so no entry of an earlier test
    // remains.
    for (const engine::JsonMember& pack : listed.Members()) {
        Framework::GamePatcher::patchList->files[pack.key].checksum = pack.value.AsInt();
    }
    StaticConfig::InitStaticConfig();
    // A failure here is recorded but does not stop the caller, so a fixture's constructor still
    // runs on.
    EXPECT_TRUE(Framework::PackageManager::InitAllPak());
}

void ClosePacks() {
    Framework::PackageManager::CloseAllPak();
    Framework::GamePatcher::patchList = nullptr;
}

void StartSampleUiServices() {
    testing_support::StartGameServices();
    StaticConfig::RUN_VIA_BUNDLES = true;
    Framework::BundleAssets::LoadBundleList(true);
    Framework::AssetManager::Initialize();
    testing_support::LoadTables();
    Framework::ResourceManager::InstallSpriteAssetHook();
    Framework::AtlasSprites::LoadSpriteAtlasDict();
    QVClient::QVAssetMgr::Ins()->LoadI18NConfig();
    QVClient::QVAssetMgr::Ins()->LoadFontFallback();
    UIDefines::Instance();
    QVClient::QVUIManager::Ins()->Init();
}

// Adds the input module and the root's behaviour to the services; a test that needs neither can
// call StartSampleUiServices alone.
void StartSampleUi() {
    StartSampleUiServices();
    QVClient::CustomInput::QVInputMgr::Ins()->Init();
    ZRRoot::Instance()->zrRootBehaviour = ZRRoot::Instance()->goRoot->AddComponent<ZRRoot::ZRRootBehaviour>();
}

}  // namespace ZR
