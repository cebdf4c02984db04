// A unit's attack and life over it on the board, which play "Up" or "Down" when they change.

#pragma once

#include "battle/hud/pooled_mb.h"
#include "core/runtime/prelude.h"

namespace QVClient::Battle {

class BattleHUDChessInfo : public BattleHUDUIBase {
public:
    Vec3 GetEntityFollowingPos() override;
};

}  // namespace QVClient::Battle
