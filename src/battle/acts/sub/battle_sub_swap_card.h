// The opening-hand swap on the battle screen: the exchange cards of both sides dealt one by one, and, once the server
// has confirmed the swap, the cards given back, their replacements, and every card going into its hand.
//
//   co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSwapPhaseSendCard());

#pragma once

#include "battle/acts/battle_co_sub_base.h"

namespace ZR {
class HandCard;
}  // namespace ZR

namespace QVClient::Battle {

class BattlePlayerData;

class BattleSubSwapCardBase : public BattleCoSubBase {
public:
    /// Plays one card's UI effect for its side, and waits for it; nothing without a builder.
    Routine OneCardPlay(Ref<ZR::HandCard> handCard, std::string builderPath, int32_t curCnt, int32_t maxCnt,
                        bool addToHandCardList);
};

/// Deals the exchange cards of both sides, one every 0.3 s of battle time on each side.
class BattleSubSendCard : public BattleSubSwapCardBase {
public:
    struct Param : ISubCoParam {
        explicit Param(std::string sName);
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
    Routine PlayerSendCard(int32_t side, std::string GlobalStr);
    /// Deals one card, and notes where it landed by its side's hand anchor.
    NO_SCRIPT Routine DealOneCard(Ref<ZR::HandCard> card, std::string builderPath, int32_t curCnt, int32_t maxCnt);
    /// Whether the side's cards show that they can be used: only the own side's.
    bool ifShowCanUseEffect(int32_t side);
};

/// Shows the confirmed swap: cards given back, replacements made, and both hands filled.
class BattleSubAfterSwapCard : public BattleSubSwapCardBase {
public:
    struct Param : ISubCoParam {
        explicit Param(std::string sName);
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
    /// Starts the give-back effect of every card the player selected, without waiting.
    void TryPlayDropCard(Ref<BattlePlayerData> player, std::string GlobalStr);
    /// Makes and starts the effect of every replacement card, without waiting.
    void TryPlayGenNewCard(Ref<BattlePlayerData> player, std::string GlobalStr);
    /// Gives the hand card back to its pool once that card's effect has ended.
    Routine OnDropOnCardFinished(RoutineHandle oneDropCo, Ref<ZR::HandCard> handCard);
    Routine SendCardToPlayerHand(Ref<BattlePlayerData> player, std::string GlobalStr, bool ifAddCardCanuse);
};

}  // namespace QVClient::Battle
