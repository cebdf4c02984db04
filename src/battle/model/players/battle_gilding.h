// A card finish that a player owns in a battle, and the card groups it applies to.
//
//   if (gilding->CheckHasGroupId(card->info()->GroupId)) ...

#pragma once

#include <vector>

#include "core/runtime/pooled_object.h"

namespace Protocol {
class GildingSimple;
}  // namespace Protocol

namespace QVClient::Battle {

/// A card finish the player owns, and the card groups it applies to.
class BattleGilding : public PooledObject {
public:
    void Init(const Protocol::GildingSimple& simple);
    bool CheckHasGroupId(int32_t groupId) const;

    int32_t gildingId = 0;
    std::vector<int32_t> cardGroupIdList;

protected:
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle
