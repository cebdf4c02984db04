/*
 * Carries out requests on single controls such as labels, input fields, toggles, buttons and
 * sliders, and also covers card text colours, name checks, script text and the change of language.
 * A control arrives as the number of its game object and is looked up again at the call, so no
 * reference is kept between calls. When the lookup finds nothing, setters leave things as they are
 * and getters answer with empty text, 0 or false, or with -1 where 0 is a real state. Card colours
 * run from the card to its rarity row, then as hex text to the label. A change of language is a
 * chain whose order matters: tag, fonts, strings, then the login panel.
 */
#include <optional>

#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "binding/lua_vm.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "engine/input/input.h"
#include "engine/object/strings.h"
#include "engine/object/utf.h"
#include "engine/os/device.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/drop_down.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/layout/layout.h"
#include "lua/facades/internal/ui_handles.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "story/table_string_manager.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/system.h"
#include "tables/string_local.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"
#include "ui/triggers/qv_ui_event_click_trigger.h"
#include "ui/triggers/qv_ui_widget_triggers.h"
#include "ui/widgets/components/countdown.h"
#include "ui/widgets/components/ui_toggle_text_color.h"
#include "ui/widgets/ui_message_box.h"

namespace QVClient::LuaInterface {
namespace {

using engine::Label;

// UpdateLangInfo closes and reopens the panel by this one name.
constexpr std::string_view kLoginPanel = "UIPanelLoginInner";
/// The title and the text of the box that refuses a text with characters that the font cannot draw.
constexpr int32_t kGlyphTitle = 21;
// Both ids are looked up in TableString, not in StringLocal, and this text is filled with the
// refused input by Compose.
constexpr int32_t kGlyphText = 206;
// Black, written without the # because ColourCardText puts it in front.
constexpr std::string_view kNoCardColour = "000000";

// With three kinds of card this makes nine colour columns. Desc is the last branch of each choice
// in CardColour, so a value added here would get the description's colour until it has a branch of
// its own.
enum class CardText { Type, Name, Desc };

/// The colour column of the card's rarity for its kind and that text.
std::string CardColour(int32_t cardID, CardText text) {
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    const Ref<Table::CardsDefine> card = tables ? tables->GetCardsByID(cardID) : nullptr;
    const Ref<Table::RareStatDefine> rarity = card ? tables->GetRareStatByID(card->Rarity()) : nullptr;
    // Each lookup above rests on the one before, so this one test covers missing tables, an
    // unknown card and an unknown rarity. Past it, the card is known to be there.
    if (!rarity) return std::string(kNoCardColour);
    std::string value;
    // Magic is asked first, so a card that is both magic and huge takes the magic columns. A huge
    // card that is not magic gets CardBossNameColor for its name, and one that is neither gets
    // CardNameColor.
    if (card->IsMagic()) {
        value = text == CardText::Type   ? rarity->CardMagicTypeColor()
                : text == CardText::Name ? rarity->CardMagicNameColor()
                                         : rarity->CardMagicDesColor();
    } else if (card->IsHuge()) {
        value = text == CardText::Type   ? rarity->CardBossTypeColor()
                : text == CardText::Name ? rarity->CardBossNameColor()
                                         : rarity->CardBossDesColor();
    } else {
        value = text == CardText::Type   ? rarity->CardTypeColor()
                : text == CardText::Name ? rarity->CardNameColor()
                                         : rarity->CardDesColor();
    }
    // An empty column falls back as well, so the caller does not end up parsing a lone #.
    return value.empty() ? std::string(kNoCardColour) : value;
}

void ColourCardText(int32_t handle, int32_t cardID, CardText text) {
    const std::string colour = CardColour(cardID, text);
    // The # is added without a test, so the table's values must come without one: 1A2B3C becomes
    // #1A2B3C.
    if (const Ref<Label> label = detail::Cached<Label>(handle)) label->SetColor(detail::ColorFromHex("#" + colour));
}

// A link found in a label. The index is its place in the label's list of links, or -1 when the
// pointer is on none of them; id and text are then empty.
struct LinkInfo {
    std::string id;
    std::string text;
    int32_t index = 0;
};

/// The link of the label on the object under the pointer, as the UI camera sees it.
std::optional<LinkInfo> LinkUnderPointer(int32_t handle) {
    const Ref<Label> label = detail::Find<Label>(handle);
    // A missing label gives no value at all, which is different from a label with no link under
    // the pointer.
    if (!label) return std::nullopt;
    LinkInfo info;
    info.index = label->LinkAt(engine::Input::MousePosition(), QVUIManager::Ins()->UICamera());
    const std::vector<engine::TextLink> links = label->Links();
    // The sign is tested before the cast, since -1 as a size_t would be a huge number. With three
    // links, index 2 is the last one that counts, and 3 is treated as no link.
    if (info.index >= 0 && static_cast<size_t>(info.index) < links.size()) {
        info.id = links[static_cast<size_t>(info.index)].id;
        info.text = links[static_cast<size_t>(info.index)].text;
    } else {
        info.index = -1;
    }
    return info;
}

/// The click trigger goes with the control's interactability.
void SwitchClickTrigger(int32_t handle, bool enabled) {
    // The trigger is created when the object has none, so even a call that switches it off leaves
    // the object with one.
    if (const Ref<QVUIEventClickTrigger> click =
            QVUIGoCacheMgr::Ins()->GetOrCreateComponent<QVUIEventClickTrigger>(handle))
        click->SetEnabled(enabled);
}

/// Characters beyond the first plane take two units, which the font is never asked for.
bool OnlyFirstPlane(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        // Next moves the position past the character it reads, which is what ends the loop. The
        // letter A (0x41) passes, while U+1F600 lies above 0xFFFF and fails the whole text. An
        // empty text passes.
        if (engine::Utf::Next(text, at) > 0xFFFF) return false;
    }
    return true;
}

// Picks one piece of a name from the row of that mark. For the first piece, column and sex play no
// part. Otherwise column 1 means male1 or female1, and any other number means male2 or female2. An
// unknown mark gives an empty piece, so the name merely gets shorter.
std::string NamePart(int32_t markID, bool first, int32_t column, bool isMale) {
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    const Ref<Table::NameLibDefine> row = tables ? tables->GetNameLibByMarkID(markID) : nullptr;
    if (!row) return "";
    if (first) return row->firstName();
    if (column == 1) return isMale ? row->male1() : row->female1();
    return isMale ? row->male2() : row->female2();
}

void ShowLangImage(int32_t handle, const std::string& path) {
    // No path means that the picture already shown stays.
    if (path.empty()) return;
    if (const Ref<QVUIGoCache> entry = detail::Entry(handle)) entry->SetImage(path, "");
}

}  // namespace

void UIInterface::SetUILabelText(int32_t gameObjId, std::string text, int32_t axis) {
    const Ref<Label> label = detail::Cached<Label>(gameObjId);
    // An unchanged text ends the call here, so repeated calls with the same text cost neither a
    // new text nor a layout pass, whatever the axis says.
    if (!label || label->Text() == text) return;
    label->SetText(std::move(text));
    // Axis 0 and 1 do the same, since the mark carries no axis. Any other number, such as -1,
    // leaves the layout alone, which suits labels whose size nothing else depends on.
    if (axis == 0 || axis == 1) engine::Layout::MarkDirty(label->GetUiTransform());
}

void UIInterface::SetUILabelTextById(int32_t gameObjId, int32_t textId, int32_t axis, int32_t ifFormat) {
    std::string text = StringLocal::GetString(textId);
    // Only exactly 1 asks for the formatting, which has to happen before the text is compared with
    // the one on the label.
    if (ifFormat == 1) text = ZR::TableStringManager::TextFormat(std::move(text));
    SetUILabelText(gameObjId, std::move(text), axis);
}

std::string UIInterface::GetTableString(int32_t id) {
    return TableString::Get(id);
}

std::string UIInterface::GetUILabelText(int32_t gameObjId) {
    const Ref<Label> label = detail::Cached<Label>(gameObjId);
    // Spaces at both ends are cut, so the result can differ from what SetUILabelText was given;
    // that method compares with the uncut text.
    return label ? std::string(engine::Strings::Trim(label->Text())) : "";
}

// 2 centres the text, 3 puts it to the right, and any other number, 1 included, to the left. The
// vertical alignment is set to the middle each time, so an earlier one is lost.
void UIInterface::SetUILabelAlignment(int32_t gameObjId, int32_t v) {
    const Ref<Label> label = detail::Cached<Label>(gameObjId);
    if (!label) return;
    const engine::HorizontalAlignment horizontal = v == 2   ? engine::HorizontalAlignment::Center
                                                   : v == 3 ? engine::HorizontalAlignment::Right
                                                            : engine::HorizontalAlignment::Left;
    label->SetAlignment(horizontal, engine::VerticalAlignment::Middle);
}

void UIInterface::GetUILabelWidthAndHight(int32_t gameObjId, float& width, float& hight) {
    const Ref<Label> label = detail::Cached<Label>(gameObjId);
    // These are the sizes that the text asks for, not those of its rectangle. Both outputs are
    // written in either case, with 0 for a missing label.
    width = label ? label->PreferredWidth() : 0;
    hight = label ? label->PreferredHeight() : 0;
}

int32_t UIInterface::GetTextLine(int32_t gameObjId) {
    const Ref<Label> label = detail::Cached<Label>(gameObjId);
    return label ? label->LineCount() : 0;
}

void UIInterface::SetTextFontSize(int32_t gameObjId, float value) {
    if (const Ref<Label> label = detail::Cached<Label>(gameObjId)) label->SetFontSize(value);
}

void UIInterface::SetTextColorByRBG(int32_t gameObjId, int32_t r, int32_t g, int32_t b) {
    SetTextColorByColor(gameObjId, detail::ColorFromChannels(r, g, b));
}

void UIInterface::SetTextColorByColor(int32_t gameObjId, engine::Color c) {
    if (const Ref<Label> label = detail::Cached<Label>(gameObjId)) label->SetColor(c);
}

void UIInterface::SetTextColorByHex(int32_t gameObjId, std::string hex) {
    // Both forms are accepted: FF0000 becomes #FF0000, and #FF0000 stays as it is. A # anywhere in
    // the text counts as present.
    if (hex.find('#') == std::string::npos) hex.insert(0, "#");
    SetTextColorByColor(gameObjId, detail::ColorFromHex(hex));
}

void UIInterface::SetUIToggleTextColor(int32_t gameObjId, bool state) {
    const Ref<Label> label = detail::Cached<Label>(gameObjId);
    const Ref<ZR::UIToggleTextColor> colours = label ? label->GetComponent<ZR::UIToggleTextColor>() : nullptr;
    // The two colours come from a component beside the label, and without it the label keeps its
    // colour. That component can be found only through a label, so this test covers both.
    if (colours) label->SetColor(state ? colours->SelectColor : colours->UnSelectColor);
}

void UIInterface::SetCardTypeTextColorByCardID(int32_t gameObjId, int32_t cardID) {
    ColourCardText(gameObjId, cardID, CardText::Type);
}

void UIInterface::SetCardNameTextColorByCardID(int32_t gameObjId, int32_t cardID) {
    ColourCardText(gameObjId, cardID, CardText::Name);
}

void UIInterface::SetCardDescTextColorByCardID(int32_t gameObjId, int32_t cardID) {
    ColourCardText(gameObjId, cardID, CardText::Desc);
}

void UIInterface::ShowLoginText(int32_t gameObjId) {
    const Ref<Label> label = detail::Cached<Label>(gameObjId);
    if (!label) {
        QVLog::Error("ShowLoginText Failed!");
        return;
    }
    // The notice is copied as it stands now; a later change to it needs another call. A missing
    // label is logged here, while the other label setters pass over it in silence.
    label->SetText(ZR::Framework::GamePatcher::noticeText);
}

void UIInterface::SetClassColor(int32_t /*gameObjId*/, int32_t /*classId*/) {}

void UIInterface::GetTMPTextLinkInfo(int32_t gameObjId, std::string& linkID, std::string& linkText,
                                     int32_t& linkIndex) {
    // All three outputs are written in each case. A missing label gives empty texts and index 0,
    // while a pointer beside the links gives empty texts and -1, so the id tells more than the
    // index.
    const std::optional<LinkInfo> info = LinkUnderPointer(gameObjId);
    linkID = info ? info->id : "";
    linkText = info ? info->text : "";
    linkIndex = info ? info->index : 0;
}

// The link's id serves as the address, not the text that is shown. With no label, or no link under
// the pointer, the id stays empty and nothing is opened.
void UIInterface::TMPOpenWab(int32_t gameObjId) {
    std::string id, text;
    int32_t index = 0;
    GetTMPTextLinkInfo(gameObjId, id, text, index);
    // The device hands the address to the system as one argument, never through a shell.
    if (!id.empty()) engine::Device::OpenUrl(id);
}

void UIInterface::SetInPutReadOnly(int32_t gameObjId, bool isRead) {
    if (const Ref<engine::TextField> field = detail::Cached<engine::TextField>(gameObjId)) field->SetReadOnly(isRead);
}

// The number has to be that of an engine::ContentType, since the cast takes it as it comes.
void UIInterface::SetInputContentType(int32_t gameObjId, int32_t typeIndex) {
    if (const Ref<engine::TextField> field = detail::Cached<engine::TextField>(gameObjId))
        field->SetContentType(static_cast<engine::ContentType>(typeIndex));
}

void UIInterface::SetUIInputText(int32_t gameObjId, std::string text) {
    if (const Ref<engine::TextField> field = detail::Cached<engine::TextField>(gameObjId))
        field->SetText(std::move(text));
}

void UIInterface::SetInputTextPlaceholderText(int32_t gameObjId, std::string text) {
    const Ref<engine::TextField> field = detail::Cached<engine::TextField>(gameObjId);
    const Ref<engine::Graphic> placeholder = field ? field->Placeholder() : nullptr;
    // The placeholder may be any graphic, so its text can be changed only if a label sits on the
    // same object. A gap at any step of this chain leaves the field as it was.
    const Ref<Label> label = placeholder ? placeholder->GetComponent<Label>() : nullptr;
    if (label) label->SetText(std::move(text));
}

void UIInterface::SetInputTextPlaceholderText(int32_t gameObjId, int32_t text) {
    SetInputTextPlaceholderText(gameObjId, StringLocal::GetString(text));
}

std::string UIInterface::GetUIInputText(int32_t gameObjId) {
    const Ref<engine::TextField> field = detail::Cached<engine::TextField>(gameObjId);
    return field ? field->Text() : "";
}

void UIInterface::SetUIInputLimit(int32_t gameObjId, int32_t max) {
    if (const Ref<engine::TextField> field = detail::Cached<engine::TextField>(gameObjId))
        field->SetCharacterLimit(max);
}

void UIInterface::UIInputCallOnSelect(int32_t gameObjId) {
    if (const Ref<engine::TextField> field = detail::Cached<engine::TextField>(gameObjId)) field->BeginEditing();
}

// Gives -1 without a field, 0 when the text can be drawn, and 1 when it was refused. A refusal has
// two more effects: a box that quotes the text, and a field that is emptied.
int32_t UIInterface::ValidTMPString(int32_t goId) {
    const Ref<engine::TextField> field = detail::Cached<engine::TextField>(goId);
    if (!field) return -1;
    const std::string text = field->Text();
    // The order matters: the font is asked about the glyphs only once all the characters are known
    // to lie in the first plane.
    if (OnlyFirstPlane(text) && field->HasAllGlyphs()) return 0;
    // The box works from the copy taken above, so emptying the field afterwards does not blank the
    // quoted text.
    ZR::UIMessageBox::Instance()->Show(TableString::Get(kGlyphTitle),
                                       ZR::UIMessageBox::Compose(TableString::Get(kGlyphText), {text}));
    field->SetText("");
    return 1;
}

// Puts a name together from table rows and writes it into the field. Type 1 adds column 1 of the
// second row, type 2 adds column 2 of that same row, and type 3 adds column 1 of the second row
// and column 2 of the third. With type 3, rows 4, 9 and 12 and a male name, the result is
// firstName of 4, male1 of 9 and male2 of 12. Any other type leaves the first piece alone.
bool UIInterface::SetRandomNameText(int32_t goId, int32_t firstIndex, int32_t secondIndex, int32_t thirdIndex,
                                    int32_t type, bool isMale) {
    const Ref<engine::TextField> field = detail::Cached<engine::TextField>(goId);
    if (!field) return false;
    std::string name = NamePart(firstIndex, true, 0, isMale);
    if (type == 1 || type == 3) name += NamePart(secondIndex, false, 1, isMale);
    if (type == 2) name += NamePart(secondIndex, false, 2, isMale);
    if (type == 3) name += NamePart(thirdIndex, false, 2, isMale);
    // Has to be settled before the next statement, which moves the name away. An empty or refused
    // name clears the field, and false tells the caller to try other rows.
    const bool accepted = !name.empty() && ZRTable::Instance()->CheckWords(name);
    field->SetText(accepted ? std::move(name) : std::string());
    return accepted;
}

bool UIInterface::CheckWords(std::string str) {
    return ZRTable::Instance()->CheckWords(str);
}

void UIInterface::SetTmpDropdownOptions(int32_t gameObjId, binding::LuaTable options) {
    const Ref<engine::DropDown> dropDown = detail::Cached<engine::DropDown>(gameObjId);
    if (!dropDown) return;
    // The old options go even when no table is given, so a nil table leaves an empty list.
    dropDown->ClearOptions();
    if (!options) return;
    const int64_t count = options.Length();
    // Lua arrays start at key 1, so the loop runs up to and including the length. The entries are
    // ids of texts, not texts: {5, 8} gives two options, with texts 5 and 8 in that order.
    for (int64_t key = 1; key <= count; ++key) dropDown->AddOption(StringLocal::GetString(options.Get<int32_t>(key)));
}

int32_t UIInterface::GetTmpDropdownValue(int32_t gameObjId) {
    const Ref<engine::DropDown> dropDown = detail::Cached<engine::DropDown>(gameObjId);
    return dropDown ? dropDown->Value() : -1;
}

void UIInterface::SetTmpDropdownValue(int32_t gameObjId, int32_t value, int32_t playSound) {
    // The value goes through the trigger component, which takes the sound choice along. An object
    // with a drop-down but no such trigger is left unchanged.
    if (const Ref<QVUIEventTmpDropDown> trigger = detail::Cached<QVUIEventTmpDropDown>(gameObjId))
        trigger->SetTmpDropdownValue(value, playSound);
}

void UIInterface::SetUIToggle(int32_t goId, int32_t toggleVal, int32_t playSound) {
    // Any number but 0 switches it on. That includes -1, which GetToggleState gives for a missing
    // toggle, so its answer should be tested before it is passed back in.
    if (const Ref<QVUIEventToggle> trigger = detail::Cached<QVUIEventToggle>(goId))
        trigger->SetToggle(toggleVal != 0, playSound);
}

void UIInterface::SetToggleEnable(int32_t goId, bool isEnable) {
    if (const Ref<engine::Toggle> toggle = detail::Cached<engine::Toggle>(goId)) toggle->SetEnabled(isEnable);
}

void UIInterface::DisableToggleOption(int32_t goId) {
    const Ref<engine::Toggle> toggle = detail::Cached<engine::Toggle>(goId);
    if (!toggle) return;
    // Outside its group, the toggle no longer takes part in the group's choice or its counts.
    if (toggle->Group()) toggle->SetGroup(nullptr);
    if (const Ref<engine::Graphic> checkMark = toggle->CheckMark()) {
        // The mark is hidden and then taken from the toggle, so a later change of state has no
        // mark to show again. Nothing here restores it, and a second call finds none and stops.
        checkMark->GetSceneObject()->SetActive(false);
        toggle->SetCheckMark(nullptr);
    }
}

int32_t UIInterface::GetToggleState(int32_t goId) {
    const Ref<engine::Toggle> toggle = detail::Cached<engine::Toggle>(goId);
    // Three answers: 1 for on, 0 for off, -1 for no toggle, so a script must not read it as a
    // plain yes or no.
    return toggle ? (toggle->IsOn() ? 1 : 0) : -1;
}

void UIInterface::SetToggleInteractable(int32_t goId, bool val) {
    if (const Ref<engine::Toggle> toggle = detail::Cached<engine::Toggle>(goId)) toggle->SetInteractable(val);
    // This stands outside the test above, so the click trigger is switched even when the object
    // has no toggle. The same holds for the two button methods below.
    SwitchClickTrigger(goId, val);
}

int32_t UIInterface::AnyTogglesOn(int32_t gameObjId) {
    const Ref<engine::ToggleGroup> group = detail::Cached<engine::ToggleGroup>(gameObjId);
    return group ? (group->AnyOn() ? 1 : 0) : -1;
}

int32_t UIInterface::GetActiveToggles(int32_t gameObjId) {
    const Ref<engine::ToggleGroup> group = detail::Cached<engine::ToggleGroup>(gameObjId);
    // 0 means a group with nothing switched on, -1 that there is no group.
    return group ? static_cast<int32_t>(group->TogglesOn().size()) : -1;
}

void UIInterface::SetAllTogglesOff(int32_t gameObjId) {
    if (const Ref<engine::ToggleGroup> group = detail::Cached<engine::ToggleGroup>(gameObjId)) group->SwitchAllOff();
}

void UIInterface::SetHighlightedSprite(int32_t goId, std::string path) {
    const Ref<engine::Button> button = detail::Cached<engine::Button>(goId);
    if (!button) return;
    button->SetSprites({.highlighted = ZR::Framework::ResourceManager::LoadSprite(path)});
}

void UIInterface::SetInteractable(int32_t goId, bool val) {
    if (const Ref<engine::Button> button = detail::Cached<engine::Button>(goId)) button->SetInteractable(val);
    SwitchClickTrigger(goId, val);
}

void UIInterface::SetButtonEnable(int32_t goId, bool val) {
    // Switches the component itself, where SetInteractable leaves it running and changes only
    // whether it takes input.
    if (const Ref<engine::Button> button = detail::Cached<engine::Button>(goId)) button->SetEnabled(val);
    SwitchClickTrigger(goId, val);
}

void UIInterface::SetTargetGraphic(int32_t goId, int32_t targetGraphicID) {
    const Ref<engine::Button> button = detail::Cached<engine::Button>(goId);
    if (!button) return;
    // Components are recorded by their own type, so the graphic is looked for under each kind that can be one.
    Ref<engine::Graphic> graphic = detail::Cached<engine::Image>(targetGraphicID);
    if (!graphic) graphic = detail::Cached<engine::RawImage>(targetGraphicID);
    if (!graphic) graphic = detail::Cached<Label>(targetGraphicID);
    // If none of the three kinds is found, the button keeps the graphic it has.
    if (graphic) button->SetTargetGraphic(graphic);
}

float UIInterface::GetSliderValue(int32_t gameObjId) {
    const Ref<engine::Slider> slider = detail::Cached<engine::Slider>(gameObjId);
    return slider ? slider->Value() : 0;
}

void UIInterface::SetSliderValue(int32_t gameObjId, float value) {
    if (const Ref<engine::Slider> slider = detail::Cached<engine::Slider>(gameObjId)) slider->SetValue(value);
}

void UIInterface::SetCountdown(int32_t gameObjId, float time) {
    if (const Ref<ZR::Countdown> countdown = detail::Cached<ZR::Countdown>(gameObjId)) countdown->StartCountdown(time);
}

void UIInterface::StopCountdown(int32_t gameObjId) {
    if (const Ref<ZR::Countdown> countdown = detail::Cached<ZR::Countdown>(gameObjId)) countdown->StopCountdown();
}

void UIInterface::CopyToClipboard(std::string input) {
    engine::Device::SetClipboardText(input);
}

void UIInterface::DoLuaString(int32_t gameObjId) {
    const Ref<Label> label = detail::Cached<Label>(gameObjId);
    // The text on the label is itself the script, cut at both ends and then run in the same way as
    // text passed in directly.
    if (label) DoLuaStringDirect(std::string(engine::Strings::Trim(label->Text())));
}

void UIInterface::DoLuaStringDirect(std::string text) {
    // The text runs in the environment that the scripts use, not in one of its own. Before that
    // environment exists the text is dropped without a message.
    if (const Ref<binding::LuaVm> vm = QVLuaManager::Ins()->LuaEnv()) vm->Run(text, "chunk");
}

int32_t UIInterface::GetLangListCount() {
    return QVAssetMgr::Ins()->GetLangListCount();
}

std::string UIInterface::GetLangTag() {
    return QVAssetMgr::Ins()->I18N_TAG;
}

bool UIInterface::CheckLangCanChangeByIndex(int32_t index) {
    return QVAssetMgr::Ins()->CheckLangCanChangeByIndex(index);
}

void UIInterface::SetLangImgByIndex(int32_t goid, int32_t index) {
    ShowLangImage(goid, QVAssetMgr::Ins()->GetLangImgPathByIndex(index));
}

void UIInterface::SetSelectedLangImg(int32_t goid) {
    ShowLangImage(goid, QVAssetMgr::Ins()->GetCurrentLangImgPath());
}

void UIInterface::SelectedLang(int32_t index) {
    // The tag has to change first, since the reload that follows is meant to run under the new
    // language.
    QVAssetMgr::Ins()->SetI18nTagByIndex(index);
    UpdateLangInfo();
}

// Reloads what depends on the language. It can also be called by itself, for the tag that is
// already set.
void UIInterface::UpdateLangInfo() {
    QVAssetMgr::Ins()->LoadFontFallback();
    // The cache is emptied before the strings are set up again, or texts of the old language could
    // still be served from it.
    StringLocal::ClearCacheString();
    StringLocal::Init();
    // The panel is reopened last, so that its labels are filled from the new strings and fonts.
    // Other open panels are not touched here.
    QVLuaManager::CloseLuaUI(kLoginPanel, true);
    QVLuaManager::OpenLuaUI(kLoginPanel);
}

}  // namespace QVClient::LuaInterface
