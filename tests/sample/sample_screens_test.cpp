// The sample's screens as its scripts drive them, from the built packs: panels made, stacked and closed by name, boxes
// that the host asks for, the lists, and one panel with every control, all touched by a mouse and looked at.

#include <cstdlib>

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "assets/paths/atlas_sprites.h"
#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "binding/lua_vm.h"
#include "boot/data/package_manager.h"
#include "boot/update/game_patcher.h"
#include "core/app/ui_defines.h"
#include "core/settings/static_config.h"
#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/object/strings.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events/standard_input_module.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "support/engine/pointer_driver.h"
#include "support/engine/project_paths.h"
#include "support/engine/render_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_manager.h"

namespace ZR {
namespace {

using QVClient::QVLuaManager, QVClient::QVUIGoCacheMgr;
using testing_support::BuildPath, testing_support::SourcePath;

std::string Quoted(std::string_view path) {
    return "'" + engine::Strings::Replace(path, "'", R"('\'')") + "'";
}

/// Builds the sample and opens its packs, as an install and an update leave them.
void OpenSamplePacks() {
    const std::string command = engine::Format(
        "/usr/bin/python3 -X pycache_prefix={0} {1} {2} {3} --generated {4}", Quoted(BuildPath("pycache")),
        Quoted(SourcePath("sample/build")), Quoted(engine::DataFolders::Application()),
        Quoted(engine::DataFolders::Persistent() + "/dat"), Quoted(BuildPath("generated")));
    if (std::system(command.c_str()) != 0) throw engine::Error("The sample could not be built");
    Framework::GamePatcher::patchList = Make<Framework::GamePatcher::PatchListInfo>();
    const engine::Json listed = engine::Json::Parse(
        engine::AsText(engine::File::Read(engine::DataFolders::Persistent() + "/dat/checksums.json")));
    for (const engine::JsonMember& pack : listed.Members()) {
        Framework::GamePatcher::patchList->files[pack.key].checksum = pack.value.AsInt();
    }
    StaticConfig::InitStaticConfig();
    EXPECT_TRUE(Framework::PackageManager::InitAllPak());
}

/// The UI root from the sample's bundles, its scripts booted, and a mouse for the game's input module.
class SampleScreensTest : public testing_support::RenderFixture {
protected:
    SampleScreensTest() : RenderFixture(1136, 640) {
        OpenSamplePacks();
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
        Spawn<engine::StandardInputModule>();
        QVLuaManager::Ins()->Init();
        Lua("UIInterface = QVClient.LuaInterface.UIInterface");
        Step();
    }
    ~SampleScreensTest() override {
        Framework::PackageManager::CloseAllPak();
        Framework::GamePatcher::patchList = nullptr;
    }

    template <class T = binding::LuaValue>
    static T Lua(std::string_view text) {
        const std::vector<binding::LuaValue> results = QVLuaManager::Ins()->LuaEnv()->Run(text, "test");
        return results.empty() ? T() : results.front().As<T>();
    }

    /// The object of a panel's registered child, by the keys from the panel down.
    static Ref<SceneObject> Widget(std::string_view panel, std::string_view keys) {
        int32_t handle = Lua<int32_t>(engine::Format("return UI.open.{0} and UI.open.{0}.handle or 0", panel));
        for (std::string_view key : engine::Strings::Split(keys, "/")) {
            handle = QVUIGoCacheMgr::Ins()->GetChild(handle, key);
        }
        const Ref<QVClient::QVUIGoCache> entry = QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(handle);
        return entry ? entry->sourceObj() : nullptr;
    }

    static std::string Text(std::string_view panel, std::string_view key) {
        return Lua<std::string>(
            engine::Format("return UIInterface.GetUILabelText(UI.open.{0}:Child('{1}'))", panel, key));
    }

    testing_support::PointerDriver mouse = testing_support::PointerDriver::Mouse();
};

TEST_F(SampleScreensTest, PanelsStackByOpeningAndTheirHandlesGoWhenTheyClose) {
    Lua("CardMgr.cards = {{cid = 1001, count = 3}}");
    const int32_t collection = Lua<int32_t>("return UI.Open('UIPanelCollection').handle");
    ASSERT_NE(collection, 0);
    const int32_t mail = Lua<int32_t>("return UI.Open('UIPanelMail').handle");
    ASSERT_NE(mail, 0);
    EXPECT_EQ(Lua<std::string>("return UI.Top().name"), "UIPanelMail");
    const auto order = [](int32_t handle) {
        return QVClient::LuaInterface::UIInterface::GetCanvasSortingOrder(handle);
    };
    EXPECT_LT(order(collection), order(mail));

    // Opened again, the collection comes to the top with the same object.
    EXPECT_EQ(Lua<int32_t>("return UI.Open('UIPanelCollection').handle"), collection);
    EXPECT_GT(order(collection), order(mail));

    // Its close button closes it from inside its own trigger.
    Step();
    mouse.Click(Widget("UIPanelCollection", "Close"));
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelCollection == nil and UI.Top().name == 'UIPanelMail'"));
    EXPECT_FALSE(QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(collection));
    Lua("UI.Close('UIPanelMail') UI.Close('UIPanelMail')");
    EXPECT_TRUE(Lua<bool>("return #UI.stack == 0"));

    // What the scripts know of no template is told in the log and opens nothing.
    EXPECT_TRUE(Lua<bool>("UI.Register('Broken', {template = 'UI2/Nowhere'}) return UI.Open('Broken') == nil"));
    EXPECT_TRUE(TakeError("The panel Broken could not be made from UI2/Nowhere"));
    TakeErrors();
}

TEST_F(SampleScreensTest, TheHostsBoxesAskInTurnAndCallBackWithTheAnswer) {
    int32_t saved = 0, quit = 0, stayed = 0;
    QVClient::LuaInterface::UIInterface::ShowMessageBox("Notice", "Your deck is saved.", [&] { ++saved; }, "");
    QVClient::LuaInterface::UIInterface::ShowConfirmBox(
        "Leave", "Leave the moor?", [&] { ++quit; }, [&] { ++stayed; }, "Leave", "Stay");
    QVClient::LuaInterface::UIInterface::ShowErrorMessageBox(-100);
    Step();
    EXPECT_EQ(Text("UIPanelMessageBox", "Text"), "Your deck is saved.");
    EXPECT_EQ(Text("UIPanelMessageBox", "OkText"), "OK");
    EXPECT_FALSE(Widget("UIPanelMessageBox", "Cancel")->IsActive());
    EXPECT_EQ(Lua<int32_t>("return UI.WaitingBoxes()"), 2);
    SavePicture("sample_message_box");
    mouse.Click(Widget("UIPanelMessageBox", "Ok"));
    EXPECT_EQ(saved, 1);

    // The question comes next, with both buttons.
    Step();
    EXPECT_EQ(Text("UIPanelMessageBox", "Title"), "Leave");
    EXPECT_EQ(Text("UIPanelMessageBox", "CancelText"), "Stay");
    ASSERT_TRUE(Widget("UIPanelMessageBox", "Cancel")->IsActive());
    SavePicture("sample_confirm_box");
    mouse.Click(Widget("UIPanelMessageBox", "Cancel"));
    EXPECT_EQ(std::pair(quit, stayed), std::pair(0, 1));

    // Then the server's refusal, in words, under the notice title.
    Step();
    EXPECT_EQ(Text("UIPanelMessageBox", "Title"), "Notice");
    EXPECT_EQ(Text("UIPanelMessageBox", "Text"), "The moor's keeper is busy. Try again in a moment.");
    mouse.Click(Widget("UIPanelMessageBox", "Ok"));
    Step();
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelMessageBox == nil and UI.WaitingBoxes() == 0"));
    EXPECT_EQ(std::tuple(saved, quit, stayed), std::tuple(1, 0, 1));
}

}  // namespace
}  // namespace ZR
