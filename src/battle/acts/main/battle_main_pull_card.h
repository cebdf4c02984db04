// The acts of cards that come into a hand: dealt or drawn from the deck, got from the deck or the graveyard, returned
// to the hand or appearing from nowhere; and of what happens instead when a drawn card cannot enter the hand (burnt
// when the hand is full, destroyed by an effect, or fatigue when the deck is empty). Each card plays three UI effects
// (pull, show, into the hand) through the UI-interaction sub-procedure, in groups of cards that fly side by side.
//
//   Ref<BattleMainDeal> deal = BattleAPI::PlayFiber<BattleMainDeal>(action, list, false);

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/acts/battle_co_act_base.h"
#include "battle/model/players/side_player_data.h"

namespace ZR {
class HandCard;
struct EventOnFullBattleEnd;
}  // namespace ZR

namespace Table {
class BuffersDefine;
}

namespace QVClient::Battle {

class BattlePlayerData;
class ZRCard;

/// Builder keys of the three steps (pull, show, hand) for the own side (row 0) and the opponent (row 1).
using PullCardKeyTable = std::array<std::array<std::string, 3>, 2>;

class BattleMainPullCardBase : public BattleCoActBase {
public:
    BattleMainPullCardBase();

    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;
    virtual const PullCardKeyTable& PullCardBuilderArray() const = 0;
    virtual const PullCardKeyTable& BurnCardBuilderArray() const = 0;
    virtual PullCardType GetPullCardType(Ref<BattleActionHit> hitInfo);
    /// The hand card of a card that enters the hand, or none when it cannot be made.
    virtual Ref<ZR::HandCard> PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                                  Protocol::LocationStatus locationStatus) = 0;

    /// One pooled list for each side, with the action's valid hits sorted in and grouped.
    void MergeAndGroupPullCardInfo(Ref<ClientAction> action);
    /// Step 0 pull, 1 show, 2 hand. A buff with its own three builders for the side gives the path itself; otherwise
    /// it is the global value of the type's key.
    std::string GetInteractionBuilderPath(int32_t index, bool isPlayerSide, PullCardType type,
                                          Ref<Table::BuffersDefine> buffInfo);
    /// A burnt or destroyed card is shown face up on both sides and leaves the deck.
    Ref<ZR::HandCard> PrepareBurnCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card);
    Routine PlayMyPullCard(Ref<ClientAction> action);
    Routine PlayGetCard(Ref<ClientAction> action, Ref<MainPullCardInfoList> infoList, int32_t side);
    /// The hero warns when its deck is down to one card or empty.
    void PlayLeftCardVoice(int32_t Side);
    void OnBattleFullEnd(ZR::EventOnFullBattleEnd& evtParam);
    /// False only for an act started as a sub-act.
    bool IfMainAction() const;

    /// The keys of destroyed draws.
    const PullCardKeyTable& DestroyCardBuilderArray() const;

protected:
    void OnReturnToPool() override;
    /// The rule of the deal act, which several acts share.
    PullCardType DealPullCardType(const Ref<BattleActionHit>& hitInfo);
    /// A face-up hand card for the own side, a card back for the opponent's, bound to the card.
    static Ref<ZR::HandCard> CreateBoundHandCard(const Ref<BattlePlayerData>& playerData, const Ref<ZRCard>& card);
    /// A pull-phase hand card, seen on the own side only, of a card that leaves the deck.
    static Ref<ZR::HandCard> PrepareDeckCardShow(const Ref<BattlePlayerData>& playerData, const Ref<ZRCard>& card);
    /// A card taken out of the graveyard: none without a card. The counts are refreshed once, before the card
    /// leaves the graveyard when `countsFirst`, else after.
    static Ref<ZR::HandCard> PrepareGraveCardShow(const Ref<BattlePlayerData>& playerData, const Ref<ZRCard>& card,
                                                  bool countsFirst);

    std::vector<Ref<MainPullCardInfoList>> mPullCardInfoList;
    std::vector<Ref<ZR::HandCard>> handCards;
    int32_t handCardHandleCount = 0;
    PullCardKeyTable destroyCardBuilderArray;
    std::vector<RoutineHandle> mSubCoList;

private:
    /// Returns the hand cards of a group that will not enter the hand.
    void ReturnPendingHandCards(size_t from);

    /// The battle ended while the act ran: what is left is not shown.
    bool battleFullEnded = false;
};

class BattleMainDeal : public BattleMainPullCardBase {
public:
    BattleMainDeal();

    std::string CoTag() const override;
    const PullCardKeyTable& PullCardBuilderArray() const override;
    const PullCardKeyTable& BurnCardBuilderArray() const override;
    PullCardType GetPullCardType(Ref<BattleActionHit> hitInfo) override;
    Ref<ZR::HandCard> PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                          Protocol::LocationStatus locationStatus) override;

private:
    PullCardKeyTable pullCardBuilderArray;
    PullCardKeyTable burnCardBuilderArray;
};

class BattleMainDraw : public BattleMainDeal {
public:
    std::string CoTag() const override;
    PullCardType GetPullCardType(Ref<BattleActionHit> hitInfo) override;
    Ref<ZR::HandCard> PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                          Protocol::LocationStatus locationStatus) override;
};

class BattleMainGetCardAppear : public BattleMainDeal {
public:
    std::string CoTag() const override;
    PullCardType GetPullCardType(Ref<BattleActionHit> hitInfo) override;
    Ref<ZR::HandCard> PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                          Protocol::LocationStatus locationStatus) override;
};

class BattleMainGetCardFromGrave : public BattleMainDeal {
public:
    std::string CoTag() const override;
    Ref<ZR::HandCard> PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                          Protocol::LocationStatus locationStatus) override;
};

class BattleMainGetCard : public BattleMainPullCardBase {
public:
    BattleMainGetCard();

    std::string CoTag() const override;
    const PullCardKeyTable& PullCardBuilderArray() const override;
    const PullCardKeyTable& BurnCardBuilderArray() const override;
    PullCardType GetPullCardType(Ref<BattleActionHit> hitInfo) override;
    Ref<ZR::HandCard> PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                          Protocol::LocationStatus locationStatus) override;

private:
    PullCardKeyTable pullCardBuilderArray;
    PullCardKeyTable burnCardBuilderArray;
};

class BattleMainBackHand : public BattleMainPullCardBase {
public:
    BattleMainBackHand();

    std::string CoTag() const override;
    const PullCardKeyTable& PullCardBuilderArray() const override;
    const PullCardKeyTable& BurnCardBuilderArray() const override;
    PullCardType GetPullCardType(Ref<BattleActionHit> hitInfo) override;
    Ref<ZR::HandCard> PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                          Protocol::LocationStatus locationStatus) override;

private:
    PullCardKeyTable pullCardBuilderArray;
    PullCardKeyTable burnCardBuilderArray;
};

}  // namespace QVClient::Battle
