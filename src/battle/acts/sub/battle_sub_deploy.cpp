/*
 * Brings the units of one side on or off the board, or makes the board match the player's
 * formation, one position at a time. Hiding and showing share the slot list and the same pattern:
 * take the unit's position and id, play a global sequence, then finish with those copies, since
 * the unit may be gone. The formation part compares the card of each entry with the one standing
 * at its node and chooses between clearing, refreshing in place and putting anew. A put returns a
 * handle that is awaited before the next node is handled.
 */
#include "battle/acts/sub/battle_sub_deploy.h"

#include "battle/acts/sub/battle_sub_put_card.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/players/battle_formation.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence.h"
#include "core/log/qv_log.h"

namespace QVClient::Battle {
namespace {

/// The slots of the side's units in the camp's order; the hero's slot never counts. A slot's unit is read only when its
/// turn comes: while an earlier unit's sequence plays, a later one may leave the board, and its pooled entity serve
/// another unit by then.
std::vector<Ref<BaseUnitSlot>> UnitSlots(int32_t side) {
    std::vector<Ref<BaseUnitSlot>> slots;
    const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    // Without a field the list is empty, and the routines that loop over it end without doing
    // anything.
    if (!field) return slots;
    for (const Ref<BaseUnitSlot>& slot : field->GeetSlotsByCamp(side)) {
        if (slot && !BattleDataManager::IsHeroIndex(slot->slotPointer.Index())) slots.push_back(slot);
    }
    return slots;
}

}  // namespace

// --- Disappear ---

BattleSubDisappearDeploy::Param::Param(std::string sName, int32_t side)
    : ISubCoParam{{std::move(sName)}}, battleSide(side) {}

std::string BattleSubDisappearDeploy::CoTag() const {
    return "BattleSubDisappearDeploy";
}

Routine BattleSubDisappearDeploy::DoExcecute(Boxed<ISubCoParam> param) {
    const int32_t side = param.As<Param>().battleSide;
    for (const Ref<BaseUnitSlot>& slot : UnitSlots(side)) {
        const Ref<Entity> entity = slot ? slot->MainEntity() : nullptr;
        if (!entity) continue;
        // Position and id are copied before the wait, because the events after it need the unit
        // that was here when its turn began.
        const BattlePosPointer pointer = slot->slotPointer;
        const uint32_t entityId = entity->EntityId();
        BattleAPI::FireEventKoupaiDie(pointer);
        // If the sequence is missing, there is no wait, and the steps that hide the unit follow at
        // once.
        if (const Ref<ActionSequence> seq = BattleDataManager::Ins()->GetGlobalActionSequence(
                ActionSeqBuilder::E_SEQTAG::GLOBAL_DISAPPEAR_BY_HUGE)) {
            co_yield waitCurSeqInsIdFinished(entity->StartBattleSequenceParellel(seq, 1.0f));
        }
        // These come after the sequence, so that the unit and its HUD parts stay in view until it
        // has played.
        BattleAPI::FireEventKoupaiDisappear(pointer, true);
        BattleAPI::FireEventBattleHUDBuffReturn(entityId);
        BattleAPI::FireEventRemoveChessInfo(entityId);
        // The unit may have gone back to its pool during its sequence; another may have its object by now.
        if (const Ref<Entity> unit = EntityManager::Ins()->GetEntity(entityId)) unit->SetVisible(false);
    }
}

// --- Appear ---

BattleSubAppearDeploy::Param::Param(std::string sName, int32_t side)
    : ISubCoParam{{std::move(sName)}}, battleSide(side) {}

std::string BattleSubAppearDeploy::CoTag() const {
    return "BattleSubAppearDeploy";
}

Routine BattleSubAppearDeploy::DoExcecute(Boxed<ISubCoParam> param) {
    const int32_t side = param.As<Param>().battleSide;
    const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData();
    const Ref<QVNormalBattleRound> round = record ? record->CurrentNormalRound() : nullptr;
    // Without a record, round or action list no unit can be recognised as about to be removed, and
    // none is skipped for it.
    const Ref<QVActionList> acting = round ? round->ActActionList : nullptr;
    for (const Ref<BaseUnitSlot>& slot : UnitSlots(side)) {
        const Ref<Entity> entity = slot ? slot->MainEntity() : nullptr;
        if (!entity) continue;
        const BattlePosPointer pointer = slot->slotPointer;
        const uint32_t entityId = entity->EntityId();
        // A spell card that this round removes stays out of view.
        if (acting && acting->IsWillDeadSpellCard(entityId)) continue;
        const Ref<ZRCard> card = BattleDataManager::Ins()->GetZRCard(entityId);
        if (!card) {
            QVLog::Error("BattleSubAppearDeploy: no card for entity {0}", entityId);
            continue;
        }
        // A card not yet born gets the put event alone: it is neither shown as a unit nor given a
        // sequence or buffs.
        if (!card->isBorned) {
            BattleAPI::FireEventKoupaiPut(pointer, card->IsHeroSkillCard());
            continue;
        }
        BattleAPI::FireEventSelChess(card, entityId);
        BattleUtils::ShowCard(pointer, true, true);
        BattleAPI::FireEventKoupaiAppear(pointer);
        if (detail::IsHugeCard(card)) BattleAPI::FireEventBossVisible(side, true);
        if (const Ref<ActionSequence> seq =
                BattleDataManager::Ins()->GetGlobalActionSequence(ActionSeqBuilder::E_SEQTAG::GLOBAL_APPEAR_BY_HUGE)) {
            co_yield waitCurSeqInsIdFinished(entity->StartBattleSequenceParellel(seq, 1.0f));
        }
        // The buffs appear once the sequence is over. The id taken before the wait is used, not
        // the entity, which may serve another unit by then.
        BattleAPI::FireEventBattleHUDBuffShow(card, entityId);
    }
}

// --- Formation re-sync ---

BattleSubInitFormation::Param::Param(std::string sName, int32_t battleSide)
    : ISubCoParam{{std::move(sName)}}, Side(battleSide) {}

std::string BattleSubInitFormation::CoTag() const {
    return "BattleSubInitFormation";
}

Routine BattleSubInitFormation::DoExcecute(Boxed<ISubCoParam> param) {
    const int32_t side = param.As<Param>().Side;
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    if (!player) co_return;
    const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData();
    // Read once before the loop, so all nodes of this run are treated the same way even if the
    // setting changes during a wait.
    const bool isAutoFight = record && record->IsAutoFight();
    const int32_t unitNodes = BattleDataManager::BATTLE_MAXUNITNODE();
    // Copied: a put may rebuild the formation while the next node waits.
    const std::vector<Ref<BattleFormation>> formation = player->GetFormation();
    // A short formation is reported but not refused: the entries it has are still handled, and the
    // nodes beyond them are left alone.
    if (static_cast<int32_t>(formation.size()) < unitNodes) {
        QVLog::Error("BattleSubInitFormation: side {0} has {1} formation entries, not {2}", side,
                     static_cast<int32_t>(formation.size()), unitNodes);
    }
    for (int32_t i = 0; i < unitNodes && i < static_cast<int32_t>(formation.size()); ++i) {
        const RoutineHandle put = InitFormtaionPutCard(formation[i], isAutoFight, BattlePosPointer(side, i));
        // An invalid handle means that the node was settled at once; a valid one is awaited, so
        // that two puts never overlap in this loop.
        if (put.IsValid()) co_yield TimingMgr::WaitUntilDone(put);
    }
    // The entry after the regular ones belongs to the giant's node. With 5 unit nodes, entries 0
    // to 4 go to nodes 0 to 4 and entry 5 to GIANT_NODE_INDEX; further entries are not read.
    if (static_cast<int32_t>(formation.size()) > unitNodes) {
        const BattlePosPointer giant(side, BattleDataManager::Ins()->GIANT_NODE_INDEX);
        const RoutineHandle put = InitFormtaionPutCard(formation[unitNodes], isAutoFight, giant);
        if (put.IsValid()) co_yield TimingMgr::WaitUntilDone(put);
    }
}

Ref<ZRCard> BattleSubInitFormation::GetZRCard(BattlePosPointer pointer) {
    return detail::CardStandingAt(pointer);
}

// Returns the fiber to wait for, or an empty handle when nothing has to be awaited. Two positions
// are in play: pointer comes from the entry's place in the list, entryPointer from the index
// stored in the entry. Removals and the move of an opponent's card use the stored index, the other
// puts the place in the list.
RoutineHandle BattleSubInitFormation::InitFormtaionPutCard(Ref<BattleFormation> formation, bool isAutoFight,
                                                           BattlePosPointer pointer) {
    if (!formation) {
        QVLog::Error("BattleSubInitFormation: no formation entry for node {0}", pointer.Index());
        return {};
    }
    const int32_t side = pointer.ClientSide();
    const BattlePosPointer entryPointer(side, formation->index);
    // An entry without a card means an empty position, so whatever stands there is removed.
    if (!formation->hasCard || !formation->card) {
        BattleUtils::RemoveFromBattleField(entryPointer);
        return {};
    }
    const Ref<ZRCard> card = formation->card;
    const Ref<ZRCard> shown = GetZRCard(pointer);
    // For the opponent's side, and for both sides in an automatic fight, the comparison below is
    // skipped and the put-or-move procedure takes the card.
    if (!BattleDataManager::IsPlayerSide(side) || isAutoFight)
        return BattleAPI::StartPutCardMoveCard(entryPointer, card);

    if (detail::ShowsSameCard(shown, card)) {
        if (card->isBorned) {
            // Both cards are born, so the unit stays on the board and no put is played. Its card
            // is swapped for the new one before the buffs are shown from that card.
            if (shown && shown->isBorned) {
                BattleAPI::FireEventSelChess(pointer, card);
                const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
                const Ref<Entity> entity = field ? field->GetEntity(pointer) : nullptr;
                if (!entity) return {};
                BattleDataManager::Ins()->ReplaceZRCard(entity->EntityId(), card);
                BattleAPI::FireEventBattleHUDBuffShow(card, entity->EntityId());
                return {};
            }
            // The card has been born but the one on the board has not, so it is put again as a
            // born one and the entry no longer counts as asleep.
            formation->isInSleep = false;
            return BattleAPI::StartPutCardToFormation(pointer, card, true, false);
        }
        // An own card that waits face down is left as it is in a live battle.
        if (!BattleDataManager::Ins()->IfPlayMyFormationAction() && shown) return {};
        // Reached when nothing stands here yet, or when the player's own formation action is to be
        // played.
        return BattleAPI::StartPutCardToFormation(pointer, card, false, false);
    }

    // Another card stands here. Its buffs are given back first, since the entity's id is found
    // through the position, which the removal clears; then the new card is put.
    const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    if (const Ref<Entity> entity = field ? field->GetEntity(pointer) : nullptr)
        BattleAPI::FireEventBattleHUDBuffReturn(entity->EntityId());
    BattleUtils::RemoveFromBattleField(entryPointer);
    return BattleAPI::StartPutCardToFormation(pointer, card, false, false);
}

}  // namespace QVClient::Battle
