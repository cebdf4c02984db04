// The scripts' undo of a hero-skill play, with the hand's fan behind it: the used skill's card comes back to the hand
// only when the skill can be used again, and the spent mana is refilled.

#include <gmock/gmock.h>

#include "battle/flow/qv_operation_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "card_act_fixture.h"

namespace QVClient::Battle {
namespace {

using testing::StartsWith;

class HeroSkillReturnTest : public CardActFixture {
protected:
    void SetUp() override {
        CardActFixture::SetUp();
        // A battle's start, which learns the hero-skill cards from the tables; what else it loads is not needed here.
        BattleDataManager::Ins()->InitOnBattleStart();
        TakeErrors();
        operation = BattleDataManager::Ins()->OperationData();
        Heard();
    }
    void TearDown() override {
        operation = nullptr;
        CardActFixture::TearDown();
    }

    /// Asks for the card back with that skill and cool-down, and lets the card's making run.
    std::string ReturnWith(int32_t skillId, int32_t coolDown) {
        Player(1)->SetHeroSkillID(skillId);
        Player(1)->HeroSkillColdDown = coolDown;
        operation->TryReturnHeroSkillCard();
        Frames(5);
        return Heard();
    }

    Ref<QVOperationData> operation;
};

TEST_F(HeroSkillReturnTest, TheUsedSkillsCardComesBackOnlyWhenTheSkillCanBeUsedAgain) {
    EXPECT_EQ(ReturnWith(300, 1), "");    // still cooling down
    EXPECT_EQ(ReturnWith(301, 0), "");    // an automatic skill has no card to play
    EXPECT_EQ(ReturnWith(99999, 0), "");  // no such skill
    EXPECT_EQ(fans.at(0)->FreeChildCnt(), 0);

    EXPECT_THAT(ReturnWith(300, 0), StartsWith("SetHeroSkillCardVisible(1,0,0,0)"));
    ASSERT_EQ(fans.at(0)->FreeChildCnt(), 1);
    // The hand holds the card now: a second return makes none.
    EXPECT_EQ(ReturnWith(300, 0), "");
    EXPECT_EQ(fans.at(0)->FreeChildCnt(), 1);
}

TEST_F(HeroSkillReturnTest, TheSpentManaIsRefilledAndTheTemporaryKept) {
    const Ref<BattlePlayerData> player = Player(1);
    player->SelectHero(1);
    player->SetMaxSp(6);
    player->SetCurSp(2, 3);
    operation->ReturnPlayerCostSp();
    EXPECT_EQ(player->CurTotalSP(), 9);
    EXPECT_EQ(player->CurTempSP(), 3);
    EXPECT_THAT(Heard(), StartsWith("SelPlayerSP(1,0,0,0) Battle_UpdateManaShow(1,6,"));
}

}  // namespace
}  // namespace QVClient::Battle
