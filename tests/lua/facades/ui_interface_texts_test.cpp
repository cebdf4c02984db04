// Texts, fields, toggles, drop-downs, buttons and languages, set and read by handle from Lua.

#include "assets/qv_asset_mgr.h"
#include "boot/update/patcher/game_patcher.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "support/engine/fake_platform.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"
#include "tables/string_local.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_panel_info_reg.h"
#include "ui/triggers/qv_ui_event_click_trigger.h"
#include "ui/widgets/components/countdown.h"

namespace QVClient {
namespace {

using LuaInterface::StringLocal;

// A reference starting with @ is a path from the node that holds it, with an optional component
// type after the colon, so "@Text" inside Name means Name's own child. Sound and Music are nested
// under Group but registered as direct entries of the panel, which lets one flat key find each.
// The spaces around Hello are there for the trimming check, and Rules stands 200 units away from
// the other controls so that the pointer can rest on it alone.
constexpr auto kForm = R"({
    "components": {
        "UiTransform": {"sizeDelta": [1000, 600]},
        "QVUIPanelInfoReg": {"Panelname": "Form", "panelRegInfo": {"key": "Form", "sourceGo": "@",
            "m_childCtlRegInfo": [
                {"key": "Title", "sourceGo": "@Title", "m_comRegInfo": ["@Title:Label"]},
                {"key": "Rules", "sourceGo": "@Rules", "m_comRegInfo": ["@Rules:Label"]},
                {"key": "Name", "sourceGo": "@Name", "m_comRegInfo": ["@Name:TextField"]},
                {"key": "Quality", "sourceGo": "@Quality", "m_comRegInfo": ["@Quality:DropDown"]},
                {"key": "Group", "sourceGo": "@Group", "m_comRegInfo": ["@Group:ToggleGroup"]},
                {"key": "Sound", "sourceGo": "@Group/Sound", "m_comRegInfo": ["@Group/Sound:Toggle"]},
                {"key": "Music", "sourceGo": "@Group/Music", "m_comRegInfo": ["@Group/Music:Toggle"]},
                {"key": "Ok", "sourceGo": "@Ok", "m_comRegInfo": ["@Ok:Button"]},
                {"key": "Glow", "sourceGo": "@Glow", "m_comRegInfo": ["@Glow:Image"]},
                {"key": "Volume", "sourceGo": "@Volume", "m_comRegInfo": ["@Volume:Slider"]},
                {"key": "Clock", "sourceGo": "@Clock", "m_comRegInfo": ["@Clock:Countdown", "@Clock:Label"]}]}}
    },
    "children": [
        {"name": "Title", "components": {"UiTransform": {"sizeDelta": [300, 40]}, "Label": {"text": "  Hello "},
            "UIToggleTextColor": {}}},
        {"name": "Rules", "components": {"UiTransform": {"anchoredPosition": [0, 200], "sizeDelta": [60, 30]},
            "Label": {}}},
        {"name": "Name", "components": {"UiTransform": {"sizeDelta": [200, 40]}, "Image": {},
            "TextField": {"textLabel": "@Text", "placeholder": "@Hint"}},
            "children": [{"name": "Text", "components": {"UiTransform": {}, "Label": {}}},
                         {"name": "Hint", "components": {"UiTransform": {}, "Label": {}}}]},
        {"name": "Quality", "components": {"UiTransform": {}, "Image": {}, "DropDown": {}}},
        {"name": "Group", "components": {"UiTransform": {}, "ToggleGroup": {"allowSwitchOff": true}}, "children": [
            {"name": "Sound", "components": {"UiTransform": {}, "Image": {}, "Toggle": {"checkMark": "@Check"}},
                "children": [{"name": "Check", "components": {"UiTransform": {}, "Image": {}}}]},
            {"name": "Music", "components": {"UiTransform": {}, "Image": {}, "Toggle": {}}}]},
        {"name": "Ok", "components": {"UiTransform": {}, "Image": {}, "Button": {}}},
        {"name": "Glow", "components": {"UiTransform": {}, "Image": {}}},
        {"name": "Volume", "components": {"UiTransform": {}, "Image": {}, "Slider": {}}},
        {"name": "Clock", "components": {"UiTransform": {}, "Label": {}, "Countdown": {"text": "@"}}}
    ]})";

// Builds the form from a bundle, registers it with the cache and collects the handles of its
// controls, so that tests can act through Lua and check the engine objects directly. The order
// matters: the UI root supplies the canvas the panel is made on, and the panel must be registered
// before the cache can answer for its children.
class UIInterfaceTextsTest : public testing_support::ScriptFixture {
protected:
    UIInterfaceTextsTest() {
        BootSample();
        ui = testing_support::StartUiRoot({{"form.dat", {{"UI/Form", "ui/Form.template.json", kForm}}}});
        inputModule = Spawn<engine::StandardInputModule>();
        panel = QVAssetMgr::CreateUIGo("UI/Form", ui->GetRootCanvas(E_UICanvasType::Noraml));
        EXPECT_TRUE(panel->GetComponent<QVUIPanelInfoReg>()->Register("UI/Form", false, E_UICanvasType::Noraml, "", 0));
        // Doubled braces come out of Format as single Lua braces, while {0} becomes the panel's
        // instance id. UI and h are globals because later scripts use them; cache and panel last
        // just for this chunk. A control added to the form needs its key in this list too, or h
        // has no entry for it.
        Lua(engine::Format(R"(UI = QVClient.LuaInterface.UIInterface
            local cache, panel = QVClient.QVUIGoCacheMgr.Ins, {0}
            h = {{}}
            for _, key in ipairs {{"Title", "Rules", "Name", "Quality", "Group", "Sound", "Music", "Ok", "Glow",
                                  "Volume", "Clock"}} do
                h[key] = cache:GetChild(panel, key)
            end)",
                           panel->InstanceId()));
    }

    // Finds a component by its path below the panel, without the handle cache, so it checks the
    // Lua calls independently. The path is the nested one, such as "Group/Sound", where Lua uses
    // h.Sound. A child must exist at that path, since the result of FindChild is used unchecked.
    template <class T>
    Ref<T> Get(std::string_view path) const {
        return panel->FindChild(path)->GetComponent<T>();
    }

    Ref<QVUIManager> ui;
    Ref<engine::StandardInputModule> inputModule;
    testing_support::PointerDriver mouse = testing_support::PointerDriver::Mouse();
    Ref<SceneObject> panel;
};

// The same calls run for zero, a negative number and a large unused number. The getters answer -1,
// 0, false or empty text, and the brackets join four strings, so "[]" shows that all four are
// empty. The setters are not compared with anything, but a Lua error in one of them would stop the
// chunk before it returned its results. The link index is 0 for an unknown handle, unlike the -1 a
// real label gives when no link is hit.
TEST_F(UIInterfaceTextsTest, UnknownHandlesGiveTheDefaults) {
    EXPECT_EQ(Lua<std::string>(R"(
        local results = {}
        for _, bad in ipairs {0, -1, 987654321} do
            local w, hh = UI.GetUILabelWidthAndHight(bad)
            local id, text, index = UI.GetTMPTextLinkInfo(bad)
            results[#results + 1] = table.concat({UI.GetToggleState(bad), UI.AnyTogglesOn(bad),
                UI.GetActiveToggles(bad), UI.GetTmpDropdownValue(bad), UI.GetSliderValue(bad), UI.GetTextLine(bad),
                UI.ValidTMPString(bad), tostring(UI.SetRandomNameText(bad, 1, 1, 1, 3, true)), w, hh,
                "[" .. UI.GetUILabelText(bad) .. UI.GetUIInputText(bad) .. id .. text .. "]", index}, ",")
            UI.SetUILabelText(bad, nil, 1); UI.SetTextColorByHex(bad, nil); UI.SetTmpDropdownOptions(bad, nil)
            UI.SetUIToggle(bad, 1, 1); UI.SetTmpDropdownValue(bad, 1, 1); UI.SetTargetGraphic(bad, bad)
            UI.SetInteractable(bad, false); UI.SetButtonEnable(bad, false); UI.SetToggleInteractable(bad, false)
            UI.DisableToggleOption(bad); UI.SetAllTogglesOff(bad); UI.SetCountdown(bad, 3); UI.StopCountdown(bad)
            UI.SetHighlightedSprite(bad, nil); UI.SetLangImgByIndex(bad, 99); UI.DoLuaString(bad)
            UI.SetCardNameTextColorByCardID(bad, 1); UI.TMPOpenWab(bad); UI.SetClassColor(bad, 1)
            UI.SetInputTextPlaceholderText(bad, 5); UI.SetInputTextPlaceholderText(bad, "x")
        end
        return table.concat(results, " "))"),
              "-1,-1,-1,-1,0.0,0,-1,false,0.0,0.0,[],0 -1,-1,-1,-1,0.0,0,-1,false,0.0,0.0,[],0 "
              "-1,-1,-1,-1,0.0,0,-1,false,0.0,0.0,[],0");
    // The language index is checked apart from the handle, so 99 is reported even though the
    // handle is unknown as well.
    EXPECT_TRUE(TakeError("lang setting : invalid index -> 99"));
    TakeErrors();
}

TEST_F(UIInterfaceTextsTest, LabelsTakeTextsAlignmentAndColours) {
    const Ref<engine::Label> title = Get<engine::Label>("Title");
    // The form stores "  Hello " with spaces on both sides, and the getter trims them.
    EXPECT_EQ(Lua<std::string>("return UI.GetUILabelText(h.Title)"), "Hello");
    const int32_t saved = StringLocal::Add("Saved");
    Lua(engine::Format("UI.SetUILabelTextById(h.Title, {0}, 1, 0)", saved));
    EXPECT_EQ(title->Text(), "Saved");
    EXPECT_GT(Lua<float>("local w, h = UI.GetUILabelWidthAndHight(h.Title) return w * h"), 0);
    EXPECT_EQ(Lua<int32_t>("return UI.GetTextLine(h.Title)"), 1);

    // 2 is centre and 3 is right; 0, 1 and the unlisted 7 all give left. The vertical alignment
    // stays in the middle for each value.
    for (auto [v, horizontal] : {std::pair{0, engine::HorizontalAlignment::Left},
                                 {1, engine::HorizontalAlignment::Left},
                                 {2, engine::HorizontalAlignment::Center},
                                 {3, engine::HorizontalAlignment::Right},
                                 {7, engine::HorizontalAlignment::Left}}) {
        Lua(engine::Format("UI.SetUILabelAlignment(h.Title, {0})", v));
        EXPECT_EQ(title->Style().horizontal, horizontal) << v;
        EXPECT_EQ(title->Style().vertical, engine::VerticalAlignment::Middle);
    }

    struct Case {
        const char* call;
        engine::Color colour;
    };
    // The byte channels are divided by 255, so 51 becomes 0.2. Hex works with or without a leading
    // #, and an eighth-digit form adds alpha, here 0x80 or 128 / 255. A # in the middle gives
    // transparent black, whereas an unknown card gives opaque black. All cases share one label and
    // each expected colour differs from the one before, so a call that did nothing would fail;
    // keep that when adding a case.
    for (const auto& [call, colour] : {
             Case{"UI.SetTextColorByRBG(h.Title, 255, 0, 51)", {1, 0, 0.2f, 1}},
             Case{"UI.SetTextColorByHex(h.Title, 'FF0000')", {1, 0, 0, 1}},
             Case{"UI.SetTextColorByHex(h.Title, '#FF000080')", {1, 0, 0, 128 / 255.f}},
             Case{"UI.SetTextColorByHex(h.Title, 'FF#0000')", {0, 0, 0, 0}},
             Case{"UI.SetTextColorByColor(h.Title, engine.Color.Green)", engine::Color::Green()},
             Case{"UI.SetUIToggleTextColor(h.Title, true)", engine::Color::Red()},
             Case{"UI.SetUIToggleTextColor(h.Title, false)", engine::Color::White()},
             Case{"UI.SetCardNameTextColorByCardID(h.Title, 987654)", {0, 0, 0, 1}},
         }) {
        Lua(call);
        EXPECT_EQ(title->GetColor(), colour) << call;
    }
    TakeErrors();
    Lua("UI.SetTextFontSize(h.Title, 31)");
    EXPECT_EQ(title->FontSize(), 31);

    // The notice is static and outlives the fixture, so it is cleared again at the end of the
    // test. The second call, with handle 0, logs an error and leaves the title's text as it was.
    ZR::Framework::GamePatcher::noticeText = "Servers rest at noon";
    Lua("UI.ShowLoginText(h.Title); UI.ShowLoginText(0)");
    EXPECT_EQ(title->Text(), "Servers rest at noon");
    EXPECT_TRUE(TakeError("ShowLoginText Failed!"));
    ZR::Framework::GamePatcher::noticeText.clear();
}

TEST_F(UIInterfaceTextsTest, TheLinkUnderThePointerOpensAsOneAddress) {
    const auto device = testing_support::RecordingDevice::Install();
    const Ref<engine::Label> rules = Get<engine::Label>("Rules");
    // The address contains & and ; so that cutting it at either character would show up in the id
    // and in the opened address.
    rules->SetText(R"(<link="https://example.org/rules?a=1&b=2;echo">Rules</link>)");
    Step();
    // The pointer is not over the label yet, so both strings are empty and the index is -1.
    EXPECT_EQ(Lua<std::string>("local id, text, index = UI.GetTMPTextLinkInfo(h.Rules) "
                               "return id .. '|' .. text .. '|' .. index"),
              "||-1");
    // With the pointer on the label, the first link is hit: its id is the address, its text is the
    // visible word and its index counts from 0.
    mouse.MoveTo(rules);
    EXPECT_EQ(Lua<std::string>("local id, text, index = UI.GetTMPTextLinkInfo(h.Rules) "
                               "return id .. '|' .. text .. '|' .. index"),
              "https://example.org/rules?a=1&b=2;echo|Rules|0");
    // The call takes no address; it opens the link under the pointer, so the mouse has to stay on
    // Rules. The recording device keeps what was opened as a list, and the comparison requires
    // exactly one entry.
    Lua("UI.TMPOpenWab(h.Rules)");
    EXPECT_EQ(device->openedUrls, std::vector<std::string>{"https://example.org/rules?a=1&b=2;echo"});
}

TEST_F(UIInterfaceTextsTest, InputFieldsNamesAndTheGlyphTest) {
    const Ref<engine::TextField> field = Get<engine::TextField>("Name");
    // Content type 7 becomes Password. The field stays read-only for the rest of the test, which
    // does not keep scripts from replacing its text below.
    Lua("UI.SetUIInputText(h.Name, 'Wren'); UI.SetUIInputLimit(h.Name, 8); UI.SetInPutReadOnly(h.Name, true) "
        "UI.SetInputContentType(h.Name, 7)");
    EXPECT_EQ(Lua<std::string>("return UI.GetUIInputText(h.Name)"), "Wren");
    EXPECT_EQ(field->CharacterLimit(), 8);
    EXPECT_TRUE(field->ReadOnly());
    EXPECT_EQ(field->GetContentType(), engine::ContentType::Password);
    const int32_t hint = StringLocal::Add("Your name");
    // The placeholder argument may be a string table id or the text itself: the number is looked
    // up here, and the literal further down is shown as given.
    Lua(engine::Format("UI.SetInputTextPlaceholderText(h.Name, {0})", hint));
    EXPECT_EQ(Get<engine::Label>("Name/Hint")->Text(), "Your name");
    Lua("UI.SetInputTextPlaceholderText(h.Name, 'Who?')");
    EXPECT_EQ(Get<engine::Label>("Name/Hint")->Text(), "Who?");

    // 0 means that the text is accepted, and an empty field counts as accepted too. An unknown
    // handle would give -1.
    EXPECT_EQ(Lua<int32_t>("return UI.ValidTMPString(h.Name)"), 0);
    Lua("UI.SetUIInputText(h.Name, '')");
    EXPECT_EQ(Lua<int32_t>("return UI.ValidTMPString(h.Name)"), 0);
    RecordEvents();
    // Four letters, a space and one emoji make six characters, within the limit of 8 set above, so
    // the refusal comes from the emoji. The check then does more than answer 1: it also empties
    // the field and raises a message box event.
    Lua("UI.SetUIInputText(h.Name, 'Wren \u{1F600}')");
    EXPECT_EQ(Lua<int32_t>("return UI.ValidTMPString(h.Name)"), 1);
    EXPECT_EQ(field->Text(), "");
    EXPECT_TRUE(TakeEvents().starts_with("ShowMessageBox("));
    // The sample answers with its box, whose template this test's bundles lack.
    EXPECT_TRUE(TakeError("The panel UIPanelMessageBox could not be made"));
    TakeErrors();

    EXPECT_TRUE(Lua<bool>("return UI.CheckWords('a fine name')"));
    // The refused word stands inside a longer sentence, so the check has to search the text and
    // not just compare it as a whole.
    EXPECT_FALSE(Lua<bool>("return UI.CheckWords('you mudbrain')"));
}

TEST_F(UIInterfaceTextsTest, TogglesDropDownsAndGroupsGoThroughTheirTriggers) {
    const Ref<engine::Toggle> sound = Get<engine::Toggle>("Group/Sound");
    RecordEvents();
    // Binding returns the id that later appears as the first argument of the TriggerUIOpEvents
    // event, which is how a change is matched to its control.
    const int32_t id = Lua<int32_t>("return UI.BindToggleValueChanged(h.Sound)");
    // Both toggles end up in the same group by different routes: Sound is given its group by
    // handle, while Music takes the one from its parent.
    Lua("UI.BindToggleValueChanged(h.Music); UI.RegisterToggle(h.Group, h.Sound); "
        "UI.RegisterParentToggleGroup(h.Music)");
    Lua("UI.SetUIToggle(h.Sound, 1, 0)");
    EXPECT_TRUE(sound->IsOn());
    EXPECT_EQ(TakeEvents(), engine::Format("TriggerUIOpEvents({0},0,0,0)", id));
    // Three answers joined as text: Sound's state, whether the group has a toggle on, and its
    // active toggles.
    EXPECT_EQ(Lua<std::string>("return UI.GetToggleState(h.Sound) .. UI.AnyTogglesOn(h.Group) .. "
                               "UI.GetActiveToggles(h.Group)"),
              "111");
    // Only Music is set here; Sound goes off because the group allows one active toggle at a time.
    Lua("UI.SetUIToggle(h.Music, 1, 1)");
    EXPECT_FALSE(sound->IsOn());
    Lua("UI.SetAllTogglesOff(h.Group)");
    EXPECT_EQ(Lua<std::string>("return UI.GetToggleState(h.Sound) .. UI.AnyTogglesOn(h.Group)"), "00");
    // Drops the events of the group changes, so that the exact comparison for the drop-down
    // further down sees its own event alone.
    TakeEvents();

    // Takes the toggle out of its group, clears its check mark reference and hides the check
    // mark's object, three separate effects.
    Lua("UI.DisableToggleOption(h.Sound)");
    EXPECT_FALSE(sound->Group());
    EXPECT_FALSE(sound->CheckMark());
    EXPECT_FALSE(panel->FindChild("Group/Sound/Check")->IsActive());

    const int32_t low = StringLocal::Add("Low"), high = StringLocal::Add("High");
    // The triple braces leave a Lua table holding the two ids, such as {5, 6}. The drop-down
    // receives string ids and stores the texts they stand for, in the same order.
    Lua(engine::Format("UI.SetTmpDropdownOptions(h.Quality, {{{0}, {1}}})", low, high));
    EXPECT_EQ(Get<engine::DropDown>("Quality")->Options(), (std::vector<std::string>{"Low", "High"}));
    const int32_t menu = Lua<int32_t>("return UI.BindTmpDropdownValueChange(h.Quality)");
    // Options count from 0, so 1 selects "High". With 0 as the last argument the change reaches
    // the bound trigger.
    Lua("UI.SetTmpDropdownValue(h.Quality, 1, 0)");
    EXPECT_EQ(Lua<int32_t>("return UI.GetTmpDropdownValue(h.Quality)"), 1);
    EXPECT_EQ(TakeEvents(), engine::Format("TriggerUIOpEvents({0},0,0,0)", menu));
    // This script does not pass through Format, so {} is an ordinary empty Lua table, and it
    // clears the options.
    Lua("UI.SetTmpDropdownOptions(h.Quality, {})");
    EXPECT_TRUE(Get<engine::DropDown>("Quality")->Options().empty());
}

TEST_F(UIInterfaceTextsTest, ButtonsTakeATargetGraphicAndSwitchTheirClickTrigger) {
    const Ref<engine::Button> ok = Get<engine::Button>("Ok");
    // The target may be any kind of graphic: first an image, then a label.
    Lua("UI.SetTargetGraphic(h.Ok, h.Glow)");
    EXPECT_EQ(ok->TargetGraphic(), Get<engine::Image>("Glow"));
    Lua("UI.SetTargetGraphic(h.Ok, h.Title)");
    EXPECT_EQ(ok->TargetGraphic(), Get<engine::Label>("Title"));

    Lua("UI.SetInteractable(h.Ok, false)");
    EXPECT_FALSE(ok->Interactable());
    // The form gives Ok just a Button, so the click trigger is a component added by code.
    // Disabling interaction must also disable this trigger, and SetButtonEnable turns button and
    // trigger on together.
    const Ref<QVUIEventClickTrigger> click = ok->GetComponent<QVUIEventClickTrigger>();
    ASSERT_TRUE(click);
    EXPECT_FALSE(click->Enabled());
    Lua("UI.SetButtonEnable(h.Ok, true)");
    EXPECT_TRUE(ok->Enabled() && click->Enabled());
    Lua("UI.SetHighlightedSprite(h.Ok, 'Nowhere/Missing')");
    TakeErrors();
    // A sprite that cannot be loaded leaves the highlighted, pressed and disabled slots all empty.
    EXPECT_FALSE(ok->Sprites().highlighted || ok->Sprites().pressed || ok->Sprites().disabled);
}

TEST_F(UIInterfaceTextsTest, SlidersCountdownsTheClipboardAndLuaText) {
    const auto device = testing_support::RecordingDevice::Install();
    Lua("UI.SetSliderValue(h.Volume, 0.75)");
    EXPECT_EQ(Lua<float>("return UI.GetSliderValue(h.Volume)"), 0.75f);
    // 65 seconds are shown as one minute and five seconds, with the seconds padded to two digits.
    // The text is there right after the call, without a step in between.
    Lua("UI.SetCountdown(h.Clock, 65)");
    EXPECT_EQ(Get<engine::Label>("Clock")->Text(), "1:05");
    Lua("UI.StopCountdown(h.Clock)");
    Lua("UI.CopyToClipboard('code 42')");
    EXPECT_EQ(device->clipboard, "code 42");

    // The label's text is run as Lua source. It turns the unset ran into 0 + 1 = 1, and the direct
    // call makes it 10. Running the first script twice would give 20, and skipping it would fail
    // on multiplying nil.
    Get<engine::Label>("Title")->SetText("  ran = (ran or 0) + 1  ");
    Lua("UI.DoLuaString(h.Title); UI.DoLuaStringDirect('ran = ran * 10')");
    EXPECT_EQ(Lua<int32_t>("return ran"), 10);
    // An error inside the given script comes back to the caller as a Lua error, which pcall turns
    // into false.
    EXPECT_FALSE(Lua<bool>("return pcall(UI.DoLuaStringDirect, 'error(\"no\")')"));
}

TEST_F(UIInterfaceTextsTest, ChoosingALanguageReloadsTheTextsAndReopensTheLoginPanel) {
    RecordEvents();
    // This string exists only in memory. Reloading the texts drops it, so the empty lookup after
    // the switch proves that the reload took place.
    const int32_t made = StringLocal::Add("made at run time");
    const std::string tag = Lua<std::string>("return UI.GetLangTag()");
    EXPECT_EQ(tag, QVAssetMgr::Ins()->I18N_TAG);
    // Without a language list every index is refused, and the switch still runs for the language there is.
    EXPECT_EQ(Lua<int32_t>("return UI.GetLangListCount()"), 0);
    EXPECT_FALSE(Lua<bool>("return UI.CheckLangCanChangeByIndex(0)"));
    Lua("UI.SelectedLang(0)");
    EXPECT_TRUE(TakeError("lang setting : invalid index -> 0"));
    EXPECT_EQ(StringLocal::GetString(made), "");
    // The login panel has to be closed before it is opened again, and the comparison fixes that
    // order.
    EXPECT_EQ(TakeEvents(), "UIClosePanel(UIPanelLoginInner,true) UIOpenLegacyPanel(UIPanelLoginInner)");
    TakeErrors();
}

// Little-endian fields of the sensitive-word file.
std::string Int(int32_t value) {
    std::string bytes(4, '\0');
    // The lowest byte is written first, so 0x10000 becomes 00 00 01 00. The value is made unsigned
    // before the shift so that a negative number also splits into its plain bytes.
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
}

// Puts the byte count in front, so "rat" becomes 03 00 00 00 followed by its three letters, seven
// bytes in all.
std::string Sized(const std::string& bytes) {
    return Int(static_cast<int32_t>(bytes.size())) + bytes;
}

// Writes a 14-byte header and then one record for each word. Every record carries a mark, counted
// from 1, and the word with its own length.
std::string WordFile(const std::vector<std::string>& words) {
    std::string file = Sized("VUZUDE") + Int(2);
    // The inner length covers the word alone and the outer one the whole record body. For "rat"
    // the body is 4 + 4 + 4 + 7 = 19 bytes, and with its length and the leading field the record
    // takes 27. A field added to the body is counted by the outer Sized without further change.
    for (int32_t mark = 0; const std::string& word : words)
        file += Int(0xA0000) + Sized(Int(0x10000) + Int(++mark) + Int(0x60001) + Sized(word));
    return file;
}

TEST_F(UIInterfaceTextsTest, NamesAndCardColoursComeFromTheTables) {
    // The rows and the word file must be in place before LoadTables runs. "rat" is both a filtered
    // word and the male2 entry of row 2, which lets one name below be refused for its content.
    testing_support::InstallTables({
        {"NameLib",
         R"({ MarkID = 1, firstName = "Ash", male1 = "ford", female1 = "lyn", male2 = "wick", female2 = "ria" },
                      { MarkID = 2, firstName = "Bog", male1 = "ton", female1 = "wen", male2 = "rat", female2 = "mire" })"},
        {"RareStat", R"({ ID = 1, CardNameColor = "00FF00", CardMagicNameColor = "0000FF", CardBossNameColor = "" })"},
        {"Cards", R"({ ID = 1, Rarity = 1 }, { ID = 2, Rarity = 1, IsMagic = true },
                    { ID = 3, Rarity = 1, IsHuge = true }, { ID = 4, Rarity = 9 })"},
    });
    testing_support::InstallDataFile("Table/FilterWords.bin", WordFile({"rat"}));
    testing_support::LoadTables();
    ZRTable::Instance()->SetFilterWords(nullptr);

    struct Name {
        const char* call;
        bool accepted;
        const char* text;
    };
    // The arguments are the row of the first name, two more row numbers, a form from 0 to 3 and
    // whether the name is male. Form 0 uses the first name alone. Form 1 adds the first ending
    // from the second row number, so "1, 2, 1, 1, true" is Ash + ton. Form 2 adds the second
    // ending from that same number: Bog + wick. Form 3 adds both, the last from the third number:
    // Ash + lyn + mire.
    for (const auto& [call, accepted, text] : {
             Name{"1, 2, 2, 0, true", true, "Ash"},
             Name{"1, 2, 1, 1, true", true, "Ashton"},
             Name{"1, 2, 1, 1, false", true, "Ashwen"},
             Name{"2, 1, 2, 2, true", true, "Bogwick"},
             Name{"1, 1, 2, 3, false", true, "Ashlynmire"},
             Name{"2, 2, 1, 2, true", false, ""},
             Name{"9, 9, 9, 3, true", false, ""},
         }) {
        // Bog + rat contains the filtered word and row 9 does not exist; both are refused, and the
        // field is left empty instead of keeping the previous name.
        EXPECT_EQ(Lua<bool>(engine::Format("return UI.SetRandomNameText(h.Name, {0})", call)), accepted) << call;
        EXPECT_EQ(Get<engine::TextField>("Name")->Text(), text) << call;
    }
    TakeErrors();

    const Ref<engine::Label> title = Get<engine::Label>("Title");
    // The card's rarity picks the RareStat row and its kind picks the column. Card 1 is plain and
    // gets 00FF00, while card 2 is magic and gets 0000FF from the same row. Card 3 is huge, and
    // card 4 has rarity 9, for which there is no row; both end up opaque black.
    for (auto [card, colour] : {std::pair{1, engine::Color{0, 1, 0, 1}},
                                {2, engine::Color{0, 0, 1, 1}},
                                {3, engine::Color{0, 0, 0, 1}},
                                {4, engine::Color{0, 0, 0, 1}}}) {
        Lua(engine::Format("UI.SetCardNameTextColorByCardID(h.Title, {0})", card));
        EXPECT_EQ(title->GetColor(), colour) << card;
    }
    TakeErrors();
}

}  // namespace
}  // namespace QVClient
