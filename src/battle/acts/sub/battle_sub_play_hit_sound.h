// The sub-procedure that plays one victim's hit sound when the striker's blow lands on it, or at its time-out with the
// sound of a blow of no known kind.

#pragma once

#include <cstdint>
#include <string>

#include "battle/acts/battle_co_sub_base.h"

namespace QVClient::Battle {

class Entity;

class BattleSubPlayHitSound : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string name, uint32_t id, float timeOut, Ref<Entity> v);

        uint32_t attackEntityId = 0;
        Ref<Entity> victimEntity;
        /// Real seconds; 0 or less waits without limit.
        float timeOut = 0;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
    /// Waits for the striker's hit event whose main victim is this one; area targets are not consulted.
    Wait waitAttackerFireEvent(uint32_t attackEntityId, uint32_t victimEntityId, float timeOut);
};

}  // namespace QVClient::Battle
