// The record of the running battle: what the server has said of it, both players, the rounds with their action
// lists, and where in a round the flow is.

#pragma once

#include "battle/flow/battle_type.h"
#include "core/runtime/pooled_object.h"

namespace QVClient::Battle {

class QVBattleData : public PooledObject {
public:
    /// Which part of the battle the flow is in; it chooses the action list that the list queries use.
    enum class BattleDataPhase : int32_t {
        NONE = 0,
        E_STARTROUND = 1,
        E_STARTROUND_SWAP = 2,
        E_NORMALROUND_DEAL = 3,
        E_NORMALROUND_ACT = 4,
        E_NORMALROUND_EMBATTLE = 5
    };

    /// From the local player's view.
    enum class E_BATTLERESULT : int32_t { None = 0, Win = 1, Lose = 2, Draw = 3 };
};

}  // namespace QVClient::Battle
