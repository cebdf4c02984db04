/*
 * Shows above a deployed unit how much mana its charge needs and whether the local player has it.
 * The pool makes a notice when it hears the show event, keeps it in `mDictEntity2UI` under the
 * entity's id, and takes it back when the unit's info is removed or the battle show starts. A
 * notice looks up its card by the entity it follows, compares the need with the player's mana,
 * stores the outcome in `curState` and draws from that state. Adding or removing a notice also
 * makes the recorded ones compare again, so they follow the mana as the player deploys.
 */
#include "battle/hud/widgets/battle_hud_charge_notice.h"

#include <optional>

#include "battle/flow/qv_battle_data.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/hud_tip_events.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/world_text.h"
#include "events/qv_scope.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

namespace {

// The mana a charge card needs: `Parm1` of the first buff of its first skill when that buff charges.
std::optional<int32_t> ChargeNeedOf(const Ref<ZRCard>& card) {
    // Each missing link (card, row, skill list, skill, buff list, buff) ends the search with no
    // value, which is not the same as a need of 0. Just the front skill and its front buff count:
    // a charge buff in second place is not found.
    const Ref<Table::CardsDefine> row = card ? card->info() : nullptr;
    if (!row) return std::nullopt;
    const Ref<List<int32_t>> skills = row->SkillList();
    if (!skills || skills->empty()) return std::nullopt;
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    const Ref<Table::SkillsDefine> skill = tables->GetSkillsByID(skills->front());
    if (!skill) return std::nullopt;
    const Ref<List<int32_t>> buffs = skill->Buffers();
    if (!buffs || buffs->empty()) return std::nullopt;
    const Ref<Table::BuffersDefine> buff = tables->GetBuffersByID(buffs->front());
    if (!buff || buff->ActiveEffect() != Table::ActiveEffect::Charge) return std::nullopt;
    return buff->Parm1();
}

void SetActive(const Ref<SceneObject>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

// The id must be set before `UpdateUIState`, which finds the card through `FollowEntityId`; the
// other way round a reused notice would weigh the card of its previous unit.
void BattleHUDChargeNotice::InitChessInfo(uint32_t entityID) {
    SetEmbattlePos();
    FollowEntity = true;
    FollowEntityId = entityID;
    UpdateUIState();
}

void BattleHUDChargeNotice::SetEmbattlePos() {
    if (root) root->GetTransform()->SetLocalPosition(myPos);
}

Vec3 BattleHUDChargeNotice::GetEntityFollowingPos() {
    return EntityManager::Ins()->GetEntityPos(FollowEntityId);
}

void BattleHUDChargeNotice::UpdateUIState() {
    // No value here means that the card does not charge. The text and state then stay as they
    // were, so a notice fresh from `onReturn` is still at `Nothing` and `ShowState` hides it.
    const std::optional<int32_t> need = ChargeNeedOf(BattleDataManager::Ins()->GetZRCard(FollowEntityId));
    if (need) {
        if (chargeValueText) chargeValueText->text = std::to_string(*need);
        const Ref<BattlePlayerData> me = BattleDataManager::Ins()->BattleData()->MySelf();
        const int32_t mana = me ? me->CurTotalSP() : 0;
        // Having exactly the need is enough: with a need of 5, mana 4 gives `NotEnough` and mana 5
        // gives `Enough`. Without a local player the mana counts as 0.
        curState = mana < *need ? State::NotEnough : State::Enough;
    }
    ShowState();
}

// Draws purely from `curState`. `Nothing` hides the whole root; the other two states show it with
// one of the two marks, never both.
void BattleHUDChargeNotice::ShowState() {
    if (curState == State::Nothing) {
        SetActive(root, false);
        return;
    }
    const bool enough = curState == State::Enough;
    SetActive(root, true);
    SetActive(manaAvailable, enough);
    SetActive(manaUnAvailable, !enough);
    if (chargeValueText) chargeValueText->color = enough ? enableColor : disableColor;
}

void BattleHUDChargeNotice::onReturn() {
    // A notice that is reused for a card without a charge must not keep the verdict of its last
    // unit, as `UpdateUIState` would leave that in place and show it.
    curState = State::Nothing;
}

// --- The pool ---

void BattleHUDChargeNoticeInfoPool::Init(Ref<Scope::QVScope> parentScope) {
    thisScope = AddPoolScope(parentScope, poolTag());
    if (!thisScope) return;
    thisScope->Listen<EventBattleShowChargeNotice>(Bind(this, &BattleHUDChargeNoticeInfoPool::onShowChargeNotice));
    // This is the event that takes a unit's attack and life away, so its charge notice goes with
    // them.
    thisScope->Listen<BattleEventBattleHUDChessInfoReturn>(
        Bind(this, &BattleHUDChargeNoticeInfoPool::onRemoveChargeNotice));
    thisScope->Listen<BattleShowStartEvent>(Bind(this, &BattleHUDChargeNoticeInfoPool::OnBattleShowStart));
}

std::string BattleHUDChargeNoticeInfoPool::GetPreLoadPath() {
    return "UI2/Battle/Battle3DUI/Root_ChargeNotice";
}

void BattleHUDChargeNoticeInfoPool::UpdateAll() {
    for (size_t i = 0; i < mDictEntity2UI.Count(); ++i)
        if (Ref<BattleHUDChargeNotice> notice = mDictEntity2UI.At(i)) notice->UpdateUIState();
}

void BattleHUDChargeNoticeInfoPool::onShowChargeNotice(EventBattleShowChargeNotice& evt) {
    // Refreshes the notices already on the board; the new one does its own comparison in
    // `InitChessInfo`.
    UpdateAll();
    // A second notice for the same entity would hide the first one from every later return.
    if (Ref<BattleHUDChargeNotice> old = mDictEntity2UI.Take(evt.EntityId)) ReturnControlObj(old);
    Ref<BattleHUDChargeNotice> notice = GetVacancyObj();
    if (!notice) return;
    notice->InitChessInfo(evt.EntityId);
    mDictEntity2UI.Set(evt.EntityId, notice);
}

void BattleHUDChargeNoticeInfoPool::onRemoveChargeNotice(BattleEventBattleHUDChessInfoReturn& evt) {
    // The event comes for units without a notice too. `Take` then finds nothing, but the others
    // are still compared again.
    if (Ref<BattleHUDChargeNotice> notice = mDictEntity2UI.Take(evt.entityID)) ReturnControlObj(notice);
    UpdateAll();
}

void BattleHUDChargeNoticeInfoPool::OnBattleShowStart(BattleShowStartEvent&) {
    returnAllNotice();
}

void BattleHUDChargeNoticeInfoPool::returnAllNotice() {
    // The records are not touched while the loop runs by index; they are emptied together
    // afterwards, so no entry is skipped.
    for (size_t i = 0; i < mDictEntity2UI.Count(); ++i)
        if (Ref<BattleHUDChargeNotice> notice = mDictEntity2UI.At(i)) ReturnControlObj(notice);
    mDictEntity2UI.Clear();
}

void BattleHUDChargeNoticeInfoPool::OnReturnToPool() {
    returnAllNotice();
    BattleHUDPoolBase::OnReturnToPool();
    ForgetPoolScope(thisScope);
}

}  // namespace QVClient::Battle
