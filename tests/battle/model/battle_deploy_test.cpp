/*
 * Checks how a player's deployment is turned into its network form. BattleUtils creates a pooled
 * local action, and ChangeNetDeployAction builds from it a message with a type, an index, a card
 * uid and an optional field or target. Local side 1 is the player and side 2 the enemy. The server
 * may number them the other way round, so expected sides are asked from the singleton, except in
 * the last test, which sets the player's side itself.
 */
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/units/zr_card.h"
#include "protocol/records/battle_action.h"
#include "protocol/records/battle_board.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

using ActionType = Protocol::DeployActionSimple::ActionType;

class BattleDeployTest : public testing_support::GameFixture {
protected:
    static Ref<ZRCard> CardWithUid(int32_t uid) {
        auto card = Make<ZRCard>();
        card->CardUID = uid;
        return card;
    }
};

TEST_F(BattleDeployTest, APushNamesTheNodeItLeaves) {
    // The arguments are node, side and destination, so the node comes before the side, while
    // BattlePosPointer takes the side first. Node 1 travels in the field and destination 4 in the
    // index.
    auto push = BattleUtils::CreateBattleDeployPushAction(1, 1, 4);
    auto net = BattleUtils::ChangeNetDeployAction(push);
    EXPECT_EQ(net->type, ActionType::PUSH);
    EXPECT_EQ(net->index, 4);
    EXPECT_EQ(net->cardUid, 0);
    ASSERT_TRUE(net->field);
    EXPECT_EQ(net->field->side, BattleDataManager::Ins()->MyRealSide());
    EXPECT_EQ(net->field->index, 1);
    EXPECT_FALSE(net->target);
}

TEST_F(BattleDeployTest, APutCarriesItsUnitOrPositionTarget) {
    auto atUnit = BattleUtils::CreateBattleDeployPutAction(CardWithUid(57), BattlePosPointer(1, 2), false);
    // A unit target is sent as side and uid 63 in the target part, and the field part stays null.
    atUnit->SetCreatureTargetInfo(BattlePosPointer(2, 3), 63);
    auto net = BattleUtils::ChangeNetDeployAction(atUnit);
    EXPECT_EQ(net->type, ActionType::PUT);
    EXPECT_EQ(net->index, 2);
    EXPECT_EQ(net->cardUid, 57);
    EXPECT_FALSE(net->field);
    ASSERT_TRUE(net->target);
    EXPECT_EQ(net->target->side, BattleDataManager::Ins()->MyEnemyRealSide());
    EXPECT_EQ(net->target->uid, 63);

    auto atPlace = BattleUtils::CreateBattleDeployPutAction(CardWithUid(58), BattlePosPointer(1, 0), false);
    // A position target uses the field part instead: local side 2 becomes the enemy's server side
    // and node 5 is kept.
    atPlace->GenericFieldPtr = BattlePosPointer(2, 5);
    net = BattleUtils::ChangeNetDeployAction(atPlace);
    ASSERT_TRUE(net->field);
    EXPECT_EQ(net->field->side, BattleDataManager::Ins()->MyEnemyRealSide());
    EXPECT_EQ(net->field->index, 5);
    EXPECT_FALSE(net->target);

    auto untargeted = BattleUtils::CreateBattleDeployPutAction(CardWithUid(59), BattlePosPointer(1, 0), false);
    net = BattleUtils::ChangeNetDeployAction(untargeted);
    EXPECT_FALSE(net->field);
    EXPECT_FALSE(net->target);
}

TEST_F(BattleDeployTest, TheHeroSkillGoesToTheSkillNode) {
    auto skill = BattleUtils::CreateBattleDeploySkillAction(4001);
    auto net = BattleUtils::ChangeNetDeployAction(skill);
    EXPECT_EQ(net->type, ActionType::SKILL);
    EXPECT_EQ(net->cardUid, 4001);
    // A hero skill has no board position of its own, so the index is the reserved skill node and
    // the uid slot carries the 4001 given above.
    EXPECT_EQ(net->index, BattleDataManager::Ins()->HERO_SKILL_NODE_INDEX);
    EXPECT_FALSE(net->field);
    EXPECT_FALSE(net->target);
}

TEST_F(BattleDeployTest, AReusedActionCarriesNothingOfItsPreviousUse) {
    auto put = BattleUtils::CreateBattleDeployPutAction(CardWithUid(57), BattlePosPointer(1, 2), false);
    put->SetCreatureTargetInfo(BattlePosPointer(2, 3), 63);
    put->GenericFieldPtr = BattlePosPointer(2, 5);
    // The action has to go back before the next one is created. Only then does the pool hand out
    // the same object, and the identity check below makes sure the test really looks at a reused
    // one.
    put->ReturnToPool();
    auto push = BattleUtils::CreateBattleDeployPushAction(0, 1, 3);
    EXPECT_EQ(push.Get(), put.Get());
    EXPECT_EQ(push->zrCardData, nullptr);
    EXPECT_EQ(push->CardID, 0);
    auto net = BattleUtils::ChangeNetDeployAction(push);
    EXPECT_FALSE(net->target);
    ASSERT_TRUE(net->field);
    // Node 0 comes from the new push; a leftover position of the put would show as 5.
    EXPECT_EQ(net->field->index, 0);
}

TEST_F(BattleDeployTest, SidesFollowTheServerSideOfThePlayer) {
    // With server side 2 for the player, local side 1 is sent as 2 and local side 2 as 1.
    BattleDataManager::Ins()->InitMyRealSide(2);
    auto own = BattleUtils::ChangeNetDeployAction(BattleUtils::CreateBattleDeployPushAction(1, 1, 4));
    auto enemy = BattleUtils::ChangeNetDeployAction(BattleUtils::CreateBattleDeployPushAction(1, 2, 4));
    EXPECT_EQ(own->field->side, 2);
    EXPECT_EQ(enemy->field->side, 1);
    // The side is kept in the singleton and not in the fixture, so it is set back.
    BattleDataManager::Ins()->InitMyRealSide(1);
}

}  // namespace
}  // namespace QVClient::Battle
