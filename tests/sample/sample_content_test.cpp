// The sample game as its build makes it: the packs open with the client's key, and the tables, the scripts, the
// bundle list and every asset in it load through the client's own loaders, without an error line.

#include <cstdlib>

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "boot/data/package_manager.h"
#include "boot/update/game_patcher.h"
#include "core/app/zr_root.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/static_config.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/codec/json.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/object/strings.h"
#include "engine/render/material.h"
#include "engine/render/model.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "lua/qv_lua_manager.h"
#include "support/engine/project_paths.h"
#include "support/engine/render_fixture.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/interface.h"
#include "tables/rows/pve.h"
#include "tables/rows/skills.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"

namespace ZR {
namespace {

using engine::Scenes, engine::SceneLoadMode, testing_support::BuildPath, testing_support::SourcePath;
using Framework::AssetManager, Framework::BundleAssets, Framework::PackageManager, QVClient::QVLuaManager;

std::string Quoted(std::string_view path) {
    return "'" + engine::Strings::Replace(path, "'", R"('\'')") + "'";
}

/// Builds the sample into this test's package and persistent folders, as an install and an update would leave it.
void BuildSample() {
    const std::string command = engine::Format(
        "/usr/bin/python3 -X pycache_prefix={0} {1} {2} {3} --generated {4}", Quoted(BuildPath("pycache")),
        Quoted(SourcePath("sample/build")), Quoted(engine::DataFolders::Application()),
        Quoted(engine::DataFolders::Persistent() + "/dat"), Quoted(BuildPath("generated")));
    if (std::system(command.c_str()) != 0) throw engine::Error("The sample could not be built");
}

class SampleTest : public testing_support::ScriptFixture {
protected:
    SampleTest() {
        BuildSample();
        // What the updater would have downloaded with the packs.
        Framework::GamePatcher::patchList = Make<Framework::GamePatcher::PatchListInfo>();
        const std::string checksums = engine::DataFolders::Persistent() + "/dat/checksums.json";
        const engine::Json listed = engine::Json::Parse(engine::AsText(engine::File::Read(checksums)));
        for (const engine::JsonMember& pack : listed.Members()) {
            Framework::GamePatcher::patchList->files[pack.key].checksum = pack.value.AsInt();
        }
        StaticConfig::InitStaticConfig();
        EXPECT_TRUE(PackageManager::InitAllPak());
    }

    ~SampleTest() override {
        PackageManager::CloseAllPak();
        Framework::GamePatcher::patchList = nullptr;
    }

    /// The names that the packaged bundle list offers, by their kind.
    static std::vector<std::pair<std::string, int32_t>> ListedAssets() {
        const engine::Json list = engine::Json::Parse(
            engine::AsText(engine::File::Read(engine::DataFolders::Application() + "/texts/EntryBundleList.json")));
        std::vector<std::pair<std::string, int32_t>> assets;
        for (const engine::JsonMember& bundle : list.Members()) {
            for (const engine::Json& asset : bundle.value["assets"].Items()) {
                assets.emplace_back(asset["assetName"].AsText(), asset["assetType"].AsInt());
            }
        }
        return assets;
    }
};

TEST_F(SampleTest, ItsSettingsAndTablesComeFromThePacks) {
    EXPECT_TRUE(StaticConfig::DEVELOP_MODE);
    EXPECT_TRUE(StaticConfig::LOAD_FROM_PAK);
    testing_support::LoadTables();

    const Ref<ZRTable> tables = ZRTable::Instance();
    EXPECT_EQ(tables->GetGlobalIntValue("SummonerIndex"), 100);
    EXPECT_EQ(tables->GetGlobalIntValue("SkillIndex"), 99);
    EXPECT_EQ(tables->GetGlobalIntValue("GiantIndex"), 98);
    for (int32_t id : {21, 58, 110, 111, 112, 113, 114, 115, 133, 141, 142, 146, 174, 398, 442, 454}) {
        EXPECT_NE(::TableString::Get(id), "") << id;
    }

    const Ref<Table::Card> card = tables->card();
    const auto stage = card->GetStageByID(101);
    ASSERT_TRUE(stage);
    const auto field = card->GetBattleFieldByID(stage->sceneId());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->AllowRandom(), 0);
    EXPECT_EQ(card->GetBattleFieldByID(1)->AllowRandom(), 1);
    EXPECT_EQ(card->GetUICtrlByUIPath("UIPanelUIMain/Expedition")->PVEProgressStageID(), 101);
    EXPECT_EQ(ZRRoot::Instance()->GetHeroSkill(1)->size(), 1u);

    // Each battlefield's name is a scene that the bundles hold.
    BundleAssets::LoadBundleList(true);
    for (int32_t id : {1, 2}) {
        const std::string scene = card->GetBattleFieldByID(id)->FieldName();
        EXPECT_NE(BundleAssets::GetAssetBundleName("Scenes/" + scene), "") << scene;
    }
}

TEST_F(SampleTest, FirstSceneOpensTheUpdatersAndEveryListedAssetLoads) {
    BundleAssets::LoadBundleList(true);
    AssetManager::LoadSingleScene("Launch");
    ASSERT_TRUE(StepUntil([] { return Scenes::Active()->Name() == "AutoUpdating"; }, 10));
    EXPECT_EQ(SceneObject::Find("Updater/Logo")->GetComponent<engine::SpriteRenderer>()->sprite->GetRect().width, 96);

    const auto assets = ListedAssets();
    ASSERT_FALSE(assets.empty());
    for (const auto& [name, kind] : assets) {
        SCOPED_TRACE(name);
        if (kind == static_cast<int32_t>(AssetManager::AssetType::SceneAsset)) {
            if (name == "Scenes/Launch") continue;  // the entry, which would start once more
            const std::string scene = name.substr(std::string_view("Scenes/").size());
            AssetManager::LoadSingleScene(scene);
            Step();
            EXPECT_EQ(Scenes::Active()->Name(), scene);
        } else {
            EXPECT_TRUE(AssetManager::LoadObject(name));
        }
    }
    // The quality test draws its mesh with a material of two passes.
    const auto material = Cast<engine::Material>(AssetManager::LoadObject("Benchmark/Benchmark_mat"));
    ASSERT_TRUE(material);
    EXPECT_EQ(material->PassCount(), 2);
    EXPECT_TRUE(Cast<engine::Model>(AssetManager::LoadObject("Benchmark/Benchmark_mesh")));
}

TEST_F(SampleTest, MainAndBattleScenesHoldWhatTheirPhasesLookFor) {
    BundleAssets::LoadBundleList(true);
    AssetManager::LoadSingleScene("Main");
    Step();
    const Ref<SceneObject> root = SceneObject::Find("ScenceRoot");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->FindChild("Main CameraCenter")->GetComponent<engine::Animator>());
    EXPECT_TRUE(SceneObject::Find("ScenceRoot/Main CameraCenter/Main Camera")->GetComponent<engine::CameraBrain>());
    EXPECT_TRUE(SceneObject::Find("ScenceRoot/Main CameraCenter/background")->GetComponent<engine::Animator>());
    EXPECT_TRUE(SceneObject::Find("ScenceRoot/CamerStar")->GetComponent<engine::Animator>());
    EXPECT_TRUE(SceneObject::Find("GirlTouchCameraCenter/CamerStar_Girl")->GetComponent<engine::Animator>());

    for (const char* field : {"Peatfield", "HollowFen"}) {
        AssetManager::LoadSingleScene(field);
        Step();
        EXPECT_TRUE(SceneObject::Find("RealTimeShadowLight")) << field;
    }
}

TEST_F(SampleTest, ItsScriptsTakeTheGameFromTheUpdateToTheMoorAndIntoABattle) {
    BundleAssets::LoadBundleList(true);
    const Ref<ZRRoot> root = ZRRoot::Instance();
    engine::RoutineHandle startUp = QVClient::TimingMgr::RunProcedureFiber(root->Init());
    ASSERT_TRUE(StepUntil([&] { return !startUp.IsRunning(); }));
    RecordEvents();

    // The update hands over: the main scene loads behind the window, whose film the scripts let end.
    QVLuaManager::ChangeProcedure("Login", 0);
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return UI.open.UIPanelUIMain ~= nil"); }));
    EXPECT_EQ(Scenes::Active()->Name(), "Main");
    EXPECT_TRUE(SceneObject::Find("ScenceRoot"));  // active again once the phase has begun
    // Well before the five seconds after which the window would close without the panel.
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return UI.open.UIPanelLoadingWindow == nil"); }, 30));
    const std::string toMain = TakeEvents();
    EXPECT_TRUE(engine::Strings::Contains(toMain, "UIOpenLegacyPanel(UIPanelLoadingWindow,{EnterGame})")) << toMain;
    EXPECT_TRUE(engine::Strings::Contains(toMain, "LoadingWindowVideoNotLoop() SceneLoaded()")) << toMain;
    EXPECT_TRUE(engine::Strings::Contains(toMain, "CloseLoadingWindow()")) << toMain;
    EXPECT_EQ(Lua<int32_t>("return UI.open.UIPanelUIMain and 1 or 0"), 1);

    // A battle of a kind without a stage goes to the one field that may be chosen at random.
    QVLuaManager::ChangeProcedure("Battle", static_cast<int32_t>(QVClient::BattleType::PVP));
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return Procedure.current == 'Battle'"); }));
    EXPECT_EQ(Scenes::Active()->Name(), "Peatfield");
    EXPECT_TRUE(SceneObject::Find("RealTimeShadowLight"));
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return UI.open.UIPanelLoadingWindow == nil"); }, 30));
    EXPECT_EQ(Lua<std::string>("return UI.open.UIPanelBattleStartVs.name"), "UIPanelBattleStartVs");

    QVLuaManager::ChangeProcedure("Login", 4);
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return Procedure.current == 'Login'"); }));
    EXPECT_EQ(Scenes::Active()->Name(), "Main");
}

TEST_F(SampleTest, ItsDebugCommandsAnswerTheConsole) {
    testing_support::LoadTables();
    QVLuaManager::Ins()->Init();
    EXPECT_TRUE(Lua<bool>("return DebugUtil.ParseDebugCommand('panels', 'luacmd panels')"));
    EXPECT_FALSE(Lua<bool>("return DebugUtil.ParseDebugCommand('nothing', 'luacmd nothing')"));
    EXPECT_TRUE(Lua<bool>("return DebugUtil.ParserGMCommand('gold', '100')"));
    EXPECT_FALSE(Lua<bool>("return DebugUtil.ParserGMCommand('unknown', '')"));
    EXPECT_TRUE(Lua<bool>("return DebugUtil.ShowAllDebugCommand()"));
    EXPECT_TRUE(Lua<bool>("return DebugUtil.ClearGuideRecord()"));
}

class SampleDrawingTest : public testing_support::RenderFixture {
protected:
    SampleDrawingTest() : RenderFixture(160, 90) {
        BuildSample();
        StaticConfig::RUN_VIA_BUNDLES = true;
        BundleAssets::LoadBundleList(true);
    }
};

TEST_F(SampleDrawingTest, ItsShadersCompileAndTheMoorIsDrawn) {
    const auto variants =
        Cast<engine::ShaderVariantList>(AssetManager::LoadObject("Benchmark/shaderVariantCollection"));
    ASSERT_TRUE(variants);
    EXPECT_EQ(variants->VariantCount(), 1);
    variants->WarmUp();  // a shader that does not compile is an error line

    AssetManager::LoadSingleScene("Main");
    Step(2);
    SavePicture("sample_main");
    // Dusk above the hills, and heather below them.
    const engine::Color sky = ScreenPixel(80, 60), heather = ScreenPixel(80, 10);
    EXPECT_GT(sky.r, sky.b + 0.1f);
    EXPECT_GT(sky.r, heather.r + 0.1f);
}

}  // namespace
}  // namespace ZR
