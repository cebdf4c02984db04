/*
 * Shows each unit's attack and life on the board and animates them by comparing with the numbers
 * shown before. A show event makes a widget, or refreshes the one recorded in `dic` under the
 * entity's id, and then asks for its placement by a second event. Later card events go straight to
 * `Sel`, which picks the triggers and colours and then stores the new numbers for the next
 * comparison. Giants get no widget here, but an update of their side's boss bar. The widget stands
 * at its unit's slot, not at the moving figure, with an offset that depends on the side.
 */
#include "battle/hud/widgets/battle_hud_chess_info.h"

#include <algorithm>

#include "battle/flow/battle_flow_events.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/slot_events.h"
#include "core/log/qv_log.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/world_text.h"
#include "events/qv_scope.h"
#include "tables/rows/cards.h"

namespace QVClient::Battle {

namespace {

// "Normal" on the first show or an unchanged value, else the way it moved.
std::string_view TriggerFor(int32_t cached, int32_t value) {
    // `INT_MAX` marks a widget that has shown nothing yet. Without this test its first number
    // would count as a fall and play "Down". Afterwards, a change from 5 to 3 gives "Down" and
    // from 3 to 5 gives "Up".
    if (cached == INT_MAX || cached == value) return "Normal";
    return value < cached ? "Down" : "Up";
}

// A blow may take a unit below nothing before it dies: the badge stops at 0.
void ShowNumber(const Ref<engine::WorldText>& text, int32_t value, engine::Color color) {
    if (!text) return;
    text->text = std::to_string(std::max(value, 0));
    text->color = color;
}

void Trigger(const Ref<engine::Animator>& anim, std::string_view name) {
    if (anim) anim->SetTrigger(name);
}

}  // namespace

// For both numbers the trigger is chosen before the cache is overwritten; storing first would make
// each comparison equal and play "Normal" every time.
void BattleHUDChessInfo::Sel(Ref<ZRCard> card) {
    if (!card) return;
    if (root) root->SetActive(true);
    const int32_t ap = card->AP, hp = card->HP(), maxHp = card->MAXHP();
    const Ref<Table::CardsDefine> row = card->info();
    // Without a table row the base is 0, so any attack above 0 takes the raised colour.
    const int32_t baseAtk = row ? row->Atk() : 0;

    Trigger(apAnim, TriggerFor(cacheAP, ap));
    // Attack has two colours: with a base of 3, an attack of 2 or 3 is normal and 4 is raised.
    // Lowered attack has no colour of its own, unlike lowered life below.
    ShowNumber(apText, ap, ap <= baseAtk ? apNormalColor : apUpColor);
    cacheAP = ap;

    Trigger(dpAnim, TriggerFor(cacheDP, hp));
    ShowNumber(dpText, hp, hp == maxHp ? dpNormalColor : hp > maxHp ? dpUpColor : dpDownColor);
    // The cache keeps the true life, not the number on the badge. A fall from 2 to -1 shows 0 and
    // plays "Down", and a further fall to -3 plays "Down" again although the text stays 0.
    cacheDP = hp;
}

void BattleHUDChessInfo::InitChessInfo(uint32_t entityID) {
    FollowEntity = true;
    FollowEntityId = entityID;
    // Must follow the setting of `FollowEntityId`, since the side, and with it the offset, is read
    // from that entity.
    SetEmbattlePos();
}

void BattleHUDChessInfo::SetSidePos() {
    // This is the local offset of `root` inside the widget. The place on the board comes
    // separately from `GetEntityFollowingPos`.
    if (root) root->GetTransform()->SetLocalPosition(GetSide() == GlobalDataDefine::BATTLECAMP_ME() ? myPos : enemyPos);
}

void BattleHUDChessInfo::SetEmbattlePos() {
    SetSidePos();
}

void BattleHUDChessInfo::SetBattleShowPos() {
    SetSidePos();
}

int32_t BattleHUDChessInfo::GetSide() {
    const Ref<Entity> entity = EntityManager::Ins()->GetEntity(FollowEntityId);
    return entity ? entity->BattleSide() : -1;
}

// The numbers belong to the place, as a card's do to the card: a unit that leaps at its target, reels from a blow or
// is thrown across the board leaves them where the player reads them, so that they never pass over the numbers of the
// units in its way. A unit that changes places takes them along once it stands on the new one.
Vec3 BattleHUDChessInfo::GetEntityFollowingPos() {
    const Ref<Entity> entity = EntityManager::Ins()->GetEntity(FollowEntityId);
    if (!entity) return {};
    // The slot is looked up by the entity's present side and index on each call, so the numbers
    // move as soon as the entity's recorded place changes, with no event needed here.
    const Ref<Transform> place = GoCacheMgr::Ins()->GetSlotCharInitTrans(entity->BattleSide(), entity->BattleIndex());
    return place ? place->Position() : entity->Position();
}

void BattleHUDChessInfo::onReturn() {
    // Puts both numbers back to "never shown", or the next unit would be compared with the last
    // one's values and play "Up" or "Down" on its first show.
    cacheAP = INT_MAX;
    cacheDP = INT_MAX;
}

// --- The pool ---

void BattleHUDChessInfoPool::Init(Ref<Scope::QVScope> parentScope) {
    thisScope = AddPoolScope(parentScope, poolTag());
    if (!thisScope) return;
    thisScope->Listen<SelChessEvent>(Bind(this, &BattleHUDChessInfoPool::OnSelAPDP));
    thisScope->Listen<SelChessPosEvent>(Bind(this, &BattleHUDChessInfoPool::onSelChessPos));
    thisScope->Listen<BattleEventBattleHUDChessInfoShow>(Bind(this, &BattleHUDChessInfoPool::onShowChessInfo));
    thisScope->Listen<BattleEventBattleHUDChessInfoReturn>(Bind(this, &BattleHUDChessInfoPool::onRemoveChessInfo));
    thisScope->Listen<EmbattleStartEvent>(Bind(this, &BattleHUDChessInfoPool::onEmbattle));
    thisScope->Listen<BattleShowStartEvent>(Bind(this, &BattleHUDChessInfoPool::onBattleShow));
    thisScope->Listen<BattleEventBattleHUDChessInfoSwitch>(Bind(this, &BattleHUDChessInfoPool::onSwitchChessInfo));
}

std::string BattleHUDChessInfoPool::GetPreLoadPath() {
    return "UI2/Battle/Battle3DUI/Root_MinionUI";
}

Ref<BattleHUDChessInfo> BattleHUDChessInfoPool::GetChessInfo(uint32_t entityID) {
    return dic.Find(entityID);
}

// Makes or refreshes the widget of one entity. A recorded widget already follows its entity, so it
// just takes the new numbers.
void BattleHUDChessInfoPool::onShowChessInfo(BattleEventBattleHUDChessInfoShow& evt) {
    const Ref<ZRCard> card = evt.card;
    const Ref<Table::CardsDefine> row = card ? card->info() : nullptr;
    // A card without a table row does not count as a giant and gets an ordinary widget.
    if (row && row->IsHuge()) {
        // A giant has its side's boss bar instead.
        BattleAPI::FireEventBossUpdateInfo(EntityManager::Ins()->GetBattleSide(evt.entityID));
        return;
    }
    if (Ref<BattleHUDChessInfo> info = dic.Find(evt.entityID)) {
        info->Sel(card);
    } else {
        info = GetVacancyObj();
        if (!info) return;
        info->Sel(card);
        info->InitChessInfo(evt.entityID);
        dic.Set(evt.entityID, info);
    }
    // Comes after the record is set, because `onSelChessPos` finds the widget through `dic` and
    // would otherwise have nothing to place.
    BattleAPI::FireEventSelChessPos(evt.entityID);
}

void BattleHUDChessInfoPool::OnSelAPDP(SelChessEvent& evt) {
    if (Ref<BattleHUDChessInfo> info = dic.Find(evt.entityID)) {
        // For a unit that has a widget, an event without a card hides it but keeps it recorded;
        // the next event with a card shows it again.
        info->SetVisible(static_cast<bool>(evt.card));
        if (evt.card) info->Sel(evt.card);
        return;
    }
    const Ref<ZRCard> card = evt.card;
    const Ref<Table::CardsDefine> row = card ? card->info() : nullptr;
    // Without a widget, one is asked for when the card is born and is not a magic card. A card
    // with no table row passes as not magic. The widget is made by `onShowChessInfo`, where the
    // test for giants is.
    if (card && !(row && row->IsMagic()) && card->isBorned) BattleAPI::FireEventShowChessInfo(evt.entityID, card);
}

void BattleHUDChessInfoPool::onSelChessPos(SelChessPosEvent& evt) {
    const Ref<BattleHUDChessInfo> info = dic.Find(evt.entityID);
    if (!info) return;
    // The side is read from the entity, so without one there is nothing to place by: the widget
    // keeps its offset and the case is logged.
    if (!EntityManager::Ins()->GetEntity(evt.entityID)) {
        QVLog::Error("onSelChessPos entity no find");
        return;
    }
    if (BattleDataManager::Ins()->IfEmbattleCameraState()) {
        info->SetEmbattlePos();
    } else {
        info->SetBattleShowPos();
    }
}

void BattleHUDChessInfoPool::onRemoveChessInfo(BattleEventBattleHUDChessInfoReturn& evt) {
    // `Take` removes the record as it hands the widget over, so a second removal for the same
    // entity finds nothing and does nothing.
    if (Ref<BattleHUDChessInfo> info = dic.Take(evt.entityID)) ReturnControlObj(info);
}

void BattleHUDChessInfoPool::onEmbattle(EmbattleStartEvent&) {
    for (size_t i = 0; i < dic.Count(); ++i)
        if (Ref<BattleHUDChessInfo> info = dic.At(i)) info->SetEmbattlePos();
}

void BattleHUDChessInfoPool::onBattleShow(BattleShowStartEvent&) {
    for (size_t i = 0; i < dic.Count(); ++i)
        if (Ref<BattleHUDChessInfo> info = dic.At(i)) info->SetBattleShowPos();
}

void BattleHUDChessInfoPool::onSwitchChessInfo(BattleEventBattleHUDChessInfoSwitch& evt) {
    // Hides or shows the widgets without giving them back. They keep their records and cached
    // numbers, so opening them again plays no change by itself.
    for (size_t i = 0; i < dic.Count(); ++i)
        if (Ref<BattleHUDChessInfo> info = dic.At(i)) info->SetVisible(evt.isOpen);
}

void BattleHUDChessInfoPool::OnReturnToPool() {
    BattleHUDPoolBase::OnReturnToPool();
    ForgetPoolScope(thisScope);
    // After this `GetChessInfo` finds no widget from the battle that ended.
    dic.Clear();
}

}  // namespace QVClient::Battle
