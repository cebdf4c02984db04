// The requests that reach the scripts' panels and boxes, as the scripts receive them, and the callbacks by which
// panels answer.

#include "assets/qv_asset_mgr.h"
#include "core/app/main_game_phase.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas_group.h"
#include "lua/facades/internal/ui_panel_callback.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"
#include "tables/string_local.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_panel_info_reg.h"
#include "ui/widgets/ui_message_box.h"

namespace QVClient {
namespace {

using LuaInterface::UIInterface;

class UIInterfacePanelsTest : public testing_support::ScriptFixture {
protected:
    // The string rows are installed before the sample scripts are booted, so they are there when
    // the scripts start. The events named in ListenTo are the ones the expectations below read,
    // and a case for a new event needs its name added.
    UIInterfacePanelsTest() {
        testing_support::InstallTables(
            {{"Strings", R"({ ID = 1482, Text = "Skip?" }, { ID = 1483, Text = "Sure?" })"}});
        BootSample();
        ListenTo({"UIOpenLegacyPanel", "UIClosePanel", "ShowMessageBox", "ShowConfirmBoxForC",
                  "ShowMessageBoxErrorCode", "OnShowLoginQueue", "OpenShopCardView", "OpenCardDetailInfoByCardID",
                  "ShowHongping", "StopHongping", "BlackScreenStartFade", "ShowOSDContent", "SetDeckBuildCardViewDrag",
                  "OpenShopByShopID", "SetBlackScreenAlpha", "OpenEditDeckByC"});
    }

    // The sample's own panel of that name opens too, and cannot be made here, where the UI's packs are not loaded.
    void ForgiveUnmadePanel(const std::string& name, const std::string& folder = "UI2/Battle/") {
        // The second text is also contained in the first message, so the longer one is claimed
        // first; the other way round, the short text could take the wrong entry.
        EXPECT_TRUE(TakeError("The panel " + name + " could not be made from " + folder + name));
        EXPECT_TRUE(TakeError(folder + name));
    }
};

TEST_F(UIInterfacePanelsTest, PanelsOpenAndCloseByNameWithTheirParameters) {
    bool chosen = false;
    // Pairs a call with the exact record it must leave. Table keys are printed in alphabetical
    // order, and callbacks and host objects as plain words. A null deck leaves its key out
    // altogether, because a Lua table cannot hold nil: compare the two OnEquip rows. Enumerations
    // in these tables may arrive as a name or a number, for instance ARENA beside 3 for Draw.
    const std::pair<Delegate<void()>, std::string_view> cases[] = {
        {[] { UIInterface::OpenFriendChallengeSelection(); },
         "UIOpenLegacyPanel(UIPanelSelectDeck,{OpenType=FAVORCHALLENGE})"},
        {[] { UIInterface::OpenBattleResultPanel(BattleType::ARENA, Battle::QVBattleData::E_BATTLERESULT::Draw); },
         "UIOpenLegacyPanel(UIPanelBattleResult,{battleResultType=3,battleType=ARENA})"},
        {[] { UIInterface::OpenFavor(); }, "UIOpenLegacyPanel(UIPanelFavorabilityHero)"},
        {[] { UIInterface::OpenHongPing(); }, "UIOpenLegacyPanel(UIHongping)"},
        {[] { UIInterface::OpenBlackScreen(); }, "UIOpenLegacyPanel(UIPanelBlackScreen)"},
        {[] { UIInterface::OpenBattleSkillReady(); }, "UIOpenLegacyPanel(BattleSkillReady)"},
        {[] { UIInterface::OpenDeckBuild(); }, "UIOpenLegacyPanel(UIPanelDeckBuild)"},
        {[] { UIInterface::OnEquip(EquipPanelShowType::Equip, nullptr, 0); },
         "UIOpenLegacyPanel(UIEquip,{favorHeroId=0,showType=1})"},
        {[] { UIInterface::OnEquip(EquipPanelShowType::PVP, Make<QVGameDeckMgr::DeckInfo>(), 3); },
         "UIOpenLegacyPanel(UIEquip,{deck=object,favorHeroId=3,showType=2})"},
        {[&] { UIInterface::OpenGenderSelect([&] { chosen = true; }, true); },
         "UIOpenLegacyPanel(UIPanelGenderSelect,{callBack=callback,isSkip=true})"},
        {[] { UIInterface::CloseBlackScreen(); }, "UIClosePanel(UIPanelBlackScreen,true)"},
    };
    // Heard takes the record away, so each call is compared with its own events alone. The errors
    // of panels that could not be made gather meanwhile and are claimed after the loop.
    for (const auto& [call, expected] : cases) {
        call();
        EXPECT_EQ(Heard(), expected);
    }
    ForgiveUnmadePanel("UIPanelBattleResult");
    ForgiveUnmadePanel("BattleSkillReady");
    ForgiveUnmadePanel("UIPanelGenderSelect", "UI2/Story/");
    ForgiveUnmadePanel("UIPanelBlackScreen", "UI2/Story/");
    // The sample takes the deck builder's name for its own deck panel.
    ForgiveUnmadePanel("UIPanelDeck", "UI2/Deck/");
    // The gender panel calls back through the host's callback it was given.
    UIInterface::OpenGenderSelect([&] { chosen = true; }, false);
    // last holds the arguments of the latest event: the panel name at 1 and the parameter table at
    // 2.
    Lua("last[2].callBack()");
    EXPECT_TRUE(chosen);
    // Opening the same panel a second time failed a second time, so its errors have to be claimed
    // again.
    ForgiveUnmadePanel("UIPanelGenderSelect", "UI2/Story/");
    // The equipment panel gets the deck itself.
    const auto deck = Make<QVGameDeckMgr::DeckInfo>();
    UIInterface::OnEquip(EquipPanelShowType::PVE, deck, 0);
    Heard();
    // Adds a card from Lua and looks for it in the host's deck. Finding it proves that the scripts
    // share the deck object and did not get a copy.
    Lua("last[2].deck.cards:Add(7)");
    EXPECT_EQ(deck->cards->at(0), 7);
}

TEST_F(UIInterfacePanelsTest, BoxesAndRequestsCarryTheirTables) {
    const auto prize = MakeList<Ref<Protocol::PrizeInfoSimple::PrizeSimple>>();
    // Registers the text at run time and keeps the id it was given, which the pop-up case below
    // passes on in place of a table row.
    const int32_t saved = LuaInterface::StringLocal::Add("Saved");
    // An absent callback shows in two ways: as nil in a message box, whose values have fixed
    // places, and as a missing key in the confirm box's table. The pop-up shows the text of its
    // second id, so id 99999 gives an empty text although the first id, 1483, has one. Lone
    // integers are filled up to four numbers, so OpenShop(1001) arrives as 1001,0,0,0.
    const std::pair<Delegate<void()>, std::string_view> cases[] = {
        {[] { UIInterface::ShowMessageBox("Notice", "Saved", nullptr, "OK"); }, "ShowMessageBox(Notice,Saved,nil,OK)"},
        {[] { UIInterface::ShowMessageBox("Notice", "Saved", [] {}, ""); }, "ShowMessageBox(Notice,Saved,callback,)"},
        {[] { UIInterface::ShowConfirmBox("Quit", "Sure?", [] {}, nullptr, "", ""); },
         "ShowConfirmBoxForC({cancelBtnText=,okBtnText=,okCb=callback,text=Sure?,title=Quit})"},
        {[] { UIInterface::ShowConfirmBox("Quit", "Sure?", [] {}, [] {}, "Yes", "No"); },
         "ShowConfirmBoxForC({cancelBtnText=No,cancelCb=callback,okBtnText=Yes,okCb=callback,text=Sure?,title=Quit})"},
        {[] { UIInterface::ShowErrorMessageBox(-100); }, "ShowMessageBoxErrorCode(-100)"},
        {[] { UIInterface::ShowLoginQueueTip(12, 30, nullptr); }, "OnShowLoginQueue(12,30)"},
        {[&] { UIInterface::ShowPrizeWindow(prize); }, "OpenShopCardView({dataType=prize,itemList=object})"},
        {[] { UIInterface::ShowLuaCardDetai(3001); },
         "OpenCardDetailInfoByCardID({cardID=3001,openType=DeckBuildShow})"},
        {[] { UIInterface::OpenNewUiEditDeck(MakeList<int32_t>({1}), MakeList<int32_t>(), nullptr, "PVE"); },
         "OpenEditDeckByC({classIDs=object,dataType=PVE,heroIDs=object})"},
        {[] { UIInterface::ShowHongPing(engine::ClipWrap::Once); }, "ShowHongping(Once)"},
        {[] { UIInterface::StopHongPing(); }, "StopHongping()"},
        {[] { UIInterface::BlackScreenStartFade(0.5f, 1, 0.25f, ZR::FadePicture::FadeType::Out); },
         "BlackScreenStartFade(0.5,1.0,0.25,2)"},
        {[saved] { UIInterface::AddPopWindow(1, saved); }, "ShowOSDContent(Saved)"},
        {[] { UIInterface::AddPopWindow(1483, 99999); }, "ShowOSDContent()"},
        {[] { UIInterface::SetDeckBuildCardViewDrag(-1); }, "SetDeckBuildCardViewDrag(-1,0,0,0)"},
        {[] { UIInterface::OpenShop(1001); }, "OpenShopByShopID(1001,0,0,0)"},
        {[] { UIInterface::SetBlackScreenAlpha(128); }, "SetBlackScreenAlpha(128,0,0,0)"},
    };
    // The order of the cases has no meaning, since the record is emptied after each one.
    for (const auto& [call, expected] : cases) {
        call();
        EXPECT_EQ(Heard(), expected);
    }
}

TEST_F(UIInterfacePanelsTest, HostBoxesReachTheScriptsAndTheirCallbacksRunThroughTheFacade) {
    // The host's own message box passes through the same event. Left-out arguments arrive as nil
    // for the callback and as an empty string for the button text.
    ZR::UIMessageBox::Instance()->Show("Notice", "Saved");
    EXPECT_EQ(Heard(), "ShowMessageBox(Notice,Saved,nil,)");
    int yes = 0;
    // The cancel callback is null, so the table received by the scripts has no cancelCb, and
    // last[1].cancelCb further down reads as nil.
    ZR::UIMessageBox::Instance()->ShowConfirmBox("Quit", "Sure?", [&] { ++yes; }, nullptr);
    EXPECT_EQ(Heard(), "ShowConfirmBoxForC({cancelBtnText=,okBtnText=,okCb=callback,text=Sure?,title=Quit})");
    // Scripts hand a box callback back to the facade to run it. The first of the three calls has a
    // callback, while the others pass nil and must do nothing, so the counter ends at 1.
    Lua("QVClient.LuaInterface.UIInterface.InvokeMessageBoxCallBack(last[1].okCb)");
    Lua("QVClient.LuaInterface.UIInterface.InvokeMessageBoxCallBack(last[1].cancelCb)");
    Lua("QVClient.LuaInterface.UIInterface.InvokeMessageBoxCallBack(nil)");
    EXPECT_EQ(yes, 1);
}

TEST_F(UIInterfacePanelsTest, ScriptsCallTheSameOperations) {
    // Arguments are converted on the way from Lua: nil becomes an empty string for a text and
    // stays nil for the callback, and the plain number 1 is accepted where the host expects an
    // enumeration, as with the wrap mode that arrives as Once.
    Lua("local UI = QVClient.LuaInterface.UIInterface; UI.OpenShop(7); UI.ShowMessageBox('a', nil, nil, nil) "
        "UI.OpenBattleResultPanel(QVClient.BattleType.PVE, 1); UI.ShowHongPing(1)");
    EXPECT_EQ(Heard(),
              "OpenShopByShopID(7,0,0,0) ShowMessageBox(a,,nil,) "
              "UIOpenLegacyPanel(UIPanelBattleResult,{battleResultType=1,battleType=PVE}) ShowHongping(Once)");
    ForgiveUnmadePanel("UIPanelBattleResult");
}

TEST_F(UIInterfacePanelsTest, TheMainSceneShowsFromTheMainBeginToItsEnd) {
    // Puts a counter in place of the audio manager's function, so the test can see that voices are
    // stopped without any sound being played.
    Lua("voicesStopped = 0; Host.Replace(QVClient.QVAudioMgr, 'StopAllVoice', function() "
        "voicesStopped = voicesStopped + 1 end)");
    const Ref<SceneObject> scene = SceneObject::Create("ScenceRoot");
    // The scene starts hidden, otherwise finding it active after MainBegin would prove nothing.
    scene->SetActive(false);
    // The phase finds the scene through this transform, so it has to be set before MainBegin is
    // called.
    ZR::ZRRoot::Instance()->mainPhase->sceneRoot = scene->GetTransform();
    Lua("QVClient.LuaInterface.UIInterface.MainBegin()");
    EXPECT_TRUE(scene->IsActive());
    // MainBegin also looks for a window that does not exist in this set-up. The error it logs is
    // expected and does not keep the scene from being shown.
    EXPECT_TRUE(TakeError("Can not find UI named [TestStageWindow]"));
    Lua("QVClient.LuaInterface.UIInterface.MainEnd()");
    EXPECT_FALSE(scene->IsActive());
    // The counter covers both calls and is read after the end: voices are stopped once in the
    // whole passage from begin to end.
    EXPECT_EQ(Lua<int32_t>("return voicesStopped"), 1);
}

TEST_F(UIInterfacePanelsTest, NothingIsAskedBeforeTheScriptsBindTheirEvents) {
    // Takes the scripts down first, so the requests below find no bound events. There is nothing
    // to compare; the test passes if each call returns quietly, also with a null callback.
    QVLuaManager::Ins()->UnInit();
    UIInterface::ShowConfirmBox("Quit", "Sure?", [] {}, nullptr, "", "");
    UIInterface::OpenGenderSelect(nullptr, false);
    UIInterface::OpenShop(3);
    UIInterface::StopHongPing();
    UIInterface::CloseBlackScreen();
}

// The canvas group is listed in the registration block as well as being present on the object, so
// it can be reached from the panel's handle.
constexpr auto kShop = R"({
    "components": {
        "UiTransform": {},
        "CanvasGroup": {},
        "QVUIPanelInfoReg": {"Panelname": "Shop", "panelRegInfo": {"key": "Shop", "sourceGo": "@",
            "m_comRegInfo": ["@:CanvasGroup"]}}
    }})";

TEST_F(UIInterfacePanelsTest, APanelHandsItsComponentToTheCallbackOfItsOpenParameters) {
    const Ref<QVUIManager> ui =
        testing_support::StartUiRoot({{"shop.dat", {{"UI/Shop", "ui/Shop.template.json", kShop}}}});
    const Ref<SceneObject> shop = QVAssetMgr::CreateUIGo("UI/Shop", ui->GetRootCanvas(E_UICanvasType::Noraml));
    // Registration ties the instance id to the panel, and the calls below name the panel by that
    // id alone.
    ASSERT_TRUE(shop->GetComponent<QVUIPanelInfoReg>()->Register("UI/Shop", false, E_UICanvasType::Noraml, "", 0));
    const Ref<engine::CanvasGroup> group = shop->GetComponent<engine::CanvasGroup>();

    Ref<engine::CanvasGroup> handed;
    const binding::LuaTable parameters = QVLuaManager::NewLuaTable();
    // The delegate's parameter type is the component type asked for in the call, so the value
    // stored under the key can be recognised as the matching callback.
    parameters.Set("callBack",
                   Delegate<void(Ref<engine::CanvasGroup>)>([&](Ref<engine::CanvasGroup> got) { handed = got; }));
    // The component goes out two ways, as the return value and through the callback, and both must
    // be the same object.
    EXPECT_EQ(UIInterface::CommonCallBackFromLua<engine::CanvasGroup>(shop->InstanceId(), parameters), group);
    EXPECT_EQ(handed, group);

    // A table without a callback, or none, still gives the component.
    EXPECT_EQ(UIInterface::CommonCallBackFromLua<engine::CanvasGroup>(shop->InstanceId(), QVLuaManager::NewLuaTable()),
              group);
    // A null table stands for a panel opened without parameters, and the component is returned all
    // the same.
    EXPECT_EQ(UIInterface::CommonCallBackFromLua<engine::CanvasGroup>(shop->InstanceId(), nullptr), group);

    // Anything else under the key is left alone.
    const binding::LuaTable wrong = QVLuaManager::NewLuaTable();
    wrong.Set("callBack", 5);
    // Cleared because the first call filled it; otherwise the check after the wrong table would
    // see the old component.
    handed = nullptr;
    EXPECT_EQ(UIInterface::CommonCallBackFromLua<engine::CanvasGroup>(shop->InstanceId(), wrong), group);
    EXPECT_FALSE(handed);

    // The table still has its working callback, but the handle belongs to no panel. The result is
    // null, the error names the component type, and the callback is not run, so a receiver is not
    // handed a null in this case.
    EXPECT_FALSE(UIInterface::CommonCallBackFromLua<engine::CanvasGroup>(12345, parameters));
    EXPECT_TRUE(TakeError("OpenDeckBuild GetComponent 【engine.CanvasGroup】 Failed!"));
    EXPECT_FALSE(handed);
}

}  // namespace
}  // namespace QVClient
