/*
 * Plays the opening-hand exchange in two separate runs: BattleSubSendCard deals the exchange cards
 * of both sides, and BattleSubAfterSwapCard shows the outcome of the swap. Both start fibers for
 * the cards, collect handles in mListSubCo and wait for them through WaitForSubCo. Each card goes
 * through OneCardPlay, which passes it to the UI interaction sub-procedure with a builder path
 * looked up in the global table. The cards come from BattlePlayerData, and the after-swap run
 * keeps a fixed order: give back, replace, fill the hands.
 */
#include "battle/acts/sub/battle_sub_swap_card.h"

#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {
namespace {

/// The battle time between two cards of one side.
constexpr float kCardInterval = 0.3f;

std::string GlobalPath(const std::string& key) {
    return ZRTable::Instance()->GetGlobalStringValue(key);
}

/// The number of exchange cards shown for the own side.
int32_t OwnSwapCount() {
    const Ref<BattlePlayerData> own =
        BattleDataManager::Ins()->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ME());
    // Without own player data the count is 0, so callers can pass it on unchecked.
    return own ? static_cast<int32_t>(own->SwapCardSceneNodeList().size()) : 0;
}

}  // namespace

Routine BattleSubSwapCardBase::OneCardPlay(Ref<ZR::HandCard> handCard, std::string builderPath, int32_t curCnt,
                                           int32_t maxCnt, bool addToHandCardList) {
    if (builderPath.empty()) co_return;
    // The side is read before the call below moves handCard away; a null card falls back to side
    // 0. The pointer names only a side, with an invalid position.
    const BattlePosPointer pointer(handCard ? handCard->BattleSide : 0, GlobalDataDefine::BATTLE_PTR_INVALID);
    co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSubUIInteraction(
        std::move(handCard), std::move(builderPath), pointer, false, curCnt, maxCnt, addToHandCardList, false));
}

// --- Dealing ---

BattleSubSendCard::Param::Param(std::string sName) : ISubCoParam{{std::move(sName)}} {}

std::string BattleSubSendCard::CoTag() const {
    return "BattleSubSendCard";
}

Routine BattleSubSendCard::DoExcecute(Boxed<ISubCoParam>) {
    // Both sides are started before the first wait, so they deal at the same time and not one
    // after the other.
    mListSubCo.push_back(TimingMgr::RunBattleFiber(
        PlayerSendCard(GlobalDataDefine::BATTLECAMP_ME(), "Battle_UIEffect_SwapCard_SendCard"), Segment::Manual));
    mListSubCo.push_back(TimingMgr::RunBattleFiber(
        PlayerSendCard(GlobalDataDefine::BATTLECAMP_ENEMY(), "Opponent_Battle_UIEffect_SwapCard_SendCard"),
        Segment::Manual));
    co_yield WaitForSubCo();
}

Routine BattleSubSendCard::PlayerSendCard(int32_t side, std::string GlobalStr) {
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    if (!player) co_return;
    const std::string path = GlobalPath(GlobalStr);
    // The count is taken once, so each card is told the same total even if the list changes during
    // the deal. With 4 cards the deals start at 0, 0.3, 0.6 and 0.9 s, and the selection event
    // fires at 1.2 s, after the last interval. An early end skips the event.
    const int32_t count = static_cast<int32_t>(player->SwapCardSceneNodeList().size());
    for (int32_t i = 0; i < count; ++i) {
        // By index: the list may change while a card waits its turn. Emptied, or holding a card that has been
        // destroyed, it tells that the exchange was taken down meanwhile (a reconnect, a logout): the deal ends.
        std::vector<Ref<ZR::HandCard>>& cards = player->SwapCardSceneNodeList();
        if (i >= static_cast<int32_t>(cards.size()) || ZR::HandCard::Gone(cards[i])) co_return;
        const Ref<ZR::HandCard> card = cards[i];
        // A null entry that does not count as gone skips this preparation but still takes its turn
        // and its 0.3 s.
        if (card) {
            // A place noted by an earlier deal is dropped first, so the card has none until
            // DealOneCard notes the new one.
            card->SwapDealtPlace.reset();
            card->GetSceneObject()->SetActive(true);
            card->TryShowGildingEffect();
        }
        // The card's fiber is not awaited here, so an effect longer than the interval overlaps the
        // next card's.
        mListSubCo.push_back(TimingMgr::RunBattleFiber(DealOneCard(card, path, i, count), Segment::Manual));
        co_yield TimingMgr::BattleWaitTime(kCardInterval, false);
    }
    BattleAPI::FireEventSelCardNum(side, true, true);
}

Routine BattleSubSendCard::DealOneCard(Ref<ZR::HandCard> card, std::string builderPath, int32_t curCnt,
                                       int32_t maxCnt) {
    // The position is read only after the effect has ended; read earlier, it would be that of a
    // card still on its way. Without a card or an anchor no place is noted.
    co_yield TimingMgr::WaitUntilDone(
        TimingMgr::RunBattleFiber(OneCardPlay(card, std::move(builderPath), curCnt, maxCnt, false), Segment::Manual));
    // Kept by the anchor's space, so that the card stays there when a window of another shape moves the anchor.
    const Ref<Transform> anchor = card ? GoCacheMgr::Ins()->GetHandCardArea(card->BattleSide) : nullptr;
    if (anchor) card->SwapDealtPlace = anchor->WorldToLocalPoint(card->GetTransform()->Position());
}

bool BattleSubSendCard::ifShowCanUseEffect(int32_t side) {
    return side == GlobalDataDefine::BATTLECAMP_ME();
}

// --- After the swap ---

BattleSubAfterSwapCard::Param::Param(std::string sName) : ISubCoParam{{std::move(sName)}} {}

std::string BattleSubAfterSwapCard::CoTag() const {
    return "BattleSubAfterSwapCard";
}

Routine BattleSubAfterSwapCard::DoExcecute(Boxed<ISubCoParam>) {
    const int32_t ownSide = GlobalDataDefine::BATTLECAMP_ME();
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(ownSide);
    // Without own player data the whole show is skipped, the opponent's cards included.
    if (!player) co_return;

    TryPlayDropCard(player, "Battle_UIEffect_SwapCard_DropCard");
    co_yield WaitForSubCo();

    // The finished handles are dropped, so that the next wait covers only the replacements.
    mListSubCo.clear();
    TryPlayGenNewCard(player, "Battle_UIEffect_SwapCard_GenNewCard");
    co_yield WaitForSubCo();

    mListSubCo.clear();
    // The cards of both sides go to their hands side by side; a missing opponent just ends its
    // fiber at once.
    mListSubCo.push_back(TimingMgr::RunBattleFiber(
        SendCardToPlayerHand(player, "Battle_UIEffect_SwapCard_ToHand", true), Segment::Manual));
    const Ref<BattlePlayerData> opponent =
        BattleDataManager::Ins()->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ENEMY());
    mListSubCo.push_back(TimingMgr::RunBattleFiber(
        SendCardToPlayerHand(opponent, "Opponent_Battle_UIEffect_SwapCard_ToHand", false), Segment::Manual));
    co_yield WaitForSubCo();
}

void BattleSubAfterSwapCard::TryPlayDropCard(Ref<BattlePlayerData> player, std::string GlobalStr) {
    if (!player) return;
    const std::string path = GlobalPath(GlobalStr);
    const BattlePlayerData::HandCardSequence next = player->ForEachSelectedCardOfSwapPhase();
    // The sequence hands out one card per call, and a null ends the loop.
    while (const Ref<ZR::HandCard> card = next()) {
        card->HideGildingEffect();
        const RoutineHandle play =
            TimingMgr::RunBattleFiber(OneCardPlay(card, path, card->SwapCardIndex, OwnSwapCount(), false));
        // Only this follow-up goes on the list: it waits for the effect and then gives the card
        // back, so waiting for it covers both.
        mListSubCo.push_back(TimingMgr::RunBattleFiber(OnDropOnCardFinished(play, card)));
    }
}

void BattleSubAfterSwapCard::TryPlayGenNewCard(Ref<BattlePlayerData> player, std::string GlobalStr) {
    if (!player) return;
    const std::string path = GlobalPath(GlobalStr);
    const BattlePlayerData::HandCardSequence next = player->ForEachCreateNewCardOfSwapPhase();
    while (const Ref<ZR::HandCard> card = next()) {
        card->TryShowGildingEffect();
        mListSubCo.push_back(
            TimingMgr::RunBattleFiber(OneCardPlay(card, path, card->SwapCardIndex, OwnSwapCount(), false)));
    }
    // Fires as soon as the effects have been started, not when they end.
    BattleAPI::FireEventSelCardNum(player->side(), true, true);
}

// The fiber runs on after TryPlayDropCard's loop has moved to the next card, so the handle and the
// card are taken by value.
Routine BattleSubAfterSwapCard::OnDropOnCardFinished(RoutineHandle oneDropCo, Ref<ZR::HandCard> handCard) {
    co_yield TimingMgr::WaitUntilDone(oneDropCo);
    BattleHUDManager::Ins()->ReturnHandCardCom(handCard, false);
}

Routine BattleSubAfterSwapCard::SendCardToPlayerHand(Ref<BattlePlayerData> player, std::string GlobalStr,
                                                     bool ifAddCardCanuse) {
    if (!player) co_return;
    const std::string path = GlobalPath(GlobalStr);
    int32_t added = 0;
    const BattlePlayerData::HandCardSequence next = player->ForEachAllCards();
    while (const Ref<ZR::HandCard> card = next()) {
        // Only the own side passes true; its cards go through ToHand with their exchange index
        // before their effect starts.
        if (ifAddCardCanuse) BattleUtils::ToHand(card, player, card->SwapCardIndex);
        card->HideDiscard();
        card->HideGildingEffect();
        mListSubCo.push_back(
            TimingMgr::RunBattleFiber(OneCardPlay(card, path, card->SwapCardIndex, OwnSwapCount(), true)));
        // The count runs 1, 2, 3 as the effects start, so it can be ahead of the cards whose
        // effect has ended.
        player->RecordAddedToHandListCount(++added);
        co_yield TimingMgr::BattleWaitTime(kCardInterval, false);
    }
    // Both events fire one interval after the last card has started, without waiting for its
    // effect; with no cards they fire at once.
    BattleAPI::FireEventHandCardRefreshGoList(player->side(), false);
    BattleAPI::FireEventSelCardNum(player->side(), true, true);
}

}  // namespace QVClient::Battle
