// The sub-procedures that act on every deployed unit of one side at once: taking them all out of view around a
// spell's show and bringing them back after it, and rebuilding a side's display from its formation data.
//
//   co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSubDisappearDeploy(side));
//   ...  // the spell's effects
//   co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSubAppearDeploy(side));

#pragma once

#include "battle/acts/battle_co_sub_base.h"
#include "battle/model/board/battle_pos_pointer.h"

namespace QVClient::Battle {

class BattleFormation;
class ZRCard;

/// Every unit of the side dies as a face-down card, loses its buff HUD and chess info, and is hidden.
class BattleSubDisappearDeploy : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string sName, int32_t side);

        int32_t battleSide = 0;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
};

/// Every unit of the side comes back: a born one shown with its light, boss bar and buff HUD, an unborn one face down.
class BattleSubAppearDeploy : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string sName, int32_t side);

        int32_t battleSide = 0;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
};

/// Makes each node of the side show its formation card: kept, corrected, replaced, created or removed.
class BattleSubInitFormation : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string sName, int32_t battleSide);

        int32_t Side = 0;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
    /// The card registered for the entity standing at the position, or none.
    Ref<ZRCard> GetZRCard(BattlePosPointer pointer);
    /// The put that shows the node's card, or the invalid handle when the display is only adjusted or cleared.
    RoutineHandle InitFormtaionPutCard(Ref<BattleFormation> formation, bool isAutoFight, BattlePosPointer pointer);
};

}  // namespace QVClient::Battle
