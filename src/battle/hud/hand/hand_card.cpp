/*
 * Drives a pooled hand card widget: it binds a card and its owner's side to the face, plays the
 * lift and fly-back tweens, and follows bus events that change the card's cost, buffs or identity.
 * `onGet` opens the event scope and `onReturn` closes it, so events reach the widget only while it
 * is handed out. Drawing goes through the UI interface or a Lua event, keyed by the scene object's
 * instance id. `InitAllTweens` has to run before the lift can play, and cost effects and the
 * fly-back need the list item that `RegisterDelegate` looks up.
 */
#include "battle/hud/hand/hand_card.h"

#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/hud/hand/ui_hand_card_list_item.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_sequence.h"
#include "events/qv_scope.h"
#include "lua/facades/resource_interface.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/qv_ui_go_cache.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace ZR {
namespace {

using QVClient::Battle::BattleDataManager;
using QVClient::Battle::BattlePlayerData;
using QVClient::Battle::ZRCard;
using QVClient::LuaInterface::UIInterface;

/// Far outside any view, where a card waits until its act flies it in.
constexpr float HIDDEN_POS = 9999;
/// The local height of a lifted card.
constexpr float LIFTED_Y = 67;
constexpr const char* CLICK_SOUND = "ui_general_008";

// A missing card or table row counts as not magic, so the callers then pick the fan's first buff
// or debuff blueprint.
bool IsMagic(const Ref<ZRCard>& card) {
    if (!card) return false;
    const Ref<Table::CardsDefine> row = card->info();
    return row && row->IsMagic();
}

/// An inactive copy of `blueprint` at rest under `parent`; none without a blueprint.
Ref<SceneObject> CloneEffect(const Ref<SceneObject>& blueprint, const Ref<SceneObject>& parent) {
    if (!blueprint) return nullptr;
    Ref<SceneObject> effect = engine::Instantiate(blueprint, parent);
    if (!effect) return nullptr;
    const Ref<Transform> trans = effect->GetTransform();
    trans->SetLocalPosition(Vec3(0, 0, 0));
    trans->SetLocalRotation(Quat::Identity());
    trans->SetLocalScale(Vec3(1, 1, 1));
    effect->SetActive(false);
    return effect;
}

/// Off and on again, so that its animation starts over.
void Restart(const Ref<SceneObject>& effect) {
    if (!effect) return;
    effect->SetActive(false);
    effect->SetActive(true);
}

}  // namespace

// Takes a widget from the HUD manager and resets its whole local transform, since a pooled one may
// still carry the pose of its last use. With `ifInitHide` it is active but parked far away. Gives
// none when the manager has no widget, as outside a battle.
Ref<HandCard> HandCard::CreateHandCard(Ref<Transform> parent, bool ifSeenCard, bool ifInitHide) {
    Ref<HandCard> widget = QVClient::Battle::BattleHUDManager::Ins()->GetHandCardCom(ifSeenCard);
    if (!widget) return nullptr;
    const Ref<Transform> trans = widget->GetTransform();
    trans->SetParent(parent, false);
    trans->SetLocalPosition(ifInitHide ? Vec3(HIDDEN_POS, HIDDEN_POS, HIDDEN_POS) : Vec3(0, 0, 0));
    trans->SetLocalRotation(Quat::Identity());
    trans->SetLocalScale(Vec3(1, 1, 1));
    widget->GetSceneObject()->SetActive(true);
    return widget;
}

// Tells a destroyed card from an empty reference: one that was never set gives false.
bool HandCard::Gone(const Ref<HandCard>& card) {
    return card.Identity() && card.Identity()->IsDestroyed();
}

// Binds the card and the side, then redraws the face. Without a player the card is still stored,
// but the side and the drawn face stay as they were.
void HandCard::Sel(Ref<ZRCard> card, Ref<BattlePlayerData> player) {
    if (!player) {
        QVClient::QVLog::Error("player is null");
        this->card = std::move(card);
        return;
    }
    this->card = std::move(card);
    BattleSide = player->side();
    const int32_t id = GetSceneObject()->InstanceId();
    if (ifSeenCard) {
        // A face without a card has nothing to show.
        if (this->card) UIInterface::InitCommonCard(id, this->card->CardTypeID, this->card->CardUID);
    } else {
        // The back is drawn from the owner's card back alone, so a face-down widget needs no card.
        UIInterface::InitCommonCardBack(id, player->CardBackID(), true);
    }
}

// Redraws with the card already bound. Outside the battle phase `player()` gives none, so this
// ends in the logged error and draws nothing.
void HandCard::Sel() {
    Sel(card, player());
}

// Stores the card without redrawing; the face keeps the old one until `Sel` runs.
void HandCard::SetCard(Ref<ZRCard> card) {
    this->card = std::move(card);
}

void HandCard::RegisterDelegate() {
    uiItem = GetComponent<QVClient::UIHandCardListItem>();
}

// The fan is found by `BattleSide`, so `Sel` with a player has to come first. Without a fan the
// scale is left alone.
void HandCard::SetHandCardScale() {
    const Ref<QVClient::UIHandCardList> fan = QVClient::Battle::GoCacheMgr::Ins()->GetHandCardList(BattleSide);
    if (fan) GetTransform()->SetLocalScale(fan->GetNormalLossyScale());
}

// The interface takes the opposite flag: a `use` of true is passed on as false.
void HandCard::SetIconUsed(bool use) {
    UIInterface::CommonCardSetCardGary(GetSceneObject()->InstanceId(), !use);
}

void HandCard::ShowCanUseEffect() {
    if (card) UIInterface::CommonCardShowCardCanUseEffect(GetSceneObject()->InstanceId());
}

// Unlike showing, hiding needs no card, so the effect can still be taken off once the card is
// gone.
void HandCard::HideCanUseEffect() {
    UIInterface::CommonCardHideCardCanUseEffect(GetSceneObject()->InstanceId());
}

// The gilding is looked up by side and by the card row's group, so both the side and a card with a
// table row are needed.
void HandCard::TryShowGildingEffect() {
    const Ref<Table::CardsDefine> row = card ? card->info() : nullptr;
    if (!row) return;
    UIInterface::CommonCardShowGilding(GetSceneObject()->InstanceId(),
                                       QVClient::Battle::BattleUtils::GetGildingId(BattleSide, row->GroupId()));
}

void HandCard::HideGildingEffect() {
    if (card && card->info()) UIInterface::CommonCardHideGilding(GetSceneObject()->InstanceId());
}

void HandCard::SwitchDiscard() {
    UIInterface::CommonCardSwitchChange(GetSceneObject()->InstanceId());
}

void HandCard::HideDiscard() {
    UIInterface::CommonCardHideChange(GetSceneObject()->InstanceId());
}

// False for a side that is not the player's, whatever its points. A total equal to the cost is
// enough: 3 points pay for a cost of 3.
bool HandCard::EnoughSP(Ref<BattlePlayerData> player) {
    if (!card || !player || !BattleDataManager::IsPlayerSide(player->side())) return false;
    return player->CurTotalSP() >= card->Cost;
}

// Only the owner's own hero skill card can be held back; other cards, and a card without an owner,
// give true. That card needs a skill of type `Use` and a cooldown of 0 or less, so a cooldown of 1
// gives false.
bool HandCard::EnoughCD() {
    if (!card || !BattleDataManager::Ins()->IsHeroSkillCard(card->CardTypeID)) return true;
    const Ref<BattlePlayerData> owner = player();
    if (!owner) return true;
    const Ref<Table::HeroeUniqueSkillsDefine> skill =
        ZRTable::Instance()->card()->GetHeroeUniqueSkillsByID(owner->HeroSkillID());
    // Without the player's hero-skill row nothing says the card must wait.
    if (!skill || skill->CardID() != card->CardTypeID) return true;
    return skill->SkillType() == Table::SkillType::Use && owner->HeroSkillColdDown <= 0;
}

// Plays the effect only and stores nothing; the caller sets the new cost afterwards.
void HandCard::CostChanged(int32_t cost) {
    if (uiItem) ShowCostChangeEffect(cost);
}

// Plays the effect for a change from the card's present cost to `cost`, so the card must still
// hold the old one. From 3 to 5 plays the debuff, from 5 to 3 the buff, and an unchanged cost also
// plays the buff. The effect copies are made at first need and kept as children of the widget for
// later changes.
void HandCard::ShowCostChangeEffect(int32_t cost) {
    const Ref<QVClient::UIHandCardList> fan = uiItem ? uiItem->uiList() : nullptr;
    if (!fan || !card) return;
    const bool magic = IsMagic(card);
    if (!buffEffect) buffEffect = CloneEffect(magic ? fan->buffEffectObj2 : fan->buffEffectObj1, GetSceneObject());
    if (!debuffEffect)
        debuffEffect = CloneEffect(magic ? fan->debuffEffectObj2 : fan->debuffEffectObj1, GetSceneObject());
    Restart(card->Cost < cost ? debuffEffect : buffEffect);
}

void HandCard::SetBattleFullShow(bool showFull) {
    // During the battle phase a hero skill card keeps its present look, so calls from the tween
    // callbacks change nothing for it.
    if (BattleDataManager::Ins()->IfInBattlePhaseNow() && card && card->IsHeroSkillCard()) return;
    QVClient::QVLuaManager::FireEventToLuaInt("SetCardFullShow", GetSceneObject()->InstanceId(), showFull ? 1 : 0);
}

// Builds the lift as one paused sequence that rises and straightens the card at the same time. An
// earlier lift is killed first, so that two sequences never move the same transform.
void HandCard::InitAllTweens() {
    if (selectedTweenValue) selectedTweenValue->Kill();
    const Ref<Transform> target = GetTransform();
    const float seconds = CONST_HANDCARD_TWEENTIME();
    Ref<engine::TweenSequence> lift = Make<engine::TweenSequence>();
    lift->Append(engine::TransformTweens::MoveLocalAxis(target, engine::Axis::Y, LIFTED_Y, seconds));
    lift->Join(engine::TransformTweens::Rotate(target, Vec3(0, 0, 0), seconds, engine::RotateMode::Shortest));
    lift->Pause();
    // The same sequence is played up and down again and again; with auto-kill it would be gone
    // after its first run.
    lift->SetAutoKill(false);
    lift->onComplete = Bind(this, &HandCard::OnLiftComplete);
    lift->onRewind = Bind(this, &HandCard::OnLiftRewind);
    selectedTweenValue = std::move(lift);
}

// Plays the lift up, or down when `backward`. Does nothing before `InitAllTweens` or after
// `clearTweens`.
void HandCard::PlayHandCardSelectedTween(bool backward) {
    const Ref<engine::TweenSequence> lift = selectedTweenValue;
    if (!lift) return;
    // A lift still running is first taken to the end it was heading for, so the new run does not
    // start from a half-raised card.
    if (lift->IsPlaying()) {
        if (lift->IsBackwards())
            lift->Rewind();
        else
            lift->Complete();
    }
    lift->SetAutoKill(false);
    // Each direction starts from its own end: down from the full height of 67, up from the resting
    // pose.
    if (backward) {
        lift->Complete();
        lift->PlayBackwards();
    } else {
        lift->Rewind();
        lift->PlayForward();
    }
}

// Flies the card to the position, scale and rotation its list item holds at this moment. The
// sequence is built anew for each flight because those targets may have changed, and is kept so
// that `clearTweens` can stop it.
void HandCard::PlayHandCardFlyBackTween() {
    if (!uiItem) return;
    const Ref<Transform> target = GetTransform();
    const float seconds = FlyBackTime();
    Ref<engine::TweenSequence> flight = Make<engine::TweenSequence>();
    flight->Append(engine::TransformTweens::Move(target, uiItem->oriPos, seconds));
    flight->Join(engine::TransformTweens::Scale(target, uiItem->oriScale, seconds));
    flight->Join(
        engine::TransformTweens::RotateLocal(target, uiItem->oriLocalRotation, seconds, engine::RotateMode::Shortest));
    flight->onComplete = Bind(this, &HandCard::OnFlyBackComplete);
    flyBackTweenValue = std::move(flight);
}

// Kills before letting go: dropping the references alone need not stop a running sequence, which
// would go on moving a widget that is back in the pool.
void HandCard::clearTweens() {
    if (selectedTweenValue) selectedTweenValue->Kill();
    if (flyBackTweenValue) flyBackTweenValue->Kill();
    selectedTweenValue = nullptr;
    flyBackTweenValue = nullptr;
}

void HandCard::ApChanged(int32_t ap) {
    (void)ap;
}

void HandCard::DPChanged(int32_t dp) {
    (void)dp;
}

// Switches the card's mark for the opening swap. The click counts only in the battle phase, in a
// battle type that has a mulligan, during the card-change state and until the local player has
// confirmed; otherwise it is ignored without a sound.
void HandCard::OnPointerClick(Ref<engine::PointerEvent> eventData) {
    (void)eventData;
    const Ref<BattleDataManager> battle = BattleDataManager::Ins();
    if (!battle->IfInBattlePhaseNow()) return;
    const Ref<QVClient::Battle::QVBattleData> record = battle->BattleData();
    if (!record || !QVClient::Battle::BattleUtils::IfNeedMulligan(record->BattleType())) return;
    if (!battle->IfChangeCardState()) return;
    const Ref<QVClient::Battle::QVStartBattleRound> start = record->StartRound();
    if (!start || start->SwapLocalConfirm()) return;
    QVClient::LuaInterface::ResourceInterface::PlayCommonUISound(CLICK_SOUND);
    if (const Ref<BattlePlayerData> owner = player()) owner->SwitchPlayerSelectedCard(SwapCardIndex);
    SwitchDiscard();
}

Ref<ZRCard> HandCard::GetCard() const {
    return card;
}

Ref<ZRCard> HandCard::CardInfo() const {
    return card;
}

// Gives 0 without a card, so the event handlers test the card as well; otherwise an event with uid
// 0 would match an empty widget.
int32_t HandCard::sid() const {
    return card ? card->CardUID : 0;
}

Ref<BattlePlayerData> HandCard::player() const {
    // Asking outside a battle would start a battle's data.
    const Ref<BattleDataManager> battle = BattleDataManager::Ins();
    return battle->IfInBattlePhaseNow() ? battle->GetBattlePlayerDataByCamp(BattleSide) : nullptr;
}

float HandCard::CONST_HANDCARD_TWEENTIME() const {
    return BattleDataManager::Ins()->GetBattleHandCardTweenTime();
}

float HandCard::FlyBackTime() const {
    return BattleDataManager::Ins()->GetBattleHandCardFlybackTime();
}

Ref<engine::TweenSequence> HandCard::selectedTween() const {
    return selectedTweenValue;
}

Ref<engine::TweenSequence> HandCard::FlyBackTween() const {
    return flyBackTweenValue;
}

// The instance id in the path gives each widget a scope of its own, so clearing one leaves the
// other cards' listeners in place.
void HandCard::OnCreate() {
    trans = GetTransform();
    scopePath = Format("globe.battle.UI.HandCard{0}", InstanceId());
}

// A card can be destroyed while it is still handed out, without passing through `onReturn`, so the
// scope and the tweens are cleaned up here too.
void HandCard::OnDestroy() {
    if (evtScope) evtScope->Clear(false);
    evtScope = nullptr;
    clearTweens();
    // The widget registered itself with the UI object cache when it was handed out; going with its object, it takes
    // its entries along, which would otherwise keep the destroyed tree of every battle's cards.
    if (const Ref<QVClient::QVUIControlInfoReg> reg = GetSceneObject()->GetComponent<QVClient::QVUIControlInfoReg>()) {
        if (reg->TryGetGoCache()) QVClient::QVUIGoCacheMgr::Ins()->Destroy(GetSceneObject()->InstanceId(), 0);
    }
}

void HandCard::onReturn() {
    if (evtScope) evtScope->Clear(false);
    evtScope = nullptr;
    clearTweens();
    // Set only after the tweens are killed, so that no later lift or fly-back callback can switch
    // it off again in the pool.
    SetBattleFullShow(true);
    GetSceneObject()->SetActive(false);
}

// Readies the widget for its next user: registers it with the UI object cache if needed, then
// opens a fresh scope with the three card listeners.
void HandCard::onGet() {
    const Ref<SceneObject> node = GetSceneObject();
    if (const Ref<QVClient::QVUIControlInfoReg> reg = node->GetComponent<QVClient::QVUIControlInfoReg>()) {
        // A widget handed out before is still registered, and registering it again would be refused as a duplicate.
        Ref<QVClient::QVUIGoCache> entry = reg->TryGetGoCache();
        if (!entry && reg->Register("", true, QVClient::QVUIManager::E_UICanvasType::Noraml, "", 0))
            entry = reg->TryGetGoCache();
        if (entry) entry->SetOverrideNotifyResMgr(false);
    }
    // Covers a widget handed out before `OnCreate` has set the path.
    if (scopePath.empty()) scopePath = Format("globe.battle.UI.HandCard{0}", InstanceId());
    evtScope = QVClient::Scope::QVScope::Create(scopePath);
    // Without a scope the card can still be drawn and moved, but it hears no events.
    if (!evtScope) return;
    evtScope->Listen<EventHandCardRefreshCost>(Bind(this, &HandCard::OnRefreshCost));
    evtScope->Listen<EventHandCardChangeBuff>(Bind(this, &HandCard::OnChangeBuff));
    evtScope->Listen<EventHandCardReplace>(Bind(this, &HandCard::OnReplace));
}

void HandCard::OnLiftComplete() {
    SetBattleFullShow(true);
}

// Takes back the full show that `OnLiftComplete` gave, once the lift is at its start again.
void HandCard::OnLiftRewind() {
    SetBattleFullShow(false);
}

void HandCard::OnFlyBackComplete() {
    SetBattleFullShow(false);
}

// Matches by card uid alone. Only an `ADD` that carries an ability changes the card here; for
// other changes of this card the face is just redrawn.
void HandCard::OnChangeBuff(EventHandCardChangeBuff& evt) {
    if (!card || sid() != evt.card.uid) return;
    if (evt.changeType == QVClient::Battle::EventBattleChangeBuff::E_TYPE::ADD && evt.ability)
        card->AddBuff(*evt.ability);
    Sel();
}

// Side and uid must both match, so a card with the same uid on the other side is left alone.
void HandCard::OnRefreshCost(EventHandCardRefreshCost& evt) {
    if (!card || BattleSide != evt.Side || sid() != evt.Sid) return;
    // The effect comes before `SetCost` because it compares the old cost with the new. In the
    // other order a rise from 3 to 5 would compare 5 with 5 and play the buff.
    CostChanged(evt.NewCost);
    card->SetCost(evt.NewCost);
    Sel();
}

// Shows the buff effect and then binds the new card. `Sel` comes last because the steps before it
// still need the old card to compare kinds.
void HandCard::OnReplace(EventHandCardReplace& evt) {
    if (!card || sid() != evt.oldUid) return;
    // The effect's templates belong to the fan, so a card in no fan is only redrawn.
    const Ref<QVClient::UIHandCardList> fan = uiItem ? uiItem->uiList() : nullptr;
    if (fan) {
        const bool newMagic = IsMagic(evt.newCard);
        // The kept copy was cloned for the old card's kind, so a change between magic and
        // non-magic discards it and the next step clones the other blueprint.
        if (buffEffect && IsMagic(card) != newMagic) {
            buffEffect->Destroy();
            buffEffect = nullptr;
        }
        if (!buffEffect)
            buffEffect = CloneEffect(newMagic ? fan->buffEffectObj2 : fan->buffEffectObj1, GetSceneObject());
        if (buffEffect) buffEffect->SetActive(true);
    }
    Sel(evt.newCard, evt.playerData);
}

}  // namespace ZR
