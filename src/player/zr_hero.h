// One of the player's heroes: its unlock state, favour, skin and equipment. A hero has no level of its own; its level
// operations read the account's.

#pragma once

#include "core/runtime/prelude.h"

namespace Table {
class CharacterLevelDefine;
class HeroesDefine;
enum class LockType : int32_t;
}  // namespace Table

namespace ZR {

class ZRHero : public Object {
public:
    ZRHero();

    /// None without a row.
    Ref<Table::HeroesDefine> GetInfo();
    /// The row of the account level.
    Ref<Table::CharacterLevelDefine> GetLevelInfo();
    /// The account's progress through its level.
    float ExpRatio();
    /// The account level plus 1.
    int32_t Level();

    int32_t heroId = 0;
    int32_t exp = 0;
    Table::LockType lockType{};
    int32_t favor = 0;
    int32_t favorLv = 0;
    int32_t curSkin = 0;
    /// Equipment ids by slot, 0 for an empty one.
    Ref<List<int32_t>> equipList = MakeList<int32_t>();
};

}  // namespace ZR
