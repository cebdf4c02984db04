// The player-input machines: one for looking at cards outside deployment, one for deploying. Both work over the one
// shared `QVOperationData`, and only the current one is updated.

#pragma once

#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/state_machine.h"

namespace QVClient::Scope {
class QVScope;
}

namespace QVClient::Battle {

class QVOperationData;
class QVBattleOpStateBase;

class QVBattleOpSMBase : public StateMachine<QVOperationData> {
public:
    /// Also the machine's index in the battle data singleton's list and its states' operation type.
    enum class E_MACHINETYPE : int32_t { BROWSING = 0, OPERATIONABLE = 1 };

    enum class E_STATEENUM : int32_t {
        /// Nothing selected; the first state of both machines.
        Normal = 0,
        /// An own hand card is lifted or dragged.
        CardSelecting = 1,
        /// A put card waits for its spell target.
        SpellSelecting = 2,
        /// A card is being put on the board.
        CardPutDone = 3,
        /// An opponent's card is lifted for viewing.
        CardSelecting_Opponent = 4,
        MAX = 5
    };

    enum class E_TRANSITIONEVT : int32_t {
        NONE = 0,
        NORMAL_2_CARDSEL_TOUCH = 1,
        NORMAL_2_CARDSEL_OPPONENT = 2,
        CARDSEL_2_Done_TOUCH = 3,
        CARDSEL_2_Done_DROP = 4,
        CARDSEL_2_NORMAL_TOUCH = 5,
        CARDSEL_2_NORMAL_DROP = 6,
        CARDSEL_2_NORMAL_FINISHBROWSING = 7,
        CARDSEL_2_NORMAL_INVALID_CARD = 8,
        CARDSEL_2_NORMAL_OPPONENT = 9,
        SPELLSEL_2_NORMAL_SUCCESS = 10,
        SPELLSEL_2_NORMAL_CANCEL = 11,
        DONE_2_NORMAL = 12,
        DONE_2_SPELLSEL = 13
    };
};

}  // namespace QVClient::Battle
