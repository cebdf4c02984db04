// What one hit of a skill does on the board, chosen by its buff's active effect. The server has applied it already;
// this shows it and keeps the client's deck, hand and graveyard lists in line where the server does not resend them.

#include "battle/acts/main/battle_main_skill_cast.h"
#include "battle/flow/client_action.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/players/side_player_data.h"
#include "battle/model/units/battle_unit_data_model.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/continued_efx_events.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "core/log/qv_log.h"
#include "engine/ui/canvas/canvas.h"
#include "tables/card.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {
namespace {

using Tag = ActionSeqBuilder::E_SEQTAG;
using Effect = Table::ActiveEffect;
using Location = Protocol::LocationStatus;
// Stands for "no entity" wherever an id is passed on without a unit or effect behind it.
constexpr uint32_t kNoId = GlobalDataDefine::INVALID_ID;

// A missing board and an invalid pointer both give null, so callers test one result for all these
// cases.
Ref<Entity> EntityAt(const Ref<BattleFullField>& bf, BattlePosPointer pointer) {
    return bf && pointer.IsValid() ? bf->GetEntity(pointer) : nullptr;
}

/// A face-up hand card, hidden at first under the main canvas, showing the card for that player.
Ref<ZR::HandCard> ShowCardInHand(const Ref<ZRCard>& card, const Ref<BattlePlayerData>& player) {
    // A unit without a registered card has nothing to show; the registry has said so already.
    if (!card || !player) return nullptr;
    // The canvas may be missing; the hand card is then created without a parent.
    const Ref<engine::Canvas> canvas = QVUIManager::Ins()->CanvasRoot2D();
    const Ref<ZR::HandCard> handCard =
        ZR::HandCard::CreateHandCard(canvas ? canvas->GetTransform() : nullptr, true, true);
    if (!handCard) return nullptr;
    handCard->Sel(card, player);
    handCard->SetHandCardScale();
    return handCard;
}

/// The first interaction builder of the buff for a card of that side: the own list for the local player's side.
std::string InteractionBuilder(const Ref<Table::BuffersDefine>& row, int32_t side) {
    // The side belongs to the card shown, not to the caster, so one buff can move a card
    // differently for the two players.
    const auto builders =
        BattleDataManager::IsPlayerSide(side) ? row->MyUIInteractionBuilder() : row->OpponentUIInteractionBuilder();
    // A missing or empty list gives an empty path, which the callers hand on unchanged to the UI
    // interaction.
    return !builders || builders->empty() ? std::string() : builders->front();
}

}  // namespace

// Starts the routine for one hit and returns its handle. DoEffectProcedure keeps a valid handle
// among the act's sub-routines and paces the next hit by it; an empty handle means that there is
// nothing to wait for. playEfxEntity is an in-out flag: it is only ever lowered here, by the
// effects that take over the playing of the effect entity.
RoutineHandle BattleMainSkillCast::ProcessAbility(Ref<Entity> attackEntity, Ref<Entity> efxEntity,
                                                  Ref<BattleFullField> bf, Ref<ClientAction> action, int32_t HitIndex,
                                                  bool bIfPlayHitInfo, bool& playEfxEntity) {
    const Ref<BattleActionHit> hit = action->HitInfos()->at(HitIndex);
    // A null hit or an unknown buff ends here with an empty handle, so the process methods below
    // may use the hit without testing it.
    const Ref<Table::BuffersDefine> row = hit ? BattleUtils::GetBuffersDefine(hit->bufferId) : nullptr;
    if (!row) return {};
    switch (row->ActiveEffect()) {
        case Effect::Damage:
        case Effect::DamageSpecial:
        case Effect::MutiDamage:
        case Effect::DealSameDamage:
            return TimingMgr::RunBattleFiber(
                processDamage(attackEntity, efxEntity, bf, action, hit, bIfPlayHitInfo, HitIndex));
        case Effect::Control:
            // processControl plays the effect entity itself before the unit changes sides. With
            // the flag left on, DoEffectProcedure would start the same effect a second time.
            playEfxEntity = false;
            return TimingMgr::RunBattleFiber(processControl(attackEntity, efxEntity, bf, action, hit));
        case Effect::Devour: return TimingMgr::RunBattleFiber(processDevour(attackEntity, bf, hit));
        case Effect::RestoreHP:
        case Effect::HealSpecial: return TimingMgr::RunBattleFiber(processRestoreHP(hit));
        case Effect::SpecialSummon:
        case Effect::Revive:
        case Effect::SummonHand:
        case Effect::SummonDeck:
        case Effect::CreateAndSummon:
        case Effect::SummonCopy:
        // The effect entity is handed to the summon routine, so the caller must not play it as
        // well.
        case Effect::ChangeRevive: playEfxEntity = false; return processSpecialSummon(efxEntity, action, HitIndex);
        case Effect::GiveAbilities:
        case Effect::GiveAcitveAbilities: return TimingMgr::RunBattleFiber(processGiveAbility(hit));
        case Effect::HandThrow: return processHandThrow(hit);
        case Effect::Move: return processMove(efxEntity, bf, action, hit);
        case Effect::BackHand: return processBackHand(efxEntity, hit);
        // The event is fired at once. The empty handle also means that no hit interval follows.
        case Effect::Silence: processSilence(hit); return {};
        case Effect::ChangeLayer: processChangeLayer(hit); return {};
        case Effect::BackDeck:
            // The flight back to the deck runs on its own: its handle is not returned, so the next
            // hit does not wait for it.
            TimingMgr::RunBattleFiber(processBackDeck(attackEntity, efxEntity, bf, action, hit));
            return {};
        case Effect::GraToDeck:
        case Effect::CleanGra: return TimingMgr::RunBattleFiber(processRemoveGraCard(action, hit));
        // Only the state shown at the slot is refreshed; no routine is needed.
        case Effect::DefChange: BattleAPI::FireRefreshSlotState(hit->fieldPointer, hit->abilitie); return {};
        case Effect::HugeExit: return TimingMgr::RunBattleFiber(processHugeExit(attackEntity));
        case Effect::HandChangeFromDeck:
            return TimingMgr::RunBattleFiber(processHandChangeFromDeck(action, hit, HitIndex));
        case Effect::DeckThrow:
        // These change the client's lists only and show nothing on the board, so there is no
        // handle to give back.
        case Effect::CreateCardToOther: processDeckAndGraveyard(hit); return {};
        default: return {};
    }
}

// The routine lasts as long as the victim's own reaction. The separate hit effect is not waited
// for here but with the act's other sub-routines.
Routine BattleMainSkillCast::processDamage(Ref<Entity> hostEntity, Ref<Entity> efxEntity, Ref<BattleFullField> bf,
                                           Ref<ClientAction> action, Ref<BattleActionHit> hitInfo, bool bIfPlayHitInfo,
                                           int32_t hitIndex) {
    const RoutineHandle victim =
        _scheduleVictimProcedure(hostEntity, efxEntity, hitInfo, bf, bIfPlayHitInfo, hitIndex, action->Index);
    if (victim.IsValid()) co_yield TimingMgr::WaitUntilDone(victim);
}

// Starts up to two things: the hit effect, which joins mListSubCo, and the victim's reaction,
// whose handle is returned. An empty handle means that the slot is empty, that the builder asks
// for no reaction, or that the caster hits itself.
RoutineHandle BattleMainSkillCast::_scheduleVictimProcedure(Ref<Entity> hostEntity, Ref<Entity> efxEntity,
                                                            Ref<BattleActionHit> hitInfo, Ref<BattleFullField> bf,
                                                            bool ifPlayHitShow, int32_t hitIndex, int32_t actionIdx) {
    const Ref<Entity> victim = EntityAt(bf, hitInfo->fieldPointer);
    if (!victim) return {};
    // The longest of these two sequences of the effect entity sets how long the hit may take.
    findSeqTimeList = {Tag::SPELL_EFFECTIVE, Tag::SPELL_HIT};
    float timeOut = ActionSequenceService::DEFAULT_PLAY_TIMEOUT;
    uint32_t strikerId = kNoId;
    // Without an effect entity the default timeout stays and the striker has no id; the hit itself
    // is still shown.
    if (efxEntity) {
        timeOut = efxEntity->GetSequenceMaxTime(findSeqTimeList);
        strikerId = efxEntity->EntityId();
    }
    mListSubCo.push_back(BattleAPI::StartPlayHitEfxSubCo(actionIdx, hitIndex, strikerId, hitInfo->fieldPointer, victim,
                                                         hitInfo, timeOut, GlobalDataDefine::INVALID_INT));
    // A caster that hits itself gets the hit effect but no victim procedure.
    if (ifPlayHitShow && victim != hostEntity) return victim->StartSkillVictimProcedure(strikerId, timeOut);
    return {};
}

Routine BattleMainSkillCast::processRestoreHP(Ref<BattleActionHit> hitInfo) {
    // The amount comes from the server's hit record and is only converted to the event's type;
    // nothing is computed here.
    BattleAPI::FireEventAddHP(hitInfo->fieldPointer, hitInfo->attackerPointer, static_cast<float>(hitInfo->HitValue));
    co_return;
}

Routine BattleMainSkillCast::processGiveAbility(Ref<BattleActionHit> hitInfo) {
    // A hit that carries a card gives the ability to that hand card, found by its side; one
    // without a card gives it to the unit on the board.
    if (hitInfo->card) {
        BattleAPI::FireEventHandCardAddBuffer(hitInfo->card, hitInfo->abilitie, hitInfo->fieldPointer.SideDataIndex());
    } else {
        BattleAPI::FireEventAddBuffer(hitInfo->fieldPointer, hitInfo->abilitie);
    }
    co_return;
}

// The unit stands at the action's victim pointer and goes to the hit's field pointer. Its effect
// plays to the end first, then the control effect is attached, and only then does the unit change
// its place.
Routine BattleMainSkillCast::processControl(Ref<Entity>, Ref<Entity> efxEntity, Ref<BattleFullField> bf,
                                            Ref<ClientAction> action, Ref<BattleActionHit> hitInfo) {
    const BattlePosPointer from = action->VictimPointer();
    const BattlePosPointer to = hitInfo->fieldPointer;
    // Equal pointers mean that the unit stays where it is, so neither the effect nor the move is
    // played.
    if (from.IsEqualTo(to)) co_return;
    const Ref<Entity> unit = EntityAt(bf, from);
    if (!unit) co_return;
    // Taken before the waits below, after which the object could be gone or serve another entity.
    const uint32_t unitId = unit->EntityId();
    if (efxEntity) {
        efxEntity->SetTargetId(unitId);
        const RoutineHandle effective = efxEntity->StartEfxPlayEffective();
        // The hit phase is given the handle of the effective phase, so waiting for the second one
        // is enough.
        co_yield TimingMgr::WaitUntilDone(efxEntity->StartEfxPlayHit(effective));
    }
    BattleAPI::FireEventAddContinuedEfx(unitId, BattleUnitDataModel::ControlSkillBuff, E_ContinuedEfxType::CONTROL);
    co_yield TimingMgr::BattleWaitUntilDone(BattleAPI::StartChangeFormation(from, to));
}

Routine BattleMainSkillCast::processDevour(Ref<Entity> attackEntity, Ref<BattleFullField> bf,
                                           Ref<BattleActionHit> hitInfo) {
    const Ref<Entity> devoured = EntityAt(bf, hitInfo->fieldPointer);
    if (devoured && attackEntity) {
        const Ref<ActionSequence> sequence = BattleDataManager::Ins()->GetGlobalActionSequence(Tag::GLOBAL_BEDEVOUR);
        // The point to be drawn to is the caster's position moved by its bounding offset: a caster
        // at (2, 0, 1) with an offset of (0, 1, 0) gives (2, 1, 1). It is set before the sequence
        // starts.
        devoured->SetTargetWorldPosition(attackEntity->Position() + attackEntity->GetBoundingOffset());
        if (sequence) devoured->StartBattleSequenceParellel(sequence, 1.0f);
    }
    // One frame passes even when the caster, the devoured unit or the sequence is missing.
    co_yield TimingMgr::WaitEndOfFrame();
}

RoutineHandle BattleMainSkillCast::processMove(Ref<Entity> efxEntity, Ref<BattleFullField> bf, Ref<ClientAction> action,
                                               Ref<BattleActionHit> hitInfo) {
    const Ref<Entity> moved = EntityAt(bf, action->VictimPointer());
    // Aimed at the moving unit before the move begins. The play flag stays as it was, so
    // DoEffectProcedure still plays this effect, unlike with a control effect.
    if (moved && efxEntity) efxEntity->SetTargetId(moved->EntityId());
    return TimingMgr::RunBattleFiber(BattleAPI::StartChangeFormation(action->VictimPointer(), hitInfo->fieldPointer));
}

RoutineHandle BattleMainSkillCast::processSpecialSummon(Ref<Entity> efxEntity, Ref<ClientAction> action,
                                                        int32_t HitIndex) {
    // The index was checked by DoEffectProcedure and read once by ProcessAbility, so at() does not
    // throw here.
    return BattleAPI::StartSubSummonCo(action->Index, HitIndex, action->SkillId, std::move(efxEntity),
                                       action->HitInfos()->at(HitIndex));
}

RoutineHandle BattleMainSkillCast::processBackHand(Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo) {
    return BattleAPI::StartSubBackHand(std::move(efxEntity), std::move(hitInfo));
}

RoutineHandle BattleMainSkillCast::processHandThrow(Ref<BattleActionHit> hitInfo) {
    return BattleAPI::StartSubHandThrow(std::move(hitInfo));
}

// Shows silence as an ordinary buff: a pooled abilities record gets the one silence id as its
// passive list and goes through the same event as a granted ability.
void BattleMainSkillCast::processSilence(Ref<BattleActionHit> hitInfo) {
    const Ref<BattleActionAbilities> silenced = MemObjPool<BattleActionAbilities>::GetObj();
    silenced->mListPassiveIds = {GlobalDataDefine::SILENCE_SKILLBUFF_ID};
    BattleAPI::FireEventAddBuffer(hitInfo->fieldPointer, silenced);
}

void BattleMainSkillCast::processChangeLayer(Ref<BattleActionHit> hitInfo) {
    // A hit without abilities counts as layer 0.
    BattleAPI::FireEventChangeLayer(hitInfo->fieldPointer, hitInfo->abilitie ? hitInfo->abilitie->flyLayer : 0);
}

// Shows the unit's card in the hand style, lets it fly to the deck, then updates the deck list and
// the count, and hides the unit last. The deck is that of the side in the hit's field pointer,
// while the unit comes from the action's victim pointer.
Routine BattleMainSkillCast::processBackDeck(Ref<Entity>, Ref<Entity> efxEntity, Ref<BattleFullField> bf,
                                             Ref<ClientAction> action, Ref<BattleActionHit> hitInfo) {
    const Ref<Entity> unitAtStart = EntityAt(bf, action->VictimPointer());
    // The unit is held by id: it may leave the board while its card flies back to the deck.
    const uint32_t unitId = unitAtStart ? unitAtStart->EntityId() : kNoId;
    if (unitAtStart && efxEntity) efxEntity->SetTargetId(unitId);
    const Ref<Table::BuffersDefine> row = ZRTable::Instance()->card()->GetBuffersByID(hitInfo->bufferId);
    const BattlePosPointer target = hitInfo->fieldPointer;
    if (row && unitAtStart) {
        const Ref<BattleDataManager> data = BattleDataManager::Ins();
        // Looked up before the flight, while the unit is still known to be on the board.
        const Ref<ZRCard> card = data->GetZRCard(unitId);
        const std::string builderPath = InteractionBuilder(row, target.ClientSide());
        const Ref<BattlePlayerData> player = data->GetBattlePlayerDataByCamp(target.ClientSide());
        const Ref<ZR::HandCard> handCard = ShowCardInHand(card, player);
        if (handCard) {
            co_yield TimingMgr::WaitUntilDone(
                BattleAPI::StartSubUIInteraction(handCard, builderPath, target, false, 0, 0, false, false));
        }
        // BlindCardPlayerData is left out: its deck list gets no card ids. The count event below
        // is fired for both kinds of player.
        if (player && card && !Cast<BlindCardPlayerData>(player)) player->AddCardToDeck(card->CardTypeID);
        BattleAPI::FireEventSelCardNum(target.ClientSide(), true, true);
        // Given back only after the interaction has ended, because the flight moves this very
        // object.
        if (handCard) BattleHUDManager::Ins()->ReturnHandCardCom(handCard, false);
    }
    if (unitAtStart) {
        // Looked up again by id after the wait; a unit that has been removed meanwhile needs no
        // hiding.
        if (const Ref<Entity> unit = EntityManager::Ins()->GetEntity(unitId)) {
            unit->SetVisible(false);
            // An empty model with the unit's id clears the selection.
            BattleAPI::FireEventSelChess(Ref<BattleUnitDataModel>(), unitId);
        }
    }
}

// Takes the card out of the victim side's graveyard list and, if its status says so, puts it into
// the deck list, then shows its way. The lists change before the animation, so they are right
// already while it runs.
Routine BattleMainSkillCast::processRemoveGraCard(Ref<ClientAction> action, Ref<BattleActionHit> hitInfo) {
    const BattlePosPointer victim = action->VictimPointer();
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(victim.ClientSide());
    const Ref<Table::BuffersDefine> row = ZRTable::Instance()->card()->GetBuffersByID(hitInfo->bufferId);
    // Without the buff's row there is no interaction to show, and without the card record nothing
    // names the card to remove.
    if (!row || !hitInfo->card) co_return;
    const Ref<ZRCard> card = ZRCard::CreateByBattleActionCard(*hitInfo->card);
    const Ref<ZR::HandCard> handCard = ShowCardInHand(card, player);
    const std::string builderPath = InteractionBuilder(row, victim.ClientSide());
    if (player) {
        player->RemoveGraveyard(hitInfo->card->cid);
        // Other states only leave the graveyard. A card with cid 7 and CEMETERY_TO_DECK is taken
        // from one list and added to the other.
        if (hitInfo->card->locationStatus == Location::CEMETERY_TO_DECK) player->AddCardToDeck(hitInfo->card->cid);
    }
    if (handCard) {
        co_yield TimingMgr::WaitUntilDone(
            BattleAPI::StartSubUIInteraction(handCard, builderPath, victim, false, 0, 0, false, false));
    }
    // Fired after the flight, so the number shown changes when the card arrives. It is fired even
    // if no card could be shown.
    BattleAPI::FireEventSelCardNum(victim.ClientSide(), true, true);
    if (handCard) BattleHUDManager::Ins()->ReturnHandCardCom(handCard, true);
}

Routine BattleMainSkillCast::processHugeExit(Ref<Entity> attackEntity) {
    if (!attackEntity) co_return;
    // Kept for the lookup after the exit, which may outlast the entity.
    const uint32_t casterId = attackEntity->EntityId();
    co_yield TimingMgr::WaitUntilDone(attackEntity->StartHugeExitProcedure());
    if (const Ref<Entity> caster = EntityManager::Ins()->GetEntity(casterId)) caster->SetVisible(false);
}

Routine BattleMainSkillCast::processHandChangeFromDeck(Ref<ClientAction> action, Ref<BattleActionHit> hitInfo,
                                                       int32_t hitIndex) {
    const int32_t side = action->VictimPointer().ClientSide();
    // The opponent's hand is known as counts only.
    if (!BattleDataManager::IsPlayerSide(side) || !hitInfo->card) co_return;
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    if (!player) co_return;
    const auto hits = action->HitInfos();
    const BattleActionCard& arriving = *hitInfo->card;
    if (arriving.locationStatus == Location::DECK_TO_HAND) {
        // The hits list the leaving cards first and the arriving ones after them, in matching order.
        const int32_t leavingIndex = hitIndex - static_cast<int32_t>(hits->size()) / 2;
        // With six hits, hit 4 is paired with 4 - 3 = 1. An arriving card in the first half, such
        // as hit 1, gives 1 - 3 = -2 and so has no partner.
        const Ref<BattleActionHit> leaving =
            leavingIndex >= 0 && leavingIndex < hitIndex ? hits->at(leavingIndex) : nullptr;
        if (!leaving || !leaving->card) {
            QVLog::Error("HandChangeFromDeck: no leaving card for hit {0} of {1}", hitIndex, hits->size());
            co_return;
        }
        const Ref<ZRCard> newCard = ZRCard::CreateByBattleActionCard(arriving);
        // The event and the data both find the old card by its uid, so both need the leaving hit's
        // record.
        BattleAPI::FireEventRaplaceHandCard(leaving->card->uid, newCard, player);
        player->ReplaceHandCard(leaving->card->uid, newCard);
        // The swap touches both lists: the old card goes into the deck and the new one comes out
        // of it.
        player->AddCardToDeck(leaving->card->cid);
        player->RemoveCardFromDeck(newCard);
        co_yield TimingMgr::WaitEndOfFrame();
    } else if (arriving.locationStatus == Location::LEAVE_HAND) {
        player->RemoveCardFromDeck(ZRCard::CreateByBattleActionCard(arriving));
        co_yield TimingMgr::WaitEndOfFrame();
    }
}

// Keeps the lists of the side in the hit's field pointer in line with the card's new place. The
// three states handled are entering the deck, going from deck to graveyard, and entering the
// graveyard from elsewhere.
void BattleMainSkillCast::processDeckAndGraveyard(Ref<BattleActionHit> hitInfo) {
    if (!hitInfo->card) return;
    const Ref<BattlePlayerData> player =
        BattleDataManager::Ins()->GetBattlePlayerDataByCamp(hitInfo->fieldPointer.ClientSide());
    if (!player) return;
    const Ref<ZRCard> card = ZRCard::CreateByBattleActionCard(*hitInfo->card);
    switch (hitInfo->card->locationStatus) {
        case Location::ENTER_DECK: player->AddCardToDeck(card->CardTypeID); break;
        case Location::DECK_TO_CEMETERY:
            // The card came from the deck, so it must leave that list as well; otherwise it would
            // be counted in both places.
            player->RemoveCardFromDeck(card);
            player->CardToGraveyard(card);
            break;
        case Location::ENTER_CEMETERY: player->CardToGraveyard(card); break;
        // Other places are not tracked here, and the lists stay as they are.
        default: break;
    }
}

}  // namespace QVClient::Battle
