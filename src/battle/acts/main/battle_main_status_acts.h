// The acts of values that change without a strike: a unit's statuses, a player's mana, the cost of hand cards and the
// variable parts of cards' skill texts. They set the client's copies and tell the board, the HUD and Lua.

#pragma once

#include <string>
#include <vector>

#include "battle/acts/battle_co_act_base.h"

namespace QVClient::Battle {

/// Takes statuses off units, first moving a unit whose position has changed.
class BattleMainChangeStatus : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) override;

private:
    Routine ChangeStatus(Ref<ClientAction> action, Ref<BattleFullField> board);
};

/// Gives the acting unit its new statuses.
class BattleMainChangeStatusAddBuff : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) override;

private:
    Routine ChangeStatusAddBuff(Ref<ClientAction> action, Ref<BattleFullField> board);
};

/// Shows each reported mana change of a player and pauses; the players' values are left as they were.
class BattleMainChangeMana : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) override;

private:
    Routine DoChangeMana(Ref<ClientAction> action, Ref<BattleFullField> board);
};

/// Tells the hand cards their new costs, for its own action and the cost changes that directly follow it.
class BattleMainChangeHandCost : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) override;

protected:
    void OnReturnToPool() override;

private:
    Routine ChangeHandCardCost(Ref<ClientAction> action, Ref<BattleFullField> board);

    std::vector<Ref<ClientAction>> changeHandCardActions;
};

/// Updates the skill texts of units on the board and of the own hand cards.
class BattleMainExplanChange : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) override;

private:
    Routine ChangeExplan(Ref<ClientAction> action, Ref<BattleFullField> board);
};

}  // namespace QVClient::Battle
