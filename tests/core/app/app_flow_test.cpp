/*
 * Runs start-up, logout and the scene loader against the sample's scripts and judges them largely
 * by the order of the events that reach Lua. A test requests a load, steps frames until a named
 * event turns up and compares the whole log; taking the log empties it, so the next comparison
 * covers just what came after. Lua in turn fires events to the host to release whatever the loader
 * or an entry task is waiting for. AppFlowTest boots the scripts and adds two small scenes first,
 * whereas the start-up test begins unbooted.
 */
#include "core/app/procedures.h"
#include "core/app/scene_loading/qv_scene_load_manager.h"
#include "core/app/scene_loading/scene_procedures.h"
#include "core/app/zr_root.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/settings/static_config.h"
#include "engine/io/file.h"
#include "engine/object/strings.h"
#include "engine/scene/asset_source.h"
#include "lua/qv_lua_manager.h"
#include "net/connection/net_manager.h"
#include "net/connection/web_socket_client.h"
#include "net/login/zr_net_client.h"
#include "support/engine/project_paths.h"
#include "support/game/bundle_data.h"
#include "support/game/script_fixture.h"
#include "support/game/sound_data.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"
#include "tables/rows/interface.h"

namespace QVClient {
namespace {

using engine::SceneLoadMode, engine::Scenes, Table::LoadingType;
using Loading = QVSceneLoadManager;

using StartUpTest = testing_support::ScriptFixture;

TEST_F(StartUpTest, RootWaitsForTheScriptsAndStartsThemOnce) {
    InstallSample();
    testing_support::UseBundles({testing_support::SoundBundle(), testing_support::UiRootBundle()});
    const Ref<ZR::ZRRoot> root = ZR::ZRRoot::Instance();
    RoutineHandle startUp = TimingMgr::RunProcedureFiber(root->Init());
    // Started in the frame that made the root, as the updater starts it, the network client already has the root's
    // object to run its connections on.
    const Ref<ZR::Framework::WebSocketClient> client = ZR::ZRNetClient::Instance()->GetNetManager()->Client();
    ASSERT_TRUE(client);
    EXPECT_EQ(client->routineHost.Lock(), root->rootBehaviour);
    // Two frames in, the scripts have not set their message time and it still reads 0; it reads 10
    // once Init has ended. Init therefore has to stay suspended until the scripts are up.
    Step(2);
    EXPECT_EQ(QVLuaManager::Ins()->LuaDefaultGameMsgTime(), 0);
    ASSERT_TRUE(StepUntil([&] { return !startUp.IsRunning(); }));
    EXPECT_EQ(QVLuaManager::Ins()->LuaDefaultGameMsgTime(), 10);

    // Recording begins before the second Init, so the exact match after Logout also shows that
    // this Init sent no event. It gets a single frame to finish.
    RecordEvents();
    startUp = TimingMgr::RunProcedureFiber(root->Init());
    Step();
    EXPECT_FALSE(startUp.IsRunning());
    // None of these values is the one expected after Logout; otherwise the checks would pass
    // without any reset.
    root->logicOrder = root->battleOrder = 3;
    root->PVEDefaultDeckID = root->PVPDefaultDeckID = 2;
    root->showLoginAnim = false;
    root->isHomeAnimaEnd = true;
    root->Logout();
    EXPECT_EQ(root->logicOrder + root->battleOrder, 0u);
    EXPECT_EQ(root->PVEDefaultDeckID, -1);
    EXPECT_EQ(root->PVPDefaultDeckID, -1);
    EXPECT_TRUE(root->showLoginAnim);
    EXPECT_FALSE(root->isHomeAnimaEnd);
    EXPECT_EQ(TakeEvents(),
              "Guide_StopAll() ClearUIStack() Stronger_ClearData() Game_Logout() StopHeartbeat() ResetOperation() "
              "ChangeProcedure(Login,4)");
}

class AppFlowTest : public testing_support::ScriptFixture {
protected:
    // The record starts after the boot, which keeps the boot's own events out of a test's first
    // TakeEvents. Moor and Fen hold one empty object apiece, enough for a load to succeed.
    AppFlowTest() {
        BootSample();
        RecordEvents();
        for (const char* name : {"Moor", "Fen"}) WriteContent(Format("{0}.scene.json", name), R"({"objects": [{}]})");
        Scenes::AddSource(Content());
    }
};

TEST_F(AppFlowTest, ScriptsReachTheSchedulersButNotTheWaitsThatTakeHostFunctions) {
    // Looking up an unbound name may raise an error or give nil. pcall turns the first into false
    // and the comparison does so for the second, so both count as out of reach.
    const auto reaches = [](std::string_view name) {
        return Lua<bool>(
            Format("local ok, found = pcall(function() return QVClient.TimingMgr.{0} end) "
                   "return ok and found ~= nil",
                   name));
    };
    for (const char* name : {"RunProcedureFiber", "WaitUntilDone", "ProcedureWaitTime", "SetBattleTimer"})
        EXPECT_TRUE(reaches(name)) << name;
    for (const char* name : {"WaitUntilTrue", "WaitUntilFalse", "WaitEndOfFrame"}) EXPECT_FALSE(reaches(name)) << name;
}

TEST_F(AppFlowTest, EntryTasksWaitForTheirEvents) {
    ProcedureAPI::StartShowBattleResultWhenEnterMain(2, BattleType::ARENA);
    ProcedureAPI::StartShowPopTipsWhenEnterMain();
    // Some other panel opening must release neither task, which is why a shop goes first.
    Lua("Eventer.FireToHost('Guide_PanelOpen', 'UIPanelShop')");
    Step(2);
    EXPECT_EQ(TakeEvents(), "");
    // With the main panel open and the main screen entered, both tasks run, the result before the
    // tip. The result's arguments reach the scripts with the type first: (2, ARENA) arrives as
    // ARENA,2.
    Lua("Eventer.FireToHost('Guide_PanelOpen', 'UIPanelUIMain'); Eventer.FireToHost('Guide_EnterMain')");
    Step(2);
    EXPECT_EQ(TakeEvents(), "TryShowLastResult(ARENA,2) PopTip_TryShowTip()");
}

TEST_F(AppFlowTest, WindowRampsUpBeforeTheLoadAndWaitsForItsVideo) {
    // The sample's own window, which the scripts open over the load.
    const std::string window = "UI2/Common/UIPanelLoadingWindow";
    const std::string contents =
        engine::File::ReadText(testing_support::SourcePath("sample/content/assets/" + window + ".template.json"));
    testing_support::UseBundles({testing_support::UiRootBundle(),
                                 {"loading.dat", {{window, window + ".template.json", contents}}},
                                 {"moor.dat", {{"Scenes/Moor", "Moor.scene.json", R"({"objects": [{}]})"}}}});
    // The second pass loads the scene that is already active and must go through the same
    // sequence, so nothing left over from the first load may shorten the ramp or the wait for the
    // video.
    for (int load = 0; load < 2; ++load) {
        Loading::ShowSceneLoading("Moor", LoadingType::EnterGame, SceneLoadMode::Single);
        const std::string events = EventsUntil("LoadingWindowVideoNotLoop");
        EXPECT_TRUE(events.starts_with("UIOpenLegacyPanel(UIPanelLoadingWindow,{EnterGame}) UpdateSliderProgress(1) "));
        // The ramp reaches 21 before the bar is set back to 20, so a listener cannot count on
        // progress that only grows.
        EXPECT_TRUE(engine::Strings::Contains(events, "UpdateSliderProgress(21) UpdateSliderProgress(20) "));
        EXPECT_TRUE(events.ends_with("UpdateSliderProgress(100) LoadingWindowVideoNotLoop()"));
        // The load stays open at 100 until the scripts report the video's end. The close follows
        // in the next frame and the completion in the one after.
        Lua("Eventer.FireToHost('LoadingWindowVideoFinished', 1)");
        Step();
        EXPECT_EQ(TakeEvents(), "SceneLoaded() CloseLoadingWindow()");
        Step();
        EXPECT_EQ(TakeEvents(), "LoadSceneComplete()");
    }
}

TEST_F(AppFlowTest, SecondSingleLoadOnlyReplacesTheCondition) {
    Loading::ShowSceneWithoutLoading("Moor", SceneLoadMode::Single, "First");
    // This request arrives before Moor has finished loading. It does not change the scene, which
    // is still Moor at the end, but its condition takes the place of First.
    Loading::ShowSceneWithoutLoading("Fen", SceneLoadMode::Single, "Second");
    EXPECT_EQ(EventsUntil("SceneLoaded"), "SceneLoaded()");
    // First no longer counts, so opening that panel closes nothing. Second is not opened at all:
    // the close comes from the wait running out, some time after these 4.9 seconds.
    Lua("Eventer.FireToHost('Guide_PanelOpen', 'First')");
    StepSeconds(4.9);
    EXPECT_EQ(TakeEvents(), "");
    // Each request reports its completion, and both come in a frame after the one window has closed.
    EXPECT_EQ(EventsUntil("CloseLoadingWindow"), "CloseLoadingWindow()");
    Step();
    EXPECT_EQ(TakeEvents(), "LoadSceneComplete() LoadSceneComplete()");
    EXPECT_EQ(Scenes::Active()->Name(), "Moor");
}

TEST_F(AppFlowTest, AdditiveSceneBecomesActiveAndCanBeUnloaded) {
    Loading::ShowSceneLoadingWithWaitEvent("Fen", LoadingType::None, SceneLoadMode::Additive, "any");
    ASSERT_TRUE(StepUntil([] { return Scenes::Active()->Name() == "Fen"; }));
    Lua("Eventer.FireToHost('OnMainSceneHeroLoaded')");
    // The log has not been taken since the request, so this match also shows that the additive
    // load sent no SceneLoaded and, with LoadingType::None, opened no loading panel.
    EXPECT_EQ(EventsUntil("LoadSceneComplete"), "CloseLoadingWindow() LoadSceneComplete()");

    const auto unload = MemObjPool<ProcedureUnloadScene>::GetObj();
    unload->Excecute(ProcedureUnloadScene::Param{{{"globe.unload"}}});
    // An empty host marks the end of the unload. The progress must still read 1 after that.
    ASSERT_TRUE(StepUntil([&] { return !unload->Host(); }));
    EXPECT_FALSE(Scenes::Find("Fen"));
    EXPECT_EQ(unload->AsyncOpProgress(), 1);
}

TEST_F(AppFlowTest, ASceneHoldsItsBundlesUntilAnotherReplacesIt) {
    testing_support::UseBundles(
        {{"reeds.dat", {}},
         {"mire.dat", {{"Scenes/Mire", "Mire.scene.json", R"({"objects": []})"}}, {"reeds.dat"}},
         {"tor.dat", {{"Scenes/Tor", "Tor.scene.json", R"({"objects": []})"}}}});
    // The scenes beside an additive one keep their bundles; a single load gives them all back.
    struct Case {
        const char* scene;
        SceneLoadMode mode;
        const char* held;
    };
    // The cases build on one another and must keep this order. Mire takes its own bundle and
    // reeds.dat, which it depends on; Tor beside it adds a third; Tor on its own drops the first
    // two and holds tor.dat once, not twice, though it was loaded before.
    for (auto [scene, mode, held] :
         {Case{"Mire", SceneLoadMode::Single, "1\treeds.dat\t\n1\tmire.dat\t\n"},
          Case{"Tor", SceneLoadMode::Additive, "1\treeds.dat\t\n1\tmire.dat\t\n1\ttor.dat\t\n"},
          Case{"Tor", SceneLoadMode::Single, "1\ttor.dat\t\n"}}) {
        SCOPED_TRACE(scene);
        Loading::ShowSceneWithoutLoading(scene, mode);
        EventsUntil("LoadSceneComplete");
        // The manager gets a few updates before the count is read, so that bundles no longer
        // referenced have time to go.
        for (int tick = 0; tick < 5; ++tick) ZR::Framework::AssetManager::Update();
        EXPECT_EQ(Scenes::Active()->Name(), scene);
        EXPECT_EQ(ZR::Framework::AssetManager::DumpBundleReferenceCount(), held);
    }
}

TEST_F(AppFlowTest, SceneThatCannotBeLoadedOnlyClosesTheWindow) {
    WriteContent("Broken.scene.json", "{");
    // Nowhere has no file and Broken has one that is not valid JSON. Both skip SceneLoaded but
    // still send the close and the completion, so scripts waiting for either go on.
    for (const char* name : {"Nowhere", "Broken"}) {
        Loading::ShowSceneWithoutLoading(name, SceneLoadMode::Single);
        EXPECT_EQ(EventsUntil("CloseLoadingWindow"), "CloseLoadingWindow()");
        Step();
        EXPECT_EQ(TakeEvents(), "LoadSceneComplete()");
        EXPECT_TRUE(engine::Strings::Contains(TakeErrors().at(0), name));
    }
}

// The name is taken by value because the routine is suspended before it uses it; a view could by
// then point at text that has gone.
Routine RequestInTheMiddleOfAFrame(std::string scene, SceneLoadMode mode) {
    co_yield TimingMgr::WaitEndOfFrame();
    Loading::ShowSceneWithoutLoading(scene, mode);
}

TEST_F(AppFlowTest, LoadIsCompleteOnlyInAFrameAfterItsWindowHasClosed) {
    // Scripts tear the loading screen down on the close and move on at the completion, so the two never share a
    // frame: whether the body ends in a run of its own or already inside a request made halfway through a frame.
    struct Case {
        const char* scene;
        SceneLoadMode mode;
        const char* closing;
    };
    for (auto [scene, mode, closing] : {Case{"Moor", SceneLoadMode::Single, "SceneLoaded() CloseLoadingWindow()"},
                                        Case{"Fen", SceneLoadMode::Additive, "CloseLoadingWindow()"},
                                        Case{"Nowhere", SceneLoadMode::Single, "CloseLoadingWindow()"}}) {
        SCOPED_TRACE(scene);
        TimingMgr::RunProcedureCorountine(RequestInTheMiddleOfAFrame(scene, mode), Segment::Frame);
        EXPECT_EQ(EventsUntil("CloseLoadingWindow"), closing);
        Step();
        EXPECT_EQ(TakeEvents(), "LoadSceneComplete()");
    }
    // Errors are read after all three loads, so Nowhere's being the first also means that Moor and
    // Fen logged none.
    EXPECT_TRUE(engine::Strings::Contains(TakeErrors().at(0), "Nowhere"));
}

using BattleSceneTest = testing_support::GameFixture;

TEST_F(BattleSceneTest, OnlyFieldsAllowedAtRandomAreChosen) {
    testing_support::InstallTables(
        {{"BattleField", R"({ ID = 1, FieldName = "Keep" }, { ID = 2, FieldName = "Fen", AllowRandom = 1 })"}});
    testing_support::LoadTables();
    // Eight draws make a missing filter hard to overlook: an even choice between both rows would
    // give Fen every time in one run out of 256.
    for (int draw = 0; draw < 8; ++draw) EXPECT_EQ(Loading::EnterBattleScene(BattleType::PVP), "Fen");
}

}  // namespace
}  // namespace QVClient
