#include <map>
#include <string>

#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/units/zr_card.h"
#include "binding/lua_handle.h"
#include "support/game/script_fixture.h"

namespace QVClient::Battle {
namespace {

// A spell and a unit, each aiming its first pointing skill at the row named by its type id minus 100.
const std::map<std::string, std::string> kTables = {
    {"Cards", R"(
        { ID = 101, IsMagic = true, SkillList = { 11, 1 } }, { ID = 102, SkillList = { 2 } },
        { ID = 103, IsMagic = true, SkillList = { 3 } }, { ID = 104, IsMagic = true, SkillList = { 4 } },
        { ID = 105, IsMagic = true, SkillList = { 5 } }, { ID = 106, IsMagic = true, SkillList = { 6 } },
        { ID = 107, IsMagic = true, SkillList = { 7 } }, { ID = 108, IsMagic = true, SkillList = { 11 } },
        { ID = 109, IsMagic = true, SkillList = { 9 } })"},
    {"Skills", R"(
        { ID = 11, Pointing = "NonPointing", EffectTarget = 2 },
        { ID = 1, Pointing = "Pointing", EffectTarget = 1 }, { ID = 2, Pointing = "Pointing", EffectTarget = 2 },
        { ID = 3, Pointing = "Pointing", EffectTarget = 3 }, { ID = 4, Pointing = "Pointing", EffectTarget = 4 },
        { ID = 5, Pointing = "Pointing", EffectTarget = 5 }, { ID = 6, Pointing = "Pointing", EffectTarget = 6 },
        { ID = 7, Pointing = "Pointing", EffectTarget = 7 }, { ID = 9, Pointing = "Pointing", EffectTarget = 77 })"},
    {"Targets", R"(
        { ID = 1, TargetType = "Free", LocationType = "FrontLine" },
        { ID = 2, TargetType = "Position", LocationType = "NextToSelf", Summoner = true },
        { ID = 3, TargetType = "Creature", Summoner = true },
        { ID = 4, TargetType = "All", Summoner = true, RaceLimit = { 3 } },
        { ID = 5, TargetType = "Free", Side = "Foe", Summoner = true },
        { ID = 6, TargetType = "Spell" },
        { ID = 7, TargetType = "Free", LocationType = "BackLine", Self = "Others" })"},
};

class SpellTargetTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        BootScript(kTables, "Eventer = {}");
    }

    static bool Aims(int32_t typeId, BattlePosPointer caster, BattlePosPointer target,
                     binding::LuaFunction filter = nullptr) {
        Ref<ZRCard> card = Make<ZRCard>();
        card->CardTypeID = typeId;
        return BattleUtils::CheckSpellCardSelectingTarget(caster, target, card, std::move(filter));
    }
};

TEST_F(SpellTargetTest, EachRowLimitsWhereTheSpellMayAim) {
    struct Case {
        int32_t card;
        BattlePosPointer caster, target;
        bool legal;
    };
    const BattlePosPointer me1(1, 1), me2(1, 2), me3(1, 3);
    const Case cases[] = {
        // A front-line row: nodes 0 to 2 of either side, never the hero nor the own slot of a spell.
        {101, me1, {2, 0}, true},
        {101, me1, {2, 2}, true},
        {101, me1, {2, 3}, false},
        {101, me1, {2, 100}, false},
        {101, me2, me2, false},
        {101, me1, {2, 98}, false},
        // Next to the caster: one step along the line or across it.
        {102, me1, {1, 0}, true},
        {102, me1, {1, 2}, true},
        {102, me1, {1, 4}, true},
        {102, me1, {1, 3}, false},
        {102, me1, {1, 5}, false},
        {102, me3, {1, 0}, true},
        {102, me3, {1, 2}, true},
        {102, me3, {1, 4}, true},
        // A creature row wants a born unit, but a hero will do.
        {103, me1, {2, 1}, false},
        {103, me1, {2, 100}, true},
        // A race limit refuses what holds no card.
        {104, me1, {2, 1}, false},
        {104, me1, {2, 100}, false},
        // Foes only.
        {105, me1, {2, 4}, true},
        {105, me1, {1, 4}, false},
        {105, me1, {2, 100}, true},
        // Spell targets are never board positions; a row that is missing refuses.
        {106, me1, {2, 1}, false},
        {109, me1, {2, 1}, false},
        // No pointing skill at all.
        {108, me1, {2, 1}, false},
        // Back line, and not the caster itself.
        {107, me3, {2, 4}, true},
        {107, me3, me3, false},
        {107, me3, {2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.card) + " at " + c.target.MakeLog());
        EXPECT_EQ(Aims(c.card, c.caster, c.target), c.legal);
    }
    EXPECT_FALSE(BattleUtils::CheckSpellCardSelectingTarget(me1, {2, 0}, nullptr, nullptr));
}

TEST_F(SpellTargetTest, TheTutorialFilterHidesThePositionsItNames) {
    const auto filter = Lua<binding::LuaFunction>("return function(side, index) return side == 2 and index == 0 end");
    EXPECT_FALSE(Aims(101, {1, 1}, {2, 0}, filter));
    EXPECT_TRUE(Aims(101, {1, 1}, {2, 1}, filter));
}

}  // namespace
}  // namespace QVClient::Battle
