// The acts of hand cards thrown away: each side's cards (own side first) play their UI effects side by side, then
// leave the fan and the hand data, and, for a discard to the graveyard, enter the graveyard data. The opponent's cards
// are shown by face-up copies put where its last fan cards were.
//
//   BattleAPI::PlayFiber<BattleMainDiscardToGrave>(action, list, false);

#pragma once

#include <vector>

#include "battle/acts/battle_co_act_base.h"

namespace ZR {
class HandCard;
}

namespace QVClient::Battle {

class BattlePlayerData;
class SortedHitInfo;
struct BattleActionCard;

class BattleMainDiscardBase : public BattleCoActBase {
public:
    /// Whether the thrown cards' data goes into the graveyard.
    virtual bool ToGrave() const;

    Routine Discard(Ref<ClientAction> action, Ref<BattleFullField> bf);
    Routine ExecuteByCamp(Ref<SortedHitInfo> sortedHitInfo);

    /// A face-up hand card of the hit's card, bound to the player, put where the fan card is; none without a card.
    NO_SCRIPT static Ref<ZR::HandCard> MakeRevealedCopy(const BattleActionCard& card, Ref<BattlePlayerData> player,
                                                        Ref<ZR::HandCard> fanCard);

protected:
    void OnReturnToPool() override;

    /// The action's hits by side, index = side - 1; none where a side has no hits.
    Ref<List<Ref<SortedHitInfo>>> sortedHitInfo = MakeList<Ref<SortedHitInfo>>();
    /// The fan cards leaving the hand of the side being played.
    std::vector<Ref<ZR::HandCard>> handCards;
    /// The face-up copies shown for the opponent's fan cards.
    std::vector<Ref<ZR::HandCard>> trueHandCards;
};

class BattleMainDiscardToGrave : public BattleMainDiscardBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;
};

class BattleMainDiscardDisappear : public BattleMainDiscardBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;
    bool ToGrave() const override;
};

}  // namespace QVClient::Battle
