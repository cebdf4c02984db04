/*
 * Plays the birth of up to two units at once, one at the action's attacker position and one at its
 * victim position. The routine runs in three stages: births with their face-down tiles and status
 * icons, then the showing of spell cards, then the clearing away of those cards. The helpers add
 * what they start to the shared sub-routine list, which is emptied before each of the first two
 * stages and waited on after it. Between stages only entity ids are kept.
 */
#include "battle/acts/main/battle_main_born.h"

#include <algorithm>

#include "battle/flow/client_action.h"
#include "battle/hud/battle_api.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_formation.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "lua/qv_lua_manager.h"
#include "tables/rows/cards.h"

namespace QVClient::Battle {
namespace {

// Hero skills count as spell cards here as well; a null entity does not.
bool IsSpellCard(const Ref<Entity>& entity) {
    return entity && (entity->IfMagicCardForBuilder() || entity->IfHeroSkillCardForBuilder());
}

// Looks at the card's table row alone, and a missing card or row counts as not magic.
bool IsMagic(const Ref<ZRCard>& card) {
    const Ref<Table::CardsDefine> row = card ? card->info() : nullptr;
    return row && row->IsMagic();
}

}  // namespace

std::string BattleMainBorn::CoTag() const {
    return "BattleMainBorn";
}

// Positions and hits are taken from the action before the fiber starts, so the routine never needs
// the action itself. A null action gives an empty handle and starts nothing.
RoutineHandle BattleMainBorn::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    if (!action) return {};
    std::vector<Ref<BattleActionHit>> hits;
    if (const Ref<List<Ref<BattleActionHit>>> list = action->HitInfos()) hits.assign(list->begin(), list->end());
    return TimingMgr::RunBattleFiber(
        Born(action->AttackerPointer(), action->VictimPointer(), std::move(bf), std::move(hits)));
}

Routine BattleMainBorn::Born(BattlePosPointer attack, BattlePosPointer victim, Ref<BattleFullField> board,
                             std::vector<Ref<BattleActionHit>> hitList) {
    if (!board) co_return;
    // The place in this array ties a position to its entry in bornIds, and both are walked with
    // the same k.
    const BattlePosPointer positions[] = {attack, victim};
    // Entities are pooled: each is looked up again by its id after a wait.
    uint32_t bornIds[] = {GlobalDataDefine::INVALID_ID, GlobalDataDefine::INVALID_ID};
    mListSubCo.clear();
    for (size_t k = 0; k < 2; ++k) {
        int32_t showIndex = positions[k].Index();
        // This call may overwrite showIndex, so it must come before the birth that uses it.
        const Ref<BattleActionAbilities> abilities = GetAbilities(positions[k], hitList, showIndex);
        // With an invalid position or no entity there, the answer is null and the id stays
        // INVALID_ID.
        if (const Ref<Entity> born = tryPlayBornCombo(positions[k], board, abilities, showIndex))
            bornIds[k] = born->EntityId();
    }
    if (!mListSubCo.empty()) co_yield WaitForSubCo();

    // The finished births are dropped, so the next wait covers the spell card shows alone and is
    // skipped when there are none.
    mListSubCo.clear();
    for (size_t k = 0; k < 2; ++k) tryShowSpellCard(EntityManager::Ins()->GetEntity(bornIds[k]), positions[k]);
    if (!mListSubCo.empty()) co_yield WaitForSubCo();

    // The cards are cleared away only after the wait above, so that they stay for the whole show.
    for (size_t k = 0; k < 2; ++k) {
        if (const Ref<Entity> born = EntityManager::Ins()->GetEntity(bornIds[k]))
            tryDestroySpellCard(born, positions[k]);
    }
}

// The first hit on the same side decides, whatever its index. For a pointer with index 3 and a hit
// on that side at index 0, showIndex becomes 0 and the hit's abilities are returned; with no such
// hit it stays 3 and the result is null.
Ref<BattleActionAbilities> BattleMainBorn::GetAbilities(BattlePosPointer pointer,
                                                        const std::vector<Ref<BattleActionHit>>& hitList,
                                                        int32_t& showIndex) {
    for (const Ref<BattleActionHit>& hit : hitList) {
        if (!hit || !hit->fieldPointer.IsSameSide(pointer)) continue;
        showIndex = hit->fieldPointer.Index();
        return hit->abilitie;
    }
    showIndex = pointer.Index();
    return nullptr;
}

// Starts everything that belongs to one birth without waiting; the caller waits for both positions
// together. The tile and the face-down events come before the entity check, so they happen even
// when the position holds no entity.
Ref<Entity> BattleMainBorn::tryPlayBornCombo(BattlePosPointer pointer, Ref<BattleFullField> board,
                                             Ref<BattleActionAbilities> abilities, int32_t showIndex) {
    if (!pointer.IsValid() || !board) return nullptr;
    if (const Ref<Entity> fan = board->GetFanbanEntity(pointer))
        mListSubCo.push_back(TimingMgr::RunBattleFiber(fan->CoFanbanAppear()));
    BattleAPI::FireEventKoupaiRemainTip(pointer, false);
    BattleAPI::FireEventKoupaiDisappear(pointer, false);

    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(pointer.ClientSide());
    const Ref<Entity> entity = board->GetEntity(pointer);
    if (!entity) return nullptr;
    const uint32_t entityId = entity->EntityId();
    const BattlePosPointer showPointer(pointer.ClientSide(), showIndex);
    // The unit is to stand on another index than the one it was created for, so it is moved there
    // before its birth starts. For a boss index the boss is made visible too.
    if (showIndex != pointer.Index()) {
        BattleAPI::FireEventSetEntity(entityId, pointer, showPointer);
        if (BattleDataManager::IsBossIndex(showIndex)) BattleAPI::FireEventBossVisible(pointer.ClientSide(), true);
    }
    mListSubCo.push_back(entity->StartBorn());

    const Ref<ZRCard> card = BattleDataManager::Ins()->GetZRCard(entityId);
    if (card) {
        // Set before the events below, so their receivers already see the card as born.
        card->isBorned = true;
        BattleAPI::FireEventBattleHUDBuffShow(card, entityId);
        BattleAPI::FireEventSelChess(card, entityId);
        QVLuaManager::UIBattleShowBornBar(entity->BattleSide(), card->CardTypeID);
    }
    if (abilities) {
        // The formation is looked up by the original index, while the buffs further down are sent
        // to the position where the unit is shown.
        const Ref<BattleFormation> formation = player ? player->GetFormation(pointer.Index()) : nullptr;
        std::vector<int32_t>& passives = abilities->mListPassiveIds;
        // A sleeping unit shows its idle status; the block may come round again, but the id goes in once.
        if (card && !IsMagic(card) && formation && formation->isInSleep && !card->HasHasteBuff() &&
            std::ranges::find(passives, GlobalDataDefine::IDLE_SKILLBUFF_ID) == passives.end()) {
            passives.push_back(GlobalDataDefine::IDLE_SKILLBUFF_ID);
        }
        BattleAPI::FireEventAddBuffer(showPointer, abilities);
    }
    // Added for units of any kind, since the routine ends at once when the entity is no spell
    // card.
    mListSubCo.push_back(TimingMgr::RunBattleFiber(startGlobalSpellCard(pointer, entity)));
    return entity;
}

// Announces the spell card as effective first, then plays the global tile sequence on it if there
// is one. Running as its own fiber, it does not hold up the birth.
Routine BattleMainBorn::startGlobalSpellCard(BattlePosPointer pointer, Ref<Entity> entity) {
    if (!IsSpellCard(entity)) co_return;
    BattleAPI::FireEventSpellCardEffective(pointer, entity->GetSpellCardEffectiveCastType());
    const Ref<ActionSequence> tile =
        BattleDataManager::Ins()->GetGlobalActionSequence(ActionSeqBuilder::E_SEQTAG::GLOBAL_FANBAN);
    if (!tile) co_return;
    const uint32_t insId = entity->StartBattleSequenceParellel(tile, 1.0f);
    // Waits only for a sequence that really started, so that the birth stage lasts until the tile
    // has finished.
    if (insId != GlobalDataDefine::INVALID_ID) co_yield WaitTargetSeqFinished(insId);
}

void BattleMainBorn::tryShowSpellCard(Ref<Entity> entity, BattlePosPointer pointer) {
    if (!IsSpellCard(entity)) return;
    const RoutineHandle show = BattleAPI::StarShowMagicCardAction(Cast<ZRCard>(entity->GetUnitZRCard()), pointer);
    // Only a valid handle is added; if neither position has a spell card to show, the list stays
    // empty and the caller does not wait.
    if (show.IsValid()) mListSubCo.push_back(show);
}

}  // namespace QVClient::Battle
