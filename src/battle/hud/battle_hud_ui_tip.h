// A tip over a unit: a heal or damage number, or a status text, that rises and fades. An entity's tips wait in its
// queue and start one after another.

#pragma once

#include <cstdint>

#include "battle/hud/pooled_mb.h"
#include "core/runtime/prelude.h"

namespace QVClient::Battle {

class BattleHUDUITip : public BattleHUDUIBase {
public:
    enum class E_TYPE : int32_t {
        STATUS = 0,
        NUM = 1,
    };

    /// Starts the tip's clock from 0, shows it and plays its animation from the start.
    void StartPlayHUDAnim();

    /// Seconds the tip stays after its animation starts.
    AUTHORED float LastingTime = 0;
    /// The negative of the largest float while the tip waits for its turn, 0 and upwards while it plays.
    float mElpasedTime = 0;
};

}  // namespace QVClient::Battle
