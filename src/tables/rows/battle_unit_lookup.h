// From a card, a hero or a skin to the `BattleUnit` row that shows it. The rows offer both operations as methods too.
//
//   std::string builder = card->GetBuilderPath();
//
// The answer is never none. Where there is no such unit it is a row without a line, one for each class, whose path is
// empty and whose columns log when they are read. Only a card's miss is logged here.

#pragma once

#include <string>

#include "core/runtime/prelude.h"

namespace Table {

class BattleUnitDefine;
class CardsDefine;
class HeroSkinDefine;
class HeroesDefine;
class RPGHeroDefine;

class CardsDefineExt {
public:
    CardsDefineExt() = delete;

    static Ref<BattleUnitDefine> GetBattleUnitDefine(Ref<CardsDefine> row);
    static std::string GetBuilderPath(Ref<CardsDefine> row);
};

class HeroesDefineExt {
public:
    HeroesDefineExt() = delete;

    static Ref<BattleUnitDefine> GetBattleUnitDefine(Ref<HeroesDefine> row);
    static std::string GetBuilderPath(Ref<HeroesDefine> row);
};

class HeroSkinDefineExt {
public:
    HeroSkinDefineExt() = delete;

    static Ref<BattleUnitDefine> GetBattleUnitDefine(Ref<HeroSkinDefine> row);
    static std::string GetBuilderPath(Ref<HeroSkinDefine> row);
};

class RPGHeroDefineExt {
public:
    RPGHeroDefineExt() = delete;

    static Ref<BattleUnitDefine> GetBattleUnitDefine(Ref<RPGHeroDefine> row);
    static std::string GetBuilderPath(Ref<RPGHeroDefine> row);
};

}  // namespace Table
