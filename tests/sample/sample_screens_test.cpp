// The sample's screens as its scripts drive them, from the built packs: panels made, stacked and closed by name, boxes
// that the host asks for, the lists, and one panel with every control, all touched by a mouse and looked at.

#include <set>
#include <utility>

#include <gmock/gmock.h>

#include "assets/asset_manager.h"
#include "assets/qv_asset_mgr.h"
#include "battle/hud/panel/ui_battle.h"
#include "battle/hud/panel/ui_cutin.h"
#include "battle/model/battle_data_manager.h"
#include "binding/lua_vm.h"
#include "engine/animation/clip_player.h"
#include "engine/object/strings.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_layout.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/events/standard_input_module.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "lua/facades/ui_interface.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"
#include "net/login/windows/ui_login.h"
#include "sample_packs.h"
#include "support/engine/pointer_driver.h"
#include "support/engine/render_fixture.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/string_local.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/windows/ui_util.h"

namespace ZR {
namespace {

using QVClient::QVLuaManager, QVClient::QVUIGoCacheMgr;

/// The width of the message box's text, as its template gives it.
constexpr float kBoxTextWidth = 660;

/// The UI root from the sample's bundles, its scripts booted, and a mouse for the game's input module.
class SampleScreensTest : public testing_support::RenderFixture {
protected:
    SampleScreensTest() : RenderFixture(1136, 640) {
        OpenPacks();
        StartSampleUiServices();
        Spawn<engine::StandardInputModule>();
        QVLuaManager::Ins()->Init();
        Lua("UIInterface = QVClient.LuaInterface.UIInterface");
        Step();
    }
    ~SampleScreensTest() override { ClosePacks(); }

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

TEST_F(SampleScreensTest, APanelWhoseScriptFailsIsNotShownAndItsErrorIsLoggedWithItsTraceback) {
    // The notice's template, with scripts that fail where a game team's might: in OnCreate, in OnOpen at its first
    // opening, and in OnOpen when a panel that opened well is opened again.
    Lua(R"(
        local template = "UI2/Common/UIPanelMessageBox"
        UI.Register("FailsToCreate", { template = template, OnCreate = function(panel) error("no title") end })
        UI.Register("FailsToOpen", {
            template = template,
            OnOpen = function(panel) panel:SetText("Text", nil .. "name") end,
            OnClose = function(panel) closed = (closed or 0) + 1 end,
        })
        UI.Register("FailsAgain", {
            template = template,
            OnOpen = function(panel, parameter) if parameter == "again" then error("no second page") end end,
        }))");
    const int32_t objects = QVUIGoCacheMgr::Ins()->Count();
    struct Case {
        const char* name;
        const char* open;
        const char* logged;
    };
    for (auto [name, open, logged] : {
             Case{"FailsToCreate", "UI.Open('FailsToCreate')", "no title"},
             Case{"FailsToOpen", "UI.Open('FailsToOpen')", "attempt to concatenate a nil value"},
             Case{"FailsAgain", "assert(UI.Open('FailsAgain')) UI.Open('FailsAgain', 'again')", "no second page"},
         }) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Lua<bool>(engine::Format("{0} return UI.open.{1} == nil and #UI.stack == 0", open, name)));
        EXPECT_EQ(QVUIGoCacheMgr::Ins()->Count(), objects);
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], testing::HasSubstr(logged));
        EXPECT_THAT(errors[0], testing::HasSubstr("stack traceback"));
    }
    // A panel's own clean-up still runs, for what its handlers began before the error.
    EXPECT_EQ(Lua<int32_t>("return closed"), 1);
    Step();
}

TEST_F(SampleScreensTest, TheHostsBoxesAskInTurnAndCallBackWithTheAnswer) {
    int32_t saved = 0, quit = 0, stayed = 0;
    QVClient::LuaInterface::UIInterface::ShowMessageBox("Notice", "Your deck is saved.", [&] { ++saved; }, "");
    QVClient::LuaInterface::UIInterface::ShowConfirmBox(
        "Leave", "Leave the moor?", [&] { ++quit; }, [&] { ++stayed; }, "Leave", "Stay");
    QVClient::LuaInterface::UIInterface::ShowErrorMessageBox(-100);
    Step();
    EXPECT_EQ(Text("UIPanelMessageBox", "Text"), "Your deck is saved.");
    EXPECT_EQ(Text("UIPanelMessageBox", "OkText"), "确定");  // in the sample's own language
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

    // Then the server's refusal, in the string table's words, under the notice title.
    Step();
    EXPECT_EQ(Text("UIPanelMessageBox", "Title"), "提示");
    EXPECT_EQ(Text("UIPanelMessageBox", "Text"), "版本太旧了，请更新游戏。");
    mouse.Click(Widget("UIPanelMessageBox", "Ok"));
    Step();
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelMessageBox == nil and UI.WaitingBoxes() == 0"));
    EXPECT_EQ(std::tuple(saved, quit, stayed), std::tuple(1, 0, 1));
}

TEST_F(SampleScreensTest, ABoxSetsATextLongerThanALineAcrossItsWidthWithNoWordLeftAlone) {
    struct Case {
        const char* text;
        int32_t lines;
    };
    // Each paragraph ends on a line of several words, across the box's whole width: one that just passes that width
    // and one that fills more than two lines, after a short one, whose last word or two would otherwise stand alone.
    for (const auto& [text, lines] :
         {Case{"Your deck is saved.", 1}, Case{"The files could not be written. Free some space and try again.", 2},
          Case{"Keep to the path.\nThis update does not match the installed game, and its files cannot be opened: "
               "trying again brings the same. Please install the game's newest package.",
               4}}) {
        SCOPED_TRACE(text);
        QVClient::LuaInterface::UIInterface::ShowMessageBox("Notice", text, nullptr, "");
        Step();
        const Ref<engine::Label> label = Widget("UIPanelMessageBox", "Text")->GetComponent<engine::Label>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->LineCount(), lines);
        EXPECT_EQ(label->GetUiTransform()->GetRect().width, kBoxTextWidth) << "the text is set narrower than its box";
        const engine::TextLayout& layout = label->Arranged();
        const std::string shown = label->Text();
        // The line of each paragraph's third word from its end is the line of its last.
        for (size_t begin = 0; begin < shown.size();) {
            const size_t end = std::min(shown.find('\n', begin), shown.size());
            std::vector<size_t> words;
            for (size_t at = begin; at < end; ++at) {
                if (shown[at] != ' ' && (at == begin || shown[at - 1] == ' ')) words.push_back(at);
            }
            ASSERT_GE(words.size(), 3u);
            EXPECT_EQ(layout.CaretAt(words[words.size() - 3]).y, layout.CaretAt(words.back()).y)
                << "the end of \"" << shown.substr(begin, end - begin) << "\" stands alone on its line";
            begin = end + 1;
        }
        mouse.Click(Widget("UIPanelMessageBox", "Ok"));
        Step();
    }
}

TEST_F(SampleScreensTest, ARepeatedErrorStandsInOneBoxAndALogoutLeavesNoneWaiting) {
    using QVClient::LuaInterface::UIInterface;
    int32_t answered = 0;
    // The same refusal at each heartbeat, shown and then waiting: one box.
    for (int time = 0; time < 3; ++time) UIInterface::ShowMessageBox("提示", "登录已失效，请重新登录。", nullptr, "");
    Step();
    EXPECT_EQ(Text("UIPanelMessageBox", "Text"), "登录已失效，请重新登录。");
    EXPECT_EQ(Lua<int32_t>("return UI.WaitingBoxes()"), 0);
    // Another text waits, once however often it comes, and so does a box that calls back, every time.
    for (int time = 0; time < 2; ++time) UIInterface::ShowMessageBox("提示", "卡牌不够。", nullptr, "");
    for (int time = 0; time < 2; ++time) {
        UIInterface::ShowMessageBox("提示", "登录已失效，请重新登录。", [&] { ++answered; }, "");
    }
    EXPECT_EQ(Lua<int32_t>("return UI.WaitingBoxes()"), 3);
    mouse.Click(Widget("UIPanelMessageBox", "Ok"));
    Step();
    EXPECT_EQ(Text("UIPanelMessageBox", "Text"), "卡牌不够。");
    UIInterface::ShowMessageBox("提示", "卡牌不够。", nullptr, "");
    EXPECT_EQ(Lua<int32_t>("return UI.WaitingBoxes()"), 2);

    // A logout ends the session whose boxes wait: none shows at the login window, and whoever waits is answered.
    Lua("Eventer.Fire('Game_Logout')");
    EXPECT_EQ(answered, 2);
    mouse.Click(Widget("UIPanelMessageBox", "Ok"));
    Step(2);
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelMessageBox == nil and UI.WaitingBoxes() == 0"));
}

TEST_F(SampleScreensTest, TheBoxsTemplateAsAuthoredIsANoticeInTheGamesLanguageWithItsButtonInTheMiddle) {
    // A panel of one's own starts as a copy of it, whose script moves nothing: without Cancel it must look finished.
    Lua(R"(UI.Register("UIPanelStartingPoint", {
        template = "UI2/Common/UIPanelMessageBox",
        OnCreate = function(panel) panel:Show("Cancel", false) end,
    }) UI.Open("UIPanelStartingPoint"))");
    Step();
    EXPECT_EQ(Text("UIPanelStartingPoint", "Title"), "提示");
    EXPECT_EQ(Text("UIPanelStartingPoint", "OkText"), "确定");
    const testing_support::ScreenSpot ok(Widget("UIPanelStartingPoint", "Ok"));
    const testing_support::ScreenSpot text(Widget("UIPanelStartingPoint", "Text"));
    EXPECT_NEAR(ok.position.x, text.position.x, 0.5f);
    EXPECT_LT(ok.position.y, text.position.y);
    SavePicture("sample_box_template");
}

TEST_F(SampleScreensTest, WhileTheHostConnectsAgainItsPanelCoversTheScreen) {
    int32_t clicked = 0;
    QVClient::LuaInterface::UIInterface::ShowMessageBox("Notice", "Below.", [&] { ++clicked; }, "");
    Step();
    QVClient::QVLuaManager::OpenLuaUI("UIPanelReconnecting", {});
    Step();
    ASSERT_TRUE(Lua<bool>("return UI.Top().name == 'UIPanelReconnecting'"));
    mouse.Click(Widget("UIPanelMessageBox", "Ok"));
    EXPECT_EQ(clicked, 0);
    QVClient::QVLuaManager::CloseLuaUI("UIPanelReconnecting", true);
    Step();
    mouse.Click(Widget("UIPanelMessageBox", "Ok"));
    EXPECT_EQ(clicked, 1);

    // A reconnect that gives up takes the panel away too; the game entered again in a battle leaves the battle's
    // screens alone.
    QVClient::QVLuaManager::OpenLuaUI("UIPanelReconnecting", {});
    Lua("Eventer.CSFireEvent('ReconPanelShowManualRetry', {false, -106})");
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelReconnecting == nil"));
    Lua("Procedure.current = 'Battle' Eventer.Fire('EnteredGame', 'wren') Procedure.current = nil");
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelUIMain == nil"));
    EXPECT_FALSE(Lua<bool>("return UI.open.UIPanelMessageBox ~= nil")) << "no retry was offered";

    // One that may be tried again asks the player, whose Ok tries once more.
    Lua("retried = 0 Connection.Retry = function() retried = retried + 1 end");
    QVClient::QVLuaManager::OpenLuaUI("UIPanelReconnecting", {});
    Lua("Eventer.CSFireEvent('ReconPanelShowManualRetry', {1, 0})");
    Step();
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelReconnecting == nil"));
    ASSERT_TRUE(Lua<bool>("return UI.open.UIPanelMessageBox ~= nil"));
    // Another reconnect that gives up while the player is asked asks nothing more.
    Lua("Eventer.CSFireEvent('ReconPanelShowManualRetry', {1, 0})");
    EXPECT_EQ(Lua<int>("return UI.WaitingBoxes()"), 0);
    EXPECT_EQ(Lua<std::string>("return QVClient.LuaInterface.UIInterface.GetUILabelText("
                               "UI.open.UIPanelMessageBox:Child('Text'))"),
              "无法连接网络。要再试一次吗？");
    mouse.Click(Widget("UIPanelMessageBox", "Ok"));
    Step();
    EXPECT_EQ(Lua<int>("return retried"), 1);
}

TEST_F(SampleScreensTest, APanelsRequestReachesItOnlyWhileItIsOpenAndALostOneIsTold) {
    // The requests wait here for their replies, which this test gives.
    Lua(R"(pending = {}
        Network.Request = function(name, id, fields, onReply) pending[#pending + 1] = onReply end
        replies = {}
        local mail = UI.Open('UIPanelMail')
        mail:Request("GetGiftInfo", 10101, {}, function(panel, reply) replies[#replies + 1] = reply.error end)
        mail:Request("GetGiftInfo", 10101, {}, function(panel, reply) replies[#replies + 1] = reply.error end)
        mail:Request("GetGiftInfo", 10101, {}, function(panel, reply) replies[#replies + 1] = reply.error end))");
    Lua("pending[1]({error = 0}) pending[2](nil)");
    Step();
    EXPECT_EQ(Lua<std::string>("return table.concat(replies, ',')"), "0");
    EXPECT_EQ(Text("UIPanelMessageBox", "Text"), "守门人没有回应，请稍后再试。");
    Lua("UI.Close('UIPanelMessageBox') UI.Close('UIPanelMail') pending[3]({error = 0})");
    EXPECT_EQ(Lua<std::string>("return table.concat(replies, ',')"), "0");
}

/// Notes the scripts' events that the host hears, as "Name(first value)".
class HostEars {
public:
    explicit HostEars(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) {
            QVClient::LuaEventExtesion::ListenLua(scope, name, [this, name](QVClient::LuaGameEvent& event) {
                const binding::LuaValue first =
                    event.luaParam ? event.luaParam.Get<binding::LuaValue>(1) : binding::LuaValue();
                heard += engine::Format("{0}({1}) ", name, first.IsNil() ? "" : first.ToString());
            });
        }
    }
    ~HostEars() { QVClient::Scope::QVScope::Clear("globe.test.hostEars"); }

    std::string Take() { return std::exchange(heard, ""); }

    /// The scripts' own ticks, which the fixture's frames do not give.
    static void Ticks(int count) {
        for (int tick = 0; tick < count; ++tick) {
            QVLuaManager::Ins()->LuaEnv()->Run("LuaUpdate.LuaUpdateEntry(0.0625, 0.0625)", "tick");
        }
    }

private:
    Ref<QVClient::Scope::QVScope> scope = QVClient::Scope::QVScope::Create("globe.test.hostEars");
    std::string heard;
};

TEST_F(SampleScreensTest, TheBattleScreensTellTheHostThatTheyOpenAndSendTheStartOnceARound) {
    HostEars host{"Guide_PanelOpen", "BattleStartBtnClicked", "BattleReturnBtnClicked", "Battle_UpdateAutoFightState"};
    Lua("UI.Open('UIPanelBattleStartVs')");
    StepSeconds(0.2);
    EXPECT_EQ(host.Take(), "Guide_PanelOpen(UIPanelBattleStartVs) ");
    SavePicture("sample_battle_start_vs");

    // The battle's screen opens under the show, whose portraits its boxes and buttons would otherwise cross.
    Lua("UI.Open('UIPanelBattle')");
    EXPECT_GT(Lua<int32_t>("return UIInterface.GetCanvasSortingOrder(UI.open.UIPanelBattleStartVs.handle)"),
              Lua<int32_t>("return UIInterface.GetCanvasSortingOrder(UI.open.UIPanelBattle.handle)"));
    Lua("UI.Close('UIPanelBattleStartVs')");
    EXPECT_EQ(host.Take(), "Guide_PanelOpen(UIPanelBattle) ");
    ASSERT_TRUE(Widget("UIPanelBattle", "SwapCardNode"));
    EXPECT_EQ(Text("UIPanelBattle", "StartText"), "开战");

    // The player's press starts the first round's fight; a second press, and the count-down's end, send nothing more.
    const auto fire = [](std::string_view event, std::string_view values) {
        Lua(engine::Format("Eventer.CSFireEvent('{0}', {{{1}}})", event, values));
    };
    fire("Guide_EmbattleBegin", "1");
    fire("Battle_EmbattleCountDownStart", "");
    fire("Battle_EmbattleSetCountDown", "24");
    fire("Battle_UpdateManaShow", "1, 2, 1, 4");
    Step();
    EXPECT_EQ(Text("UIPanelBattle", "CountDown"), "24");
    EXPECT_EQ(Text("UIPanelBattle", "MyMana"), "法力 3/4");
    // Until the host opens the deployment to the player's moves, the button shows dimmed and a press sends nothing.
    const testing_support::ScreenSpot start(Widget("UIPanelBattle", "Start"));
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelBattle.startLocked == true"));
    mouse.Click(start);
    EXPECT_EQ(host.Take(), "");
    fire("Battle_SetStartBtnState", "1");
    Step();
    // The second press lands where the button was, as a player's quick double press would.
    mouse.Click(start);
    mouse.Click(start);
    fire("Battle_EmbattleCountDownEnd", "1");
    EXPECT_EQ(host.Take(), "BattleStartBtnClicked(False) ");
    // The start and undo buttons belong to the deployment, whose end hides them.
    for (const char* shown : {"CountDown", "Start", "Return"})
        EXPECT_FALSE(Widget("UIPanelBattle", shown)->IsActive()) << shown;

    // In the next round the count-down runs out first, and the press that follows is too late.
    // The fight hides the round, and the next deployment shows it again, with the return button of the round
    // before hidden until a move is made.
    fire("Battle_SetReturnBtnState", "1");
    fire("Battle_SetRoundTipState", "0");
    EXPECT_FALSE(Widget("UIPanelBattle", "Round")->IsActive());
    fire("Guide_EmbattleBegin", "2");
    EXPECT_TRUE(Widget("UIPanelBattle", "Round")->IsActive());
    EXPECT_TRUE(Widget("UIPanelBattle", "Start")->IsActive());
    EXPECT_FALSE(Widget("UIPanelBattle", "Return")->IsActive());
    fire("Battle_SetReturnBtnState", "1");
    fire("Battle_EmbattleCountDownStart", "");
    fire("Battle_EmbattleCountDownEffect", "");
    fire("ShowBattleTip", "1");
    fire("Battle_SetStartBtnEffectState", "1");
    StepSeconds(0.2);
    EXPECT_EQ(Text("UIPanelBattle", "Round"), "第 2 回合");
    EXPECT_EQ(Text("UIPanelBattle", "TipText"), "等待对手……");
    SavePicture("sample_battle");
    fire("Battle_ChangeCardShowSwitchMask", "1");
    EXPECT_TRUE(Widget("UIPanelBattle", "SwapMask")->IsActive());
    fire("Battle_ChangeCardShowSwitchMask", "0");
    fire("CloseBattleTip", "2");
    EXPECT_TRUE(Widget("UIPanelBattle", "Tip")->IsActive());  // another tip's close
    fire("CloseBattleTip", "1");
    EXPECT_FALSE(Widget("UIPanelBattle", "Tip")->IsActive() || Widget("UIPanelBattle", "SwapMask")->IsActive());
    // A laid spell waits for its target: the tip says so while the board is shaded for it, and not once it is over.
    fire("Battle_SwitchBlackMask", "1, 1, 0, 0");
    EXPECT_TRUE(Widget("UIPanelBattle", "Tip")->IsActive());
    EXPECT_EQ(Text("UIPanelBattle", "TipText"), "选择一个目标：点它的身形或脚下的格子。");
    fire("Battle_SwitchBlackMask", "0, 0, 0, 0");
    EXPECT_FALSE(Widget("UIPanelBattle", "Tip")->IsActive());
    fire("Battle_SwitchBlackMask", "1, 0, 0, 0");
    EXPECT_EQ(Text("UIPanelBattle", "TipText"), "没有可选的目标，点空白处收回。");
    fire("ShowBattleTip", "1");
    fire("Battle_SwitchBlackMask", "0, 0, 0, 0");
    EXPECT_TRUE(Widget("UIPanelBattle", "Tip")->IsActive()) << "the end of the aim hid another tip";
    fire("CloseBattleTip", "1");
    // The count-down's end sends the start by itself and takes the button away, so no press can follow it.
    fire("Battle_EmbattleCountDownEnd", "1");
    EXPECT_TRUE(testing_support::ScreenSpot::WhyUnseen(Widget("UIPanelBattle", "Start")));
    EXPECT_EQ(host.Take(), "BattleStartBtnClicked(True) ");

    // A new login finds the round's start lost, and lets the player send it again; until then the button is hidden
    // or dimmed.
    fire("Battle_SetStartBtnState", "0");
    EXPECT_TRUE(testing_support::ScreenSpot::WhyUnseen(Widget("UIPanelBattle", "Start")));
    EXPECT_EQ(host.Take(), "");
    fire("Battle_SetStartBtnState", "1");
    EXPECT_TRUE(Widget("UIPanelBattle", "Start")->IsActive());
    // Shown and dimmed, the button takes no press.
    fire("Battle_SetStartBtnState", "0");
    mouse.Click(Widget("UIPanelBattle", "Start"));
    EXPECT_EQ(host.Take(), "");
    fire("Battle_SetStartBtnState", "1");
    mouse.Click(Widget("UIPanelBattle", "Start"));
    fire("Battle_SetReturnBtnState", "1");
    mouse.Click(Widget("UIPanelBattle", "Return"));
    mouse.Click(Widget("UIPanelBattle", "Auto"));
    EXPECT_EQ(Text("UIPanelBattle", "AutoText"), "自动中");
    // Reaching for a card ends the battle's fighting by itself.
    fire("Battle_TryStopAutoFight", "");
    fire("Battle_TryStopAutoFight", "");
    EXPECT_EQ(Text("UIPanelBattle", "AutoText"), "自动");
    EXPECT_EQ(host.Take(),
              "BattleStartBtnClicked(False) BattleReturnBtnClicked() Battle_UpdateAutoFightState(True) "
              "Battle_UpdateAutoFightState(False) ");

    // Leaving the battle closes its screens, the banner of a skill that is ready among them.
    fire("ShowBattleSkillReady", "1");
    ASSERT_TRUE(Lua<bool>("return UI.open.BattleSkillReady ~= nil"));
    Lua("BattleScreen.CloseAll()");
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelBattle == nil and #UI.stack == 0"));
}

TEST_F(SampleScreensTest, AgainstAPlayerTheBattleFightingByItselfStartsEachFightAsSoonAsTheDeploymentOpens) {
    HostEars host{"BattleStartBtnClicked", "Battle_UpdateAutoFightState"};
    // A live battle against another player; the server hears the setting, here by no connection.
    Lua(R"(sentToServer = {}
        Network.Send = function(id, name, fields) sentToServer[#sentToServer + 1] = tostring(fields.autoDeploy) end
        local host = BattleScreen.Call
        againstAPlayer, hostAuto = true, false
        BattleScreen.Call = function(facade, method, ...)
            if method == 'CheckIsPVPType' then return againstAPlayer end
            if method == 'GetIsAutoFight' then return hostAuto end
            return host(facade, method, ...)
        end
        QVClient.QVNetManager = setmetatable({ IsInLiveBattle = function() return true end },
            { __index = QVClient.QVNetManager })
        UI.Open('UIPanelBattle'))");
    const auto fire = [](std::string_view event, std::string_view values) {
        Lua(engine::Format("Eventer.CSFireEvent('{0}', {{{1}}})", event, values));
    };
    const auto deployment = [&](int round) {
        fire("Guide_EmbattleBegin", engine::Format("{0}", round));
        fire("RefreshBattleUIWhenEmbattleStart", "");
    };
    deployment(1);
    EXPECT_EQ(host.Take(), "") << "the player deploys";
    mouse.Click(Widget("UIPanelBattle", "Auto"));
    EXPECT_EQ(host.Take(), "Battle_UpdateAutoFightState(True) BattleStartBtnClicked(False) ");
    Lua("hostAuto = true");  // as the host has taken it
    fire("Battle_EmbattleCountDownEnd", "1");
    deployment(2);
    EXPECT_EQ(host.Take(), "BattleStartBtnClicked(False) ") << "the next round waits out no count-down";
    fire("Battle_EmbattleCountDownEnd", "1");
    EXPECT_EQ(host.Take(), "");
    EXPECT_EQ(Lua<std::string>("return table.concat(sentToServer, ',')"), "true");

    // Against the server the host itself ends each deployment that fights by itself.
    Lua("againstAPlayer = false");
    deployment(3);
    EXPECT_EQ(host.Take(), "");
}

TEST_F(SampleScreensTest, TheBattleResultNamesTheOutcomeAndLeadsOnThroughTheHostOnce) {
    Lua("UI.Open('UIPanelBattle')");
    Lua("Eventer.CSFireEventWithParam('PlayerDeckUpdateEvent', 1, 1, 1, 0)");
    EXPECT_EQ(Text("UIPanelBattle", "MyDeck"), "牌库 0   墓地 0");

    for (const auto& [result, title] : {std::pair{2, "失败"}, std::pair{3, "平局"}, std::pair{1, "胜利"}}) {
        Lua(
            engine::Format("UI.Close('UIPanelBattleResult') UI.Open('UIPanelBattleResult', "
                           "{{battleType = 2, battleResultType = {0}}})",
                           result));
        EXPECT_EQ(Text("UIPanelBattleResult", "Title"), title);
    }
    EXPECT_EQ(Text("UIPanelBattleResult", "ContinueText"), "继续");
    StepSeconds(0.2);
    SavePicture("sample_battle_result");

    Lua("leadsOn = {} Eventer.Listen('TryEnterMain', function(kind, tower) table.insert(leadsOn, kind) end)");
    mouse.Click(Widget("UIPanelBattleResult", "Continue"));
    mouse.Click(Widget("UIPanelBattleResult", "Continue"));
    EXPECT_EQ(Lua<std::string>("return table.concat(leadsOn, ',')"), "5");
    Lua("BattleScreen.CloseAll()");
}

TEST_F(SampleScreensTest, AHerosCutinCoversTheBattleScreenForItsTime) {
    constexpr const char* kCutin = "UI2/Battle/Cutin/UltraCutin";
    Lua("UI.Open('UIPanelBattle')");
    const int32_t handle = Lua<int32_t>("return UI.open.UIPanelBattle.handle");
    const Ref<SceneObject> panel = QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(handle)->sourceObj();
    const Ref<UIBattle> battle = panel->GetComponent<UIBattle>();
    ASSERT_TRUE(battle && battle->ultraCutin);
    const Ref<SceneObject> blueprint = Cast<SceneObject>(Framework::AssetManager::LoadObject(kCutin));
    ASSERT_TRUE(blueprint);
    QVClient::Battle::BattleDataManager::Ins()->CacheCutinSceneNode(kCutin, blueprint);

    battle->ultraCutin->ShowCutin(kCutin, 0.5f, nullptr);
    StepSeconds(0.1);
    SavePicture("sample_battle_cutin");
    EXPECT_EQ(battle->ultraCutin->cutinDic.size(), 1u);
    StepSeconds(0.5);
    EXPECT_TRUE(battle->ultraCutin->cutinDic.empty());
    QVClient::Battle::BattleDataManager::Ins()->ReleaseAllCutinInfo();
    Lua("BattleScreen.CloseAll()");
}

TEST_F(SampleScreensTest, TheOpeningHandIsSentFromItsPanelWhichClosesItselfOnceTheBattleHasGoneOn) {
    // The battle that the facades would tell of, and what the screens ask of them.
    Lua(R"(battle = {}
        asked = {}
        BattleScreen.Call = function(facade, method, ...)
            asked[#asked + 1] = method
            return battle[method]
        end)");
    const auto asked = [](std::string_view method) {
        return Lua<int32_t>(engine::Format(
            "local n = 0 for _, m in ipairs(asked) do n = n + (m == '{0}' and 1 or 0) end asked = {{}} return n",
            method));
    };
    const auto fire = [](std::string_view event, std::string_view values = "") {
        Lua(engine::Format("Eventer.CSFireEvent('{0}', {{{1}}})", event, values));
    };
    HostEars host{"Guide_PanelOpen", "Battle_StartPlayRecord"};

    // A replay is started by the battle screen, at every tick until the opening hand is dealt; its way out opens
    // with it.
    Lua("battle.CheckIsRecordProtoType = true battle.GetCurRoundNum = 0 UI.Open('UIPanelBattle')");
    HostEars::Ticks(3);
    EXPECT_THAT(host.Take(), testing::StartsWith("Guide_PanelOpen(UIPanelBattleReplayLeave) "
                                                 "Guide_PanelOpen(UIPanelBattle) Battle_StartPlayRecord() "
                                                 "Battle_StartPlayRecord() "));
    Lua("UI.Open('UIPanelBattleChangeCard')");
    HostEars::Ticks(3);
    EXPECT_EQ(host.Take(), "Guide_PanelOpen(UIPanelBattleChangeCard) ");

    // The host's word that a side's mana changed is read back from the battle.
    Lua("battle.GetPlayerNameByCurBattle, battle.GetPlayerCurTotalSP, battle.GetPlayerMaxSP = 'Tamsin', 2, 5");
    fire("SelPlayerSP", "2");
    EXPECT_EQ(Text("UIPanelBattle", "EnemyName") + " " + Text("UIPanelBattle", "EnemyMana"), "Tamsin 法力 2/5");
    EXPECT_EQ(Text("UIPanelBattle", "MyName"), "");

    // The cards are dealt above a shade on the battle screen; then the button sends the choice.
    fire("Battle_ChangeCardShowSwitchMask", "1");
    fire("Battle_ChangeCardShowSwitchContent", "1");
    fire("Battle_ChangeCardCountDownStart");
    fire("Battle_ChangeCardSetCountDown", "15");
    StepSeconds(0.2);
    EXPECT_EQ(Text("UIPanelBattleChangeCard", "Title"), "换掉起手牌");
    EXPECT_EQ(Text("UIPanelBattleChangeCard", "CountDown"), "15");
    ASSERT_TRUE(Widget("UIPanelBattle", "SwapMask")->IsActiveInHierarchy());
    SavePicture("sample_battle_change_card");
    asked("");
    mouse.Click(Widget("UIPanelBattleChangeCard", "Confirm"));
    EXPECT_EQ(asked("SendChangeCardMsg"), 1);
    EXPECT_FALSE(Widget("UIPanelBattleChangeCard", "Confirm")->IsActive());
    // The count-down's end sends what is chosen, which the facade passes over once the choice has gone.
    fire("Battle_ChangeCardCountDownEnd");
    EXPECT_EQ(asked("SendChangeCardMsg"), 1);
    fire("Battle_ChangeCardShowSwitchContent", "0");
    EXPECT_FALSE(Widget("UIPanelBattleChangeCard", "Content")->IsActive());

    // A reconnection that finds the battle still at the change leaves the panel; one that finds a deployment closes
    // it, as does a result.
    fire("Battle_OnReconnected");
    HostEars::Ticks(20);
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelBattleChangeCard ~= nil"));
    // The phases take the reconnection's data over the next ticks.
    fire("Game_OnReconnected");
    HostEars::Ticks(2);
    Lua("battle.IsEmbattleState = true");
    HostEars::Ticks(2);
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelBattleChangeCard == nil"));
    Lua("battle.IsEmbattleState = false UI.Open('UIPanelBattleChangeCard')");
    fire("Guide_BattleLose");
    EXPECT_TRUE(Lua<bool>("return UI.open.UIPanelBattleChangeCard == nil and UI.open.UIPanelBattle ~= nil"));
    Lua("BattleScreen.CloseAll()");
}

TEST_F(SampleScreensTest, AReplaySkippedInItsOpeningIsStartedStillUntilItsResultShows) {
    // The skip gives the replay its result before the host listens for the start, which it needs to go on to show it.
    Lua(R"(battle = {CheckIsRecordProtoType = true, GetCurRoundNum = 0, HasBattleResult = true}
        BattleScreen.Call = function(facade, method, ...) return battle[method] end)");
    HostEars host{"Battle_StartPlayRecord"};
    Lua("UI.Open('UIPanelBattle')");
    HostEars::Ticks(3);
    EXPECT_THAT(host.Take(), testing::StartsWith("Battle_StartPlayRecord() Battle_StartPlayRecord() "));
    Lua("UI.Open('UIPanelBattleResult', {battleType = 2, battleResultType = 1})");
    HostEars::Ticks(3);
    EXPECT_EQ(host.Take(), "");
    Lua("BattleScreen.CloseAll()");
}

TEST_F(SampleScreensTest, TheCommonCardDrawsWhatTheHostAsksOnlyOnObjectsThatCarryItsControl) {
    using QVClient::LuaInterface::UIInterface;
    // The player owns the two cards that are drawn face up.
    Lua(R"(local function owned(id)
            local card = Protocol.CardLibrarySimple.CardSimple()
            card.cid = id
            return card
        end
        QVClient.QVGameCardMgr.Ins:Init({owned(1001), owned(2001)}))");
    const auto make = [](std::string_view path) {
        return Lua<int32_t>(engine::Format("return UIInterface.CreateUISceneNode(0, '{0}', 0, 4, '', 50)", path));
    };
    const int32_t hound = make("UI/Common/CommonCard"), light = make("UI/Common/CommonCard");
    const int32_t back = make("UI2/Card/CommonCardBack"), bare = make("UI/Common/CommonCard");
    const int32_t skill = make("UI/Common/CommonCard"), pledge = make("UI/Common/CommonCard");
    ASSERT_TRUE(hound && light && back && bare && skill && pledge);
    UIInterface::SetLocalPosition(hound, -300, 0, 0);
    UIInterface::SetLocalPosition(back, 300, 0, 0);
    UIInterface::SetLocalPosition(bare, 0, -400, 0);
    UIInterface::SetLocalPosition(skill, 300, -400, 0);
    UIInterface::SetLocalPosition(pledge, -300, -400, 0);
    for (auto [handle, control] : {std::pair{hound, "CommonCard"},
                                   {light, "CommonCard"},
                                   {back, "CommonCardBack"},
                                   {skill, "CommonCard"},
                                   {pledge, "CommonCard"}}) {
        QVLuaManager::CreateDynamicControl(handle, control, "");
    }
    using M = QVLuaManager;
    M::FireEventToLuaInt("CommonCardInit", hound, 1001, 0);
    M::FireEventToLuaInt("CommonCardInit", light, 2001, 0);
    M::FireEventToLuaInt("CommonCardInit", bare, 1001, 0);
    M::FireEventToLuaInt("CommonCardInit", back, 1001, 0);
    M::FireEventToLuaInt("CommonCardInit", skill, 3001, 0);
    M::FireEventToLuaInt("CommonCardInit", pledge, 2102, 0);
    M::FireEventToLuaInt("CommonCardBackInit", back, 1, 1);
    M::FireEventToLuaInt("CommonCardShowCardCanUseEffect", hound);
    M::FireEventToLuaInt("CommonCardSwitchChange", light);
    M::FireEventToLuaInt("CommonCardSetCardGary", light, 1);
    StepSeconds(0.2);
    const auto label = [](int32_t card, std::string_view key) {
        return UIInterface::GetUILabelText(UIInterface::GetChildByNameKey(card, std::string(key)));
    };
    const auto shown = [](int32_t card, std::string_view key) {
        return UIInterface::GameObjIsActive(UIInterface::GetChildByNameKey(card, std::string(key)));
    };
    EXPECT_EQ(label(hound, "Name"), "沼泽猎犬");
    EXPECT_EQ(label(hound, "Cost") + label(hound, "Atk") + label(hound, "Def"), "223");
    EXPECT_TRUE(shown(hound, "CanUse"));
    // A spell has no attack or health; its change mark comes and goes with each switch.
    EXPECT_EQ(label(light, "Cost"), "1");
    EXPECT_FALSE(shown(light, "AtkGem") || shown(light, "DefGem"));
    EXPECT_TRUE(shown(light, "Change") && shown(light, "Shade"));
    EXPECT_EQ(label(bare, "Name"), "");
    // A card that the collection lacks, such as a hero's skill, is drawn from the card table.
    EXPECT_EQ(label(skill, "Name"), "提灯召唤");
    EXPECT_EQ(label(skill, "Desc"), "对一个敌方单位造成 2 点伤害。");
    EXPECT_EQ(label(skill, "Cost"), "1");
    // A description's written line break breaks the line.
    EXPECT_EQ(label(pledge, "Desc"), "使一个单位获得 +2 攻击。\n抽 1 张牌。");
    SavePicture("sample_common_cards");
    M::FireEventToLuaInt("CommonCardSwitchChange", light);
    EXPECT_FALSE(shown(light, "Change"));

    // Once the host takes the control away, the object is left as it is.
    M::DestroyDynamicControl(hound);
    M::FireEventToLuaInt("CommonCardHideCardCanUseEffect", hound);
    EXPECT_TRUE(shown(hound, "CanUse"));
    M::FireEventToLuaInt("CommonCardHide", light);
    EXPECT_FALSE(UIInterface::GameObjIsActive(light));
    for (int32_t card : {hound, light, back, bare, skill, pledge}) UIInterface::Destroy(card, 1);
}

TEST_F(SampleScreensTest, EveryCardsNameFitsTheCardsNamePlateInEachLanguageOffered) {
    using QVClient::LuaInterface::UIInterface;
    for (const char* language : {"zh_CN", "en"}) {
        SCOPED_TRACE(language);
        QVClient::QVAssetMgr::Ins()->SetI18nTag(language);
        QVClient::LuaInterface::StringLocal::Init();
        const int32_t card =
            Lua<int32_t>("return UIInterface.CreateUISceneNode(0, 'UI/Common/CommonCard', 0, 4, '', 50)");
        ASSERT_TRUE(card);
        QVLuaManager::CreateDynamicControl(card, "CommonCard", "");
        const Ref<QVClient::QVUIGoCache> plate =
            QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(UIInterface::GetChildByNameKey(card, "Name"));
        ASSERT_TRUE(plate);
        const Ref<engine::Label> name = plate->sourceObj()->GetComponent<engine::Label>();
        int32_t named = 0;
        for (const auto& row : *::ZRTable::Instance()->card()->Cards) {
            QVLuaManager::FireEventToLuaInt("CommonCardInit", card, row->ID(), 0);
            Step();
            if (name->Text().empty()) continue;
            ++named;
            // The lines as drawn, after any shrinking, stay on the plate.
            const engine::Rect shown = name->TextBounds();
            const engine::Rect box = name->GetUiTransform()->GetRect();
            EXPECT_EQ(name->LineCount(), 1) << name->Text();
            EXPECT_TRUE(shown.x >= box.x - 1 && shown.XMax() <= box.XMax() + 1)
                << name->Text() << " " << engine::Format("{0}", shown);
        }
        EXPECT_GT(named, 30);
        UIInterface::Destroy(card, 1);
    }
}

TEST_F(SampleScreensTest, EveryCardWearsAPictureOfItsOwn) {
    using QVClient::LuaInterface::UIInterface;
    const int32_t card = Lua<int32_t>("return UIInterface.CreateUISceneNode(0, 'UI/Common/CommonCard', 0, 4, '', 50)");
    ASSERT_TRUE(card);
    QVLuaManager::CreateDynamicControl(card, "CommonCard", "");
    const Ref<QVClient::QVUIGoCache> picture =
        QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(UIInterface::GetChildByNameKey(card, "Picture"));
    ASSERT_TRUE(picture);
    const Ref<engine::RawImage> image = picture->sourceObj()->GetComponent<engine::RawImage>();
    std::set<engine::Texture*> worn;
    size_t cards = 0;
    for (const auto& row : *::ZRTable::Instance()->card()->Cards) {
        QVLuaManager::FireEventToLuaInt("CommonCardInit", card, row->ID(), 0);
        ASSERT_TRUE(StepUntil([&] { return image->GetTexture() != nullptr; })) << row->ID();
        ++cards;
        EXPECT_TRUE(worn.insert(image->GetTexture().Get()).second) << "card " << row->ID() << " wears another's";
    }
    EXPECT_GT(cards, 30u);
    UIInterface::Destroy(card, 1);
}

TEST_F(SampleScreensTest, TheSkillReadyBannersFitOnOneLineWithinTheirBoxesInEachLanguage) {
    for (const char* language : {"zh_CN", "en"}) {
        SCOPED_TRACE(language);
        QVClient::QVAssetMgr::Ins()->SetI18nTag(language);
        QVClient::LuaInterface::StringLocal::Init();
        for (const char* side : {"1", "2"}) {
            Lua(engine::Format("Eventer.CSFireEvent('ShowBattleSkillReady', {{{0}}})", side));
        }
        Step();
        for (const char* key : {"MineLabel", "TheirsLabel"}) {
            SCOPED_TRACE(key);
            const Ref<engine::Label> label = Widget("BattleSkillReady", key)->GetComponent<engine::Label>();
            ASSERT_TRUE(label);
            ASSERT_FALSE(label->Text().empty());
            EXPECT_EQ(label->LineCount(), 1) << label->Text();
            // The text stays in its label, which keeps clear of the edges of the frame around it.
            const engine::Rect shown = label->TextBounds();
            const engine::Rect box = label->GetUiTransform()->GetRect();
            EXPECT_TRUE(shown.x >= box.x - 1 && shown.XMax() <= box.XMax() + 1)
                << label->Text() << " " << engine::Format("{0} in {1}", shown, box);
            const engine::Rect frame =
                label->GetSceneObject()->Parent()->GetComponent<engine::UiTransform>()->GetRect();
            EXPECT_GE(frame.width - box.width, 16) << engine::Format("{0} in {1}", box, frame);
        }
        Lua("BattleScreen.CloseAll()");
    }
}

TEST_F(SampleScreensTest, TheCollectionTurnsItsPagesOfSixCards) {
    Lua("CardMgr.cards = {} for id = 1, 14 do CardMgr.cards[id] = {cid = 3000 + id, count = id % 3 + 1} end");
    Lua("UI.Open('UIPanelCollection')");
    StepSeconds(0.2);
    EXPECT_EQ(Text("UIPanelCollection", "PageText"), "1/3");
    const auto shown = [] {
        return Lua<std::string>(R"(
            local captions = {}
            for _, item in ipairs(UI.open.UIPanelCollection.items) do
                local caption = UIInterface.GetUILabelText(UIInterface.GetChildByNameKey(item, "Caption"))
                local count = UIInterface.GetUILabelText(UIInterface.GetChildByNameKey(item, "Count"))
                if UIInterface.GameObjIsActive(item) and caption ~= "" then
                    captions[#captions + 1] = caption .. " " .. count
                end
            end
            table.sort(captions)
            return table.concat(captions, ","))");
    };
    EXPECT_EQ(shown(), "Card 3001 x2,Card 3002 x3,Card 3003 x1,Card 3004 x2,Card 3005 x3,Card 3006 x1");
    SavePicture("sample_collection");

    mouse.Click(Widget("UIPanelCollection", "Next"));
    StepSeconds(0.6);
    EXPECT_EQ(Text("UIPanelCollection", "PageText"), "2/3");
    EXPECT_TRUE(engine::Strings::Contains(shown(), "Card 3007 x2")) << shown();
    Lua("UIInterface.OnPageChanged(UI.open.UIPanelCollection:Child('Pages'), 0)");
    StepSeconds(0.6);
    EXPECT_EQ(Text("UIPanelCollection", "PageText"), "3/3");
    EXPECT_TRUE(engine::Strings::Contains(shown(), "Card 3014 x3")) << shown();
}

TEST_F(SampleScreensTest, TheMailMakesALineOfItsKindForEachGiftThatShows) {
    Lua(R"(GiftDataMgr.gifts = {}
        for mid = 1, 30 do
            local attached = mid % 3 == 0 and {{id = 1, count = 2}, {id = 2, count = 1}} or {}
            GiftDataMgr.gifts[mid] = {mid = mid, title = "Mail " .. mid, attachList = attached}
        end)");
    Lua("UI.Open('UIPanelMail')");
    StepSeconds(0.2);
    const Ref<SceneObject> mail = Widget("UIPanelMail", "Mail");
    ASSERT_TRUE(mail);
    const Ref<SceneObject> content = mail->FindChild("Viewport/Content");
    std::vector<std::string> subjects;
    for (const Ref<SceneObject>& line : content->Children()) {
        const Ref<engine::Label> subject = line->FindChild("Subject")->GetComponent<engine::Label>();
        subjects.push_back(line->Name().substr(0, 6) + ":" + subject->Text());
    }
    ASSERT_GE(subjects.size(), 4u);
    EXPECT_EQ(subjects[0], "Letter:Mail 1");
    EXPECT_EQ(subjects[2], "Parcel:Mail 3\n附有 2 件礼物");
    SavePicture("sample_mail");

    // Flung upwards, it binds lines further down to the lines that it made.
    const size_t made = content->Children().size();
    const engine::Vec2 middle = testing_support::ScreenSpot(mail).position;
    mouse.Drag(middle, middle + engine::Vec2(0, 240), 6);
    StepSeconds(1);
    const std::string first = content->Children().front()->FindChild("Subject")->GetComponent<engine::Label>()->Text();
    EXPECT_NE(first, "Mail 1");
    EXPECT_LE(content->Children().size(), made + 2);
    Lua("UI.Close('UIPanelMail') UI.Open('UIPanelMailSnap')");
    StepSeconds(0.2);
    EXPECT_TRUE(Widget("UIPanelMailSnap", "Mail"));
    SavePicture("sample_mail_snap");
}

TEST_F(SampleScreensTest, TheDeckAndTheHeroesScrollOnTheirFixedLists) {
    Lua(R"(DeckMgr.decks[1].cards = {}
        for slot = 1, 17 do DeckMgr.decks[1].cards[slot] = 1000 + slot end
        HeroMgr.heroes = {}
        for hero = 1, 9 do HeroMgr.heroes[hero] = {hero = hero, favorLv = hero % 4} end)");
    Lua("UI.Open('UIPanelVerticalList')");
    StepSeconds(0.2);
    SavePicture("sample_vertical_list");
    const Ref<SceneObject> list = Widget("UIPanelVerticalList", "List");
    ASSERT_TRUE(list);
    const auto captions = [] {
        return Lua<std::string>(R"(
            local captions = {}
            for _, item in ipairs(UI.open[UI.Top().name].items) do
                local caption = UIInterface.GetUILabelText(UIInterface.GetChildByNameKey(item, "Caption"))
                if UIInterface.GameObjIsActive(item) and caption ~= "" then captions[#captions + 1] = caption end
            end
            table.sort(captions)
            return table.concat(captions, ","))");
    };
    EXPECT_TRUE(engine::Strings::Contains(captions(), "Card 1001")) << captions();
    EXPECT_FALSE(engine::Strings::Contains(captions(), "Card 1017")) << captions();
    // Dragged up, it shows the end of the deck, on the items that it made at first.
    const engine::Vec2 middle = testing_support::ScreenSpot(list).position;
    mouse.Drag(middle, middle + engine::Vec2(0, 300), 6);
    StepSeconds(1);
    EXPECT_TRUE(engine::Strings::Contains(captions(), "Card 1017")) << captions();
    SavePicture("sample_vertical_list_scrolled");
    Lua("UI.Close('UIPanelVerticalList') UI.Open('UIPanelHorizontalList')");
    StepSeconds(0.2);
    EXPECT_TRUE(engine::Strings::Contains(captions(), "Hero 1  level 1,Hero 2  level 2")) << captions();
    SavePicture("sample_horizontal_list");
}

TEST_F(SampleScreensTest, EveryControlAnswersTheMouseThroughTheScripts) {
    Lua("UI.Open('UIPanelControls')");
    StepSeconds(0.6);
    const auto status = [] { return Text("UIPanelControls", "Status"); };
    const auto widget = [](std::string_view key) { return Widget("UIPanelControls", key); };
    ASSERT_TRUE(widget("Play"));

    mouse.Click(widget("Play"));
    EXPECT_EQ(status(), "Played 1 time");
    const Ref<engine::ClipPlayer> pulse = widget("Pulse")->GetComponent<engine::ClipPlayer>();
    EXPECT_TRUE(pulse->IsPlaying("Pulse"));
    mouse.Click(widget("Mute"));
    EXPECT_EQ(status(), "Played 1 time");

    mouse.Click(widget("Sound"));
    EXPECT_EQ(status(), "Sound off");
    mouse.Click(widget("Sound"));
    EXPECT_EQ(status(), "Sound on");

    // The drop-down opens its list below it, and the third line chooses "High".
    mouse.Click(widget("Quality"));
    const engine::Vec2 quality = testing_support::ScreenSpot(widget("Quality")).position;
    mouse.Click(quality + engine::Vec2(0, -44 * 2 - 22 - 4));
    EXPECT_EQ(status(), "Quality High");

    Lua("UIInterface.SetUIInputText(UI.open.UIPanelControls:Child('Name'), 'Wren')");
    EXPECT_EQ(status(), "Name Wren");

    const Ref<SceneObject> volume = widget("Volume");
    const engine::Vec2 middle = testing_support::ScreenSpot(volume).position;
    mouse.Click(middle + engine::Vec2(90, 0));
    EXPECT_EQ(status(), "Volume 80%");

    // The lists move under the mouse; the page list turns to the page that its content was dragged to.
    const Ref<SceneObject> pages = widget("Pages");
    const engine::Vec2 pagesMiddle = testing_support::ScreenSpot(pages).position;
    mouse.Drag(pagesMiddle, pagesMiddle + engine::Vec2(-560, 0), 10);
    StepSeconds(1);
    EXPECT_EQ(Text("UIPanelControls", "PageText"), "2/3");
    const engine::Vec2 scroll = testing_support::ScreenSpot(widget("Scroll")).position;
    mouse.Drag(scroll, scroll + engine::Vec2(0, 150), 6);
    StepSeconds(1);
    Lua("UIInterface.SetUILabelText(UI.open.UIPanelControls:Child('Status'), 'Touch a control', 0)");
    Step();
    SavePicture("sample_controls");
    Lua("UI.Close('UIPanelControls')");
}

TEST_F(SampleScreensTest, TheLoginWindowsShowTheirInputsAndButtons) {
    const auto root = [](std::string_view panel) {
        const int32_t handle = Lua<int32_t>(engine::Format("return UI.Open('{0}').handle", panel));
        const Ref<QVClient::QVUIGoCache> entry = QVUIGoCacheMgr::Ins()->GetGoCacheByInsId(handle);
        return entry ? entry->sourceObj() : nullptr;
    };
    const Ref<SceneObject> window = root("UILogin");
    ASSERT_TRUE(window);
    const Ref<QVClient::UILogin> login = window->GetComponent<QVClient::UILogin>();
    ASSERT_TRUE(login);
    Step(2);
    ASSERT_TRUE(login->idInput && login->pwInput && login->sdkEnterBtn && login->uiRegister);
    login->idInput->SetText("wren");
    login->pwInput->SetText("lantern");
    Step();
    SavePicture("sample_login");

    mouse.Click(login->registerBtn->GetSceneObject());
    const Ref<QVClient::UIRegister> registration = login->uiRegister;
    ASSERT_TRUE(registration->GetSceneObject()->IsActive());
    registration->idInput->SetText("corvid");
    Step();
    SavePicture("sample_login_register");
    mouse.Click(registration->backBtn->GetSceneObject());
    EXPECT_FALSE(registration->GetSceneObject()->IsActive());
    Lua("UI.Close('UILogin')");

    const Ref<SceneObject> gift = root("UIGiftCodeWindow");
    ASSERT_TRUE(gift);
    const Ref<QVClient::UIGiftCodeWindow> giftWindow = gift->GetComponent<QVClient::UIGiftCodeWindow>();
    ASSERT_TRUE(giftWindow && giftWindow->input && giftWindow->button && giftWindow->btnClose);
    giftWindow->input->SetText("MOOR-2026-LAMP");
    Step(2);
    SavePicture("sample_gift_code");
    mouse.Click(giftWindow->btnClose->GetSceneObject());
    EXPECT_FALSE(Framework::UIUtil::IsActive(gift));
    Lua("UI.Close('UIGiftCodeWindow')");
}

}  // namespace
}  // namespace ZR
