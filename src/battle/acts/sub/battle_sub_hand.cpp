/*
 * Three coroutines play changes around the hands as ordered steps, each waiting for one show to
 * end before the next begins. An object that may vanish during a wait is handled by id: the id is
 * read beforehand, and the entity is looked up again if it is needed afterwards. Throwing a card
 * also updates the player's data, and does so only after the effect has played. The other two only
 * drive cards and entities on screen through the managers and events.
 */
#include "battle/acts/sub/battle_sub_hand.h"

#include "battle/acts/main/battle_main_discard.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "tables/card.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {
namespace {

/// Where the empty-deck card waits until its effect places it.
constexpr float kOutOfSight = 9999;
constexpr float kGhostCardScale = 0.3f;

}  // namespace

// --- Fatigue ---

BattleSubPullCardFatigue::Param::Param(std::string sName, int32_t playerCamp, int32_t hurtValue,
                                       bool ifBattleMainAction, bool IfEditorSim)
    : ISubPullCardParam(std::move(sName)),
      hurtValue(hurtValue),
      playerCamp(playerCamp),
      ifBattleMainAction(ifBattleMainAction),
      IfEditorSim(IfEditorSim) {}

bool BattleSubPullCardFatigue::Param::IfBattleMainAction() const {
    return ifBattleMainAction;
}

std::string BattleSubPullCardFatigue::CoTag() const {
    return "BattleSubPullCardFatigue";
}

// The show has two parts, the ghost card's effect and then the hero's reaction. The card is
// optional: when the HUD manager has none to give, the hero reacts at once. Without a hero entity
// neither part plays.
Routine BattleSubPullCardFatigue::DoExcecute(Boxed<ISubCoParam> param) {
    const Param own = param.As<Param>();
    const Ref<Entity> hero = EntityManager::Ins()->GetHeroEntity(own.playerCamp);
    if (!hero) co_return;
    const uint32_t heroId = hero->EntityId();
    const BattlePosPointer heroPointer(hero->BattleSide(), hero->BattleIndex());
    const Ref<BattleHUDGhostCard> ghost = BattleHUDManager::Ins()->GetGhostCard();
    if (ghost) {
        const Ref<engine::Canvas> canvas = QVUIManager::Ins()->CanvasRoot2D();
        const Ref<Transform> trans = ghost->GetTransform();
        // The parent comes first because the scale and position set next are local to it. Without
        // a 2D canvas the card has no parent, and the effect still plays.
        trans->SetParent(canvas ? canvas->GetTransform() : nullptr);
        trans->SetLocalScale(Vec3(kGhostCardScale, kGhostCardScale, kGhostCardScale));
        trans->SetLocalPosition(Vec3(kOutOfSight, kOutOfSight, kOutOfSight));
        const std::string path = ZRTable::Instance()->GetGlobalStringValue(
            BattleDataManager::IsPlayerSide(own.playerCamp) ? "Battle_UIEffect_OutOfCard"
                                                            : "Opponent_Battle_UIEffect_OutOfCard");
        // The ghost card is borrowed, so it goes back to the HUD manager only after its effect is
        // done. Returning it earlier would pull it out of the running show.
        co_yield TimingMgr::WaitUntilDone(
            BattleAPI::StartSubUIInteraction(ghost, path, heroPointer, false, 0, 0, false, false));
        BattleHUDManager::Ins()->ReturnGhostCard(ghost);
    }
    // The hero may have left the board while the card played.
    const Ref<Entity> victim = EntityManager::Ins()->GetEntity(heroId);
    // This second lookup by id also covers the path without a ghost card, where no time has passed
    // and the same hero is found.
    if (!victim) co_return;
    if (const Ref<ActionSequence> fatigue =
            BattleDataManager::Ins()->GetGlobalActionSequence(ActionSeqBuilder::E_SEQTAG::GLOBAL_PULLCARD_FATIGUE)) {
        // The sequence runs beside the hit reaction and is not waited for. Only the reaction
        // decides when this routine ends, and a missing sequence leaves just the reaction.
        victim->StartBattleSequenceParellel(fatigue, 1.0f);
    }
    co_yield TimingMgr::WaitUntilDone(victim->StartVictimPullCardBeHit(own.hurtValue));
}

// --- A thrown hand card ---

BattleSubHandThrow::Param::Param(std::string sName, Ref<BattleActionHit> hitInfo)
    : ISubCoParam{{std::move(sName)}}, hitInfo(std::move(hitInfo)) {}

std::string BattleSubHandThrow::CoTag() const {
    return "BattleSubHandThrow";
}

// The two sides differ in what is known. The player's own card is found by uid and plays the
// effect itself, while an opponent's card is hidden in the fan and a revealed copy plays instead.
// Both paths then meet to take the card out of the fan and the hand data. An invalid position, an
// unknown buff or a missing player ends the run before anything changes.
Routine BattleSubHandThrow::DoExcecute(Boxed<ISubCoParam> param) {
    const Ref<BattleActionHit> hit = param.As<Param>().hitInfo;
    if (!hit || !hit->fieldPointer.IsValid()) co_return;
    const Ref<Table::BuffersDefine> buff = ZRTable::Instance()->card()->GetBuffersByID(hit->bufferId);
    if (!buff) co_return;
    // The hit is pooled and may be reused while the effect plays.
    const std::optional<BattleActionCard> hitCard = hit->card;
    const int32_t side = hit->fieldPointer.ClientSide();
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    if (!player) co_return;
    const Ref<UIHandCardList> fan = GoCacheMgr::Ins()->GetHandCardList(side);
    // A hit without a card gives uid 0, which on the player's side is then looked up in the fan
    // like any other.
    const int32_t uid = hitCard ? hitCard->uid : 0;

    Ref<ZR::HandCard> ownCard;
    Ref<ZR::HandCard> fanCard;
    Ref<ZR::HandCard> copy;
    if (BattleDataManager::IsPlayerSide(side)) {
        ownCard = fan ? fan->GetHandCardBySID(uid) : nullptr;
        // Here a card that is not in the fan stops everything, so the hand data keeps its content.
        // The opponent's branch goes on without a fan card.
        if (!ownCard) {
            QVLog::Error("Discard Failed!!!  UID : {0}", uid);
            co_return;
        }
        // Only the first path of the list is played. A missing or empty list skips the effect, but
        // the card still leaves the hand below.
        const Ref<List<std::string>> builders = buff->MyUIInteractionBuilder();
        if (builders && !builders->empty()) {
            ownCard->SetBattleFullShow(true);
            co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSubUIInteraction(
                ownCard, builders->front(), player->GetPointer(), false, 0, 0, false, false));
        }
    } else {
        // The last card of the fan stands for the thrown one, since nothing here matches it by
        // uid.
        fanCard = fan ? fan->GetLastHandCard(false) : nullptr;
        if (fanCard) {
            // The fan card is hidden before the copy is made, so the two are not seen together. It
            // stays hidden when no copy can be made, and is removed below either way.
            fanCard->GetSceneObject()->SetActive(false);
            if (hitCard) copy = BattleMainDiscardBase::MakeRevealedCopy(*hitCard, player, fanCard);
        }
        if (copy) {
            const Ref<List<std::string>> builders = buff->OpponentUIInteractionBuilder();
            if (builders && !builders->empty()) {
                co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSubUIInteraction(
                    copy, builders->front(), player->GetPointer(), false, 0, 0, false, false));
            }
        } else {
            // The card's data leaves the hand all the same, and its fan card, when there is one, with it.
            QVLog::Warning("The opponent's card of UID : {0} cannot be revealed for its throw", uid);
        }
    }

    // Read before the fan lets the card go, which may hand its widget back to its pool.
    Ref<ZRCard> thrown = ownCard ? ownCard->card : copy ? copy->card : nullptr;
    // An opponent's card without a copy still needs a model, so it is built from the record saved
    // before the wait. If the hit had no card either, the discard below gets uid 0.
    if (!thrown && !ownCard && hitCard) thrown = ZRCard::CreateByBattleActionCard(*hitCard);
    // The removal event needs the card that sits in the fan. For the opponent that is the hidden
    // fan card, not the copy that played the effect.
    const Ref<ZR::HandCard> shown = ownCard ? ownCard : fanCard;
    if (shown) BattleAPI::FireEventRemoveHandCard(side, shown->trans);
    player->Discard(thrown ? thrown->CardUID : 0);
    if (hitCard && hitCard->locationStatus == Protocol::LocationStatus::HAND_TO_CEMETERY)
        player->CardToGraveyard(thrown);
    // The copy was never the fan's card, so the removal event above does not name it and it is
    // handed back here.
    if (copy) BattleHUDManager::Ins()->ReturnHandCardCom(copy, false);
    BattleAPI::FireEventSelCardNum(side, true, true);
}

// --- A unit back to the hand ---

BattleSubBackHand::Param::Param(std::string sName, Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo)
    : ISubCoParam{{std::move(sName)}}, efxEntity(std::move(efxEntity)), hitInfo(std::move(hitInfo)) {}

std::string BattleSubBackHand::CoTag() const {
    return "BattleSubBackHand";
}

// The unit is found through the hit's position on the field. Without a hit the pointer is the
// invalid one, so the field is not asked and the run ends with nothing played.
Routine BattleSubBackHand::DoExcecute(Boxed<ISubCoParam> param) {
    const Param own = param.As<Param>();
    const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    BattlePosPointer pointer = own.hitInfo ? own.hitInfo->fieldPointer : BattlePosPointer::INVALID_POINTER;
    const Ref<Entity> unit = field && pointer.IsValid() ? field->GetEntity(pointer) : nullptr;
    // The target is set before the unit starts to move, while its entity is still known to exist.
    // The effect entity is optional.
    if (own.efxEntity && unit) own.efxEntity->SetTargetId(unit->EntityId());
    if (!unit) co_return;
    const uint32_t unitId = unit->EntityId();
    co_yield TimingMgr::BattleWaitUntilDone(unit->CoBackHand(), curHandler());
    // The event carries no model, only the id read before the wait, because the unit may no longer
    // be on the board.
    BattleAPI::FireEventSelChess(Ref<BattleUnitDataModel>(), unitId);
}

}  // namespace QVClient::Battle
