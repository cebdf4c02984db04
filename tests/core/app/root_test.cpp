/*
 * Tests the root object that drives the game: its logic and battle ticks, its start-up and repeat
 * start-up, its main and battle phases and the back key. Time is set by hand and frames are
 * stepped, while methods of interest are replaced from Lua by ones that note their calls, so a
 * test can compare the calls as text without running the real work. The start-up tests install
 * tables, configuration and bundles before Init, which reads them. The fixture shares one root and
 * one Lua machine among its helpers.
 */
#include "assets/sound/qv_audio_mgr.h"
#include "battle/hud/battle_lifetime_events.h"
#include "binding/lua_vm.h"
#include "core/app/battle_game_phase.h"
#include "core/app/main_game_phase.h"
#include "core/app/ui_defines.h"
#include "core/app/zr_root.h"
#include "core/runtime/framework/timer_manager.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/zr_setting.h"
#include "engine/input/input_feed.h"
#include "engine/os/application.h"
#include "engine/time/clock.h"
#include "events/qv_scope.h"
#include "net/login/login_events.h"
#include "support/game/game_fixture.h"
#include "support/game/sound_data.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"

namespace ZR {
namespace {

using QVClient::Scope::GameEventService, QVClient::Scope::QVScope;

// Lets a test see when a routine has ended: the flag is set after the wait, so it stays false
// while the routine is suspended. The flag is held by address and must live until then.
Routine AndThen(Routine routine, bool* done) {
    co_yield QVClient::TimingMgr::ProcedureWaitUntilDone(std::move(routine));
    *done = true;
}

class RootTest : public testing_support::GameFixture {
protected:
    // Members are initialised before this body runs, so root is ready although it is declared
    // further down. The call gives the root the setting that the physics test changes without
    // running Init.
    RootTest() { root->InitQualitySetting(); }

    /// Replaces a method by one that only notes its numbers, in thousandths.
    void Watch(std::string_view type, std::string_view method) {
        // Doubled braces come out of Format as single ones. Rounding to whole thousandths keeps
        // float noise out of the text: 4 / 60 of a second is noted as 67. The replaced method
        // itself does not run, and each Watch starts with an empty list.
        vm->Run(Format(R"lua(
            calls = ""
            Host.Replace({0}, "{1}", function(self, ...)
                local numbers = {{...}}
                for i, number in ipairs(numbers) do numbers[i] = math.floor(number * 1000 + 0.5) end
                calls = calls .. "(" .. table.concat(numbers, " ") .. ")"
            end))lua",
                       type, method));
    }

    // Reading also clears the list, so the next case sees just its own calls.
    std::string TakeCalls() { return vm->Run("local taken = calls; calls = ''; return taken").at(0).As<std::string>(); }

    Ref<ZRRoot> root = ZRRoot::Instance();
    Ref<binding::LuaVm> vm = Make<binding::LuaVm>();
};

TEST_F(RootTest, LogicTickGathersFrameTimeAndDropsTheRest) {
    Watch("ZR.ZRRoot", "LogicUpdate");
    // The pairs are game time and real time since the last tick. Four frames of 1/60 make the
    // first tick, three at scale 1.5 make 75 ms of game time, and one long frame of 200 ms gives a
    // single tick with nothing carried on. At scale 0 no tick comes but real time still gathers,
    // so the last case reports 500 + 100 = 600. The cases must therefore stay in order.
    const struct {
        double frameTime;
        float scale;
        int frames;
        const char* ticks;
    } cases[] = {
        {1 / 60.0, 1, 8, "(67 67)(67 67)"}, {0.2, 1, 1, "(200 200)"}, {1 / 60.0, 1.5f, 3, "(75 50)"}, {0.1, 0, 5, ""},
        {0.1, 1, 1, "(100 600)"},
    };
    for (auto [frameTime, scale, frames, ticks] : cases) {
        SetFrameTime(frameTime);
        engine::Clock::SetTimeScale(scale);
        Step(frames);
        EXPECT_EQ(TakeCalls(), ticks);
    }
}

TEST_F(RootTest, BattleTakesEverySecondPhysicsStepUnlessTheFrameRateIsHigh) {
    Watch("ZR.ZRRoot", "StepBattle");
    const struct {
        bool high;
        int steps;
        const char* battleSteps;
    } cases[] = {{false, 5, "(40)(40)"}, {true, 2, "(20)(20)"}, {false, 1, "(40)"}};
    // A frame as long as a physics step makes each Step run exactly one of them.
    SetFrameTime(engine::Clock::FixedDeltaTime());
    for (auto [high, steps, battleSteps] : cases) {
        root->setting->SetFPSHigh(high);
        Step(steps);
        EXPECT_EQ(TakeCalls(), battleSteps);
    }
}

TEST_F(RootTest, StartUpLoadsTheTablesAndReadsItsSettings) {
    // The rows cover the odd inputs too: CardTipsDisFix has one number where a pair is expected,
    // hero 7 owns skills 1 and 3, and Shop asks for stage 5 while Home has no row.
    testing_support::InstallTables({
        {"GlobalDefines", R"({ Key = "SummonerIndex", Value = "100" }, { Key = "SkillIndex", Value = "99" },
                             { Key = "GiantIndex", Value = "98" }, { Key = "TipsDisFix", Value = "1.5,-2" },
                             { Key = "CardTipsDisFix", Value = "3" })"},
        {"HeroeUniqueSkills", "{ ID = 1, Hero = 7 }, { ID = 2, Hero = 8 }, { ID = 3, Hero = 7 }"},
        {"UICtrl", R"({ UIPath = "Shop", PVEProgressStageID = 5 })"},
    });
    testing_support::InstallMessageTypes();
    testing_support::InstallDataFile("LuaScripts/Boot.lua", "return");
    testing_support::InstallDataFile("Config/InputConfig.json", R"({"MaxMultiInputCnt": 2})");
    testing_support::InstallDataFile("Table/ServerList.json", R"({"servers": []})");
    testing_support::UseBundles({testing_support::SoundBundle(), testing_support::UiRootBundle()});
    // No frame is stepped before the checks, so with a boot script that returns at once this work
    // has to be done within the call.
    QVClient::TimingMgr::RunProcedureFiber(root->Init());

    EXPECT_TRUE(QVClient::QVAudioMgr::Ins()->IsInited());
    EXPECT_EQ(QVClient::QVUIManager::Ins()->UIRoot()->Name(), "UIRoot");
    EXPECT_EQ(root->GIANT_NODE_INDEX, 98);
    EXPECT_EQ(root->itemTipsFixY, -2);
    // The incomplete pair is refused as a whole: the 3 is not taken either, and the error names
    // the key.
    EXPECT_EQ(root->cardTipsFixX, 0);
    EXPECT_TRUE(TakeError("CardTipsDisFix"));
    EXPECT_EQ(root->GetHeroSkill(7)->size(), 2u);
    EXPECT_TRUE(ZRUICtrlManager::IsUIAllowActivation("Home"));
    EXPECT_FALSE(ZRUICtrlManager::IsUIAllowActivation("Shop"));
}

TEST_F(RootTest, OnlyReinitRepeatsTheOnceOnlySteps) {
    testing_support::InstallTables({{"GlobalDefines", R"({ Key = "SummonerIndex", Value = "100" },
        { Key = "SkillIndex", Value = "99" }, { Key = "GiantIndex", Value = "98" }, { Key = "TipsDisFix", Value = "1,2" },
        { Key = "CardTipsDisFix", Value = "3,4" })"}});
    testing_support::InstallMessageTypes();
    testing_support::InstallDataFile("LuaScripts/Boot.lua", "return");
    testing_support::InstallDataFile("Config/InputConfig.json", R"({"MaxMultiInputCnt": 2})");
    testing_support::InstallDataFile("Table/ServerList.json", R"({"servers": []})");
    testing_support::UseBundles({testing_support::SoundBundle(), testing_support::UiRootBundle()});
    // Gives a routine up to ten frames to end and tells whether it did.
    const auto finishes = [this](Routine routine) {
        bool done = false;
        QVClient::TimingMgr::RunProcedureFiber(AndThen(std::move(routine), &done));
        for (int frame = 0; frame < 10 && !done; ++frame) Step();
        return done;
    };

    ASSERT_TRUE(finishes(root->Init()));
    // Holding the old setting keeps it alive, so a new one cannot land at the same address and
    // pass for it.
    const Ref<ZRSetting> first = root->setting;
    // A value that the tables do not hold serves as a marker: it survives a second Init, which
    // skips the tables, and goes back to 98 in Reinit, which reads them again.
    root->GIANT_NODE_INDEX = 0;
    ASSERT_TRUE(finishes(root->Init()));
    EXPECT_EQ(root->setting, first);
    EXPECT_EQ(root->GIANT_NODE_INDEX, 0);

    ASSERT_TRUE(finishes(root->Reinit()));
    EXPECT_NE(root->setting, first);
    EXPECT_EQ(root->GIANT_NODE_INDEX, 98);
    EXPECT_TRUE(root->initialized);
}

TEST_F(RootTest, FrameDrivesTheFrameworksTimers) {
    bool rung = false;
    Framework::TimerManager::Instance()->Create([&] { rung = true; });
    Step();
    EXPECT_TRUE(rung);
    EXPECT_TRUE(root->goRoot->GetComponent<ZRRoot::ZRRootBehaviour>());
    EXPECT_EQ(root->goRoot->Name(), "ZRRoot");
}

TEST_F(RootTest, MainPhaseShowsItsSceneAndVoicesOnlyFromItsBeginToItsEnd) {
    Watch("QVClient.QVAudioMgr", "StopAllVoice");
    // The scene has to exist before OnEnter, which finds it and hides it until OnBegin.
    Ref<SceneObject> scene = SceneObject::Create("ScenceRoot");
    root->battleOrder = 7;
    root->mainPhase->OnEnter();
    EXPECT_EQ(root->battleOrder, 0u);
    EXPECT_FALSE(scene->IsActive());
    root->mainPhase->OnBegin();
    EXPECT_TRUE(scene->IsActive());
    // It shows the test stage window, which nobody registered here.
    EXPECT_TRUE(TakeError("Can not find UI named [TestStageWindow], did you forget register it?"));
    root->mainPhase->OnEnd();
    EXPECT_FALSE(scene->IsActive());
    EXPECT_EQ(TakeCalls(), "()");
}

TEST_F(RootTest, RestoredBattleStartsOnceAtTheFirstSignOfIt) {
    Watch("ZR.BattleGamePhase", "InitBattle");
    int ends = 0;
    QVScope::Globe()->Listen<ZR::EventOnFullBattleEnd>([&](auto&) { ++ends; });

    // The reconnect is replaced by a counter, so waiting for the restored battle sends nothing
    // over the network.
    vm->Run(R"lua(
        reconnects = 0
        Host.Replace(ZR.ZRNetClient, "BattleReconnect", function() reconnects = reconnects + 1 end))lua");

    root->battlePhase->WaitUntilRestored();
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_EQ(vm->Run("return reconnects").at(0).As<int>(), 1);
    // Either event may be the first sign of the battle. The first starts it and the second must
    // not start it again, hence one call for two events.
    GameEventService::Fire(QVClient::EventBattleReLoginReconnect{});
    GameEventService::Fire(ZR::EventOnFullBattleStart{});
    EXPECT_EQ(TakeCalls(), "()");

    root->battlePhase->WaitUntilRestored();
    // Leaving ends the wait, so a start event that comes late no longer sets up a battle.
    root->battlePhase->OnLeave();
    GameEventService::Fire(ZR::EventOnFullBattleStart{});
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_EQ(ends, 1);
}

TEST_F(RootTest, TheBackKeyAsksOnceBeforeTheGameQuits) {
    testing_support::InstallTables(
        {{"Strings", R"({ ID = 174, Text = "Leave" }, { ID = 398, Text = "Quit the game?" })"}});
    testing_support::LoadTables();
    // Stands in for the message box: it notes the title, the text and whether a cancel handler was
    // given, and keeps the yes handler so that the test can press the button later.
    vm->Run(R"lua(
        boxes = ""
        Host.Replace(ZR.UIMessageBox, "ShowConfirmBox", function(self, title, content, onYes, onCancel)
            boxes = boxes .. "(" .. title .. " | " .. content .. " | " .. tostring(onCancel == nil) .. ")"
            confirm = onYes
        end))lua");
    const auto boxes = [this] {
        return vm->Run("local shown = boxes; boxes = ''; return shown").at(0).As<std::string>();
    };

    Step(2);
    EXPECT_EQ(boxes(), "");
    engine::InputFeed::SetKey(engine::Key::Escape, true);
    Step(3);
    EXPECT_EQ(boxes(), "(Leave | Quit the game? | true)") << "once for the press, not for every frame it is held";
    EXPECT_FALSE(engine::Application::IsQuitting());

    // Quitting hangs on this answer alone; the key press by itself has left the application
    // running.
    vm->Run("confirm()");
    EXPECT_TRUE(engine::Application::IsQuitting());
}

}  // namespace
}  // namespace ZR
