/*
 * Takes the unit id from a row, looks it up in the card container and falls back to an empty unit
 * row on a miss. The builder paths go through the unit lookup of the same class, so they share its
 * fallback and, for cards, its log entry.
 */
#include "tables/rows/battle_unit_lookup.h"

#include "core/log/qv_log.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/heroes.h"
#include "tables/rows/rpg.h"
#include "tables/zr_table.h"

namespace Table {
namespace {

// `Owner` serves only as a tag that gives each class a variable of its own.
template <class Owner>
constinit engine::Resettable<Ref<BattleUnitDefine>> defaultbdd{engine::ResetStage::Game};

// Made at the first miss and then shared by all later ones of that class, so callers must not
// change it.
template <class Owner>
Ref<BattleUnitDefine> FallbackOf() {
    if (!*defaultbdd<Owner>) *defaultbdd<Owner> = Make<BattleUnitDefine>();
    return *defaultbdd<Owner>;
}

Ref<BattleUnitDefine> FindUnit(int32_t id) {
    return ZRTable::Instance()->card()->GetBattleUnitByID(id);
}

template <class Owner>
Ref<BattleUnitDefine> UnitOrFallback(int32_t id) {
    const Ref<BattleUnitDefine> unit = FindUnit(id);
    return unit ? unit : FallbackOf<Owner>();
}

}  // namespace

Ref<BattleUnitDefine> CardsDefineExt::GetBattleUnitDefine(Ref<CardsDefine> row) {
    // Cards do not use `UnitOrFallback`, because the miss has to be logged with the card's details
    // before the fallback is returned.
    if (Ref<BattleUnitDefine> unit = FindUnit(row->BattleShowIndex())) return unit;
    QVClient::QVLog::Error("GetBattleUnitDefine 获取表现数据失败 表现ID : {0} 卡牌ID: {1} 名称： {2}",
                           row->BattleShowIndex(), row->ID(), row->Name());
    return FallbackOf<CardsDefineExt>();
}

Ref<BattleUnitDefine> HeroesDefineExt::GetBattleUnitDefine(Ref<HeroesDefine> row) {
    return UnitOrFallback<HeroesDefineExt>(row->BattleShowIndex());
}

Ref<BattleUnitDefine> HeroSkinDefineExt::GetBattleUnitDefine(Ref<HeroSkinDefine> row) {
    return UnitOrFallback<HeroSkinDefineExt>(row->BattleShowIndex());
}

Ref<BattleUnitDefine> RPGHeroDefineExt::GetBattleUnitDefine(Ref<RPGHeroDefine> row) {
    // This class keeps its unit id in another column than the other three.
    return UnitOrFallback<RPGHeroDefineExt>(row->UnitTableIndex());
}

std::string CardsDefineExt::GetBuilderPath(Ref<CardsDefine> row) {
    // Needs no check, since the lookup always gives a row. The card itself must not be null.
    return GetBattleUnitDefine(std::move(row))->BuilderPath();
}

std::string HeroesDefineExt::GetBuilderPath(Ref<HeroesDefine> row) {
    return GetBattleUnitDefine(std::move(row))->BuilderPath();
}

std::string HeroSkinDefineExt::GetBuilderPath(Ref<HeroSkinDefine> row) {
    return GetBattleUnitDefine(std::move(row))->BuilderPath();
}

std::string RPGHeroDefineExt::GetBuilderPath(Ref<RPGHeroDefine> row) {
    return GetBattleUnitDefine(std::move(row))->BuilderPath();
}

}  // namespace Table
