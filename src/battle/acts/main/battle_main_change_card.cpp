/*
 * Two acts driven by the hits of one action. The first walks the hits as a coroutine, waiting for
 * each model swap before it shows the card, raises the boss bar and posts the abilities. The
 * second presents nothing itself: from the first hit's buff and card status it picks another act,
 * starts it on the same action and hands back that act's handle, so whoever waits on it waits for
 * the chosen act.
 */
#include "battle/acts/main/battle_main_change_card.h"

#include "battle/acts/main/battle_main_discard.h"
#include "battle/acts/main/battle_main_pull_card.h"
#include "battle/flow/client_action.h"
#include "battle/hud/battle_api.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

std::string BattleMainChangeCard::CoTag() const {
    return "BattleMainChangeCard";
}

RoutineHandle BattleMainChangeCard::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    return TimingMgr::RunBattleFiber(ChangeCard(std::move(action), std::move(bf)));
}

Routine BattleMainChangeCard::ChangeCard(Ref<ClientAction> action, Ref<BattleFullField>) {
    // Copied, so that the walk keeps its own list across the waits, whatever becomes of the
    // action's list.
    const std::vector<Ref<BattleActionHit>> hits = *action->HitInfos();
    for (const Ref<BattleActionHit>& hit : hits) {
        // The changes are shown in order: one that cannot be shown ends the act.
        if (!hit || !hit->fieldPointer.IsValid() || !hit->card) co_return;
        const Ref<ZRCard> card = ZRCard::CreateByBattleActionCard(*hit->card);
        if (!card) co_return;
        const BattlePosPointer pointer = hit->fieldPointer;
        co_yield TimingMgr::WaitUntilDone(BattleAPI::StartPutCardChangeCard(pointer, card, true));
        BattleUtils::ShowCard(pointer, true, true);
        const Ref<Table::CardsDefine> row = card->info();
        if (row && row->IsHuge() && card->isBorned) BattleAPI::FireEventBossVisible(pointer.ClientSide(), true);
        if (hit->abilitie) {
            // Without haste, a card that is not magic gets the idle buff's id among its passives
            // before they are posted. A card with no table row counts as not magic. The id goes
            // into the hit's own ability block and stays there after the act.
            if (!(row && row->IsMagic()) && !card->HasHasteBuff())
                hit->abilitie->mListPassiveIds.push_back(GlobalDataDefine::IDLE_SKILLBUFF_ID);
            BattleAPI::FireEventAddBuffer(pointer, hit->abilitie);
        }
    }
}

std::string BattleMainChangeLocation::CoTag() const {
    return "BattleMainChangeLocation";
}

RoutineHandle BattleMainChangeLocation::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField>) {
    if (!action || !action->HitInfos() || action->HitInfos()->empty()) return {};
    const Ref<BattleActionHit> first = action->HitInfos()->front();
    if (!first) return {};
    const Ref<Table::BuffersDefine> buff = ZRTable::Instance()->card()->GetBuffersByID(first->bufferId);
    if (!buff) return {};
    using Effect = Table::ActiveEffect;
    using Status = Protocol::LocationStatus;
    // A hit without a card takes the default status, which fits neither hand case below, so
    // nothing is played for it there.
    const Status status = first->card ? first->card->locationStatus : Status::DEFAULT_LOCATION_STATUS;
    Ref<BattleCoActBase> played;
    switch (buff->ActiveEffect()) {
        case Effect::Draw: played = BattleAPI::PlayFiber<BattleMainDraw>(action, mActionList(), false); break;
        case Effect::BackHand: played = BattleAPI::PlayFiber<BattleMainBackHand>(action, mActionList(), false); break;
        case Effect::GetCard: played = BattleAPI::PlayFiber<BattleMainGetCard>(action, mActionList(), false); break;
        // The buff alone does not tell the direction here, so the card's status does: LEAVE_HAND
        // plays the disappearing discard, ENTER_HAND the appearing card, and another status leaves
        // played empty, which ends in an empty handle.
        case Effect::HandChange:
        case Effect::CreateOppHand:
            if (status == Status::LEAVE_HAND) {
                played = BattleAPI::PlayFiber<BattleMainDiscardDisappear>(action, mActionList(), false);
            } else if (status == Status::ENTER_HAND) {
                played = BattleAPI::PlayFiber<BattleMainGetCardAppear>(action, mActionList(), false);
            }
            break;
        default: break;
    }
    return played ? played->CurrentHandler() : RoutineHandle();
}

}  // namespace QVClient::Battle
