// The working data that the two player-input machines share: everything a drag, a put, a push or a spell aim needs
// between events, and the client-side checks that keep the player from moves the server would refuse.

#pragma once

#include "battle/flow/qv_battle_op_sm_base.h"
#include "battle/flow/qv_battle_op_state_base.h"
#include "core/runtime/pooled_object.h"

namespace QVClient::Battle {

class QVOperationData : public PooledObject {
public:
    /// What a drag on a hand card means.
    enum class E_DRAGSTATE : int32_t {
        /// Not moved far enough.
        STABLE = 0,
        /// The finger slides along the hand.
        BROWSING = 1,
        /// The card is pulled up and follows the finger.
        DRAG_FOLLOW = 2
    };

    /// The answer of every legality check of a card operation.
    enum class E_CARDOP_ERROR : int32_t {
        SUCCESS = 0,
        INVALID_SLOT = 1,
        INVALID_SLOT_PTR = 2,
        INVALID_PUT_SLOT = 3,
        INVALID_PUSH = 4,
        /// The hand card is missing or the mana is below its cost.
        OOM = 5,
        NOSAMESIDE_HANDCARD = 6,
        NOSAMESIDE_UNIQUESKILL = 7,
        NOSAMESIDE_INTERACTIONPTR = 8,
        SPELLCARD_INVALIDTARGET = 9,
        SELECT_SAMECARD = 10,
        GUIDE_CANNTPUT = 11,
        GUIDE_CARDCANNTSELECT = 12,
        INAUTOFIGHT = 13,
        BOSSISSHOW = 14,
        INVALID_SKIll = 15,
        IN_SWITCH_SM = 16
    };

    /// A push that a drag or a put has made: the unit of that side moved from one slot index to another.
    struct CardPushInfo {
        int32_t BattleSide = 0;
        int32_t OriginIndex = 0;
        int32_t TargetIndex = 0;
    };
};

}  // namespace QVClient::Battle
