// The act of a unit's talk: its bubbles, one after another over the unit that speaks.

#pragma once

#include "battle/acts/battle_co_act_base.h"

namespace QVClient::Battle {

class BattleMainTalk : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

protected:
    void OnReturnToPool() override;

private:
    Routine DoTalk(Ref<ClientAction> action, Ref<BattleFullField> bf);
};

}  // namespace QVClient::Battle
