// The act of a field warning, which separates the stretches of a round: the tiles of its two positions get ready and
// the board pauses, unless another field warning or the round's end comes next.

#pragma once

#include "battle/acts/battle_co_act_base.h"

namespace QVClient::Battle {

class BattleMainTwinkle : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

private:
    Routine Twinkle(Ref<ClientAction> action, Ref<BattleFullField> bf);
};

}  // namespace QVClient::Battle
