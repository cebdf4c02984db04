// The acts of the markers that structure a round: its beginning, the start of its fight and its end. They show the
// scripts' round tips and move the battle history on; none of them changes the battle data.

#pragma once

#include "battle/acts/battle_co_act_base.h"

namespace QVClient::Battle {

/// The round-begin tip.
class BattleMainRoundBegin : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

private:
    Routine DoRoundFightStep();
};

/// The fight's start shows the same tip as the round's beginning.
class BattleMainRoundFightStep : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

private:
    Routine DoRoundFightStep();
};

/// The round-end tip, unless only field warnings follow.
class BattleMainRoundEnd : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

protected:
    void OnReturnToPool() override;

private:
    Routine DoRoundEnd();

    Ref<List<Ref<ClientAction>>> remainActions = MakeList<Ref<ClientAction>>();
};

}  // namespace QVClient::Battle
