/*
 * Takes discarded cards out of a hand, one side at a time. A side's own procedure first pairs each
 * hit with a card widget and starts its interaction, waits for those to finish, and only then
 * removes the widgets and updates the player's data. The player's own cards are found by uid; for
 * the opponent, a fan card is hidden and a copy with the real face is shown in its place. The two
 * acts share all this and differ only in ToGrave, which decides whether the cards also enter the
 * graveyard.
 */
#include "battle/acts/main/battle_main_discard.h"

#include "battle/flow/client_action.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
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

/// The first builder of a buff's list, or none when the list is empty.
std::optional<std::string> FirstBuilder(const Ref<List<std::string>>& builders) {
    // A null list counts as empty, and the card then leaves without an interaction.
    if (!builders || builders->empty()) return std::nullopt;
    return builders->front();
}

}  // namespace

bool BattleMainDiscardBase::ToGrave() const {
    return true;
}

// Builds a widget with the card's real face under the 2D canvas root and lays it over the fan
// card. Null means there is no face to show, which the caller handles apart.
Ref<ZR::HandCard> BattleMainDiscardBase::MakeRevealedCopy(const BattleActionCard& card, Ref<BattlePlayerData> player,
                                                          Ref<ZR::HandCard> fanCard) {
    const Ref<ZRCard> data = ZRCard::CreateByBattleActionCard(card);
    if (!data) return nullptr;
    const Ref<engine::Canvas> canvas = QVUIManager::Ins()->CanvasRoot2D();
    const Ref<ZR::HandCard> copy = ZR::HandCard::CreateHandCard(canvas ? canvas->GetTransform() : nullptr, true, true);
    if (!copy) return nullptr;
    copy->Sel(data, std::move(player));
    if (fanCard) {
        const Ref<Transform> from = fanCard->GetTransform();
        const Ref<Transform> to = copy->GetTransform();
        // The position is copied in world space because the two widgets can have different
        // parents; scale and rotation are copied as local values.
        to->SetPosition(from->Position());
        to->SetLocalScale(from->LocalScale());
        to->SetLocalRotation(from->LocalRotation());
    }
    return copy;
}

Routine BattleMainDiscardBase::Discard(Ref<ClientAction> action, Ref<BattleFullField>) {
    SortedHitInfo::SortByActionHitInfo(sortedHitInfo, action->HitInfos());
    const std::vector<Ref<SortedHitInfo>> sides = *sortedHitInfo;
    for (const Ref<SortedHitInfo>& entry : sides) {
        if (!entry) continue;
        // The sides must run one after the other: ExecuteByCamp clears and refills handCards and
        // trueHandCards, which both sides share.
        co_yield TimingMgr::BattleWaitUntilDone(ExecuteByCamp(entry));
    }
}

Routine BattleMainDiscardBase::ExecuteByCamp(Ref<SortedHitInfo> entry) {
    const int32_t side = entry->Side;
    handCards.clear();
    trueHandCards.clear();
    const Ref<UIHandCardList> fan = GoCacheMgr::Ins()->GetHandCardList(side);
    const std::vector<Ref<BattleActionHit>> hits = *entry->HitInfo();
    // Opponent's cards that no fan card stands for: their data still leaves the hand.
    std::vector<Ref<BattleActionHit>> unseen;
    // Opponent's cards that leave the fan without a revealed copy, for the graveyard.
    std::vector<Ref<ZRCard>> unrevealed;
    for (const Ref<BattleActionHit>& hit : hits) {
        if (!hit || !hit->fieldPointer.IsValid()) continue;
        const Ref<BattlePlayerData> player =
            BattleDataManager::Ins()->GetBattlePlayerDataByCamp(hit->fieldPointer.ClientSide());
        const Ref<Table::BuffersDefine> buff = ZRTable::Instance()->card()->GetBuffersByID(hit->bufferId);
        if (!buff || !player) continue;
        const int32_t uid = hit->card ? hit->card->uid : 0;
        if (BattleDataManager::IsPlayerSide(side)) {
            // The player's fan knows its cards by uid, so the hit must name one it holds;
            // otherwise the hit is logged and skipped.
            const Ref<ZR::HandCard> card = fan ? fan->GetHandCardBySID(uid) : nullptr;
            if (!card) {
                QVLog::Error("Discard Failed!!!  UID : {0}", uid);
                continue;
            }
            if (const auto builder = FirstBuilder(buff->MyUIInteractionBuilder())) {
                card->SetBattleFullShow(true);
                mListSubCo.push_back(
                    BattleAPI::StartSubUIInteraction(card, *builder, player->GetPointer(), false, 0, 0, false, false));
            }
            handCards.push_back(card);
            continue;
        }
        // The opponent's fan is not searched by uid: its last card stands in for whichever card
        // was discarded. If the fan can answer for only two of three hits, two cards go to
        // handCards and the third hit to unseen, so the hand still loses three.
        const Ref<ZR::HandCard> fanCard = fan ? fan->GetLastHandCard(true) : nullptr;
        if (!fanCard) {
            QVLog::Warning("The opponent's fan shows no card for the discard of UID : {0}", uid);
            unseen.push_back(hit);
            continue;
        }
        // Hidden at once, because the revealed copy takes its place on the screen.
        fanCard->GetSceneObject()->SetActive(false);
        // The fan card leaves with its data even when there is no face to reveal, so that fan and hand agree.
        handCards.push_back(fanCard);
        const Ref<ZR::HandCard> copy = hit->card ? MakeRevealedCopy(*hit->card, player, fanCard) : nullptr;
        if (!copy) {
            QVLog::Warning("No face to reveal for the opponent's discard of UID : {0}", uid);
            if (hit->card) unrevealed.push_back(ZRCard::CreateByBattleActionCard(*hit->card));
            continue;
        }
        if (const auto builder = FirstBuilder(buff->OpponentUIInteractionBuilder())) {
            mListSubCo.push_back(
                BattleAPI::StartSubUIInteraction(copy, *builder, player->GetPointer(), false, 0, 0, false, false));
        }
        trueHandCards.push_back(copy);
    }
    // The widgets must outlast their interactions, so removal and data changes come after this
    // wait.
    co_yield WaitForSubCo();

    const std::vector<Ref<ZR::HandCard>> leaving = handCards;
    for (const Ref<ZR::HandCard>& card : leaving) {
        if (!card) continue;
        // The fan may hand the widget back to its pool as it lets it go.
        const int32_t cardSide = card->BattleSide;
        const int32_t uid = card->sid();
        const Ref<ZRCard> data = card->card;
        const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(cardSide);
        BattleAPI::FireEventRemoveHandCard(cardSide, card->trans);
        if (!player) continue;
        player->Discard(uid);
        if (ToGrave() && BattleDataManager::IsPlayerSide(cardSide)) player->CardToGraveyard(data);
    }
    const std::vector<Ref<ZR::HandCard>> copies = trueHandCards;
    for (const Ref<ZR::HandCard>& copy : copies) {
        if (!copy) continue;
        if (ToGrave()) {
            if (const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side))
                player->CardToGraveyard(copy->card);
        }
        // The copy goes back to the HUD manager in both kinds of discard, after its card has been
        // read for the graveyard.
        BattleHUDManager::Ins()->ReturnHandCardCom(copy, false);
    }
    if (ToGrave()) {
        if (const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side)) {
            for (const Ref<ZRCard>& card : unrevealed) player->CardToGraveyard(card);
        }
    }
    // With no widget to read from, the uid comes from the hit itself, and so does the card for the
    // graveyard.
    for (const Ref<BattleActionHit>& hit : unseen) {
        const Ref<BattlePlayerData> player =
            BattleDataManager::Ins()->GetBattlePlayerDataByCamp(hit->fieldPointer.ClientSide());
        if (!player) continue;
        player->Discard(hit->card ? hit->card->uid : 0);
        if (ToGrave() && hit->card) player->CardToGraveyard(ZRCard::CreateByBattleActionCard(*hit->card));
    }
    // Posted once, after the changes to the hand and graveyard, so that listeners count the final
    // state.
    BattleAPI::FireEventSelCardNum(side, true, true);
}

void BattleMainDiscardBase::OnReturnToPool() {
    BattleCoActBase::OnReturnToPool();
    for (const Ref<SortedHitInfo>& entry : *sortedHitInfo) {
        // The entries are pooled themselves, so each goes back before the list forgets it.
        if (entry) entry->ReturnToPool();
    }
    sortedHitInfo->clear();
    handCards.clear();
    trueHandCards.clear();
}

std::string BattleMainDiscardToGrave::CoTag() const {
    return "BattleMainDiscardToGrave";
}
RoutineHandle BattleMainDiscardToGrave::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    return TimingMgr::RunBattleFiber(Discard(std::move(action), std::move(bf)));
}

std::string BattleMainDiscardDisappear::CoTag() const {
    return "BattleMainDiscardDisappear";
}
RoutineHandle BattleMainDiscardDisappear::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    return TimingMgr::RunBattleFiber(Discard(std::move(action), std::move(bf)));
}
bool BattleMainDiscardDisappear::ToGrave() const {
    // The cards still leave the fan and the hand's data, but the graveyard gets none of them.
    return false;
}

}  // namespace QVClient::Battle
