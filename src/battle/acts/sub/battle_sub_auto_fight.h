// The player's deployment moves of a round: the undo that takes recorded moves back from the newest, restoring the
// board, the hand and the mana, and the automatic fight that takes every move back and sends the round start empty.
//
//   RoutineHandle undo = BattleAPI::StartReturnAction(true, side, false);   // one undo at a time

#pragma once

#include <cstdint>
#include <string>

#include "battle/acts/battle_co_sub_base.h"

namespace QVClient::Battle {

class BattleDeploymentAction;
class BattlePlayerData;

/// Undoes the newest deployment move (a push with the move it followed), or all of them, then announces the end.
class BattleSubReturnPlayerAction : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        /// Refund the mana.
        bool NeedReturSp = false;
        bool IsReturnAll = false;
        /// The camp whose moves are undone.
        int32_t Side = 0;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;

private:
    static Routine ReturnHeroSkill(Ref<BattleDeploymentAction> action, Ref<BattlePlayerData> player, int32_t side,
                                   bool refund);
    static Routine ReturnPutCard(Ref<BattleDeploymentAction> action, Ref<BattlePlayerData> player, int32_t side,
                                 bool refund);
};

/// Plays a deployment round for the player: takes back what was deployed, waits and sends the round start.
class BattleSubAutoFight : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {};

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
};

}  // namespace QVClient::Battle
