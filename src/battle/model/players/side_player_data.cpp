/*
 * Keeps the deck and hand of one side of a battle, as real cards in SeenCardPlayerData and as two
 * counters in BlindCardPlayerData. BattleStartParseData and FightStarParseData run the base parser
 * first and then pass the wire's values to SyncBattleDeck and SyncBattleHandCard; between such
 * records, calls like TakeToHand and Discard adjust the state. InitSwapGameCard fills
 * swapCardSceneNodeList, on which the exchange methods of the base class work. For a draw, infos
 * are gathered in a MainPullCardInfoList, split by DoGroupPullCard, and released together when
 * that list returns to its pool.
 */
#include "battle/model/players/side_player_data.h"

#include <algorithm>

#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/scene/transform.h"
#include "lua/qv_lua_manager.h"
#include "protocol/records/battle_board.h"
#include "protocol/records/battle_flow.h"
#include "tables/rows/cards.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

namespace {

/// The scripts' node under which the opening hand is shown for the swap.
constexpr const char* SWAP_CARD_NODE = "SwapCardNode";
/// Where the opponent's exchanged cards wait, out of sight, until the presentation flies them in.
constexpr float SWAP_PARKED_POS = 9999;

// A null card and a card without a table row both give INVALID_INT, so callers can compare ids
// without checking first.
int32_t RowId(const Ref<ZRCard>& card) {
    auto row = card ? card->info() : nullptr;
    return row ? row->ID() : GlobalDataDefine::INVALID_INT;
}

// Expects a card, unlike RowId. A card without a table row counts as rarity 0.
int32_t Rarity(const Ref<ZRCard>& card) {
    auto row = card->info();
    return row ? row->Rarity() : 0;
}

// Cheapest first; of equal cost the rarer first.
void SortDeck(std::vector<Ref<ZRCard>>& deck) {
    // The sort is not stable, so entries equal in both cost and rarity may come out in any order.
    // The comparison reads through its arguments, so the deck must hold no null entry.
    std::ranges::sort(deck, [](const Ref<ZRCard>& a, const Ref<ZRCard>& b) {
        if (a->Cost != b->Cost) return a->Cost < b->Cost;
        return Rarity(a) > Rarity(b);
    });
}

// A missing list becomes an empty one, which makes SyncBattleDeck empty the deck instead of
// leaving the old one.
std::vector<int32_t> Values(const Ref<List<int32_t>>& list) {
    return list ? std::vector<int32_t>(list->begin(), list->end()) : std::vector<int32_t>();
}

// The member pointer lets one helper read either the deck or the hand count. Without hero info the
// count is 0.
int32_t HeroCount(const Protocol::BattlerSimple& netData, int32_t Protocol::HeroInfo::* field) {
    return netData.heroInfo ? (*netData.heroInfo).*field : 0;
}

}  // namespace

// Merges equal ids into one entry with a count: the ids 7, 3, 7 become an entry for 7 with count 2
// and one for 3 with count 1. The old entries go back to their pool first.
void SeenCardPlayerData::SyncBattleDeck(const std::vector<int32_t>& deckIds) {
    for (const auto& entry : mListCardDeck) entry->ReturnToPool();
    mListCardDeck.clear();
    // The map counts; the first appearance of each id keeps the order.
    std::vector<int32_t> order;
    for (int32_t id : deckIds) {
        // The old count is tested before it is raised, so an id enters the order list just once.
        if (mTempDeck[id]++ == 0) order.push_back(id);
    }
    for (int32_t id : order) {
        Ref<ZRCard> entry = ZRCard::CreateCardByTypeId(id);
        entry->count = mTempDeck[id];
        mListCardDeck.push_back(entry);
    }
    // Has to be emptied here: with a count left over, the test for 0 above would fail on the next
    // rebuild and that type would be missing from the deck.
    mTempDeck.clear();
    SortDeck(mListCardDeck);
    QVLuaManager::RefreshCardView();
}

// Brings the hand in line with the wire while keeping the order the player sees. Cards absent from
// the wire are dropped, those still present are rebuilt in place, and new ones are appended in
// wire order. A hand of 1, 2, 3 and a wire of 3, 4, 1 give 1, 3, 4.
void SeenCardPlayerData::SyncBattleHandCard(const std::vector<Ref<Protocol::CardSimple>>& netHandCards) {
    // Looks through the whole wire hand, so of two records with the same uid the last one is used
    // for a card already held.
    auto lastWithUid = [&](int32_t uid) -> Ref<Protocol::CardSimple> {
        Ref<Protocol::CardSimple> found;
        for (const auto& net : netHandCards) {
            if (net && net->uid == uid) found = net;
        }
        return found;
    };
    for (size_t i = 0; i < mListCurHandCards.size();) {
        const Ref<ZRCard>& card = mListCurHandCards[i];
        Ref<Protocol::CardSimple> net = card ? lastWithUid(card->CardUID) : nullptr;
        if (!net) {
            // The index is not advanced after an erase, because the next card has moved into this
            // place.
            mListCurHandCards.erase(mListCurHandCards.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        mListCurHandCards[i] = ZRCard::CreateCardByNetCard(*net);
        ++i;
    }
    for (const auto& net : netHandCards) {
        if (!net) continue;
        // Tests against the hand as it grows, so a uid that occurs twice on the wire is appended
        // once.
        const bool inHand = std::ranges::any_of(
            mListCurHandCards, [&](const Ref<ZRCard>& card) { return card && card->CardUID == net->uid; });
        if (!inHand) mListCurHandCards.push_back(ZRCard::CreateCardByNetCard(*net));
    }
}

int32_t SeenCardPlayerData::GetHandCardCount() {
    return static_cast<int32_t>(mListCurHandCards.size());
}

// Sums the copies, whereas GetMergedDeckCardCount counts the entries: counts of 2 and 1 give 3
// here and 2 there.
int32_t SeenCardPlayerData::GetDeckCardCount() {
    int32_t total = 0;
    for (const auto& entry : mListCardDeck) total += entry->count;
    return total;
}

int32_t SeenCardPlayerData::GetMergedDeckCardCount() {
    return static_cast<int32_t>(mListCardDeck.size());
}

// Takes off one copy of the card's type; the entry itself goes when its count reaches 0. The view
// is refreshed even if no entry matched.
void SeenCardPlayerData::RemoveCardFromDeck(Ref<ZRCard> targetCard) {
    const int32_t id = RowId(targetCard);
    for (size_t i = 0; i < mListCardDeck.size(); ++i) {
        if (RowId(mListCardDeck[i]) != id) continue;
        if (--mListCardDeck[i]->count <= 0) mListCardDeck.erase(mListCardDeck.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    QVLuaManager::RefreshCardView();
}

void SeenCardPlayerData::AddCardToDeck(int32_t cardTypeId) {
    for (const auto& entry : mListCardDeck) {
        if (RowId(entry) == cardTypeId) {
            // Returns without sorting, since the count plays no part in the order. Only a new type
            // makes a sort necessary.
            ++entry->count;
            return;
        }
    }
    Ref<ZRCard> entry = ZRCard::CreateCardByTypeId(cardTypeId);
    entry->count = 1;
    mListCardDeck.push_back(entry);
    SortDeck(mListCardDeck);
}

// The index refers to the sorted list of types, not to single copies, so it runs up to
// GetMergedDeckCardCount() - 1. It may name another type after AddCardToDeck has sorted the list
// again.
Ref<ZRCard> SeenCardPlayerData::QueryDeckCardByIndex(int32_t dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int32_t>(mListCardDeck.size())) return nullptr;
    return mListCardDeck[dataIndex];
}

// The sid is compared with CardUID; an id that is not in the hand changes nothing.
void SeenCardPlayerData::Discard(int32_t sid) {
    auto found =
        std::ranges::find_if(mListCurHandCards, [&](const Ref<ZRCard>& card) { return card && card->CardUID == sid; });
    if (found != mListCurHandCards.end()) mListCurHandCards.erase(found);
}

void SeenCardPlayerData::TakeToHand(Ref<ZRCard> mccard) {
    if (!mccard) return;
    const bool inHand = std::ranges::any_of(
        mListCurHandCards, [&](const Ref<ZRCard>& card) { return card && card->CardUID == mccard->CardUID; });
    if (!inHand) mListCurHandCards.push_back(mccard);
}

Ref<ZRCard> SeenCardPlayerData::GetHandCardByIndex(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(mListCurHandCards.size())) return nullptr;
    return mListCurHandCards[index];
}

void SeenCardPlayerData::MoveToLastHand(Ref<ZRCard> mccard) {
    if (!mccard) return;
    auto found = std::ranges::find_if(
        mListCurHandCards, [&](const Ref<ZRCard>& card) { return card && card->CardUID == mccard->CardUID; });
    if (found == mListCurHandCards.end()) return;
    // A copy of the reference is needed because the erase invalidates the iterator, and the card
    // is pushed back afterwards.
    Ref<ZRCard> moved = *found;
    mListCurHandCards.erase(found);
    mListCurHandCards.push_back(moved);
}

void SeenCardPlayerData::ResetNewHandCardCache() {
    mListCacheNewHandCards.clear();
}

// Replaces the ids of the previous deal instead of adding to them, so CheckIsNewHandCard answers
// for the latest deal alone.
void SeenCardPlayerData::SyncNewCardLastRound(const std::vector<int32_t>& netListCardUID) {
    ResetNewHandCardCache();
    mListCacheNewHandCards.insert(netListCardUID.begin(), netListCardUID.end());
}

bool SeenCardPlayerData::CheckIsNewHandCard(int32_t uId) {
    return mListCacheNewHandCards.contains(uId);
}

// The new card takes over the old one's place in the hand. The old card is returned to its pool
// only after the slot has stopped pointing to it. An unknown uid changes nothing, and the new card
// is then not added.
void SeenCardPlayerData::ReplaceHandCard(int32_t oldUid, Ref<ZRCard> newCard) {
    auto found = std::ranges::find_if(mListCurHandCards,
                                      [&](const Ref<ZRCard>& card) { return card && card->CardUID == oldUid; });
    if (found == mListCurHandCards.end()) return;
    Ref<ZRCard> old = *found;
    *found = newCard;
    old->ReturnToPool();
}

// Starts the exchange by building a shown card for each card in the hand. The earlier shown cards
// and the selection are forgotten first, but dropCardIDListCache is not, because it may already
// hold a selection received through SyncSelectedCard.
void SeenCardPlayerData::InitSwapGameCard() {
    swapCardSceneNodeList.clear();
    selectedSwapCardIndex.clear();
    const bool ifSeenCard = BattleDataManager::IsPlayerSide(side());
    const int32_t handCount = GetHandCardCount();
    for (int32_t i = 0; i < handCount; ++i) {
        Ref<ZRCard> card = GetHandCardByIndex(i);
        Ref<ZR::HandCard> shown =
            ZR::HandCard::CreateHandCard(GoCacheMgr::Ins()->GetLuaUINode(SWAP_CARD_NODE), ifSeenCard, true);
        if (!shown) continue;
        shown->Sel(card, Ref<BattlePlayerData>(this));
        shown->SwapCardIndex = i;
        swapCardSceneNodeList.push_back(shown);
        // Recognises a card chosen for dropping before it was shown, so that its discard state can
        // be set as soon as it appears.
        const bool dropped = card && std::find(dropCardIDListCache.begin(), dropCardIDListCache.end(), card->CardUID) !=
                                         dropCardIDListCache.end();
        if (dropped) shown->SwitchDiscard();
        shown->SetHandCardScale();
    }
    BattleAPI::FireEventSelCardNum(side(), true, true);
    // The cards come back to the hand one by one as the presentation sends them; a hand that could not be shown
    // whole stays as it is, so that no card is lost.
    if (static_cast<int32_t>(swapCardSceneNodeList.size()) == handCount) {
        // Removes the cards from the hand because TakeToHand ignores a uid that is already there;
        // each card can then be added again when it arrives.
        mListCurHandCards.clear();
    } else {
        QVLog::Warning("InitSwapGameCard showed {0} of {1} hand cards; the hand is kept",
                       static_cast<int32_t>(swapCardSceneNodeList.size()), handCount);
    }
}

// The hand must be present in netData, as it is dereferenced directly. The deck ids may be
// missing, which empties the deck.
void SeenCardPlayerData::BattleStartParseData(const Protocol::BattlerSimple& netData) {
    BattlePlayerData::BattleStartParseData(netData);
    SyncBattleDeck(Values(netData.deckIDs));
    SyncBattleHandCard(*netData.hand);
}

void SeenCardPlayerData::DeploymentStartParseData(const Protocol::BattlerSimple& netData) {
    BattlePlayerData::DeploymentStartParseData(netData);
    // Hero info is optional; without it this step is skipped and the deck and hand are still
    // taken.
    if (netData.heroInfo) setSPData(*netData.heroInfo);
    SyncBattleDeck(Values(netData.deckIDs));
    SyncBattleHandCard(*netData.hand);
}

void SeenCardPlayerData::FightStarParseData(const Protocol::BattlerSimple& netData) {
    BattlePlayerData::FightStarParseData(netData);
    SyncBattleDeck(Values(netData.deckIDs));
    SyncBattleHandCard(*netData.hand);
    if (netData.heroInfo) setSPData(*netData.heroInfo);
}

// Gives back the cards of both lists before clearing them, so the next user of this pooled object
// starts with an empty deck and hand.
void SeenCardPlayerData::doOnReturnToPool() {
    for (const auto& entry : mListCardDeck) {
        if (entry) entry->ReturnToPool();
    }
    for (const auto& card : mListCurHandCards) {
        if (card) card->ReturnToPool();
    }
    mListCardDeck.clear();
    mListCurHandCards.clear();
}

// Sets an absolute number, which overrides whatever the single steps of RemoveCardFromDeck and
// AddCardToDeck had added up to.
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

// Types are unknown on this side, so copies cannot be merged and the plain count is returned.
int32_t BlindCardPlayerData::GetMergedDeckCardCount() {
    return mDeckCardCount;
}

// The card is ignored, since any card leaving the deck lowers the count by one.
void BlindCardPlayerData::RemoveCardFromDeck(Ref<ZRCard> /*card*/) {
    --mDeckCardCount;
}

void BlindCardPlayerData::AddCardToDeck(int32_t /*cardTypeId*/) {
    ++mDeckCardCount;
}

Ref<ZRCard> BlindCardPlayerData::QueryDeckCardByIndex(int32_t /*dataIndex*/) {
    return nullptr;
}

void BlindCardPlayerData::Discard(int32_t /*sid*/) {
    --mHandCardCount;
}

// With no ids to compare, there is no check for a card already held as on the seen side: every
// call adds one.
void BlindCardPlayerData::TakeToHand(Ref<ZRCard> /*mccard*/) {
    ++mHandCardCount;
}

Ref<ZRCard> BlindCardPlayerData::GetHandCardByIndex(int32_t /*index*/) {
    return ZRCard::CreateBlindCardStruct();
}

// Without known cards there is no hand order to change.
void BlindCardPlayerData::MoveToLastHand(Ref<ZRCard> /*mccard*/) {}

void BlindCardPlayerData::ResetNewHandCardCache() {}

// Shows the opponent's hand with placeholder cards, one per counted card. No hand list is emptied,
// as this side has none, and the hand count stays as it is.
void BlindCardPlayerData::InitSwapGameCard() {
    swapCardSceneNodeList.clear();
    selectedSwapCardIndex.clear();
    const bool ifSeenCard = BattleDataManager::IsPlayerSide(side());
    const int32_t count = GetHandCardCount();
    // Keeps the number between 0 and the most that can be shown. A count of -1, for example, deals
    // no card and is logged, because the clamped number differs from the count.
    const int32_t dealt = std::clamp(count, 0, UIHandCardList::MOST_SHOWN_HAND_CARDS);
    if (dealt != count) QVLog::Error("Side {0} is dealt {1} cards; {2} are shown", side(), count, dealt);
    for (int32_t i = 0; i < dealt; ++i) {
        // Each shown card gets its own blind card to be bound to, as there is no real card behind
        // it.
        Ref<ZRCard> card = ZRCard::CreateBlindCardStruct();
        Ref<ZR::HandCard> shown =
            ZR::HandCard::CreateHandCard(GoCacheMgr::Ins()->GetLuaUINode(SWAP_CARD_NODE), ifSeenCard, true);
        if (!shown) continue;
        shown->Sel(card, Ref<BattlePlayerData>(this));
        shown->SwapCardIndex = i;
        swapCardSceneNodeList.push_back(shown);
        // Parked after binding, whatever the card back's set-up did with it.
        shown->GetTransform()->SetLocalPosition(Vec3(SWAP_PARKED_POS, SWAP_PARKED_POS, SWAP_PARKED_POS));
        shown->SetHandCardScale();
    }
    // Fired after the loop, and also when no card was dealt.
    BattleAPI::FireEventSelCardNum(side(), true, true);
}

void BlindCardPlayerData::BattleStartParseData(const Protocol::BattlerSimple& netData) {
    BattlePlayerData::BattleStartParseData(netData);
    // Both counts come from the hero info; if that is missing, deck and hand are set to 0.
    SyncBattleDeck(HeroCount(netData, &Protocol::HeroInfo::deckCount));
    SyncBattleHandCard(HeroCount(netData, &Protocol::HeroInfo::handCount));
}

void BlindCardPlayerData::DeploymentStartParseData(const Protocol::BattlerSimple& netData) {
    BattlePlayerData::DeploymentStartParseData(netData);
    if (netData.heroInfo) setSPData(*netData.heroInfo);
}

void BlindCardPlayerData::FightStarParseData(const Protocol::BattlerSimple& netData) {
    BattlePlayerData::FightStarParseData(netData);
    SyncBattleDeck(HeroCount(netData, &Protocol::HeroInfo::deckCount));
    SyncBattleHandCard(HeroCount(netData, &Protocol::HeroInfo::handCount));
}

void BlindCardPlayerData::BattleStartParsePlayerBaseData(const Protocol::BattlerInfoSimple& netBaseData) {
    BattlePlayerData::BattleStartParsePlayerBaseData(netBaseData);
}

std::string BlindCardPlayerData::ToString() const {
    return BattlePlayerData::ToString();
}

void BlindCardPlayerData::OnReturnToPool() {
    BattlePlayerData::OnReturnToPool();
}

void BlindCardPlayerData::OnGetFromPool() {
    BattlePlayerData::OnGetFromPool();
}

// Zeroes the counters so that a reused object does not start with the counts of an earlier battle.
void BlindCardPlayerData::doOnReturnToPool() {
    mDeckCardCount = 0;
    mHandCardCount = 0;
}

void PullCardInfo::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    // A draw without a card sets no place: a reused info must not keep the last one's.
    pullCardType = PullCardType::PullCard;
    // Drops just the reference; the card itself is not given back to its pool here.
    card = nullptr;
    hitValue = 0;
    buffId = 0;
    locationStatus = Protocol::LocationStatus::DEFAULT_LOCATION_STATUS;
}

// Relies on lists being emptied when they return to the pool, so the given info becomes item 0.
// DoGroupPullCard compares later infos with that item.
Ref<PullCardInfoList> PullCardInfoList::CreateWithAdd(Ref<PullCardInfo> cardInfo) {
    Ref<PullCardInfoList> list = MemObjPool<PullCardInfoList>::GetObj();
    list->AddPullCardInfo(std::move(cardInfo));
    return list;
}

void PullCardInfoList::AddPullCardInfo(Ref<PullCardInfo> cardInfo) {
    mPullCardList.push_back(std::move(cardInfo));
}

int32_t PullCardInfoList::Count() const {
    return static_cast<int32_t>(mPullCardList.size());
}

// Checks both ends of the range, so asking an empty list for item 0 gives null.
Ref<PullCardInfo> PullCardInfoList::Item(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return mPullCardList[index];
}

// The infos are not returned here because a group holds the same ones as the main list; returning
// them from both would put them in the pool twice.
void PullCardInfoList::OnReturnToPool() {
    PooledObject::OnReturnToPool();
    mPullCardList.clear();
}

std::map<int32_t, Ref<PullCardInfoList>>& MainPullCardInfoList::GroupedPullCardInfo() {
    return mGroupedPullCardInfo;
}

void MainPullCardInfoList::SetGroupedPullCardInfo(std::map<int32_t, Ref<PullCardInfoList>> value) {
    mGroupedPullCardInfo = std::move(value);
}

// Splits the draw into runs of like cards, looking only at the current group, so the order of the
// draw is kept. With equal buffIds and a limit of at least 2, the types PullCard, PullCard,
// BurnCard, GhostCard, GhostCard give four groups: both pulls in 0, the burn in 1, and one ghost
// each in 2 and 3.
void MainPullCardInfoList::DoGroupPullCard() {
    if (mPullCardList.empty()) return;
    int32_t group = 0;
    mGroupedPullCardInfo[group] = CreateWithAdd(mPullCardList.front());
    for (size_t i = 1; i < mPullCardList.size(); ++i) {
        const Ref<PullCardInfo>& info = mPullCardList[i];
        const Ref<PullCardInfoList>& current = mGroupedPullCardInfo[group];
        const Ref<PullCardInfo> first = current->Item(0);
        // An info joins if it has the type and buffId of the group's first one and the group is
        // below the table's limit. GhostCard and DestroyCard infos stand alone at all times. A
        // null info also gets its own group, and the info after it starts another.
        const bool joins = first && info && first->pullCardType == info->pullCardType &&
                           first->buffId == info->buffId && info->pullCardType != PullCardType::GhostCard &&
                           info->pullCardType != PullCardType::DestroyCard &&
                           current->Count() < ZRTable::Instance()->GetGlobalIntValue("PullCardMaxCount");
        if (joins) {
            current->AddPullCardInfo(info);
        } else {
            // The number is raised before it is used as the key, so the groups are numbered
            // without gaps from 0.
            mGroupedPullCardInfo[++group] = CreateWithAdd(info);
        }
    }
}

// The groups go first, and returning them clears only their references. The infos are then
// returned once, from the main list. The base call has to come last, because it empties
// mPullCardList, which the loop still needs.
void MainPullCardInfoList::OnReturnToPool() {
    for (const auto& [group, list] : mGroupedPullCardInfo) {
        if (list) list->ReturnToPool();
    }
    mGroupedPullCardInfo.clear();
    for (const auto& info : mPullCardList) {
        if (info) info->ReturnToPool();
    }
    PullCardInfoList::OnReturnToPool();
}

}  // namespace QVClient::Battle
