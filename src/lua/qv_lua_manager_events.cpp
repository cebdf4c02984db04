/*
 * Turns host calls into named events for the scripts, mostly without keeping any state. An event
 * without arguments goes through `FireEventToLua`; up to four integers go through
 * `FireEventToLuaInt`, where a bool becomes 1 or 0 and an argument left out is 0; strings,
 * callbacks and tables go through `FireEventWithValues`, which packs them by position. The event
 * strings and the order of the values form the contract with the listeners. Both can differ from
 * the C++ method's name, so change them only together with the scripts.
 */
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "engine/math/scalar.h"
#include "lua/qv_lua_manager.h"

namespace QVClient {
namespace {

// The numbers cross to Lua, so the order of the names matters: Waiting is 1, WaitingForResult 2,
// AutoFight 3, Surrender 4 and Left 5. Add a new kind at the end, since one put in the middle
// would shift those after it.
enum class Tip : int32_t { Waiting = 1, WaitingForResult, AutoFight, Surrender, Left };

// Showing and closing share one numbering: the event's name tells what to do, and the first
// integer tells which tip it is done to.
void FireTip(std::string_view name, Tip tip) {
    QVLuaManager::FireEventToLuaInt(name, static_cast<int32_t>(tip));
}

}  // namespace

// The table is made for this one event and nobody else holds its handle, so it is passed on with
// `disposed` set and callers have nothing to release. Position decides the key: for {"Shop", true}
// the listener finds "Shop" under 1 and true under 2.
void QVLuaManager::FireEventWithValues(std::string_view evtName, std::initializer_list<binding::Argument> values) {
    if (binding::LuaTable table = NewLuaTable(values)) FireEventToLua(evtName, table, true);
}

void QVLuaManager::EventHomeAnimationEnd() {
    FireEventToLua("EventHomeAnimationEnd");
}

void QVLuaManager::OpenLuaUI(std::string_view luaPanelName, binding::LuaTable openParm) {
    // One made before a second boot cannot join a table of the new VM: the event is dropped, as the dispatch would.
    if (openParm && openParm.Vm() != Ins()->LuaEnv()) return;
    // `openParm` is nested as the second value, inside a new outer table. Only that outer table is
    // disposed after delivery, which is why the caller's handle survives the call.
    FireEventWithValues("UIOpenLegacyPanel", {luaPanelName, openParm});
}

// The panel's name is text, which the integer event cannot carry, so the flag travels beside it in
// a table.
void QVLuaManager::CloseLuaUI(std::string_view luaPanelName, bool popLastLayer) {
    FireEventWithValues("UIClosePanel", {luaPanelName, popLastLayer});
}

void QVLuaManager::HideLuaUI(std::string_view luaPanelName) {
    FireEventWithValues("UIHidePanel", {luaPanelName});
}

void QVLuaManager::ShowLuaUI(std::string_view luaPanelName) {
    FireEventWithValues("UIShowPanel", {luaPanelName});
}

void QVLuaManager::ShowItemTips(int32_t itemId) {
    // For item 1001 this table holds 1001 under key 1, and the panel receives it as its opening
    // parameter, one level below the panel's name.
    const binding::LuaTable openParm = QVLuaManager::NewLuaTable({itemId});
    OpenLuaUI("UIPanelItemTips", openParm);
    // Has to follow the event: `OpenLuaUI` does not release the parameter, and releasing it
    // earlier would hand the panel a dead handle.
    openParm.Release();
}

void QVLuaManager::CreateDynamicControl(int32_t goId, std::string_view luaCtlName,
                                        std::string_view ctlParentScopePath) {
    // An empty path is sent as an absent value, so key 3 is nil for the script. This matters
    // because an empty string counts as true in Lua, and a plain `if` on it would take the path as
    // given.
    const auto parentScope = ctlParentScopePath.empty() ? std::nullopt : std::optional(std::string(ctlParentScopePath));
    FireEventWithValues("CreateDynamicControl", {goId, luaCtlName, parentScope});
}

void QVLuaManager::CreateDynamicShopCardBagControl(int32_t goId) {
    FireEventToLuaInt("CreateDynamicShopCardBagControl", goId);
}

void QVLuaManager::DestroyDynamicControl(int32_t goId) {
    // Without a VM there is no listener left to tell, so the call ends here, both before the boot
    // and after `UnInit`.
    if (Ins()->LuaEnv()) FireEventToLuaInt("DestroyDynamicControl", goId);
}

// The flag comes before the object's id, the reverse of what the other control calls might
// suggest: (true, 42) arrives as 1, 42, 0, 0.
void QVLuaManager::SetCommonCardBlocksRaycasts(bool isBlock, int32_t goid) {
    FireEventToLuaInt("SetCommonCardBlocksRaycasts", isBlock, goid);
}

void QVLuaManager::RefreshCardView() {
    FireEventToLua("RefreshCardView");
}

void QVLuaManager::ChangeProcedure(std::string_view procedureName, int32_t intParam, Delegate<void()> callback) {
    FireEventWithValues("ChangeProcedure", {procedureName, intParam, callback});
}

// The scoped enum does not convert by itself, so it is cast to its number. The scripts see that
// number under key 1 and `isInfi` under key 2.
void QVLuaManager::TryEnterMainProcedure(Table::LoadingType loadingType, bool isInfi) {
    FireEventWithValues("TryEnterMain", {static_cast<int32_t>(loadingType), isInfi});
}

// Fires `Infi_ChangeState` with the number of a loading type, while `InfiSetProcedure` fires
// `Infi_SetState` with a state. The two integers belong to different scales and must not be
// swapped.
void QVLuaManager::InfiChangeProcedure(Table::LoadingType lt) {
    FireEventToLuaInt("Infi_ChangeState", static_cast<int32_t>(lt));
}

void QVLuaManager::InfiSetProcedure(int32_t state) {
    FireEventToLuaInt("Infi_SetState", state);
}

void QVLuaManager::InfiChangeTitleState(int32_t state) {
    FireEventToLuaInt("InfiTitelStateChange", state);
}

void QVLuaManager::InfiEventRefreshTitle(bool needBack) {
    FireEventToLuaInt("InfiEventRefreshTitle", needBack);
}

void QVLuaManager::InfiSendBattleRewardGot(int32_t type) {
    FireEventToLuaInt("Infi_BattleRewardGot", type);
}

void QVLuaManager::InfiSendToSelectHero(int32_t id) {
    FireEventToLuaInt("Infi_ToSelectHero", id);
}

void QVLuaManager::InfiShowBG(bool isShow) {
    FireEventToLuaInt("Infi_ShowBG", isShow);
}

void QVLuaManager::InfiReqEnter() {
    FireEventToLua("Infi_ReqEnter");
}

void QVLuaManager::PlayOSD(std::string_view content) {
    FireEventWithValues("ShowOSDContent", {content});
}

// Only the code crosses; unlike `PlayOSD`, no text is sent, so finding the words for it is left to
// the listener.
void QVLuaManager::ShowOSDError(int32_t error) {
    FireEventToLuaInt("ShowOSDErrorCode", error);
}

void QVLuaManager::GuideReturnBtnOpretaOK() {
    FireEventToLua("Guide_ReturnBtnOpretaOK");
}

void QVLuaManager::GuidePutCardDataOK() {
    FireEventToLua("Guide_PutCardDataOK");
}

void QVLuaManager::GuideReturnCardDataOK() {
    FireEventToLua("Guide_ReturnCardDataOK");
}

// The flag takes the first place and the index the second: (true, 2) arrives as 1, 2, 0, 0. An
// index of 0 looks the same to the listener as one left out.
void QVLuaManager::GuidePutCardOk(bool bNeedPointing, int32_t index) {
    FireEventToLuaInt("Guide_PutCardOK", bNeedPointing, index);
}

void QVLuaManager::GuideMagicCardPointing(bool success) {
    FireEventToLuaInt("Guide_MagicCardPoint", success);
}

void QVLuaManager::GuideReturnCard() {
    FireEventToLua("Guide_ReturnCard");
}

void QVLuaManager::GuideStartDragCard() {
    FireEventToLua("Guide_StartDragCard");
}

void QVLuaManager::GuideClickHandCard() {
    FireEventToLua("Guide_ClickHandCard");
}

void QVLuaManager::GuideSelectCard() {
    FireEventToLua("Guide_SelectCard");
}

void QVLuaManager::GuideCardReturnToHand() {
    FireEventToLua("Guide_CardReturnToHand");
}

void QVLuaManager::GuideBattleWin() {
    FireEventToLua("Guide_BattleWin");
}

void QVLuaManager::GuideBattleLose() {
    FireEventToLua("Guide_BattleLose");
}

void QVLuaManager::GuideBattleUseSkill() {
    FireEventToLua("Guide_UseSkill");
}

void QVLuaManager::GuideEmbattleBegin(int32_t round) {
    FireEventToLuaInt("Guide_EmbattleBegin", round);
}

void QVLuaManager::GuideSetPlayerName() {
    FireEventToLua("Guide_SetPlayerName");
}

void QVLuaManager::GuideChapterMapItemInComplete() {
    FireEventToLua("Guide_ChapterMapItemInComplete");
}

void QVLuaManager::GuideShowMask(bool isShow) {
    FireEventToLuaInt("Guide_ShowGuideMask", isShow);
}

void QVLuaManager::GuideSwapCardConfirmed() {
    FireEventToLua("Guide_SwapCardConfirmed");
}

void QVLuaManager::ShowBattleSkillReady(int32_t playerSide) {
    FireEventToLuaInt("ShowBattleSkillReady", playerSide);
}

void QVLuaManager::HideBattleSkillReady(int32_t side) {
    FireEventToLuaInt("HideBattleSkillReady", side);
}

void QVLuaManager::OnSelPlayerSP(int32_t side) {
    FireEventToLuaInt("SelPlayerSP", side);
}

void QVLuaManager::OnSelPlayerHP(int32_t side) {
    FireEventToLuaInt("SelPlayerHP", side);
}

// Both flags go in one event, deck before grave. For side 1 with only the deck changed, the
// listener gets 1, 1, 0, 0.
void QVLuaManager::OnDeckUpdate(int32_t playerSide, bool updateDeck, bool updateGrave) {
    FireEventToLuaInt("PlayerDeckUpdateEvent", playerSide, updateDeck, updateGrave);
}

void QVLuaManager::OnShowBattleInfiTreasureEffect(int32_t skillID) {
    // Asked without creating a record, which would make the game think a battle runs.
    const Ref<Battle::BattleDataManager> data = Battle::BattleDataManager::Ins();
    // The order of the tests matters. `BattleData()` is reached only once a battle phase is
    // confirmed; asking for the type first would touch the record outside a battle.
    if (!data->IfInBattlePhaseNow() || data->BattleData()->BattleType() != BattleType::INFI) return;
    FireEventToLuaInt("Battle_TyrPlayInfiTreasureUsed", skillID);
}

void QVLuaManager::RefreshHeroSkillCard(int32_t side) {
    FireEventToLuaInt("RefreshHeroSkillCard", side);
}

void QVLuaManager::UIBattleUpdateSPShow(int32_t side) {
    // The player's record is looked up at the time of the call, so the event carries the values of
    // this moment. With no player for that side nothing is sent, and the display keeps what it
    // last showed.
    Ref<Battle::BattlePlayerData> player = Battle::BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    if (!player) return;
    // Temporary SP is part of the total, so it is taken off to keep the listener from counting it
    // twice. With a total of 7, 2 of them temporary, and a maximum of 10, the side is followed by
    // 5, 2 and 10.
    FireEventToLuaInt("Battle_UpdateManaShow", player->side(), player->CurTotalSP() - player->CurTempSP(),
                      player->CurTempSP(), player->MaxSP());
}

// Sends the caller's numbers as they are, with no lookup and no subtraction. Unlike in
// `UIBattleUpdateSPShow`, whether `curSp` includes the temporary part is up to the caller.
void QVLuaManager::UIBattleActionSPEffect(int32_t side, int32_t curSp, int32_t tempSp, int32_t maxSp) {
    FireEventToLuaInt("Battle_ActionManaEffect", side, curSp, tempSp, maxSp);
}

void QVLuaManager::UIBattlePreviewSPEffect(int32_t cost) {
    FireEventToLuaInt("Battle_PreviewManaEffect", cost);
}

void QVLuaManager::UIBattleUseSPEffect(int32_t cost, bool isUse) {
    FireEventToLuaInt("Battle_UseManaEffect", cost, isUse);
}

void QVLuaManager::UIBattleSetStartBtnState(bool isEnable) {
    FireEventToLuaInt("Battle_SetStartBtnState", isEnable);
}

void QVLuaManager::UIBattleSetStartBtnEffectState(bool isEnable) {
    FireEventToLuaInt("Battle_SetStartBtnEffectState", isEnable);
}

void QVLuaManager::UIBattleShowRoundBeginTip() {
    FireEventToLua("Battle_ShowRoundBeginTip");
}

// Events are matched by their string, so this spelling has to stay equal to the name on the
// scripts' side.
void QVLuaManager::UIBattleShowRoundDuringTip() {
    FireEventToLua("Battle_ShowRoundDruingTip");
}

void QVLuaManager::UIBattleShowRoundEndTip() {
    FireEventToLua("Battle_ShowRoundEndTip");
}

void QVLuaManager::UIBattleHideAllRoundTip() {
    FireEventToLua("Battle_HideAllRoundTip");
}

void QVLuaManager::UIBattleInitBattlePlayerInfo() {
    FireEventToLua("Battle_InitBattlePlayerInfo");
}

void QVLuaManager::UIBattleChangeCardShowSwitchMask(bool isShow) {
    FireEventToLuaInt("Battle_ChangeCardShowSwitchMask", isShow);
}

void QVLuaManager::UIBattleChangeCardShowSwitchContent(bool isShow) {
    FireEventToLuaInt("Battle_ChangeCardShowSwitchContent", isShow);
}

void QVLuaManager::UIBattleChangeCardCountDownStart() {
    FireEventToLua("Battle_ChangeCardCountDownStart");
}

// The integer event has no room for a fraction, so the time is made whole first. Calls within the
// same whole number therefore look alike to the listener.
void QVLuaManager::UIBattleChangeCardSetCountDown(float time) {
    FireEventToLuaInt("Battle_ChangeCardSetCountDown", engine::Math::ToInt(time));
}

void QVLuaManager::UIBattleChangeCardCountDownEnd() {
    FireEventToLua("Battle_ChangeCardCountDownEnd");
}

void QVLuaManager::UIBattleChangeCardCountDownEffect() {
    FireEventToLua("Battle_ChangeCardCountDownEffect");
}

void QVLuaManager::UIBattleEmbattleCountDownStart() {
    FireEventToLua("Battle_EmbattleCountDownStart");
}

void QVLuaManager::UIBattleEmbattleCountDownEffect() {
    FireEventToLua("Battle_EmbattleCountDownEffect");
}

void QVLuaManager::UIBattleEmbattleCountDownRedScreen() {
    FireEventToLua("Battle_EmbattleCountDownRedScreen");
}

void QVLuaManager::UIBattleEmbattleSetCountDown(float time) {
    FireEventToLuaInt("Battle_EmbattleSetCountDown", engine::Math::ToInt(time));
}

// Carries a fixed 1, while the end of the card change's countdown is sent with no arguments at
// all. The two are not interchangeable for a listener that reads its first argument.
void QVLuaManager::UIBattleEmbattleCountDownEnd() {
    FireEventToLuaInt("Battle_EmbattleCountDownEnd", 1);
}

void QVLuaManager::UIBattleSetRoundTipState(bool isShow) {
    FireEventToLuaInt("Battle_SetRoundTipState", isShow);
}

void QVLuaManager::UIBattleUpdateRoundTip() {
    FireEventToLua("Battle_UpdateRoundTip");
}

void QVLuaManager::UIBattleOpenWaitingPanel(bool isResultWaiting) {
    FireTip("ShowBattleTip", isResultWaiting ? Tip::WaitingForResult : Tip::Waiting);
}

// Pass the same flag as at the opening. A panel opened with true was announced as tip 2, and
// closing with false names tip 1 instead.
void QVLuaManager::UIBattleCloseWaitingPanel(bool isResultWaiting) {
    FireTip("CloseBattleTip", isResultWaiting ? Tip::WaitingForResult : Tip::Waiting);
}

void QVLuaManager::UIBattleShowAutoSkillEffect(int32_t side) {
    FireEventToLuaInt("ShowAutoSkillEffect", side);
}

void QVLuaManager::UIBattleSetReturnBtnState(bool isShow) {
    FireEventToLuaInt("Battle_SetReturnBtnState", isShow);
}

void QVLuaManager::UIBattleSetUIOperation(bool isShow) {
    FireEventToLuaInt("Battle_SetUIOperation", isShow);
}

// Closes tip 3 only, and does not stop the automatic fight; `UIBattleTryStopAutoFight` is a
// separate event.
void QVLuaManager::UIBattleCloseAutoFightTip() {
    FireTip("CloseBattleTip", Tip::AutoFight);
}

void QVLuaManager::UIBattleTryStopAutoFight() {
    FireEventToLua("Battle_TryStopAutoFight");
}

// Sends 5 for an opponent who left and 4 for one who surrendered, through the same event that
// shows the waiting tips.
void QVLuaManager::UIBattleOpenSurrenderTip(bool left) {
    FireTip("ShowBattleTip", left ? Tip::Left : Tip::Surrender);
}

void QVLuaManager::UIBattleShowBornBar(int32_t side, int32_t cardId) {
    FireEventToLuaInt("Battle_ShowBornBar", side, cardId);
}

void QVLuaManager::UIBattleUpdateBossInfo(int32_t side) {
    FireEventToLuaInt("Battle_UpdateBossInfo", side);
}

void QVLuaManager::UIBattleSetBossInfoVisible(int32_t side, bool isVisible) {
    FireEventToLuaInt("Battle_SetBossInfoVisible", side, isVisible);
}

void QVLuaManager::BattleHistoryShowNextLog(bool isUpdateStep, bool isUpdateSlot) {
    FireEventToLuaInt("BattleHistory_ShowNextLog", isUpdateStep, isUpdateSlot);
}

// The enums go into the table without a cast, unlike in `TryEnterMainProcedure`, so their
// conversion is left to `binding::Argument`.
void QVLuaManager::RefreshFailCount(BattleType battleType, Battle::QVBattleData::E_BATTLERESULT resultType) {
    FireEventWithValues("Stronger_RefreshFailCount", {battleType, resultType});
}

void QVLuaManager::ShowCommonWaiting() {
    FireEventToLua("ShowCommonWaiting");
}

void QVLuaManager::CloseCommonWaiting() {
    FireEventToLua("CloseCommonWaiting");
}

void QVLuaManager::OnGameReconnected() {
    FireEventToLua("Game_OnReconnected");
}

// Independent of `OnGameReconnected`: neither event triggers the other here, so a caller for whom
// both apply has to fire both.
void QVLuaManager::OnBattleReconnected() {
    FireEventToLua("Battle_OnReconnected");
}

void QVLuaManager::FavorRefreshData() {
    FireEventToLua("FavorRefreshData");
}

void QVLuaManager::ShowCardTips(int32_t cardId) {
    FireEventToLuaInt("ShowCardTip", cardId);
}

void QVLuaManager::TipsStartShow() {
    FireEventToLua("TipsStartShow");
}

void QVLuaManager::TipsEndShow() {
    FireEventToLua("TipsEndShow");
}

void QVLuaManager::ChangeBoardGirl(int32_t heroID) {
    FireEventToLuaInt("ChangeBoardGirl", heroID);
}

void QVLuaManager::ChangeBoardGirl2DLive(int32_t heroID) {
    FireEventToLuaInt("ChangeBoardGirl2DLive", heroID);
}

void QVLuaManager::RefreshRPState(int32_t type, bool state) {
    FireEventToLuaInt("UpdateRedPointManually", type, state);
}

// `isShow` is an integer and not a bool, so a value other than 0 or 1 reaches the listener
// unchanged.
void QVLuaManager::RefreshBindAccountShow(int32_t isShow) {
    FireEventToLuaInt("BindAccount_ShowBtn", isShow);
}

}  // namespace QVClient
