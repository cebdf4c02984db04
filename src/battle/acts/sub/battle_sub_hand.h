// The sub-procedures of cards moving around the hands: a draw from an empty deck that hurts the hero, a hand card
// thrown away by an effect, and a unit that goes back to the hand.
//
//   co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSubPullCardFatigue(side, 3, true, false));

#pragma once

#include <cstdint>
#include <string>

#include "battle/acts/battle_co_sub_base.h"

namespace QVClient::Battle {

class BattleActionHit;
class Entity;

/// The base of the draw sub-procedures.
class BattleSubPullCardBase : public BattleCoSubBase {
public:
    /// The parameters of a draw sub-procedure.
    struct ISubPullCardParam : ISubCoParam {
        explicit ISubPullCardParam(std::string sName) : ISubCoParam{{std::move(sName)}} {}
        virtual ~ISubPullCardParam() = default;
        /// The draw belongs to an act started by the action walk.
        virtual bool IfBattleMainAction() const = 0;
    };
};

/// An empty-deck card plays its effect, then the hero shows the fatigue damage.
class BattleSubPullCardFatigue : public BattleSubPullCardBase {
public:
    struct Param : ISubPullCardParam {
        Param(std::string sName, int32_t playerCamp, int32_t hurtValue, bool ifBattleMainAction, bool IfEditorSim);
        bool IfBattleMainAction() const override;

        int32_t hurtValue = 0;
        int32_t playerCamp = 0;
        bool ifBattleMainAction = false;
        bool IfEditorSim = false;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
};

/// One hand card thrown away: its effect plays, it leaves the fan and the hand data, and enters the graveyard data
/// when the server says it goes there.
class BattleSubHandThrow : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string sName, Ref<BattleActionHit> hitInfo);

        Ref<BattleActionHit> hitInfo;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
};

/// A unit on the board goes back to the hand, with the caster's effect aimed at it.
class BattleSubBackHand : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string sName, Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo);

        Ref<Entity> efxEntity;
        Ref<BattleActionHit> hitInfo;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
};

}  // namespace QVClient::Battle
