/*
 * Tells whether a hit's area targets include an id, by a linear search.
 */
#include "battle/scene/sequences/sequence_events.h"

#include <algorithm>

namespace QVClient::Battle {

bool ActionSeqHitEvent::AOETargetContains(uint32_t id) const {
    return idList && std::find(idList->begin(), idList->end(), id) != idList->end();
}

}  // namespace QVClient::Battle
