// The act of a unit turned into another card: hit by hit, the unit's model is replaced by the hit's card, its card is
// shown, a giant's boss bar comes back, and the abilities the hit reports are posted.

#pragma once

#include "battle/acts/battle_co_act_base.h"

namespace QVClient::Battle {

class BattleMainChangeCard : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;
    Routine ChangeCard(Ref<ClientAction> action, Ref<BattleFullField> bf);
};

/// The act of a card moved between places: it plays its action again as the act that fits the buff that moved it
/// (a draw, a return to the hand, a got card, a card leaving or entering a hand), and lasts as long as that act.
class BattleMainChangeLocation : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;
};

}  // namespace QVClient::Battle
