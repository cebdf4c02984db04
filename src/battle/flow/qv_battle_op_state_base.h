// The frame of every player-input state: one routine per visit, handlers that only record the next transition, and
// a scope for the state's listeners.

#pragma once

#include "battle/flow/qv_battle_op_sm_base.h"

namespace QVClient::Battle {

class QVBattleOpStateBase : public State<QVOperationData> {
public:
    /// Which machine's states may act: the browsing one, the deploying one, or either.
    enum class E_STATEOPTYPE : int32_t { BROWSING = 0, OPERATIONABLE = 1, COMMON = 2 };
};

}  // namespace QVClient::Battle
