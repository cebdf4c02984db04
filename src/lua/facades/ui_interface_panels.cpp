/*
 * Turns calls from native code into work for the Lua scripts, by opening a panel under its name or
 * by firing an event, and takes opened panels back in through the two OnOpen methods. Methods that
 * have a delegate, a table or a list of values to hand over ask ScriptsListen first and drop the
 * request when there is no Lua environment. Those with just a name or plain integers go straight
 * to QVLuaManager. The main phase and stories do not pass through Lua at all: they go to the
 * root's phase object and to the dialog manager.
 */
#include "battle/hud/panel/ui_battle_result.h"
#include "battle/hud/screens/ui_pvp_entrance.h"
#include "core/app/main_game_phase.h"
#include "core/app/zr_loader.h"
#include "core/app/zr_root.h"
#include "engine/sequence/director.h"
#include "lua/facades/internal/ui_panel_callback.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"
#include "tables/string_local.h"

namespace QVClient::LuaInterface {
namespace {

/// One inner table with the pairs by name, at key 1.
binding::LuaTable Wrapped(std::initializer_list<std::pair<std::string_view, binding::Argument>> fields) {
    binding::LuaTable inner = QVLuaManager::NewLuaTable();
    // A table that could not be made is handed back as it is, so no outer table is built around
    // nothing.
    if (!inner) return inner;
    for (const auto& [name, value] : fields) inner.Set(name, value);
    // The inner table is the sole element of the outer one, so a handler reaches a field such as
    // cardID as t[1].cardID.
    return QVLuaManager::NewLuaTable({inner});
}

// The same pairs without the outer table: showType is read as t.showType. Panels opened by name
// get this form, while events with named fields get the one from Wrapped; swapping the two would
// leave the scripts with nil fields.
binding::LuaTable Named(std::initializer_list<std::pair<std::string_view, binding::Argument>> fields) {
    binding::LuaTable table = QVLuaManager::NewLuaTable();
    if (!table) return table;
    for (const auto& [name, value] : fields) table.Set(name, value);
    return table;
}

/// Events are dropped before the scripts bind theirs, so nothing is made for them then.
bool ScriptsListen() {
    // The environment is the whole test. It does not tell whether a handler exists for a given
    // event or panel.
    return static_cast<bool>(QVLuaManager::Ins()->LuaEnv());
}

}  // namespace

void UIInterface::OpenFriendChallengeSelection() {
    if (!ScriptsListen()) return;
    // The battle type goes in as the enum itself, without the cast to a number that the result
    // type gets in OpenBattleResultPanel.
    QVLuaManager::OpenLuaUI("UIPanelSelectDeck", Named({{"OpenType", BattleType::FAVORCHALLENGE}}));
}

// The callback travels to the panel inside the table, under the key callBack, and takes the
// entrance as its argument. The key is matched by spelling, capital B included.
void UIInterface::OpenPVPEntrance(Delegate<void(Ref<ZR::UIPVPEntrance>)> callback) {
    if (!ScriptsListen()) return;
    QVLuaManager::OpenLuaUI("UIPanelPVPEntrance", Named({{"callBack", callback}}));
}

void UIInterface::OnOpenPVPEntrance(int32_t gameObjId, binding::LuaTable openParam) {
    // The flag is cleared after the common callback has run, so a value set during it does not
    // last. If no entrance comes back, nothing is touched.
    if (const Ref<ZR::UIPVPEntrance> entrance = CommonCallBackFromLua<ZR::UIPVPEntrance>(gameObjId, openParam))
        entrance->isChoseEnter = false;
}

void UIInterface::OnOpenBattleResultPanel(int32_t gameObjId, binding::LuaTable openParam) {
    CommonCallBackFromLua<ZR::UIBattleResult>(gameObjId, openParam);
}

void UIInterface::OpenBattleResultPanel(BattleType battleType, Battle::QVBattleData::E_BATTLERESULT resultType) {
    if (!ScriptsListen()) return;
    QVLuaManager::OpenLuaUI("UIPanelBattleResult", Named({{"battleType", battleType},
                                                          {"battleResultType", static_cast<int32_t>(resultType)}}));
}

void UIInterface::OpenFavor() {
    QVLuaManager::OpenLuaUI("UIPanelFavorabilityHero");
}

void UIInterface::OpenHongPing() {
    QVLuaManager::OpenLuaUI("UIHongping");
}

// CloseBlackScreen has to use the same panel name, which is all that links the two calls.
void UIInterface::OpenBlackScreen() {
    QVLuaManager::OpenLuaUI("UIPanelBlackScreen");
}

void UIInterface::OpenBattleSkillReady() {
    QVLuaManager::OpenLuaUI("BattleSkillReady");
}

void UIInterface::OpenDeckBuild() {
    QVLuaManager::OpenLuaUI("UIPanelDeckBuild");
}

void UIInterface::OnEquip(EquipPanelShowType type, Ref<QVGameDeckMgr::DeckInfo> deck, int32_t favorHeroId) {
    if (!ScriptsListen()) return;
    QVLuaManager::OpenLuaUI(
        "UIEquip", Named({{"showType", static_cast<int32_t>(type)}, {"deck", deck}, {"favorHeroId", favorHeroId}}));
}

void UIInterface::OpenGenderSelect(Delegate<void()> callBack, bool isSkip) {
    if (!ScriptsListen()) return;
    QVLuaManager::OpenLuaUI("UIPanelGenderSelect", Named({{"callBack", callBack}, {"isSkip", isSkip}}));
}

void UIInterface::CloseBlackScreen() {
    QVLuaManager::CloseLuaUI("UIPanelBlackScreen", true);
}

void UIInterface::ShowMessageBox(std::string title, std::string text, Delegate<void()> onYes, std::string btnText) {
    if (!ScriptsListen()) return;
    // These values go by position: title, text, onYes, btnText. An addition in the middle would
    // shift what the handler reads.
    QVLuaManager::FireEventWithValues("ShowMessageBox", {title, text, onYes, btnText});
}

void UIInterface::ShowConfirmBox(std::string title, std::string text, Delegate<void()> onYes, Delegate<void()> onCancel,
                                 std::string okBtnText, std::string cancelBtnTxt) {
    if (!ScriptsListen()) return;
    // Some keys differ from the parameters: onYes goes as okCb, onCancel as cancelCb and
    // cancelBtnTxt as cancelBtnText. The scripts look the fields up by key, so a rename on one
    // side yields nil without an error here.
    QVLuaManager::FireEventToLua("ShowConfirmBoxForC", Wrapped({{"title", title},
                                                                {"text", text},
                                                                {"okCb", onYes},
                                                                {"cancelCb", onCancel},
                                                                {"okBtnText", okBtnText},
                                                                {"cancelBtnText", cancelBtnTxt}}));
}

void UIInterface::ShowErrorMessageBox(int32_t errorCode) {
    if (!ScriptsListen()) return;
    QVLuaManager::FireEventWithValues("ShowMessageBoxErrorCode", {errorCode});
}

void UIInterface::ShowLoginQueueTip(int32_t queue, int32_t second, Delegate<void()> cb) {
    if (!ScriptsListen()) return;
    QVLuaManager::FireEventWithValues("OnShowLoginQueue", {queue, second, cb});
}

void UIInterface::ShowPrizeWindow(Ref<List<Ref<Protocol::PrizeInfoSimple::PrizeSimple>>> prize) {
    if (!ScriptsListen()) return;
    // The whole list is one value under itemList, and dataType is fixed, whereas OpenNewUiEditDeck
    // lets its caller choose it.
    QVLuaManager::FireEventToLua("OpenShopCardView", Wrapped({{"itemList", prize}, {"dataType", "prize"}}));
}

void UIInterface::ShowLuaCardDetai(int32_t cardID) {
    if (!ScriptsListen()) return;
    QVLuaManager::FireEventToLua("OpenCardDetailInfoByCardID",
                                 Wrapped({{"cardID", cardID}, {"openType", "DeckBuildShow"}}));
}

void UIInterface::OpenNewUiEditDeck(Ref<List<int32_t>> classIDs, Ref<List<int32_t>> heroIDs,
                                    Ref<QVGameDeckMgr::DeckInfo> deckInfo, std::string dataType) {
    if (!ScriptsListen()) return;
    QVLuaManager::FireEventToLua(
        "OpenEditDeckByC",
        Wrapped({{"classIDs", classIDs}, {"heroIDs", heroIDs}, {"deckInfo", deckInfo}, {"dataType", dataType}}));
}

void UIInterface::ShowHongPing(engine::ClipWrap wrapMode) {
    if (!ScriptsListen()) return;
    QVLuaManager::FireEventWithValues("ShowHongping", {wrapMode});
}

void UIInterface::StopHongPing() {
    QVLuaManager::FireEventToLua("StopHongping");
}

void UIInterface::BlackScreenStartFade(float fadeInTime, float duration, float fadeOutTime,
                                       ZR::FadePicture::FadeType fadeType) {
    if (!ScriptsListen()) return;
    // Three floats in a row look alike to Lua, so a swap of two of them would raise no error and
    // merely change the timing.
    QVLuaManager::FireEventWithValues("BlackScreenStartFade",
                                      {fadeInTime, duration, fadeOutTime, static_cast<int32_t>(fadeType)});
}

void UIInterface::AddPopWindow(int32_t /*titleId*/, int32_t contentId) {
    // The content id alone decides what is shown; the title id has no effect.
    QVLuaManager::PlayOSD(StringLocal::GetString(contentId));
}

void UIInterface::SetDeckBuildCardViewDrag(int32_t state) {
    // This form of event carries four integers, so the unused ones are filled with 0.
    QVLuaManager::FireEventToLuaInt("SetDeckBuildCardViewDrag", state, 0, 0, 0);
}

void UIInterface::OpenShop(int32_t shopID) {
    QVLuaManager::FireEventToLuaInt("OpenShopByShopID", shopID, 0, 0, 0);
}

void UIInterface::SetBlackScreenAlpha(int32_t a) {
    QVLuaManager::FireEventToLuaInt("SetBlackScreenAlpha", a, 0, 0, 0);
}

void UIInterface::InvokeMessageBoxCallBack(Delegate<void()> callBack) {
    // An empty delegate is allowed and means that there is nothing to do.
    if (callBack) callBack();
}

void UIInterface::MainBegin() {
    // The phase is read once into a local, so the test and the call work on the same object.
    if (const Ref<ZR::MainGamePhase> phase = ZR::ZRRoot::Instance()->mainPhase) phase->OnBegin();
}

void UIInterface::MainEnd() {
    if (const Ref<ZR::MainGamePhase> phase = ZR::ZRRoot::Instance()->mainPhase) phase->OnEnd();
}

void UIInterface::ShowStory(int32_t talkID, engine::Delegate<void()> endEvent) {
    // A story without an entry shows nothing, and its end event never comes.
    const Ref<ZR::Framework::ZRStoryInfo> story = ZR::ZRLoader::Instance()->storyData->GetStoryInfo(talkID, true);
    if (!story) return;
    // On success the end event is left to the dialog manager, and this method must not call it as
    // well, or it could come twice. The stored path loses its asset part before it is handed over.
    const Ref<engine::Director> shown = ZR::DialogManager::Ins()->ShowMainDialog(
        ZR::Framework::StoryTimeLine::GetPathWithoutAsset(story->path), "UIRoot/Canvas", "", story->useCamera,
        story->useLight, endEvent, story->type, true);
    // A story whose scene cannot be shown (its error is logged) ends at once, so that whoever waits goes on.
    if (!shown && endEvent) endEvent();
}

}  // namespace QVClient::LuaInterface
