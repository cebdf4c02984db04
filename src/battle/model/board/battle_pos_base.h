// A node of the board tree that stands for the battle board during one battle: the root, a camp per side, and the
// slots under each camp. Each node owns a scope of the event bus, so its subscriptions end with it.
//
//   Ref<BattleFullField> root = MemObjPool<BattleFullField>::GetObj();
//   root->Init(nullptr, 0);

#pragma once

#include <vector>

#include "core/runtime/pooled_object.h"

namespace QVClient::Scope {
class QVScope;
}  // namespace QVClient::Scope

namespace QVClient::Battle {

class BattlePosBase : public PooledObject {
public:
    /// Builds the node's children and scope; the root ignores both arguments.
    virtual void Init(Ref<BattlePosBase> parent, int32_t index) = 0;

    /// The node's own lifetime scope.
    Ref<Scope::QVScope> battlePosScope;
    /// The side for a camp, the node index for a slot.
    int32_t Index = 0;
    std::vector<Ref<BattlePosBase>> ChildrenPos;
    Weak<BattlePosBase> Parent;

protected:
    /// Clears the scope with its children, and gives every child node back to its pool.
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle
