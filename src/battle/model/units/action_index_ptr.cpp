/*
 * Orders server actions by round and then by index, with two special states that skip or loosen
 * the comparison.
 */
#include "battle/model/units/action_index_ptr.h"

#include "core/runtime/prelude.h"

namespace QVClient::Battle {

const ActionIndexPtr ActionIndexPtr::Default{StateDefault};
const ActionIndexPtr ActionIndexPtr::AlwaysValid{StateAlwaysValid};

ActionIndexPtr::ActionIndexPtr(int32_t round, int32_t index) : Round(round), ActionIndex(index), state(StatePosition) {}

ActionIndexPtr::ActionIndexPtr(int32_t state) : state(state) {}

bool ActionIndexPtr::EqualTo(const ActionIndexPtr& b) const {
    if (state != b.state) return false;
    if (state != StatePosition) return true;
    return Round == b.Round && ActionIndex == b.ActionIndex;
}

// The round decides first, so (3, 1) applies over (2, 7) although its index is lower. An equal
// place is refused, so a report at (3, 1) can't be applied again over (3, 1).
bool ActionIndexPtr::IsApplyValid(const ActionIndexPtr& compareToPtr) const {
    if (EqualTo(AlwaysValid)) return true;
    if (compareToPtr.EqualTo(Default)) return true;
    if (Round != compareToPtr.Round) return Round > compareToPtr.Round;
    return ActionIndex > compareToPtr.ActionIndex;
}

std::string ActionIndexPtr::ToString() const {
    return Format("ActionIdxPtr: R:{0} I:{1} S:{2}", Round, ActionIndex, state);
}

}  // namespace QVClient::Battle
