/*
 * Feeds a player's formation with board snapshots shaped like the server's and checks what the
 * client works out from them: where a card came from, which path a push took and what the cache
 * keeps. A test usually syncs twice, because origins and pushes come from comparing the new
 * snapshot with the state before it. The hero is chosen first, since that creates the entries a
 * snapshot fills.
 */
#include <vector>

#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_formation.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "protocol/records/battle_board.h"
#include "support/game/script_fixture.h"

namespace QVClient::Battle {
namespace {

struct Node {
    int32_t index;
    int32_t uid;  // 0 for an empty node
    int32_t orgIndex = -1;
    bool materialized = true;
};

class FormationTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        BootScript({{"Cards", "{ ID = 7 }"}, {"GlobalDefines", R"({ Key = "SummonerMaxHP", Value = "30" })"}},
                   "Eventer = {}");
        enemy = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ENEMY());
        ASSERT_TRUE(enemy);
        enemy->SelectHero(1);
    }

    /// The server's view of the side's board; `abilitie` is left out, as the wire allows.
    void Sync(const std::vector<Node>& nodes) { Sync(enemy, nodes); }
    static void Sync(const Ref<BattlePlayerData>& player, const std::vector<Node>& nodes) {
        std::vector<Ref<Protocol::BattleFieldSimple>> fields;
        for (const Node& node : nodes) {
            auto field = Make<Protocol::BattleFieldSimple>();
            field->index = node.index;
            field->hasCard = node.uid != 0;
            field->orgIndex = node.orgIndex;
            if (node.uid != 0) {
                field->card = Make<Protocol::CardSimple>();
                field->card->uid = node.uid;
                // The card type is the single row of the booted Cards table; the tests tell cards
                // apart by uid.
                field->card->cid = 7;
                field->card->isMaterialized = node.materialized;
            }
            fields.push_back(field);
        }
        player->InitFormation(fields);
    }

    Ref<BattlePlayerData> enemy;
};

TEST_F(FormationTest, TheMirrorFollowsTheServerAndTracesWhereEnemyCardsCameFrom) {
    Sync({{0, 7}, {2, 9, -1, false}});
    Ref<BattleFormation> first = enemy->GetFormation(0);
    ASSERT_TRUE(first && first->card);
    EXPECT_TRUE(first->hasCard);
    EXPECT_TRUE(first->isBorned);
    EXPECT_FALSE(first->isInSleep);
    // A card that is not materialized yet makes its node sleep and counts as not born.
    EXPECT_TRUE(enemy->GetFormation(2)->isInSleep);
    EXPECT_FALSE(enemy->GetFormation(2)->card->IsBorned());

    // Card 7 moved to node 3 and the wire does not say from where; card 9 left the board.
    Sync({{0, 0}, {3, 7}, {2, 0}});
    EXPECT_FALSE(enemy->GetFormation(0)->hasCard);
    EXPECT_FALSE(enemy->GetFormation(0)->card);
    EXPECT_EQ(enemy->GetFormation(2)->orgIndex, -1);
    // The origin is found by uid: card 7 stood on node 0 in the previous snapshot, so node 3
    // records 0. Node 2 has lost its card and goes back to -1.
    EXPECT_EQ(enemy->GetFormation(3)->orgIndex, 0);
    EXPECT_EQ(enemy->GetFormationByOriIndex(0, true), enemy->GetFormation(3));

    // The walk from node 0 to node 3 is a push of two nodes.
    Ref<BattleFormationPush> push = enemy->GetFormationPushData(0);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->pathIndexList, (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(push->battleIndex, 3);
    EXPECT_EQ(push->battleSide, 2);
}

TEST_F(FormationTest, TheOwnSideKeepsItsCacheAndPushesOnlyWhileItFightsByItself) {
    const Ref<BattlePlayerData> own =
        BattleDataManager::Ins()->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ME());
    own->SelectHero(1);
    for (bool autoFight : {false, true}) {
        SCOPED_TRACE(autoFight);
        BattleDataManager::Ins()->BattleData()->SetIsAutoFight(autoFight);
        Sync(own, {{0, 7}, {3, 0}});
        // Here the wire itself names node 0 as the origin, so `orgIndex` is right in both modes
        // and only the cache and the push depend on the flag.
        Sync(own, {{0, 0}, {3, 7, 0}});
        EXPECT_EQ(own->GetFormation(3)->orgIndex, 0);
        EXPECT_EQ(static_cast<bool>(own->GetCacheFormation(0)->card), autoFight);
        // Asked by the node where the card arrived, while the enemy test asks by the node it left;
        // both give the path from 0 to 3.
        const Ref<BattleFormationPush> push = own->GetFormationPushData(3);
        EXPECT_EQ(static_cast<bool>(push), autoFight);
        if (push) EXPECT_EQ(push->pathIndexList, (std::vector<int32_t>{0, 3}));
    }
}

TEST_F(FormationTest, APushWalkThatWouldCircleCountsAsStuck) {
    Sync({{5, 50}});
    // From node 1 towards node 5: node 2 is blocked, node 4 passable, node 5 held before, so the walk from 4 turns
    // back to node 1.
    Sync({{1, 10}, {4, 40}, {5, 51, 1}, {2, 0}});
    // A walk that returns to a node it has visited must end without a push, from whichever end it
    // is asked, or the search would never finish.
    EXPECT_FALSE(enemy->GetFormationPushData(1));
    EXPECT_FALSE(enemy->GetFormationPushData(5));
}

TEST_F(FormationTest, TheCacheAnswersAFreshEntryPastItsEnd) {
    Ref<BattleFormation> spare = enemy->GetCacheFormation(6);
    ASSERT_TRUE(spare);
    EXPECT_FALSE(spare->hasCard);
    EXPECT_FALSE(spare->card);
    EXPECT_EQ(enemy->GetCacheFormation(0)->index, 0);
    // The argument is a node index and not a place in the list, so 98 finds the boss's entry.
    EXPECT_EQ(enemy->GetFormation(98)->index, 98);
}

}  // namespace
}  // namespace QVClient::Battle
