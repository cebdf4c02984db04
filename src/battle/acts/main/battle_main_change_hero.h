// The hero on its node: the act of a hero change, and the sub-procedures that create the hero's model, play its cast
// move and slow the battle down while a hero dies.
//
//   co_yield TimingMgr::WaitUntilDone(BattleAPI::StartCreateHero(side, true));

#pragma once

#include <cstdint>
#include <string>

#include "battle/acts/battle_co_act_base.h"
#include "battle/acts/battle_co_sub_base.h"
#include "battle/scene/builders/action_seq_builder.h"

namespace QVClient::Battle {

/// Applies each reported hero change, rebuilds the hero and shows its new hero-skill card.
class BattleMainChangeHero : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) override;

private:
    Routine DoChange(Ref<ClientAction> action, Ref<BattleFullField> board);
};

/// Loads a side's hero builder and has the hero slot create, or replace, the hero's main entity.
class BattleSubCreateHero : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        int32_t PlayerSide = 0;
        bool Replace = false;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
};

/// Plays one tagged sequence on a hero, then its idle.
class BattleSubHeroCastAction : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Ref<Entity> heroEntity;
        ActionSeqBuilder::E_SEQTAG targetSeqTag = ActionSeqBuilder::E_SEQTAG::IDLE;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
};

/// Runs the battle at the hero-death time scale for a stretch of real time, then at the default speed.
class BattleSubSlowMotion : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        /// Seconds of real time.
        float WaitTime = 0;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
};

}  // namespace QVClient::Battle
