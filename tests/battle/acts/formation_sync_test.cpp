#include <gmock/gmock.h>

#include "battle/hud/battle_api.h"
#include "battle/model/players/battle_formation.h"
#include "battle/model/players/battle_player_data.h"
#include "protocol/records/battle_board.h"
#include "put_card_fixture.h"

namespace QVClient::Battle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Node {
    int32_t index;
    int32_t uid;  // 0 for an empty node
    int32_t cid = 8;
    bool materialized = true;
};

class FormationSyncTest : public PutCardFixture {
protected:
    /// The server's view of a side's board.
    static void Sync(int32_t side, const std::vector<Node>& nodes) {
        const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
        if (player->HeroTypeID() == 0) player->SelectHero(1);
        std::vector<Ref<Protocol::BattleFieldSimple>> fields;
        for (int32_t index = 0; index < 6; ++index) {
            auto field = Make<Protocol::BattleFieldSimple>();
            field->index = index;
            field->orgIndex = -1;
            for (const Node& node : nodes) {
                if (node.index != index) continue;
                field->hasCard = true;
                field->card = Make<Protocol::CardSimple>();
                field->card->uid = node.uid;
                field->card->cid = node.cid;
                field->card->isMaterialized = node.materialized;
            }
            fields.push_back(field);
        }
        player->InitFormation(fields);
    }
    static Ref<ZRCard> FormationCard(int32_t side, int32_t node) {
        return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side)->GetFormation(node)->card;
    }
    /// The removal of an empty node, as the board is told of it.
    static std::vector<std::string> Cleared(std::initializer_list<int32_t> nodes) {
        std::vector<std::string> told;
        for (int32_t node : nodes) told.push_back(Format("koupaiDisappear{0}", node));
        return told;
    }
    static std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(FormationSyncTest, AnEnemyCardPushedAwayReplaysItsPushBeforeTheNewCardIsPut) {
    // Node 0 held card 50; then card 60 was put on node 0 and pushed it to node 1.
    Sync(2, {{0, 50}});
    const Ref<Entity> pushed = StandWith(BattlePosPointer(2, 0), FormationCard(2, 0));
    Sync(2, {{0, 60}, {1, 50}});
    ASSERT_TRUE(BattleDataManager::Ins()->GetBattlePlayerDataByCamp(2)->GetFormationPushData(0));
    Told();

    FramesUntilDone(BattleAPI::StartInitFormation(2));
    // The camp's own slot-push selects the moved unit; the giant's node, empty, is cleared too.
    EXPECT_EQ(Told(), Joined({"select", "hud50", "push", "select", "create0 visible=True builder=False"},
                             Cleared({2, 3, 4, 5, 98})));
    EXPECT_EQ(pushed->BattleIndex(), 1);
    EXPECT_EQ(BattleDataManager::Ins()->GetZRCard(pushed->EntityId()), FormationCard(2, 1));
}

TEST_F(FormationSyncTest, AReplayedPushFirstClearsAnotherCardShownWhereThePushedOneStarted) {
    Sync(2, {{0, 50}});
    Sync(2, {{0, 60}, {1, 50}});
    StandWith(BattlePosPointer(2, 0), Card(kSpell, 70, true));
    Told();
    FramesUntilDone(BattleAPI::StartInitFormation(2));
    // Card 70 leaves node 0, card 50 is put there, pushed on, and card 60 is put. These cards have no model, so
    // no unit shows card 50 when node 1's turn comes, and its push is replayed once more.
    const std::vector<std::string> replay = {"create0 visible=True builder=False", "push",
                                             "create0 visible=True builder=False"};
    EXPECT_EQ(Told(),
              Joined(Joined(Joined({"koupaiDisappear0", "hudReturn", "infoReturn", "hudReturn", "infoReturn"}, replay),
                            replay),
                     Cleared({2, 3, 4, 5, 98})));
}

TEST_F(FormationSyncTest, AnEnemyCardShownAtItsNodeIsCorrectedInPlace) {
    Sync(2, {{0, 50}, {1, 51, 8, false}, {2, 52}});
    // Node 0 shows its own card again, node 1 its unborn card; node 2 shows another card, and no push brought
    // card 52 there, so it is simply put.
    const Ref<Entity> same = StandWith(BattlePosPointer(2, 0), Card(kSpell, 50, true));
    StandWith(BattlePosPointer(2, 1), FormationCard(2, 1));
    StandWith(BattlePosPointer(2, 2), Card(kSpell, 70, true));
    Told();

    FramesUntilDone(BattleAPI::StartInitFormation(2));
    EXPECT_EQ(Told(), Joined({"select", "hud50", "create2 visible=True builder=False", "hud52", "select",
                              "koupaiAppear2", "light"},
                             Cleared({3, 4, 5, 98})));
    EXPECT_EQ(BattleDataManager::Ins()->GetZRCard(same->EntityId()), FormationCard(2, 0));
}

TEST_F(FormationSyncTest, OwnUnitsAlreadyShownAreKeptAndOthersReplaced) {
    Sync(1, {{0, 40}, {1, 41, 8, false}, {2, 42}, {3, 43}, {4, 44, 8, false}});
    const Ref<Entity> kept = StandWith(BattlePosPointer(1, 0), Card(kSpell, 40, true));
    // An unborn card already face down is left alone in a live battle.
    StandWith(BattlePosPointer(1, 1), FormationCard(1, 1));
    StandWith(BattlePosPointer(1, 2), Card(kSpell, 80, true));
    Told();

    FramesUntilDone(BattleAPI::StartInitFormation(1));
    // Node 2 shows card 80 where the formation holds card 42: it leaves (its death returns its HUD once more) and
    // card 42 is put; node 3 had nothing shown, and its born card is put and shown. Spell cards make no entity, so
    // neither put finds one to select. Node 4's unborn card had nothing shown: it is put, face down after its model.
    EXPECT_EQ(Told(), Joined({"select", "hud40", "hudReturn", "koupaiDisappear2", "hudReturn", "infoReturn",
                              "hudReturn", "infoReturn", "create2 visible=True builder=False",
                              "create3 visible=True builder=False", "koupaiAppear3", "light",
                              "create4 visible=False builder=False", "koupaiPut4 hero=False", "gilding3"},
                             Cleared({5, 98})));
    EXPECT_EQ(BattleDataManager::Ins()->GetZRCard(kept->EntityId()), FormationCard(1, 0));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("can not find entity"), HasSubstr("can not find entity"),
                                          HasSubstr("can not find entity")));
}

TEST_F(FormationSyncTest, UnderAutoFightTheOwnSideIsRebuiltLikeTheEnemys) {
    record->SetIsAutoFight(true);
    Sync(1, {{0, 40, 8, false}});
    Told();
    FramesUntilDone(BattleAPI::StartInitFormation(1));
    EXPECT_EQ(Told(), Joined({"create0 visible=False builder=False", "koupaiPut0 hero=False", "gilding3"},
                             Cleared({1, 2, 3, 4, 5, 98})));
}

TEST_F(FormationSyncTest, ASideWithoutPlayerDataIsLeftAlone) {
    FramesUntilDone(BattleAPI::StartInitFormation(7));
    EXPECT_THAT(Told(), IsEmpty());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("GetBattlePlayerDataByCamp Failed!! Camp Is : 7")));
}

}  // namespace
}  // namespace QVClient::Battle
