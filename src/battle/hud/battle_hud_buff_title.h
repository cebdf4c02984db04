// The row of a unit's lasting effects over it: status effects among the buff icons, abilities among the skill icons,
// paged when there are more than fit.

#pragma once

#include "battle/hud/pooled_mb.h"
#include "core/runtime/prelude.h"

namespace QVClient::Battle {

class BattleHUDBuffTitle : public BattleHUDUIBase {
protected:
    void onGet() override;
    void onReturn() override;
};

}  // namespace QVClient::Battle
