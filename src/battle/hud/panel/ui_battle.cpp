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
#include "engine/os/screen.h"
#include "engine/routine/wait.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_transform.h"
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

/// The own fan keeps this far from the window's right edge, and from the hero-skill card at its left, in canvas units.
constexpr float kHandMargin = 12;
/// The tag of the hand's fit to the window: a later one replaces one not yet run.
constexpr std::string_view kHandFitTag = "BattleHandFit";

Ref<BattlePlayerData> LocalPlayer() {
    return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ME());
}

}  // namespace

Ref<UIBattle> UIBattle::GetCurrentOpenPanelController() {
    return QVClient::QVUIGoCacheMgr::Ins()->GetPanelCSharpController<UIBattle>(kPanelName);
}

void UIBattle::InitBeforeBattle() {
    const Ref<QVClient::Battle::GoCacheMgr> cache = QVClient::Battle::GoCacheMgr::Ins();
    cache->ClearHandCardList();
    cache->CacheHandCardList(handCardListCache);
    RefitTheHand();
    UIInterface::CloseBlackScreen();
    BattleAPI::FireEventSwitchBattleCamera(true);
    BattleAPI::FireEventHandCardHeroCardClear();
}

void UIBattle::SelPlayerInfo(Ref<BattlePlayerData> player) {
    if (!player) return;
    BattleAPI::SelPlayerHP(player->side());
    BattleAPI::FireEventSelCardNum(player->side(), true, true);
}

void UIBattle::SubSP(Ref<BattlePlayerData> player, int32_t subSp) {
    QVLuaManager::UIBattleUseSPEffect(subSp, true);
    if (!player) return;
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
        isEnable = me && (me->HeroSkillColdDown > 0 || me->usedSkill);
    }
    QVLuaManager::UIBattleSetStartBtnEffectState(isEnable);
}

void UIBattle::ShowBattleResult() {
    HideEmbattleObj();
    if (const auto windows = Framework::UIControllerManager::Instance()) windows->HideUI(kCardViewWindow);
    QVClient::TimingMgr::RunBattleFiber(DelayShowBattleResult(), engine::Segment::Manual);
}

void UIBattle::Sel() {
    const Ref<QVBattleData> battle = BattleDataManager::Ins()->BattleData();
    if (!battle) return;
    const QVBattleData::PlayerDataSequence players = battle->ForEachBattlePlayerData();
    if (!players) return;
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
        if (const Ref<QVClient::UIHandCardList>& fan = handCardListCache[i])
            fan->InitEvent(GlobalDataDefine::GetCampValueByIndex(static_cast<int32_t>(i)));
    }
    qv = QVScope::Create(kScopePath);
    if (qv) Subscribe();
    RefitTheHand();
    engine::Screen::OnResized() -= Bind(this, &UIBattle::RefitTheHand);
    engine::Screen::OnResized() += Bind(this, &UIBattle::RefitTheHand);
}

void UIBattle::OnDisableUI() {
    UIController::OnDisableUI();
    engine::Screen::OnResized() -= Bind(this, &UIBattle::RefitTheHand);
    DropScope();
}

void UIBattle::OnDestroyUI() {
    UIController::OnDestroyUI();
    engine::Screen::OnResized() -= Bind(this, &UIBattle::RefitTheHand);
    DropScope();
    if (const auto cache = QVClient::Battle::GoCacheMgr::Ins()) cache->ClearHandCardList();
}

void UIBattle::OnFocus(bool focused) {
    if (!focused) BattleAPI::FireEventUIBattleSwitchBackstage();
}

void UIBattle::Subscribe() {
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
    if (const Ref<QVScope> scope = std::exchange(qv, nullptr).Lock()) scope->Clear(false);
}

void UIBattle::OnReturnActionFinish(QVClient::Battle::BattleEventReturnActionFinish&) {
    const Ref<QVBattleData> battle = BattleDataManager::Ins()->BattleData();
    const auto actions = battle ? battle->GetPlayerActions() : nullptr;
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
    player->CardToGraveyard(evt.card);
    BattleAPI::FireEventSelCardNum(side, false, true);
}

void UIBattle::OnHPChange(QVClient::Battle::EventBattleHPChange& evt) {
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
    layer->SetAsLastSibling();
    // Above the rest of the panel, but below the own hero skill, base info and hand.
    const Ref<Transform> parent = layer->Parent();
    for (const Ref<Transform>& kept : {myHeroSkillTrans, myBaseInfoTrans}) {
        if (!kept) continue;
        kept->SetParent(parent);
        kept->SetAsLastSibling();
    }
    if (const Ref<QVClient::UIHandCardList> fan =
            QVClient::Battle::GoCacheMgr::Ins()->GetHandCardList(GlobalDataDefine::BATTLECAMP_ME()))
        fan->GetTransform()->SetAsLastSibling();
}

void UIBattle::OnPlayUltraCutin(EventPlayUltraCutin& evt) {
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(evt.battleSide);
    const bool isSelf = player && player == LocalPlayer();
    BattleAPI::FireEventHeroVoice(QVClient::E_HEROVOICE::UltraUse, isSelf, 0);
    if (ultraCutin) ultraCutin->ShowCutin(evt.config.blueprintPath, evt.config.playTime, player);
}

float UIBattle::HandScaleFor(float width, float height) {
    if (width <= 0 || height <= width) return 1;
    return std::min(height / width, LARGEST_HAND_SCALE);
}

UIBattle::AuthoredPlace& UIBattle::AuthoredPlaceOf(const Ref<Transform>& part) {
    std::erase_if(authoredPlaces, [](const AuthoredPlace& kept) { return !kept.part.Lock(); });
    for (AuthoredPlace& kept : authoredPlaces) {
        if (kept.part.Lock() == part) return kept;
    }
    const Ref<engine::UiTransform> rect = Cast<engine::UiTransform>(part);
    return authoredPlaces.emplace_back(
        AuthoredPlace{part, rect ? rect->AnchoredPosition() : Vec2(part->LocalPosition().x, part->LocalPosition().y),
                      part->LocalScale()});
}

void UIBattle::RefitTheHand() {
    QVClient::TimingMgr::RunProcedureFiberSingleton(FitTheHandOnceLaidOut(), kHandFitTag, engine::TagRule::Overwrite);
}

Routine UIBattle::FitTheHandOnceLaidOut() {
    // The fit reads the panel's width, which the canvases give it only once they are laid out for the window.
    co_yield engine::Wait::EndOfFrame();
    const Ref<SceneObject> object = GetSceneObject();
    if (object && object->IsActiveInHierarchy()) FitTheHandToTheWindow();
}

void UIBattle::FitTheHandToTheWindow() {
    // A window matched by its width below the wide shapes draws the canvas at the width's scale, which leaves the hand
    // small at the foot of a tall window with the room of half a screen above it. There the hand and the hero-skill
    // card grow by the shape, up to a bound, standing on their authored feet, and what stands above the card rises
    // with it. The fan stays inside the window between the card and the right edge, its slots closing up where a
    // full hand would not fit at the larger size.
    const float scale =
        HandScaleFor(static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height()));
    const auto place = [](const AuthoredPlace& kept, Vec2 offset, float by) {
        const Ref<Transform> part = kept.part.Lock();
        if (!part) return;
        part->SetLocalScale(kept.scale * by);
        if (const Ref<engine::UiTransform> rect = Cast<engine::UiTransform>(part))
            rect->SetAnchoredPosition(kept.position + offset);
    };

    const Ref<engine::UiTransform> panel = Cast<engine::UiTransform>(GetTransform());
    if (!panel) return;
    const float halfPanel = panel->GetRect().width * 0.5f;
    const Ref<QVClient::UIHandCardList> fan = handCardListCache.empty() ? nullptr : handCardListCache.front();
    float skillCardGrowth = 0;
    float skillCardRight = 0;
    const Ref<engine::UiTransform> skillCard = Cast<engine::UiTransform>(myHeroSkillTrans);
    if (skillCard) {
        // It stands at the foot's left, placed from the foot's middle, and grows about the window's corner there, so
        // that the card that it holds, a little larger than its frame, keeps as clear of both edges.
        const AuthoredPlace& kept = AuthoredPlaceOf(myHeroSkillTrans);
        const engine::Rect frame = skillCard->GetRect();
        const Vec2 corner(-halfPanel, 0);
        const Vec2 centre = corner + (kept.position - corner) * scale;
        place(kept, centre - kept.position, scale);
        skillCardGrowth = (centre.y - kept.position.y) + frame.YMax() * kept.scale.y * (scale - 1);
        // The card that it holds is a card of the hand at the frame's scale, wider than the frame.
        const float cardHalfWidth = std::max(frame.XMax(), fan ? fan->cardWidth * 0.5f : 0.0f);
        skillCardRight = centre.x + cardHalfWidth * kept.scale.x * scale;
    }
    for (const Ref<Transform>& part : aboveTheSkillCard) {
        if (part) place(AuthoredPlaceOf(part), Vec2(0, skillCardGrowth), 1);
    }

    if (!fan) return;
    const AuthoredPlace& kept = AuthoredPlaceOf(fan->GetTransform());
    float halfWidth = 0;
    if (scale > 1) {
        // The fan and the card are both placed from the foot's middle.
        const float right = halfPanel - kHandMargin;
        const float left = skillCard ? skillCardRight + kHandMargin : -right;
        halfWidth = std::max(std::min(kept.position.x - left, right - kept.position.x), 0.0f);
    }
    fan->FitTo(scale, halfWidth);
    place(kept, Vec2(0, fan->FitLift()), 1);
    // The cards were sent to their slots before the fan rose: they land where it stands once it is laid out.
    fan->RefitToTheScreen();
    // The opening hand is dealt to the hand's anchor, at the size of the fan's cards: it rises with the fan.
    if (const Ref<Transform> dealt =
            QVClient::Battle::GoCacheMgr::Ins()->GetHandCardArea(GlobalDataDefine::BATTLECAMP_ME()))
        place(AuthoredPlaceOf(dealt), Vec2(0, fan->FitLift()), 1);
}

Routine UIBattle::DelayShowBattleResult() {
    QVLuaManager::UIBattleSetStartBtnEffectState(false);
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
        case Result::Draw:
            UIInterface::OpenBattleResultPanel(battleType, result);
            QVLuaManager::GuideBattleLose();
            break;
        case Result::None:
        default: QVLog::Error("BattleResult is None!!!"); break;
    }
}

}  // namespace ZR
