// Deaths on the board: the act of a Dead action, which lets every unit of its run of deaths die on its own, and the
// two sub-procedures of a unit's death and of a hero's.
//
//   RoutineHandle dying = BattleAPI::StartEntityDead(action->Index, 0, unit->EntityId(), false);

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/acts/battle_co_act_base.h"
#include "battle/acts/battle_co_sub_base.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/global_data_define.h"

namespace QVClient::Battle {

/// Shows its own death and the deaths that directly follow it, without waiting for the units to fall.
class BattleMainDead : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> board) override;

protected:
    void OnReturnToPool() override;

private:
    Routine Dead(Ref<ClientAction> action, Ref<BattleFullField> board);

    std::vector<Ref<ClientAction>> mListMergerDeadActions;
};

/// A unit leaves the board: its card goes to the graveyard, its slot lets it go, it plays its death and dissolves, and
/// its entity is destroyed. A giant's exit shows no death.
class BattleSubEntityDead : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        uint32_t EntityId = 0;
        /// No death presentation.
        bool isHideEffect = false;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
};

/// A hero falls: its death, the result death of its camp's units and the global hero death, then the wait for the
/// battle's result.
class BattleSubHeroDead : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        /// The hero's node.
        BattlePosPointer pointer;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
    Routine BaseDead();
    Routine GlobalDead();

protected:
    void OnReturnToPool() override;

private:
    /// The hero while it is still the one this run began with: entities are pooled, and one that has left the board
    /// may meanwhile stand for another unit.
    Ref<Entity> LiveHero() const;

    Ref<Entity> heroEntity;
    uint32_t heroEntityId = GlobalDataDefine::INVALID_ID;
};

}  // namespace QVClient::Battle
