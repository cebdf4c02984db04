/*
 * Tracks the deck and hand of a battle side in two forms. SeenCardPlayerData works from card
 * lists, while BlindCardPlayerData tracks deck and hand as two counters and answers card lookups
 * with a blind struct or null. The blind counters are set outright by the two Sync methods and
 * then moved by one per card, so they are right only if every later move is reported. In both
 * classes InitSwapGameCard resets the swap state and announces the selection. PullCardInfo and
 * PullCardInfoList are pooled records that let go of their contents on return.
 */
#include "battle/model/side_player_data.h"

#include <algorithm>

#include "battle/hud/battle_api.h"
#include "battle/hud/hand_card.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/unbuilt.h"
#include "battle/model/zr_card.h"

namespace QVClient::Battle {

void SeenCardPlayerData::SyncBattleDeck(const std::vector<int32_t>& /*deckIds*/) {
    BATTLE_UNBUILT();
}

void SeenCardPlayerData::SyncBattleHandCard(const std::vector<Ref<Protocol::CardSimple>>& /*netHandCards*/) {
    BATTLE_UNBUILT();
}

int32_t SeenCardPlayerData::GetHandCardCount() {
    return static_cast<int32_t>(mListCurHandCards.size());
}

int32_t SeenCardPlayerData::GetDeckCardCount() {
    BATTLE_UNBUILT();
    return 0;
}

int32_t SeenCardPlayerData::GetMergedDeckCardCount() {
    return static_cast<int32_t>(mListCardDeck.size());
}

void SeenCardPlayerData::RemoveCardFromDeck(Ref<ZRCard> /*card*/) {
    BATTLE_UNBUILT();
}

void SeenCardPlayerData::AddCardToDeck(int32_t /*cardTypeId*/) {
    BATTLE_UNBUILT();
}

Ref<ZRCard> SeenCardPlayerData::QueryDeckCardByIndex(int32_t /*dataIndex*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

void SeenCardPlayerData::Discard(int32_t /*sid*/) {
    BATTLE_UNBUILT();
}

void SeenCardPlayerData::TakeToHand(Ref<ZRCard> /*mccard*/) {
    BATTLE_UNBUILT();
}

Ref<ZRCard> SeenCardPlayerData::GetHandCardByIndex(int32_t /*index*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

void SeenCardPlayerData::MoveToLastHand(Ref<ZRCard> /*mccard*/) {
    BATTLE_UNBUILT();
}

// From here on CheckIsNewHandCard answers false for every uid until the cache is filled again.
void SeenCardPlayerData::ResetNewHandCardCache() {
    mListCacheNewHandCards.clear();
}

void SeenCardPlayerData::SyncNewCardLastRound(const std::vector<int32_t>& /*netListCardUID*/) {
    BATTLE_UNBUILT();
}

bool SeenCardPlayerData::CheckIsNewHandCard(int32_t uId) {
    return mListCacheNewHandCards.contains(uId);
}

void SeenCardPlayerData::ReplaceHandCard(int32_t /*oldUid*/, Ref<ZRCard> /*newCard*/) {
    BATTLE_UNBUILT();
}

// Both swap lists are emptied first, so a repeated call doesn't add to the nodes or selections of
// an earlier one. The hand list has to stay filled until the loop is done, because
// GetHandCardCount is its size and is read again on each pass.
void SeenCardPlayerData::InitSwapGameCard() {
    swapCardSceneNodeList.clear();
    selectedSwapCardIndex.clear();
    const bool ifSeenCard = BattleDataManager::IsPlayerSide(side());
    for (int32_t i = 0; i < GetHandCardCount(); ++i) {
        Ref<ZRCard> card = GetHandCardByIndex(i);
        Ref<ZR::HandCard> shown;
        // TODO(wire): HandCard::CreateHandCard, shown =
        // HandCard::CreateHandCard(GoCacheMgr::Ins()->GetLuaUINode("SwapCardNode"), ifSeenCard, true)
        (void)ifSeenCard;
        if (!shown) continue;
        // TODO(wire): HandCard::Sel, call shown->Sel(card, Ref<BattlePlayerData>(this))
        shown->SwapCardIndex = i;
        swapCardSceneNodeList.push_back(shown);
        const bool dropped = card && std::find(dropCardIDListCache.begin(), dropCardIDListCache.end(), card->CardUID) !=
                                         dropCardIDListCache.end();
        // TODO(wire): HandCard::SwitchDiscard, call shown->SwitchDiscard() when dropped, then shown->SetHandCardScale()
        (void)dropped;
    }
    // Sent before the hand is cleared, so a listener that runs inside this call still reads the
    // full hand.
    BattleAPI::FireEventSelCardNum(side(), true, true);
    // The cards come back to the hand one by one as the presentation sends them.
    mListCurHandCards.clear();
}

void SeenCardPlayerData::doOnReturnToPool() {
    BATTLE_UNBUILT();
}

// Replaces the counter rather than adding to it, so whatever RemoveCardFromDeck and AddCardToDeck
// did before is overwritten.
void BlindCardPlayerData::SyncBattleDeck(int32_t cardHeapCount) {
    mDeckCardCount = cardHeapCount;
}

void BlindCardPlayerData::SyncBattleHandCard(int32_t curCount) {
    mHandCardCount = curCount;
}

int32_t BlindCardPlayerData::GetHandCardCount() {
    return mHandCardCount;
}

int32_t BlindCardPlayerData::GetDeckCardCount() {
    return mDeckCardCount;
}

// Without card identities there is nothing to merge by, so this equals GetDeckCardCount.
int32_t BlindCardPlayerData::GetMergedDeckCardCount() {
    return mDeckCardCount;
}

// The card is ignored, so null counts too. Drawing takes two calls, since the deck and hand
// counters don't move each other: from deck 30 and hand 3, this gives 29 and TakeToHand then gives
// 4.
void BlindCardPlayerData::RemoveCardFromDeck(Ref<ZRCard> /*card*/) {
    --mDeckCardCount;
}

void BlindCardPlayerData::AddCardToDeck(int32_t /*cardTypeId*/) {
    ++mDeckCardCount;
}

// Null for every index, even while the deck counter is above 0, so a caller must check the result
// before using it.
Ref<ZRCard> BlindCardPlayerData::QueryDeckCardByIndex(int32_t /*dataIndex*/) {
    return nullptr;
}

void BlindCardPlayerData::Discard(int32_t /*sid*/) {
    --mHandCardCount;
}

void BlindCardPlayerData::TakeToHand(Ref<ZRCard> /*mccard*/) {
    ++mHandCardCount;
}

// The index is not checked against mHandCardCount, so a non-null result doesn't prove that the
// hand has a card at that position.
Ref<ZRCard> BlindCardPlayerData::GetHandCardByIndex(int32_t /*index*/) {
    return ZRCard::CreateBlindCardStruct();
}

// Order means nothing to a bare counter, so moving a card within the hand changes no state.
void BlindCardPlayerData::MoveToLastHand(Ref<ZRCard> /*mccard*/) {}

void BlindCardPlayerData::ResetNewHandCardCache() {}

// Unlike the seen version, the hand counter is kept at the end, so GetHandCardCount returns the
// same number before and after.
void BlindCardPlayerData::InitSwapGameCard() {
    swapCardSceneNodeList.clear();
    selectedSwapCardIndex.clear();
    const bool ifSeenCard = BattleDataManager::IsPlayerSide(side());
    for (int32_t i = 0; i < GetHandCardCount(); ++i) {
        Ref<ZRCard> card = ZRCard::CreateBlindCardStruct();
        Ref<ZR::HandCard> shown;
        // TODO(wire): HandCard::CreateHandCard, shown =
        // HandCard::CreateHandCard(GoCacheMgr::Ins()->GetLuaUINode("SwapCardNode"), ifSeenCard, true)
        (void)ifSeenCard, (void)card;
        if (!shown) continue;
        // TODO(wire): HandCard::Sel, call shown->Sel(card, Ref<BattlePlayerData>(this))
        shown->SwapCardIndex = i;
        swapCardSceneNodeList.push_back(shown);
        // TODO(wire): HandCard::SetHandCardScale, move shown's node to the local position (9999, 9999, 9999), then call
        // shown->SetHandCardScale()
    }
    BattleAPI::FireEventSelCardNum(side(), true, true);
}

void BlindCardPlayerData::OnGetFromPool() {
    BATTLE_UNBUILT();
}

// A pooled object is reused, so without these zeros the next battle would start from the old
// counts.
void BlindCardPlayerData::doOnReturnToPool() {
    mDeckCardCount = 0;
    mHandCardCount = 0;
}

void PullCardInfo::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    // Lets go of the card so that a record waiting in the pool doesn't keep a reference to it.
    card = nullptr;
}

Ref<PullCardInfoList> PullCardInfoList::CreateWithAdd(Ref<PullCardInfo> /*cardInfo*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

// Taken by value and moved in, so a caller can hand over its own reference with std::move. Null is
// not filtered out: it adds to Count, and Item then returns null for that position.
void PullCardInfoList::AddPullCardInfo(Ref<PullCardInfo> cardInfo) {
    mPullCardList.push_back(std::move(cardInfo));
}

int32_t PullCardInfoList::Count() const {
    return static_cast<int32_t>(mPullCardList.size());
}

Ref<PullCardInfo> PullCardInfoList::Item(int32_t index) const {
    // With two entries, 0 and 1 are valid, while -1 and 2 give null instead of reading outside the
    // vector.
    if (index < 0 || index >= Count()) return nullptr;
    return mPullCardList[index];
}

void PullCardInfoList::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    mPullCardList.clear();
}

// Hands out the object's own map, so changes made through the reference are changes to this
// object.
std::map<int32_t, Ref<PullCardInfoList>>& MainPullCardInfoList::GroupedPullCardInfo() {
    return mGroupedPullCardInfo;
}

// Replaces all groups at once; nothing of the previous map is merged in.
void MainPullCardInfoList::SetGroupedPullCardInfo(std::map<int32_t, Ref<PullCardInfoList>> value) {
    mGroupedPullCardInfo = std::move(value);
}

void MainPullCardInfoList::DoGroupPullCard() {
    BATTLE_UNBUILT();
}

void MainPullCardInfoList::OnReturnToPool() {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
