// Binding the player's touches and the widgets' changes to the scripts' one event, driven from Lua with injected
// pointer input.

#include "assets/qv_asset_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "lua/facades/ui_interface.h"
#include "support/game/script_fixture.h"
#include "support/game/ui_root_fixture.h"
#include "ui/lists/better_page_horizental.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_panel_info_reg.h"
#include "ui/triggers/qv_ui_pointer_triggers.h"

namespace QVClient {
namespace {

// Binds pointer triggers and widget changes from Lua on one panel made from the template below,
// then checks what reaches the scripts. A test binds through a numeric handle, which gives back an
// id, then causes a change with the mouse driver or straight on the widget. Most changes arrive as
// one TriggerUIOpEvents record carrying that id, which TakeEvents returns and clears; text fields
// and page lists call a Lua function instead, seen through the global "heard". Each child has the
// same word as registration key and as object name, because scripts find it by key through the
// cache and C++ finds it by name.
constexpr auto kControls = R"({
    "components": {
        "UiTransform": {"sizeDelta": [1000, 600]},
        "QVUIPanelInfoReg": {"Panelname": "Controls", "panelRegInfo": {"key": "Controls", "sourceGo": "@",
            "m_childCtlRegInfo": [
                {"key": "Ok", "sourceGo": "@Ok", "m_comRegInfo": ["@Ok:Image"]},
                {"key": "Sound", "sourceGo": "@Sound", "m_comRegInfo": ["@Sound:Toggle"]},
                {"key": "Music", "sourceGo": "@Music", "m_comRegInfo": ["@Music:Toggle"]},
                {"key": "Quality", "sourceGo": "@Quality", "m_comRegInfo": ["@Quality:DropDown"]},
                {"key": "Name", "sourceGo": "@Name", "m_comRegInfo": ["@Name:TextField"]},
                {"key": "Volume", "sourceGo": "@Volume", "m_comRegInfo": ["@Volume:Slider"]},
                {"key": "Group", "sourceGo": "@Group", "m_comRegInfo": ["@Group:ToggleGroup"]},
                {"key": "Pages", "sourceGo": "@Pages", "m_comRegInfo": ["@Pages:BetterPageHorizental"]},
                {"key": "List", "sourceGo": "@List"}]}}
    },
    "children": [
        {"name": "Ok", "components": {"UiTransform": {"anchoredPosition": [-300, 200], "sizeDelta": [100, 60]},
            "Image": {}}},
        {"name": "Sound", "components": {"UiTransform": {"anchoredPosition": [-100, 200], "sizeDelta": [60, 60]},
            "Image": {}, "Toggle": {}}},
        {"name": "Music", "components": {"UiTransform": {"anchoredPosition": [0, 200], "sizeDelta": [60, 60]},
            "Image": {}, "Toggle": {}}},
        {"name": "Quality", "components": {"UiTransform": {"anchoredPosition": [100, 200], "sizeDelta": [60, 60]},
            "Image": {}, "DropDown": {}}},
        {"name": "Name", "components": {"UiTransform": {"anchoredPosition": [-300, 0], "sizeDelta": [200, 60]},
            "Image": {}, "TextField": {}}},
        {"name": "Volume", "components": {"UiTransform": {"anchoredPosition": [0, 0], "sizeDelta": [200, 30]},
            "Image": {}, "Slider": {}}},
        {"name": "Group", "components": {"UiTransform": {"anchoredPosition": [0, -200]}, "ToggleGroup": {}}},
        {"name": "Pages", "components": {"UiTransform": {"anchoredPosition": [300, -200]}, "BetterPageHorizental": {}}},
        {"name": "List", "components": {"UiTransform": {"anchoredPosition": [300, 0]}, "ScrollView": {}}}
    ]})";

// Gives each test a registered panel and the Lua globals UI, panel and cache. The widgets start
// unbound, so a test sees only the bindings it makes itself.
class UIInterfaceInputTest : public testing_support::ScriptFixture {
protected:
    // The order matters: the panel needs the canvas of the UI root, and it must be registered
    // before scripts can ask the cache for its children by key. Recording is started last, after
    // all the setup.
    UIInterfaceInputTest() {
        BootSample();
        ui =
            testing_support::StartUiRoot({{"controls.dat", {{"UI/Controls", "ui/Controls.template.json", kControls}}}});
        inputModule = Spawn<engine::StandardInputModule>();
        panel = QVAssetMgr::CreateUIGo("UI/Controls", ui->GetRootCanvas(E_UICanvasType::Noraml));
        EXPECT_TRUE(
            panel->GetComponent<QVUIPanelInfoReg>()->Register("UI/Controls", false, E_UICanvasType::Noraml, "", 0));
        handle = panel->InstanceId();
        // The handle is written into the script as a plain number, so Lua holds no reference to
        // the panel object.
        Lua(engine::Format("UI = QVClient.LuaInterface.UIInterface; panel = {0}; cache = QVClient.QVUIGoCacheMgr.Ins",
                           handle));
        RecordEvents();
    }

    // Looks the child up by object name without going through the cache, so a test can check the
    // native widget independently of the script calls.
    Ref<SceneObject> Object(std::string_view key) const { return panel->FindChild(key); }

    Ref<QVUIManager> ui;
    Ref<engine::StandardInputModule> inputModule;
    testing_support::PointerDriver mouse = testing_support::PointerDriver::Mouse();
    // Holding this does not keep the panel alive: it tests false once the panel is destroyed,
    // which the release tests rely on.
    Ref<SceneObject> panel;
    int32_t handle = 0;
};

TEST_F(UIInterfaceInputTest, AClickReachesTheScriptsWithItsTriggerAndItsPosition) {
    const int32_t id = Lua<int32_t>("ok = cache:GetChild(panel, 'Ok'); return UI.BindPointerClick(ok, 1, 0, 1)");
    EXPECT_NE(id, 0);
    // Binding again with the same arguments finds the existing trigger and gives its id instead of
    // adding a second one.
    EXPECT_EQ(Lua<int32_t>("return UI.BindPointerClick(ok, 1, 0, 1)"), id);
    EXPECT_EQ(Lua<int32_t>("return UI.QueryPointerClickComId(ok)"), id);
    // Before the first click the trigger has no pointer data, and the position reads as zero
    // rather than raising an error.
    EXPECT_EQ(
        Lua<std::string>(engine::Format("local p = UI.QueryOperationPosition(ok, {0}) return p.x .. ',' .. p.y", id)),
        "0.0,0.0");
    mouse.Click(Object("Ok"));
    EXPECT_EQ(TakeEvents(), engine::Format("TriggerUIOpEvents({0},1,0,0)", id));
    // The position stays readable after the click is over, and is in screen coordinates: it equals
    // the spot at which the driver aims for this object.
    const engine::Vec2 spot = testing_support::ScreenSpot(Object("Ok")).position;
    EXPECT_EQ(Lua<float>(engine::Format("return UI.QueryOperationPosition(ok, {0}).x", id)), spot.x);
    // The delta comes back as two Lua numbers, not as a table like the position. Press and release
    // fall on the same spot, so both parts and the magnitude are 0.
    EXPECT_EQ(
        Lua<std::string>(engine::Format("local x, y = UI.QueryOperationDelta(ok, {0}) return x .. ',' .. y .. ',' .. "
                                        "UI.QueryOperationDeltaMagnitude(ok, {0})",
                                        id)),
        "0.0,0.0,0.0");
    // A trigger is found by the object that carries it: another object's handle finds nothing.
    EXPECT_EQ(Lua<float>(engine::Format("return UI.QueryOperationPosition(panel, {0}).x", id)), 0);
}

TEST_F(UIInterfaceInputTest, PointerDataComesOnlyFromTriggersRecordedForTheHandle) {
    const int32_t bound = Lua<int32_t>("ok = cache:GetChild(panel, 'Ok'); return UI.BindPointerDown(ok)");
    // Put on the object behind the cache's back, it fires too, but it is no trigger of the handle.
    const Ref<QVUIEventPointerDown> stray = Object("Ok")->AddComponent<QVUIEventPointerDown>();
    // Registering gives the stray trigger an id of its own, so it can be asked for by id just like
    // the bound one.
    const int32_t strayId = stray->RegisterOperationEventInfo(0, false, 1);
    mouse.Click(Object("Ok"));
    TakeEvents();
    // Proves that the stray trigger did receive the press. Without this, finding no data under its
    // id below could simply mean that it never fired.
    ASSERT_TRUE(stray->OpEventData());
    // The three answers are joined without separators: "true" for the bound id, "false" for the
    // stray one, then the stray position's x as "0.0".
    EXPECT_EQ(Lua<std::string>(engine::Format(
                  "return tostring(UI.GetOpeartionEventData(ok, {0}) ~= nil) .. tostring(UI.GetOpeartionEventData(ok, "
                  "{1}) ~= nil) .. UI.QueryOperationPosition(ok, {1}).x",
                  bound, strayId)),
              "truefalse0.0");
}

TEST_F(UIInterfaceInputTest, UnknownHandlesBindNothing) {
    // Each handle gives one sum and one toggle lookup. The sum prints as "0.0" because the delta
    // magnitude is a float and turns the whole sum into one; the last sum has only integer ids and
    // prints "0". The calls without a result are checked too, since an error in one of them would
    // stop the chunk before it returned.
    EXPECT_EQ(Lua<std::string>(R"(
        local results = {}
        for _, h in ipairs {0, -5, 123456789} do
            results[#results + 1] = UI.BindPointerClick(h, 1, 0, 1) + UI.BindDrag(h, true) + UI.BindPinchIn(h)
                + UI.BindToggleValueChanged(h) + UI.BindTmpDropdownValueChange(h) + UI.BindScrollValueChanged(h)
                + UI.BindInputValueChanged(h, nil, nil) + UI.BindInputOnSelect(h) + UI.BindSliderValueChanged(h)
                + UI.QueryPointerClickComId(h) + UI.QueryOperationDeltaMagnitude(h, 1)
            UI.RegisterToggle(h, h); UI.RegisterParentToggleGroup(h)
            UI.OnPageMoveEnd(h, nil, nil, nil); UI.OnPageChange(h, print, {}, {})
            results[#results + 1] = tostring(UI.getOrCreateQVToggle(h))
        end
        -- An object without the widget binds nothing either.
        local ok = cache:GetChild(panel, 'Ok')
        results[#results + 1] = UI.BindToggleValueChanged(ok) + UI.BindSliderValueChanged(ok)
            + UI.BindInputValueChanged(ok, print, {})
        return table.concat(results, " "))"),
              "0.0 nil 0.0 nil 0.0 nil 0");
}

TEST_F(UIInterfaceInputTest, AToggleBoundTwiceReportsEachChangeOnceAndNothingOnceReleased) {
    const Ref<engine::Toggle> sound = Object("Sound")->GetComponent<engine::Toggle>();
    // Switched on beforehand so that the check after binding shows something: binding turns the
    // toggle off, and does so without an event, as the first record taken is the click's.
    sound->SetIsOnSilently(true);
    // Bound twice on purpose. If the second call added another listener, one click would give two
    // records.
    const int32_t id = Lua<int32_t>(
        "sound = cache:GetChild(panel, 'Sound'); UI.BindToggleValueChanged(sound) "
        "return UI.BindToggleValueChanged(sound)");
    EXPECT_FALSE(sound->IsOn());
    mouse.Click(sound);
    EXPECT_EQ(TakeEvents(), engine::Format("TriggerUIOpEvents({0},1,0,0)", id));
    mouse.Click(sound);
    // The second argument follows the toggle's state: 1 when the click turned it on, 0 when it
    // turned it off.
    EXPECT_EQ(TakeEvents(), engine::Format("TriggerUIOpEvents({0},0,0,0)", id));

    const int32_t menu = Lua<int32_t>(
        "quality = cache:GetChild(panel, 'Quality'); "
        "UI.BindTmpDropdownValueChange(quality) "
        "return UI.BindTmpDropdownValueChange(quality)");
    const Ref<engine::DropDown> quality = Object("Quality")->GetComponent<engine::DropDown>();
    quality->SetOptions({"Low", "High"});
    // Picks "High", the option at index 1, and the event carries that 1. Setting the options just
    // before adds no record of its own.
    quality->SetValue(1);
    EXPECT_EQ(TakeEvents(), engine::Format("TriggerUIOpEvents({0},1,0,0)", menu));

    // Kept for reuse: the triggers stay on the objects but hear their widgets no more.
    EXPECT_TRUE(QVUIGoCacheMgr::Ins()->Destroy(handle, 0));
    // The toggle was left off and the drop-down at 1, so both calls are real changes. Setting the
    // values they already had would be silent even with the listeners still attached.
    sound->SetIsOn(true);
    quality->SetValue(0);
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(UIInterfaceInputTest, StockWidgetsReportUnderTheirOwnIdsAndTheInputFieldCallsItsFunction) {
    const Ref<engine::Slider> volume = Object("Volume")->GetComponent<engine::Slider>();
    const int32_t slider = Lua<int32_t>(
        "volume = cache:GetChild(panel, 'Volume') "
        "UI.BindSliderValueChanged(volume) return UI.BindSliderValueChanged(volume)");
    // No trigger component stands between the slider and the scripts: the id they get is the
    // instance id of the slider itself, the same on both calls.
    EXPECT_EQ(slider, volume->InstanceId());
    volume->SetValue(0.5f);
    // The event carries 1, not the slider's 0.5, so it tells scripts that something changed but
    // not the new value.
    EXPECT_EQ(TakeEvents(), engine::Format("TriggerUIOpEvents({0},1,0,0)", slider));

    // A scroll view is found on the object itself, registered or not.
    const Ref<engine::ScrollView> list = Object("List")->GetComponent<engine::ScrollView>();
    // The List entry in the template names no components, so the scroll view cannot come from the
    // registration.
    const int32_t view = Lua<int32_t>("return UI.BindScrollValueChanged(cache:GetChild(panel, 'List'))");
    EXPECT_EQ(view, list->InstanceId());
    // Raises the widget's own callback directly, so the test needs no content to scroll and no
    // layout.
    list->onValueChanged(engine::Vec2(0, 1));
    EXPECT_EQ(TakeEvents(), engine::Format("TriggerUIOpEvents({0},1,0,0)", view));

    const Ref<engine::TextField> name = Object("Name")->GetComponent<engine::TextField>();
    // The table given as last argument reaches the function as self. A later binding replaces the
    // earlier one, so "first:" must never show up in what was heard.
    EXPECT_EQ(Lua<int32_t>(R"(
        heard = ""
        local name = cache:GetChild(panel, 'Name')
        UI.BindInputValueChanged(name, function(self, text) heard = heard .. "first:" .. text end, {})
        return UI.BindInputValueChanged(name, function(self, text) heard = heard .. self.tag .. ":" .. text end,
                                        {tag = "second"}))"),
              name->InstanceId());
    name->SetText("Wren");
    EXPECT_EQ(Lua<std::string>("return heard"), "second:Wren");
    // Without a function the field is heard no more.
    Lua("UI.BindInputValueChanged(cache:GetChild(panel, 'Name'), nil, nil)");
    name->SetText("Ash");
    EXPECT_EQ(Lua<std::string>("return heard"), "second:Wren");
    // The text field only calls its function; neither change of text raised the shared event.
    EXPECT_EQ(TakeEvents(), "");
}

TEST_F(UIInterfaceInputTest, TogglesJoinAGroupOnlyOnceBound) {
    const Ref<engine::Toggle> music = Object("Music")->GetComponent<engine::Toggle>();
    const Ref<engine::ToggleGroup> group = Object("Group")->GetComponent<engine::ToggleGroup>();
    // Creating the toggle's wrapper is not enough to join a group. Until the toggle is bound the
    // wrapper has no toggle component, so registering logs an error and leaves the group unset.
    Lua("music = cache:GetChild(panel, 'Music'); group = cache:GetChild(panel, 'Group') "
        "UI.getOrCreateQVToggle(music); UI.RegisterToggle(group, music)");
    EXPECT_TRUE(TakeError("RegisterToggleGroup Failed!!! ToggleCom is null"));
    EXPECT_FALSE(music->Group());
    // The same registration now succeeds, because binding has filled in the component.
    Lua("UI.BindToggleValueChanged(music); UI.RegisterToggle(group, music)");
    EXPECT_EQ(music->Group(), group);
    // Joined at run time, it leaves the group when released.
    EXPECT_TRUE(QVUIGoCacheMgr::Ins()->Destroy(handle, 0));
    EXPECT_FALSE(music->Group());
}

TEST_F(UIInterfaceInputTest, AScriptMayReleaseThePanelInsideItsOwnTrigger) {
    // The listener destroys the panel while the click of its own child is still being dispatched.
    // Passing 1 destroys the object for good, where 0 in the other tests keeps it for reuse.
    Lua(R"(
        ok = cache:GetChild(panel, 'Ok')
        okId = UI.BindPointerClick(ok, 1, 0, 3)
        Eventer.Listen("TriggerUIOpEvents", function(id) if id == okId then cache:Destroy(panel, 1) end end))");
    mouse.Click(Object("Ok"));
    Step();
    EXPECT_FALSE(panel);
    EXPECT_EQ(QVUIGoCacheMgr::Ins()->Count(), 0);
}

TEST_F(UIInterfaceInputTest, HandlersMayRebindOrReleaseTheirOwnWidget) {
    const Ref<engine::TextField> name = Object("Name")->GetComponent<engine::TextField>();
    // The first function replaces itself while it is running. "Wren" must reach only the first and
    // "Ash" only the second; calling the new function for the change in progress would add
    // "second:Wren". With nil as last argument there is no self to use.
    Lua(R"(
        heard = ""
        local name = cache:GetChild(panel, 'Name')
        UI.BindInputValueChanged(name, function(_, text)
            heard = heard .. "first:" .. text .. " "
            UI.BindInputValueChanged(name, function(_, later) heard = heard .. "second:" .. later end, nil)
        end, nil))");
    name->SetText("Wren");
    name->SetText("Ash");
    EXPECT_EQ(Lua<std::string>("return heard"), "first:Wren second:Ash");

    const Ref<engine::Toggle> sound = Object("Sound")->GetComponent<engine::Toggle>();
    // The same release from inside a handler, this time during the toggle's own change. The id is
    // compared so that an event from another widget would not destroy the panel.
    Lua(R"(
        soundId = UI.BindToggleValueChanged(cache:GetChild(panel, 'Sound'))
        Eventer.Listen("TriggerUIOpEvents", function(id) if id == soundId then cache:Destroy(panel, 1) end end))");
    mouse.Click(sound);
    Step();
    EXPECT_FALSE(panel);
    EXPECT_EQ(QVUIGoCacheMgr::Ins()->Count(), 0);
}

TEST_F(UIInterfaceInputTest, PageListsCallTheirScriptWithBothControlsAndThePage) {
    const Ref<ZR::BetterPageHorizental> pages = Object("Pages")->GetComponent<ZR::BetterPageHorizental>();
    // The two tables arrive as self and child, followed by the page. The second page-change
    // function replaces the first, so "old" is never heard. The move-end binding passes nil for
    // the item, and its function therefore leaves child alone.
    Lua(R"(
        heard = ""
        local pages, panelCtl, itemCtl = cache:GetChild(panel, 'Pages'), {name = "panel"}, {name = "item"}
        UI.OnPageChange(pages, function(self, child, page) heard = heard .. "old" end, panelCtl, itemCtl)
        UI.OnPageChange(pages, function(self, child, page)
            heard = heard .. self.name .. "," .. child.name .. ",shown " .. page .. " "
        end, panelCtl, itemCtl)
        UI.OnPageMoveEnd(pages, function(self, child, page) heard = heard .. "ended " .. page end, panelCtl, nil))");
    // Both callbacks are raised by hand with different pages, 2 and 3, so the text heard shows
    // which one ran.
    pages->onPageChange(2);
    pages->onPageMoveEndLuaCallBack(3);
    EXPECT_EQ(Lua<std::string>("return heard"), "panel,item,shown 2 ended 3");
    // Binding nil empties the native callback itself, instead of leaving one that calls nothing.
    Lua("UI.OnPageChange(cache:GetChild(panel, 'Pages'), nil, nil, nil)");
    EXPECT_FALSE(pages->onPageChange);
}

TEST_F(UIInterfaceInputTest, ScriptsMayFireTheEventThemselves) {
    // The id 42 comes from no binding and is passed on unchecked; the two arguments not given
    // arrive as 0.
    Lua("UI.TriggerUIEvent(42, 0)");
    EXPECT_EQ(TakeEvents(), "TriggerUIOpEvents(42,0,0,0)");
}

}  // namespace
}  // namespace QVClient
