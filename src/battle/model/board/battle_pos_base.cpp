#include "battle/model/board/battle_pos_base.h"

#include "events/qv_scope.h"

namespace QVClient::Battle {

void BattlePosBase::OnReturnToPool() {
    if (battlePosScope) battlePosScope->Clear(false);
    battlePosScope = nullptr;
    // Over a copy: a child's own return may reach back into this list.
    const std::vector<Ref<BattlePosBase>> children = std::move(ChildrenPos);
    ChildrenPos.clear();
    for (const Ref<BattlePosBase>& child : children) {
        if (child) child->ReturnToPool();
    }
}

}  // namespace QVClient::Battle
