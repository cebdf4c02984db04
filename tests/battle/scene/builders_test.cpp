#include "battle/scene/effect_builders.h"
#include "battle/scene/global_builder.h"
#include "battle/scene/misc_builders.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

class BuildersTest : public testing_support::GameFixture {};

TEST_F(BuildersTest, HitEffectsArePickedByConditionThenSize) {
    HitEffectInfo info;
    info.hitEffects = {Make<HitEffectUnit>(), Make<HitEffectUnit>()};
    info.listIndex[0][2] = 3;  // beyond the two units
    info.listIndex[0][0] = 1;
    info.listIndex[1][0] = 2;
    EXPECT_EQ(info.Query(E_HITEFXCOND::COMMON, E_HITEFXSIZE::LARGE), nullptr);
    EXPECT_EQ(info.Query(E_HITEFXCOND::COMMON, E_HITEFXSIZE::SMALL), info.hitEffects[0]);
    EXPECT_EQ(info.Query(E_HITEFXCOND::CRITICAL, E_HITEFXSIZE::SMALL), info.hitEffects[1]);
    EXPECT_EQ(info.Query(E_HITEFXCOND::MAX, E_HITEFXSIZE::SMALL), nullptr);
    EXPECT_EQ(info.Query(E_HITEFXCOND::COMMON, E_HITEFXSIZE::MAX), nullptr);
    EXPECT_EQ(info.Query(E_HITEFXCOND::COMMON, E_HITEFXSIZE::MEDIUM), nullptr);
}

}  // namespace
}  // namespace QVClient::Battle
