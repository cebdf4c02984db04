// The sub-procedure that lands one blow on one victim: it waits for the striker's hit point, then posts the victim's
// HP loss and plays the hit effect on it. Without the hit event in time it posts and plays all the same.

#pragma once

#include <cstdint>
#include <string>

#include "battle/acts/battle_co_sub_base.h"
#include "battle/model/board/battle_pos_pointer.h"

namespace QVClient::Battle {

class BattleActionHit;
class Entity;

class BattleCoSubPlayHitEfx : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string name, uint32_t _id, BattlePosPointer _attackerPointer, float _timeOut, Ref<Entity> _v,
              Ref<BattleActionHit> _hit);

        /// The striking entity; the invalid id means there is no hit point to wait for.
        uint32_t attackEntityId = 0;
        /// Posted as the attacker of the HP change.
        BattlePosPointer attackerPointer;
        Ref<Entity> victimEntity;
        /// Real seconds; 0 or less waits without limit.
        float timeOut = 0;
        /// The hit whose value is posted; none posts no HP change.
        Ref<BattleActionHit> hitInfo;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
    /// Waits for the striker's hit event naming the victim, as its main victim or in its area-target set.
    Wait waitAttackerFireEvent(uint32_t attackEntityId, uint32_t victimEntityId, float timeOut);
};

}  // namespace QVClient::Battle
