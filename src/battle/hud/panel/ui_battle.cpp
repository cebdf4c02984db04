/*
 * Connects the battle's events to the panel. Enabling the panel opens a scope and subscribes the
 * handlers in it; disabling or destroying the panel drops that scope again. Most handlers only
 * unpack their event and call the public method that does the work, so events and direct calls
 * take the same path. Player and battle data are fetched from `BattleDataManager` at each use, not
 * kept, and the results go out through Lua calls, `BattleAPI` events or the panel's own objects.
 */
#include "battle/hud/panel/ui_battle.h"

#include "battle/acts/act_events.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/hud/panel/ui_cutin.h"
#include "battle/hud/panel/ui_touch_forward.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/slot_events.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/animation/animation_clip.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {

using QVClient::QVLog;
using QVClient::QVLuaManager;
using QVClient::Battle::BattleAPI;
using QVClient::Battle::BattleDataManager;
using QVClient::Battle::BattlePlayerData;
using QVClient::Battle::BattleUtils;
using QVClient::Battle::GlobalDataDefine;
using QVClient::Battle::QVBattleData;
using QVClient::LuaInterface::UIInterface;
using QVClient::Scope::QVScope;

namespace {

constexpr std::string_view kPanelName = "UIPanelBattle";
constexpr std::string_view kCardViewWindow = "BattleCardView";

// Can be null, so callers test the result or pass it to a method that does.
Ref<BattlePlayerData> LocalPlayer() {
    return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ME());
}

}  // namespace

Ref<UIBattle> UIBattle::GetCurrentOpenPanelController() {
    return QVClient::QVUIGoCacheMgr::Ins()->GetPanelCSharpController<UIBattle>(kPanelName);
}

void UIBattle::InitBeforeBattle() {
    const Ref<QVClient::Battle::GoCacheMgr> cache = QVClient::Battle::GoCacheMgr::Ins();
    // Clearing comes first, so that the cache holds this panel's fans and none from an earlier
    // battle.
    cache->ClearHandCardList();
    cache->CacheHandCardList(handCardListCache);
    UIInterface::CloseBlackScreen();
    BattleAPI::FireEventSwitchBattleCamera(true);
    BattleAPI::FireEventHandCardHeroCardClear();
}

void UIBattle::SelPlayerInfo(Ref<BattlePlayerData> player) {
    if (!player) return;
    // Two refreshes go out here; `Sel` and `OnReturnActionFinish` add the SP refresh themselves.
    BattleAPI::SelPlayerHP(player->side());
    BattleAPI::FireEventSelCardNum(player->side(), true, true);
}

void UIBattle::SubSP(Ref<BattlePlayerData> player, int32_t subSp) {
    // Runs before the null check, so the effect is requested even without a player.
    QVLuaManager::UIBattleUseSPEffect(subSp, true);
    if (!player) return;
    // The model has to change first: the refreshes below are given only the side, not the new
    // amount.
    player->SubSp(subSp);
    QVLuaManager::OnSelPlayerSP(player->side());
    BattleUtils::SelHandCardsStatus(true);
    QVLuaManager::UIBattleUpdateSPShow(player->side());
}

void UIBattle::SelStartBtnShine(int32_t canUsedCount) {
    bool isEnable = false;
    if (canUsedCount <= 0) {
        // Nothing is left to play once the hero skill cannot be used either.
        const Ref<BattlePlayerData> me = LocalPlayer();
        // With a count of 0 and a cooldown of 2 the effect is on; with a count of 0, no cooldown
        // and the skill unused it is off, as it is for a count of 3. Without a local player it
        // stays off.
        isEnable = me && (me->HeroSkillColdDown > 0 || me->usedSkill);
    }
    QVLuaManager::UIBattleSetStartBtnEffectState(isEnable);
}

void UIBattle::ShowBattleResult() {
    HideEmbattleObj();
    if (const auto windows = Framework::UIControllerManager::Instance()) windows->HideUI(kCardViewWindow);
    // The rest runs as a routine, so this method returns before the result window opens.
    QVClient::TimingMgr::RunBattleFiber(DelayShowBattleResult(), engine::Segment::Manual);
}

void UIBattle::Sel() {
    const Ref<QVBattleData> battle = BattleDataManager::Ins()->BattleData();
    if (!battle) return;
    const QVBattleData::PlayerDataSequence players = battle->ForEachBattlePlayerData();
    if (!players) return;
    // The sequence hands out one player per call, and the first null ends the loop.
    while (const Ref<BattlePlayerData> player = players()) {
        SelPlayerInfo(player);
        BattleAPI::FireEventUIBattleSelPlayerSP(player->side());
    }
}

void UIBattle::HideEmbattleObj() {
    QVLuaManager::UIBattleEmbattleCountDownEnd();
}

void UIBattle::OnInitUI() {
    UIController::OnInitUI();
    if (heroHitEfx) heroHitEfx->GetSceneObject()->SetActive(false);
}

void UIBattle::OnEnableUI() {
    UIController::OnEnableUI();
    for (size_t i = 0; i < handCardListCache.size(); ++i) {
        // The position in the list decides the camp, so an empty entry is skipped but still
        // counts: with entry 0 null, the second fan keeps index 1.
        if (const Ref<QVClient::UIHandCardList>& fan = handCardListCache[i])
            fan->InitEvent(GlobalDataDefine::GetCampValueByIndex(static_cast<int32_t>(i)));
    }
    // Each enabling gets its scope here, matching the drop in `OnDisableUI`.
    qv = QVScope::Create(kScopePath);
    if (qv) Subscribe();
}

void UIBattle::OnDisableUI() {
    UIController::OnDisableUI();
    DropScope();
}

void UIBattle::OnDestroyUI() {
    UIController::OnDestroyUI();
    // Harmless after `OnDisableUI` has already dropped the scope, and needed if it has not.
    DropScope();
    // The cache was given this panel's fans in `InitBeforeBattle` and must not go on offering them
    // once the panel is destroyed.
    if (const auto cache = QVClient::Battle::GoCacheMgr::Ins()) cache->ClearHandCardList();
}

void UIBattle::OnFocus(bool focused) {
    if (!focused) BattleAPI::FireEventUIBattleSwitchBackstage();
}

void UIBattle::Subscribe() {
    // The scope must be alive here, as it is used without a check; `OnEnableUI` tests it just
    // before calling.
    const Ref<QVScope> scope = qv.Lock();
    scope->Listen<QVClient::Battle::BattleEventReturnActionFinish>(Bind(this, &UIBattle::OnReturnActionFinish));
    scope->Listen<QVClient::Battle::BattleEventMagicCardDead>(Bind(this, &UIBattle::OnMagicCardDead));
    scope->Listen<QVClient::Battle::EventBattleHPChange>(Bind(this, &UIBattle::OnHPChange));
    scope->Listen<EventUIBattleSubSP>(Bind(this, &UIBattle::OnSubSP));
    scope->Listen<EventUIBattleSel>(Bind(this, &UIBattle::OnSel));
    scope->Listen<EventUIBattleShowBattleResult>(Bind(this, &UIBattle::OnShowBattleResult));
    scope->Listen<EventUIBattleSelStartBtnShine>(Bind(this, &UIBattle::OnSelStartBtnShine));
    scope->Listen<EventUIBattleSelPlayerInfo>(Bind(this, &UIBattle::OnSelPlayerInfo));
    scope->Listen<EventUIBattleSwitchAVGBlackScreenObj>(Bind(this, &UIBattle::OnSwitchAVGBlackScreenObj));
    scope->Listen<EventUIBattleSwitchTouchForward>(Bind(this, &UIBattle::OnSwitchTouchForward));
    scope->Listen<EventUIBattleSwitchTouchForwardSibling>(Bind(this, &UIBattle::OnSwitchTouchForwardSibling));
    scope->Listen<EventPlayUltraCutin>(Bind(this, &UIBattle::OnPlayUltraCutin));
}

void UIBattle::DropScope() {
    // The field is emptied before the scope is cleared, so a second call finds nothing to do.
    // `Lock` gives null if the scope has already been given back.
    if (const Ref<QVScope> scope = std::exchange(qv, nullptr).Lock()) scope->Clear(false);
}

void UIBattle::OnReturnActionFinish(QVClient::Battle::BattleEventReturnActionFinish&) {
    const Ref<QVBattleData> battle = BattleDataManager::Ins()->BattleData();
    const auto actions = battle ? battle->GetPlayerActions() : nullptr;
    // The button is only ever switched off here, when no action is left to take back or there is
    // no battle.
    if (!actions || actions->empty()) QVLuaManager::UIBattleSetReturnBtnState(false);
    BattleUtils::SelHandCardsStatus(true);
    QVLuaManager::UIBattleUseSPEffect(0, false);
    SelPlayerInfo(LocalPlayer());
    BattleAPI::FireEventUIBattleSelPlayerSP(GlobalDataDefine::BATTLECAMP_ME());
}

void UIBattle::OnMagicCardDead(QVClient::Battle::BattleEventMagicCardDead& evt) {
    const int32_t side = evt.pointer.ClientSide();
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    if (!player) return;
    // The card moves before the number refresh, so that the refresh can count it.
    player->CardToGraveyard(evt.card);
    BattleAPI::FireEventSelCardNum(side, false, true);
}

void UIBattle::OnHPChange(QVClient::Battle::EventBattleHPChange& evt) {
    // Three conditions must hold for the red flash: HP was lost, on the own side, and at a hero's
    // position. Healing, the opponent's losses and hits on other positions end here.
    if (evt.changeType != QVClient::Battle::EventBattleHPChange::E_TYPE::SUB) return;
    if (evt.posPointer.ClientSide() != GlobalDataDefine::BATTLECAMP_ME()) return;
    if (!BattleDataManager::IsHeroIndex(evt.posPointer.Index())) return;
    UIInterface::ShowHongPing(engine::ClipWrap::Once);
}

void UIBattle::OnSubSP(EventUIBattleSubSP& evt) {
    SubSP(evt.player, evt.cost);
}

void UIBattle::OnSel(EventUIBattleSel&) {
    Sel();
}

void UIBattle::OnShowBattleResult(EventUIBattleShowBattleResult&) {
    ShowBattleResult();
}

void UIBattle::OnSelStartBtnShine(EventUIBattleSelStartBtnShine& evt) {
    SelStartBtnShine(evt.count);
}

void UIBattle::OnSelPlayerInfo(EventUIBattleSelPlayerInfo& evt) {
    SelPlayerInfo(evt.player);
}

void UIBattle::OnSwitchAVGBlackScreenObj(EventUIBattleSwitchAVGBlackScreenObj& evt) {
    if (evt.open)
        UIInterface::OpenBlackScreen();
    else
        UIInterface::CloseBlackScreen();
}

void UIBattle::OnSwitchTouchForward(EventUIBattleSwitchTouchForward& evt) {
    if (uiTouchForward) uiTouchForward->GetSceneObject()->SetActive(evt.active);
}

void UIBattle::OnSwitchTouchForwardSibling(EventUIBattleSwitchTouchForwardSibling& evt) {
    if (!uiTouchForward) return;
    const Ref<Transform> layer = uiTouchForward->GetTransform();
    if (evt.isFirst) {
        layer->SetAsFirstSibling();
        return;
    }
    // Every later `SetAsLastSibling` goes past the one before, so the order of the calls is the
    // final order: layer, hero skill, base info, hand. Swapping them would change what lies on
    // top.
    layer->SetAsLastSibling();
    // Above the rest of the panel, but below the own hero skill, base info and hand.
    const Ref<Transform> parent = layer->Parent();
    for (const Ref<Transform>& kept : {myHeroSkillTrans, myBaseInfoTrans}) {
        if (!kept) continue;
        // Sibling order counts only among children of one parent, so the object must first share
        // the layer's parent.
        kept->SetParent(parent);
        kept->SetAsLastSibling();
    }
    if (const Ref<QVClient::UIHandCardList> fan =
            QVClient::Battle::GoCacheMgr::Ins()->GetHandCardList(GlobalDataDefine::BATTLECAMP_ME()))
        fan->GetTransform()->SetAsLastSibling();
}

void UIBattle::OnPlayUltraCutin(EventPlayUltraCutin& evt) {
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(evt.battleSide);
    // The null test keeps two missing players from comparing as equal and passing for the own
    // side.
    const bool isSelf = player && player == LocalPlayer();
    BattleAPI::FireEventHeroVoice(QVClient::E_HEROVOICE::UltraUse, isSelf, 0);
    // The voice event has gone out by now, so a panel without a cut-in object still sends it.
    if (ultraCutin) ultraCutin->ShowCutin(evt.config.blueprintPath, evt.config.playTime, player);
}

Routine UIBattle::DelayShowBattleResult() {
    QVLuaManager::UIBattleSetStartBtnEffectState(false);
    // The battle data is read only after this wait, so the switch below works with the result as
    // it stands then.
    co_yield QVClient::TimingMgr::BattleWaitTime(0, false);
    using Result = QVBattleData::E_BATTLERESULT;
    const Ref<QVBattleData> battle = BattleDataManager::Ins()->BattleData();
    const Result result = battle ? battle->BattleResult() : Result::None;
    const QVClient::BattleType battleType = battle ? battle->BattleType() : QVClient::BattleType::None;
    switch (result) {
        case Result::Win:
            UIInterface::OpenBattleResultPanel(battleType, Result::Win);
            QVLog::Warning("Guide : Battle Win");
            QVLuaManager::GuideBattleWin();
            break;
        case Result::Lose:
        // A draw shares the losing branch: the window is told the real result, but the guide is
        // told the battle was lost.
        case Result::Draw:
            UIInterface::OpenBattleResultPanel(battleType, result);
            QVLuaManager::GuideBattleLose();
            break;
        // Also reached when there is no battle data; the error is logged and no window opens.
        case Result::None:
        default: QVLog::Error("BattleResult is None!!!"); break;
    }
}

}  // namespace ZR
