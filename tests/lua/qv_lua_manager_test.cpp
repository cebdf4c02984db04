/*
 * Drives the script manager against sample Lua scripts: booting a VM, binding its functions,
 * ticking it, and passing calls and events both ways. Booting and binding are separate steps.
 * RequireBoot replaces the VM, but the host's calls keep going to the functions bound earlier
 * until GetLuaCoreFunc (tick and events) and GetLuaGameFunc (game modules and constants) run
 * again. BootSample leaves the VM bound, whereas InstallSample followed by RequireBoot does not.
 * The tests share the manager from Ins(), and a table passed with an event is normally released
 * once delivered.
 */
#include "lua/qv_lua_manager.h"

#include <set>

#include "core/log/qv_log.h"
#include "engine/time/clock.h"
#include "lua/lua_event_extesion.h"
#include "support/game/heard_script_events.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "tables/rows/interface.h"

namespace QVClient {
namespace {

class QVLuaManagerTest : public testing_support::ScriptFixture {
protected:
    Ref<QVLuaManager> manager = QVLuaManager::Ins();
};

TEST_F(QVLuaManagerTest, WithoutAVmEverythingIsHarmless) {
    // The first pass runs before any boot, the second after a boot and a shutdown; the calls must
    // do nothing harmful in either state.
    for (bool afterShutDown : {false, true}) {
        if (afterShutDown) {
            BootSample();
            manager->UnInit();
        }
        manager->UnInit();
        manager->Update(0);
        QVLuaManager::ShowItemTips(5);
        QVLuaManager::ShowOSDError(1);
        EXPECT_FALSE(manager->GetDeckList() || manager->InfiHasSoul() || manager->GetGiftCount());
        EXPECT_EQ(manager->QueryLuaEvtId("Guide_PanelOpen"), INT32_MIN);
        EXPECT_FALSE(QVLuaManager::DoLuaString("x = 1"));
        EXPECT_TRUE(TakeError("Lua Env Is Null"));
        // The wait time is copied out of the scripts at binding, so the 10 outlasts the VM, while
        // before any boot it is 0.
        EXPECT_EQ(manager->LuaDefConnectingWaittime(), afterShutDown ? 10 : 0);
    }
}

TEST_F(QVLuaManagerTest, SampleDefinesEveryFunctionThatTheHostBinds) {
    BootSample();
    // A name that is misspelt on either side is read from a module that lacks it.
    Lua(R"(for _, module in pairs {Debug, Network, DeckMgr, GiftDataMgr, ActivityMgr, PVEDataMgr, InfiCharMgr,
                                   InfiDeckMgr, InfiTreasureMgr, InfiFunctionMgr} do
               setmetatable(module, {__index = function(_, name) error("no " .. name) end})
           end)");
    // Lua consults __index only for absent keys, so this second binding raises "no <name>" for a
    // function that the sample does not define.
    manager->GetLuaGameFunc();
    EXPECT_EQ(manager->SetCurrentCanFigheChapter(3), 3);
    EXPECT_TRUE(manager->CheckChapterUnlock(3) && !manager->CheckChapterUnlock(4));
    // A message type has no pooled object until it has been registered.
    EXPECT_FALSE(manager->GetMsgPooledObj("Protocol.Talk"));
    manager->RegisterMsgPoolInfo("Protocol.Talk");
    EXPECT_TRUE(manager->GetMsgPooledObj("Protocol.Talk"));
}

TEST_F(QVLuaManagerTest, GameBindingReadsTheTimeOutsAmongTheNetworkFunctions) {
    BootSample();
    // Modules that the scripts build lazily see the host's reads in this order.
    Lua(R"(read = {}
           for _, name in ipairs {"Debug", "Network", "DeckMgr"} do
               local module = _G[name]
               _G[name] = setmetatable({}, {__index = function(_, key)
                   read[#read + 1] = name .. "." .. key
                   return module[key]
               end})
           end)");
    manager->GetLuaGameFunc();
    EXPECT_EQ(Lua<std::string>("return table.concat(read, ' ')"),
              "Debug.LuaMem Network.GetDownProtoBuff Network.RegisterMsgPoolInfo Network.CONNECT_WAITTIME "
              "Network.DEFAULT_GAMEMSG_TIMEOUT DeckMgr.GetList");
    EXPECT_EQ(manager->LuaDefConnectingWaittime(), Lua<float>("return Network.CONNECT_WAITTIME"));
}

TEST_F(QVLuaManagerTest, BindingGoesOnPastWhatIsMissingOrWrong) {
    BootSample();
    // One module is absent, one function is a number, and one returns 0. Binding reports the wrong
    // type and still carries on to the modules after it.
    Lua("DBG_MODE = 1; GiftDataMgr = nil; DeckMgr.GetList = 7; InfiTreasureMgr.HasSoul = function() return 0 end");
    manager->GetLuaGameFunc();
    EXPECT_TRUE(TakeError("DBG_MODE = 0"));
    EXPECT_TRUE(TakeError("DeckMgr.GetList"));
    // A call whose function could not be bound gives the default value.
    EXPECT_EQ(manager->GetGiftCount(), 0);
    // In Lua 0 counts as true, and the conversion to bool follows that rule.
    EXPECT_TRUE(manager->InfiHasSoul());
}

TEST_F(QVLuaManagerTest, TickPassesTheFramesOwnTimesAndErrorsReachTheCaller) {
    BootSample();
    // The ratio is stored before the error is raised, so it can still be read afterwards.
    Lua("function LuaUpdate.LuaUpdateEntry(unscaled, scaled) ratio = unscaled / scaled; error('in the tick') end");
    manager->GetLuaCoreFunc();
    engine::Clock::SetTimeScale(0.25f);
    Step();
    EXPECT_THROW(manager->Update(9), binding::LuaError);
    // With the scale at 0.25 the unscaled time is 4 times the scaled one. The 9 given to Update
    // would spoil the ratio if it took the place of either time.
    EXPECT_EQ(Lua<float>("return ratio"), 4);

    // Unlike a tick, DoLuaString keeps the error to itself: it logs it and returns false.
    EXPECT_FALSE(QVLuaManager::DoLuaString("not Lua"));
    EXPECT_TRUE(TakeError("Do Lua String Exception : LuaError"));
    // The chunk shuts the manager down and then still creates a table, so the VM must outlive the
    // code that is running in it.
    EXPECT_TRUE(QVLuaManager::DoLuaString("QVClient.QVLuaManager.Ins:UnInit(); local more = {}"));
    EXPECT_FALSE(manager->LuaEnv());
}

TEST_F(QVLuaManagerTest, WrappersLayOutTheirParameters) {
    BootSample();
    RecordEvents();
    using M = QVLuaManager;
    // Each row pairs a call with the event the scripts should record. Events with integer
    // parameters always carry four, filled up with zeros: (true, 2) becomes 1,2,0,0. Fractions are
    // cut, so 9.99 becomes 9. LoadingType travels as its number, the battle enums as their names.
    // The last row starts in the log class and still ends up as an event.
    const std::pair<Delegate<void()>, std::string_view> cases[] = {
        {[] { M::CreateDynamicControl(7, "CommonCard", ""); }, "CreateDynamicControl(7,CommonCard)"},
        {[] { M::CreateDynamicControl(7, "CommonCard", "a.b"); }, "CreateDynamicControl(7,CommonCard,a.b)"},
        {[] { M::ChangeProcedure("Login", 4); }, "ChangeProcedure(Login,4)"},
        {[] { M::ChangeProcedure("AVG", 1, [] {}); }, "ChangeProcedure(AVG,1,function)"},
        {[] { M::ShowItemTips(5); }, "UIOpenLegacyPanel(UIPanelItemTips,{5})"},
        {[] { M::TryEnterMainProcedure(Table::LoadingType::BattleToMain, true); }, "TryEnterMain(5,true)"},
        {[] { M::RefreshFailCount(BattleType::PVP, Battle::QVBattleData::E_BATTLERESULT::Lose); },
         "Stronger_RefreshFailCount(PVP,Lose)"},
        {[] { M::GuidePutCardOk(true, 2); }, "Guide_PutCardOK(1,2,0,0)"},
        {[] { M::UIBattleOpenWaitingPanel(true); }, "ShowBattleTip(2,0,0,0)"},
        {[] { M::UIBattleCloseAutoFightTip(); }, "CloseBattleTip(3,0,0,0)"},
        {[] { M::UIBattleChangeCardSetCountDown(9.99f); }, "Battle_ChangeCardSetCountDown(9,0,0,0)"},
        {[] { M::UIBattleEmbattleCountDownEnd(); }, "Battle_EmbattleCountDownEnd(1,0,0,0)"},
        {[] { M::GuideBattleUseSkill(); }, "Guide_UseSkill()"},
        {[] { QVLog::SetENABLE_INFO(true); }, "ChangeLogEnable(1,0,0,0)"},
    };
    for (const auto& [fire, expected] : cases) {
        fire();
        EXPECT_EQ(TakeEvents(), expected);
    }
}

TEST_F(QVLuaManagerTest, TableOfTheNewVmIsNotHandedToTheOldOne) {
    BootSample();
    RecordEvents();
    // Keeps the first VM alive so that its record can be read after the reboot.
    const Ref<binding::LuaVm> old = manager->LuaEnv();
    manager->RequireBoot(false);

    // This table belongs to the new VM, while events still lead into the old one. Handing it over
    // would mix two Lua states, so the event with the table is dropped and the one without it gets
    // through.
    const binding::LuaTable table = QVLuaManager::NewLuaTable();
    QVLuaManager::FireEventToLua("Dropped", table);
    QVLuaManager::FireEventToLua("Delivered");
    EXPECT_TRUE(table);
    EXPECT_EQ(old->Run("return table.concat(recordedEvents)").at(0).As<std::string>(), "Delivered()");

    const binding::LuaTable oldTable = old->NewTable();
    // Now the reverse: a table of the old VM, before and after the new one is bound. Neither call
    // throws, and the table stays unreleased.
    EXPECT_NO_THROW(QVLuaManager::OpenLuaUI("Old", oldTable));
    RecordEvents();
    QVLuaManager::FireEventToLua("Bound", table);
    EXPECT_NO_THROW(QVLuaManager::OpenLuaUI("Old", oldTable));
    EXPECT_EQ(TakeEvents(), "Bound()");
    // Delivered this time, and therefore released.
    EXPECT_FALSE(table);
    EXPECT_TRUE(oldTable);
    EXPECT_EQ(old->Run("return table.concat(recordedEvents)").at(0).As<std::string>(), "Delivered()");
}

TEST_F(QVLuaManagerTest, ScriptsEventsReachScopesUnderTheNumbersReadAtBinding) {
    BootSample();
    std::string panel;
    binding::LuaTable kept;
    LuaEventExtesion::ListenLua(Scope::QVScope::Globe(), "Guide_PanelOpen", [&](LuaGameEvent& event) {
        panel = event.luaParam.Get<std::string>(1);
        // Copies the handle, not the contents. Once the listeners have returned the table is
        // released and the copy is empty too, so a listener must read what it needs during the
        // call.
        kept = event.luaParam;
    });
    Lua("Eventer.FireToHost('Guide_PanelOpen', 'Shop'); Eventer.MapToCSEvent2ID.Late = 500");
    EXPECT_EQ(panel, "Shop");
    EXPECT_FALSE(kept);

    // The number 500 was added after binding, and the manager looks only at the map it read then.
    LuaEventExtesion::ListenLua(Scope::QVScope::Globe(), "Late", nullptr);
    EXPECT_TRUE(TakeError("ListenLua Failed! Not Export LuaEventName : Late"));
}

TEST_F(QVLuaManagerTest, AsyncBootLoadsOverLaterTicksAndSaysWhenItIsDone) {
    // Installs the scripts without binding them, since the boot itself is what is examined here.
    InstallSample();
    testing_support::LoadTables();
    manager->RequireBoot(false);
    EXPECT_TRUE(Lua("return INIT_ASYNC").IsNil());
    // A plain boot has loaded the modules by the time it returns.
    EXPECT_FALSE(Lua("return Network").IsNil());

    manager->RequireBoot(true);
    EXPECT_TRUE(Lua<bool>("return INIT_ASYNC"));
    // Until the tick is bound, ticks reach no script.
    for (int tick = 0; tick < 20; ++tick) manager->Update(0);
    EXPECT_TRUE(Lua("return Network").IsNil());

    manager->GetLuaCoreFunc();
    int ticks = 0;
    bool loaded = false;
    LuaEventExtesion::ListenLua(Scope::QVScope::Globe(), "FinishLuaAsyncLoad", [&](LuaGameEvent&) { loaded = true; });
    // The limit of 20 ticks turns a load that never ends into a failed check instead of a hang.
    while (!loaded && ticks < 20) {
        manager->Update(0);
        ++ticks;
    }
    EXPECT_TRUE(loaded);
    // More than one tick proves that the load was really spread out.
    EXPECT_GT(ticks, 1);
    // Finishing the load binds nothing: the wait time remains 0 until GetLuaGameFunc reads it.
    EXPECT_EQ(manager->LuaDefConnectingWaittime(), 0);
    manager->GetLuaGameFunc();
    EXPECT_EQ(manager->LuaDefConnectingWaittime(), 10);
}

TEST_F(QVLuaManagerTest, CallsLeadIntoTheOldVmUntilTheNextBinding) {
    BootSample();
    const Ref<binding::LuaVm> old = manager->LuaEnv();
    old->Run("function GiftDataMgr.GetCount() return 1 end; function LuaUpdate.LuaUpdateEntry() ticked = true end");
    // Binding again is needed because the host holds the function values themselves; replacing
    // them in the Lua tables alone would change nothing.
    manager->GetLuaCoreFunc();
    manager->GetLuaGameFunc();

    manager->RequireBoot(false);
    Lua("function GiftDataMgr.GetCount() return 2 end; function LuaUpdate.LuaUpdateEntry() ticked = true end");
    manager->Update(0);
    // The new VM would answer 2, so the 1 shows that the call still runs in the old one.
    EXPECT_EQ(manager->GetGiftCount(), 1);
    EXPECT_TRUE(old->Get<bool>("ticked"));
    EXPECT_FALSE(Lua<bool>("return ticked"));

    manager->GetLuaCoreFunc();
    manager->GetLuaGameFunc();
    manager->Update(0);
    EXPECT_EQ(manager->GetGiftCount(), 2);
    EXPECT_TRUE(Lua<bool>("return ticked"));
    // The replaced VM stays open for whoever still holds its functions.
    EXPECT_TRUE(old->IsOpen());
}

TEST_F(QVLuaManagerTest, TablesGivenForAnEventAreReleasedOnlyOnceDelivered) {
    InstallSample();
    testing_support::LoadTables();
    manager->RequireBoot(false);
    const binding::LuaTable table = QVLuaManager::NewLuaTable();
    // Nothing is bound yet, so the event reaches no one and the table stays with the caller, even
    // though its release was asked for.
    QVLuaManager::FireEventToLua("BeforeBinding", table, true);
    QVLuaManager::FireEventToLuaInt("BeforeBinding", 1);
    EXPECT_TRUE(table);

    Lua(R"(heard = ""
           function Eventer.CSFireEvent(name, values)
               if name == "Fails" then error("listener failed") end
               heard = heard .. name .. ":" .. type(values) .. " "
           end
           function Eventer.CSFireEventWithParam(name, ...) heard = heard .. name .. select("#", ...) .. " " end)");
    manager->GetLuaCoreFunc();
    // A listener that fails counts as no delivery, so the table is kept here as well.
    EXPECT_THROW(QVLuaManager::FireEventToLua("Fails", table, true), binding::LuaError);
    EXPECT_TRUE(table);
    QVLuaManager::FireEventToLua("Kept", table, false);
    EXPECT_TRUE(table);
    QVLuaManager::FireEventToLua("None", nullptr, true);
    QVLuaManager::FireEventToLuaInt("Four", 1);
    QVLuaManager::FireEventToLua("Given", table, true);
    EXPECT_FALSE(table);
    // A table already released arrives as nil, which is harmless.
    QVLuaManager::FireEventToLua("Again", table, true);
    // "Four4" shows that a single integer is still sent as four parameters. "Fails" left nothing,
    // because it raised its error before the record was written.
    EXPECT_EQ(Lua<std::string>("return heard"), "Kept:table None:nil Four4 Given:table Again:nil ");
}

TEST_F(QVLuaManagerTest, ScriptsExportEveryEventThatTheHostHearsAboveItsOwn) {
    BootSample();
    EXPECT_EQ(LuaEventExtesion::GetGameEventMaxValue(), 142);
    std::set<int32_t> numbers;
    for (std::string_view name : testing_support::kHeardScriptEvents) {
        const int32_t number = manager->QueryLuaEvtId(name);
        // Script events start at the host's maximum, 142, so their numbers cannot collide with the
        // host's own events.
        EXPECT_GE(number, 142) << name;
        numbers.insert(number);
    }
    // A set drops duplicates, so equal sizes mean that no two names share a number.
    EXPECT_EQ(numbers.size(), std::size(testing_support::kHeardScriptEvents));
    EXPECT_EQ(manager->QueryLuaEvtId("Nowhere"), INT32_MIN);
}

TEST_F(QVLuaManagerTest, ScriptsEventReachesTheNewestListenerFirstAndItsTableIsReleased) {
    BootSample();
    const int32_t number = manager->QueryLuaEvtId("Infi_EnterConfirm");
    std::string order;
    const Ref<Scope::QVScope> scope = Scope::QVScope::Globe();
    LuaEventExtesion::ListenLua(scope, "Infi_EnterConfirm", [&](LuaGameEvent&) { order += "older "; });
    LuaEventExtesion::ListenLua(scope, "Infi_EnterConfirm", [&](LuaGameEvent& event) {
        order += Format("newer {0} ", event.GetEventType() == number);
    });
    Lua("Eventer.FireToHost('Infi_EnterConfirm', 3)");
    EXPECT_EQ(order, "newer True older ");

    // Nobody listens to this number, and the table goes all the same.
    const binding::LuaTable table = QVLuaManager::NewLuaTable();
    LuaEventExtesion::FireEventFromLua(number + 1000, table);
    EXPECT_FALSE(table);
    // An event without a table still reaches both listeners, which adds the second half of the
    // order checked next.
    LuaEventExtesion::FireEventFromLua(number, nullptr);
    EXPECT_EQ(order, "newer True older newer True older ");
}

TEST_F(QVLuaManagerTest, TypedCallsPassTheirArgumentsAloneAndConvertAsLuaSees) {
    BootSample();
    // Each function is shaped to expose one conversion. math.type gives nil for anything but a
    // number, so the third returns its argument only if the bool was not sent as 0 or 1. The last
    // one encodes the number of arguments: one argument of 7 gives 1 * 100 + 7 = 107, while
    // padding to four would give 407.
    Lua(R"(function PVEDataMgr.CheckSectionUnlock() return nil end
           function PVEDataMgr.CheckChapterUnlock(id) return id end
           function PVEDataMgr.SetCurStageIsClear(state) return math.type(state) == nil and state end
           function DeckMgr.GetList() return nil end
           function InfiCharMgr.GetCurHp() return 7.9 end
           function InfiTreasureMgr.GetUsedTreasureInBattleBySkillID(...) return select("#", ...) * 100 + ... end)");
    manager->GetLuaGameFunc();
    EXPECT_FALSE(manager->CheckSectionUnlock(1));
    // The script returned 0, which is true in Lua, whereas nil in the check before it is false.
    EXPECT_TRUE(manager->CheckChapterUnlock(0));
    EXPECT_TRUE(manager->SetCurStageIsClear(true));
    EXPECT_FALSE(manager->SetCurStageIsClear(false));
    EXPECT_FALSE(manager->GetDeckList());
    // The fraction of 7.9 is cut off, not rounded up.
    EXPECT_EQ(manager->GetInfiCurHP(), 7);
    EXPECT_EQ(manager->InfiGetUsedTreasureInBattleBySkillID(7), 107);
}

TEST_F(QVLuaManagerTest, ScriptMayShutOrRebootTheVmFromInsideACall) {
    BootSample();
    // The function reboots the VM it is running in and then returns. Its 5 must still arrive, and
    // the next call finds nothing bound and gives 0.
    Lua("function GiftDataMgr.GetCount() QVClient.QVLuaManager.Ins:Init() return 5 end");
    manager->GetLuaGameFunc();
    EXPECT_EQ(manager->GetGiftCount(), 5);
    EXPECT_EQ(manager->GetGiftCount(), 0);

    Lua("function Eventer.CSFireEvent() QVClient.QVLuaManager.Ins:UnInit() end");
    manager->GetLuaCoreFunc();
    const binding::LuaTable table = QVLuaManager::NewLuaTable();
    QVLuaManager::FireEventToLua("ShutsDown", table, true);
    // The table was owned by the VM that closed during the delivery, so its handle must be empty
    // as well.
    EXPECT_FALSE(manager->LuaEnv() || table);

    BootSample();
    Lua("function LuaUpdate.LuaUpdateEntry() QVClient.QVLuaManager.Ins:UnInit() end");
    manager->GetLuaCoreFunc();
    manager->Update(0);
    // The first tick shut the VM down from inside; the second must find nothing left to call.
    manager->Update(0);
    EXPECT_FALSE(manager->LuaEnv());
}

TEST_F(QVLuaManagerTest, SnapshotsShowWhatHasBecomeReachable) {
    BootSample();
    // The variable held exists before the first snapshot, so only the table that Hold puts into it
    // is new. The search for "held" is needed because the first snapshot is itself a new table by
    // the time of the second.
    EXPECT_EQ(Lua<std::string>(R"(
        local snapshot = require "snapshot"
        local held
        function Hold() held = {} end
        local before = snapshot()
        Hold()
        for address, holder in pairs(snapshot()) do
            if not before[address] and holder:find("held") then return holder:match("^%a+: %a+") end
        end)"),
              "table: held");
}

TEST_F(QVLuaManagerTest, TablesStandInForTheHostsInterfaces) {
    BootSample();
    // A Lua table is wrapped as a listener and as a pooled object. OnReceive gets the table itself
    // as its first argument, hence the underscore. The pooled table defines no ClearPool, and
    // calling it must neither fail nor disturb PoolSeqID.
    EXPECT_EQ(Lua<std::string>(R"(
        local heard, events = "", ZR.ZRRoot.Instance.gameEventSystem
        events:AddListener("knock", QVClient.LuaGameEventListener { OnReceive = function(_, event) heard = event.name end })
        events:PostMessage("knock")
        events:Process()
        local pooled = QVClient.LuaPooledObject { PoolSeqID = 4 }
        pooled:ClearPool()
        return heard .. pooled.PoolSeqID)"),
              "knock4");
}

}  // namespace
}  // namespace QVClient
