// The opening-hand exchange of a player: the shown cards, the selection, the request, the server's answer and the
// lazy walks by which the presentation drops, deals and sends the cards to the hand.

#include <algorithm>
#include <memory>

#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "core/log/qv_log.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "protocol/records/battle_board.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {

std::vector<Ref<ZR::HandCard>>& BattlePlayerData::SwapCardSceneNodeList() {
    return swapCardSceneNodeList;
}

// Toggles a position. The order of picking is kept, because getPlayIndex pairs the first
// replacement with the first pick: picking 2, then 0, then 2 again leaves just 0.
void BattlePlayerData::SwitchPlayerSelectedCard(int32_t index) {
    auto found = std::find(selectedSwapCardIndex.begin(), selectedSwapCardIndex.end(), index);
    if (found != selectedSwapCardIndex.end()) {
        selectedSwapCardIndex.erase(found);
    } else {
        selectedSwapCardIndex.push_back(index);
    }
}

// Turns the selected positions into the CardUIDs that the request carries. With positions 2 and 0
// selected, the id of the third shown card goes first, then that of the first. An empty selection
// still sends a request, with an empty list.
void BattlePlayerData::SwapCardRequest() {
    dropCardIDListCache.clear();
    for (int32_t position : selectedSwapCardIndex) {
        if (position < 0 || position >= static_cast<int32_t>(swapCardSceneNodeList.size())) {
            QVLog::Error("SwapCardRequest: no shown card at position {0}", position);
            continue;
        }
        const Ref<ZR::HandCard>& shown = swapCardSceneNodeList[position];
        Ref<ZRCard> card = shown ? shown->GetCard() : nullptr;
        // A position whose slot is empty or whose shown card has no card bound adds no id.
        if (card) dropCardIDListCache.push_back(card->CardUID);
    }
    Ref<BattleDataManager> data = BattleDataManager::Ins();
    if (Ref<BattleProtoSyncBase> agent = data->SyncAgent()) {
        agent->SendChangeCard(dropCardIDListCache);
    } else {
        QVLog::Error("SwapCardRequest: the battle has no sync agent");
    }
    Ref<QVBattleData> battle = data->BattleData();
    // The local confirmation does not depend on the request having gone out: it also happens when
    // there is no sync agent.
    if (Ref<QVStartBattleRound> start = battle ? battle->StartRound() : nullptr) start->SwapLocalConfirmed();
    // InitSwapGameCard marks cards whose id is in this list, so the sent ids must not linger in
    // it.
    dropCardIDListCache.clear();
}

// Takes over a selection given as CardUIDs. The ids are kept in dropCardIDListCache, so that
// InitSwapGameCard can still mark the cards if they are not shown yet. For cards already shown,
// the positions are rebuilt in shown order, whatever the order of the ids.
void BattlePlayerData::SyncSelectedCard(const std::vector<int32_t>& selectedCardIds) {
    dropCardIDListCache = selectedCardIds;
    selectedSwapCardIndex.clear();
    for (const Ref<ZR::HandCard>& shown : swapCardSceneNodeList) {
        Ref<ZRCard> card = shown ? shown->GetCard() : nullptr;
        if (!card) continue;
        if (std::find(selectedCardIds.begin(), selectedCardIds.end(), card->CardUID) != selectedCardIds.end()) {
            selectedSwapCardIndex.push_back(shown->SwapCardIndex);
        }
    }
}

// Stores the replacements in the order received, for PullSwapCard to hand out. A missing record or
// a card that cannot be created takes no place in the list, so the ones after it move up.
void BattlePlayerData::SwapCard(const std::vector<Ref<Protocol::CardSimple>>& swaps) {
    confirmedSwapCardList.clear();
    for (const Ref<Protocol::CardSimple>& wire : swaps) {
        if (!wire) {
            QVLog::Error("SwapCard: a replacement card is missing");
            continue;
        }
        if (Ref<ZRCard> card = ZRCard::CreateCardByNetCard(*wire)) confirmedSwapCardList.push_back(card);
    }
}

// Takes from the front, so replacements leave in the order SwapCard stored them. Null means that
// none are left.
Ref<ZRCard> BattlePlayerData::PullSwapCard() {
    if (confirmedSwapCardList.empty()) return nullptr;
    Ref<ZRCard> first = confirmedSwapCardList.front();
    confirmedSwapCardList.erase(confirmedSwapCardList.begin());
    return first;
}

// Maps the i-th replacement to the position of the i-th selected card, and to i itself beyond the
// selection. With 3 and 1 selected, 0 gives 3, 1 gives 1 and 2 gives 2.
int32_t BattlePlayerData::getPlayIndex(int32_t i) {
    if (i >= 0 && i < static_cast<int32_t>(selectedSwapCardIndex.size())) return selectedSwapCardIndex[i];
    return i;
}

// Yields the selected cards one per request, in the order of selection. A yielded card stays in
// its slot while the consumer works with it; the slot is emptied on the next request. Slots are
// set to null and not erased, so the other positions stay valid for the replacements.
BattlePlayerData::HandCardSequence BattlePlayerData::ForEachSelectedCardOfSwapPhase() {
    struct Walk {
        size_t next = 0;
        // The position yielded last, emptied when the consumer asks again.
        std::optional<int32_t> yielded;
    };
    // The lambda holds this reference, so the player data is not destroyed while the sequence
    // exists.
    Ref<BattlePlayerData> self(this);
    // Held by shared pointer, so copies of the lambda go on with the same walk instead of starting
    // their own.
    auto walk = std::make_shared<Walk>();
    return HandCardSequence([self, walk]() -> Ref<ZR::HandCard> {
        std::vector<Ref<ZR::HandCard>>& shown = self->swapCardSceneNodeList;
        if (walk->yielded) {
            // The bounds are tested again because the list may have been changed between two
            // requests.
            if (*walk->yielded >= 0 && *walk->yielded < static_cast<int32_t>(shown.size()))
                shown[*walk->yielded] = nullptr;
            walk->yielded.reset();
        }
        while (walk->next < self->selectedSwapCardIndex.size()) {
            // The counter advances before the position is checked, so a bad position is logged
            // once and not tried again.
            const int32_t position = self->selectedSwapCardIndex[walk->next++];
            if (position < 0 || position >= static_cast<int32_t>(shown.size())) {
                QVLog::Error("ForEachSelectedCardOfSwapPhase: no shown card at position {0}", position);
                continue;
            }
            walk->yielded = position;
            return shown[position];
        }
        return nullptr;
    });
}

// Creates the shown cards for the replacements one per request and puts them in the slots that
// getPlayIndex names. It is meant to follow ForEachSelectedCardOfSwapPhase, which empties those
// slots.
BattlePlayerData::HandCardSequence BattlePlayerData::ForEachCreateNewCardOfSwapPhase() {
    struct Walk {
        bool started = false;
        int32_t count = 0;
        int32_t next = 0;
    };
    Ref<BattlePlayerData> self(this);
    auto walk = std::make_shared<Walk>();
    return HandCardSequence([self, walk]() -> Ref<ZR::HandCard> {
        // The set-up waits for the first request, so replacements stored after the sequence was
        // made still count. The number is fixed here because PullSwapCard shrinks the list during
        // the walk and its size could not serve as the limit.
        if (!walk->started) {
            walk->started = true;
            self->addedToHandListCount = 0;
            walk->count = static_cast<int32_t>(self->confirmedSwapCardList.size());
        }
        while (walk->next < walk->count) {
            const int32_t i = walk->next++;
            // Pulled before the position is checked, so that the card and i stay in step: a
            // replacement without a place is used up and the next one still gets its own position.
            Ref<ZRCard> card = self->PullSwapCard();
            const int32_t position = self->getPlayIndex(i);
            if (!card || position < 0 || position >= static_cast<int32_t>(self->swapCardSceneNodeList.size())) {
                QVLog::Error("ForEachCreateNewCardOfSwapPhase: no place for replacement {0} at position {1}", i,
                             position);
                continue;
            }
            const Ref<engine::Canvas> canvas = QVUIManager::Ins()->CanvasRoot2D();
            Ref<ZR::HandCard> created =
                ZR::HandCard::CreateHandCard(canvas ? canvas->GetTransform() : nullptr, true, true);
            if (!created) return nullptr;
            self->swapCardSceneNodeList[position] = created;
            // Keeps the new card's own index equal to its slot, which SyncSelectedCard relies on
            // when it turns shown cards back into positions.
            created->SwapCardIndex = position;
            created->Sel(card, self);
            created->SetHandCardScale();
            return created;
        }
        return nullptr;
    });
}

BattlePlayerData::HandCardSequence BattlePlayerData::ForEachAllCards() {
    Ref<BattlePlayerData> self(this);
    auto next = std::make_shared<size_t>(0);
    return HandCardSequence([self, next]() -> Ref<ZR::HandCard> {
        const std::vector<Ref<ZR::HandCard>>& shown = self->swapCardSceneNodeList;
        while (*next < shown.size()) {
            // Slots emptied by the drop walk are passed over, so null is returned only at the end
            // of the list.
            if (Ref<ZR::HandCard> card = shown[(*next)++]) return card;
        }
        return nullptr;
    });
}

// Tells ClearSwapPhaseData how many cards from the front of the shown list now belong to the hand.
void BattlePlayerData::RecordAddedToHandListCount(int32_t count) {
    addedToHandListCount = count;
}

void BattlePlayerData::ClearSwapPhaseData() {
    QVLog::Info("ClearSwapPhaseData!! swapCardSceneNodeList Count: {0}, addedToHandListCount: {1}",
                static_cast<int32_t>(swapCardSceneNodeList.size()), addedToHandListCount);
    // Returns just the cards that did not reach the hand: with 5 shown and 3 recorded, those at 3
    // and 4 go back. The max keeps a negative count from becoming a huge size_t, which would skip
    // the whole list.
    for (size_t i = std::max(addedToHandListCount, 0); i < swapCardSceneNodeList.size(); ++i) {
        if (!swapCardSceneNodeList[i]) continue;
        BattleHUDManager::Ins()->ReturnHandCardCom(swapCardSceneNodeList[i], false);
    }
    addedToHandListCount = 0;
    swapCardSceneNodeList.clear();
    dropCardIDListCache.clear();
    selectedSwapCardIndex.clear();
    confirmedSwapCardList.clear();
}

}  // namespace QVClient::Battle
