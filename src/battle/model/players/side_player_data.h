// The two kinds of a side's player: the own side, whose deck and hand the client knows, and the opponent, of whom it
// knows only counts. Also the records of one side's draw, grouped for the presentation.
//
//   auto me = Cast<SeenCardPlayerData>(battleData->GetBattlePlayerDataByCamp(1));
//   me->SyncBattleHandCard(netBattler.hand);

#pragma once

#include <map>
#include <set>
#include <vector>

#include "battle/model/players/battle_player_data.h"
#include "protocol/records/battle_action.h"

namespace QVClient::Battle {

/// The own side: the deck as card types with counts, the hand as cards in hand order.
class SeenCardPlayerData : public BattlePlayerData {
public:
    /// Rebuilds the deck from one type id per copy.
    void SyncBattleDeck(const std::vector<int32_t>& deckIds);
    /// Merges the wire hand into the hand.
    void SyncBattleHandCard(const std::vector<Ref<Protocol::CardSimple>>& netHandCards);

    /// The number of copies.
    int32_t GetHandCardCount() override;
    int32_t GetDeckCardCount() override;
    /// The number of card types.
    int32_t GetMergedDeckCardCount() override;
    void RemoveCardFromDeck(Ref<ZRCard> targetCard) override;
    void AddCardToDeck(int32_t cardTypeId) override;
    Ref<ZRCard> QueryDeckCardByIndex(int32_t dataIndex) override;
    /// The card is not given back to its pool: it lives on on the board or in the graveyard.
    void Discard(int32_t sid) override;
    /// Nothing when a card with that unique id is already in the hand.
    void TakeToHand(Ref<ZRCard> mccard) override;
    Ref<ZRCard> GetHandCardByIndex(int32_t index) override;
    void MoveToLastHand(Ref<ZRCard> mccard) override;
    void ResetNewHandCardCache() override;
    void SyncNewCardLastRound(const std::vector<int32_t>& netListCardUID) override;
    bool CheckIsNewHandCard(int32_t uId) override;
    /// Gives the old card back to its pool.
    void ReplaceHandCard(int32_t oldUid, Ref<ZRCard> newCard) override;
    void InitSwapGameCard() override;
    /// Also takes the deck and the hand.
    void BattleStartParseData(const Protocol::BattlerSimple& netData) override;
    /// Also takes the mana, the deck and the hand.
    void DeploymentStartParseData(const Protocol::BattlerSimple& netData) override;
    /// Also takes the deck, the hand and the mana.
    void FightStarParseData(const Protocol::BattlerSimple& netData) override;

    /// One entry per card type, its `count` the copies; kept sorted.
    std::vector<Ref<ZRCard>> mListCardDeck;
    std::vector<Ref<ZRCard>> mListCurHandCards;
    /// Scratch counts while the deck is rebuilt.
    std::map<int32_t, int32_t> mTempDeck;

protected:
    void doOnReturnToPool() override;

    /// Unique ids of the cards dealt in the last deal.
    std::set<int32_t> mListCacheNewHandCards;
};

/// The opponent: only the counts of deck and hand.
class BlindCardPlayerData : public BattlePlayerData {
public:
    void SyncBattleDeck(int32_t cardHeapCount);
    void SyncBattleHandCard(int32_t curCount);

    int32_t GetHandCardCount() override;
    int32_t GetDeckCardCount() override;
    int32_t GetMergedDeckCardCount() override;
    void RemoveCardFromDeck(Ref<ZRCard> card) override;
    void AddCardToDeck(int32_t cardTypeId) override;
    /// None.
    Ref<ZRCard> QueryDeckCardByIndex(int32_t dataIndex) override;
    void Discard(int32_t sid) override;
    void TakeToHand(Ref<ZRCard> mccard) override;
    /// A new face-down card for every index, a fresh pooled object per call.
    Ref<ZRCard> GetHandCardByIndex(int32_t index) override;
    void MoveToLastHand(Ref<ZRCard> mccard) override;
    void ResetNewHandCardCache() override;
    void InitSwapGameCard() override;
    /// Also takes the deck and hand counts.
    void BattleStartParseData(const Protocol::BattlerSimple& netData) override;
    /// Also takes the mana; the counts are not reported at this moment.
    void DeploymentStartParseData(const Protocol::BattlerSimple& netData) override;
    /// Also takes the deck and hand counts.
    void FightStarParseData(const Protocol::BattlerSimple& netData) override;
    void BattleStartParsePlayerBaseData(const Protocol::BattlerInfoSimple& netBaseData) override;
    std::string ToString() const override;

    int32_t mDeckCardCount = 0;
    int32_t mHandCardCount = 0;

protected:
    void OnGetFromPool() override;
    void OnReturnToPool() override;
    void doOnReturnToPool() override;
};

enum class PullCardType : int32_t { PullCard = 0, BurnCard = 1, GhostCard = 2, DestroyCard = 3 };

/// One card of a draw.
class PullCardInfo : public PooledObject {
public:
    PullCardType pullCardType = PullCardType::PullCard;
    /// None for a `GhostCard`.
    Ref<ZRCard> card;
    int32_t hitValue = 0;
    int32_t buffId = 0;
    Protocol::LocationStatus locationStatus = Protocol::LocationStatus::DEFAULT_LOCATION_STATUS;

protected:
    void OnReturnToPool() override;
};

class PullCardInfoList : public PooledObject {
public:
    /// A pooled list holding the one info.
    static Ref<PullCardInfoList> CreateWithAdd(Ref<PullCardInfo> cardInfo);
    void AddPullCardInfo(Ref<PullCardInfo> cardInfo);
    int32_t Count() const;
    /// None outside the list.
    Ref<PullCardInfo> Item(int32_t index) const;

    std::vector<Ref<PullCardInfo>> mPullCardList;

protected:
    /// Clears the list without giving the infos back.
    void OnReturnToPool() override;
};

/// Every info of one side's draw, which it owns, and their groups 0, 1, 2 ... in draw order.
class MainPullCardInfoList : public PullCardInfoList {
public:
    std::map<int32_t, Ref<PullCardInfoList>>& GroupedPullCardInfo();
    void SetGroupedPullCardInfo(std::map<int32_t, Ref<PullCardInfoList>> value);
    /// Splits the list into its groups; once per use.
    void DoGroupPullCard();

    std::map<int32_t, Ref<PullCardInfoList>> mGroupedPullCardInfo;

protected:
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle
