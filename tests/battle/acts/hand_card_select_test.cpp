// Selecting a hand card during deployment, with the hand's fans behind it: what each side's card answers, where the
// selection goes, and which detail the scripts are asked to show.

#include <gmock/gmock.h>

#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/model/battle_data_manager.h"
#include "card_act_fixture.h"

namespace QVClient::Battle {
namespace {

using E_CARDOP_ERROR = QVOperationData::E_CARDOP_ERROR;
using HandCardIndex = UIHandCardList::HandCardIndex;

class HandCardSelectTest : public CardActFixture {
protected:
    void SetUp() override {
        CardActFixture::SetUp();
        // A battle's start, which learns the hero-skill cards from the tables; what else it loads is not needed here.
        BattleDataManager::Ins()->InitOnBattleStart();
        TakeErrors();
        operation = BattleDataManager::Ins()->OperationData();
        InOwnHand(7, 51);
        InOpponentHand();
        // The opponent's hero-skill card, which the player may look at.
        const Ref<ZRCard> heroSkill = ZRCard::CreateCardByTypeId(30);
        heroSkill->CardUID = 77;
        IntoFan(2, heroSkill);
        Heard();
    }
    void TearDown() override {
        operation = nullptr;
        CardActFixture::TearDown();
    }

    Ref<QVOperationData> operation;
};

TEST_F(HandCardSelectTest, EachSideCardAnswersForItselfAndTheSelectionFollows) {
    const HandCardIndex own(0, false, 1), opponent(0, false, 2), opponentSkill(1, false, 2);
    EXPECT_EQ(operation->DoHandCardSelected(own), E_CARDOP_ERROR::SUCCESS);
    EXPECT_EQ(Heard(), "ShowBattleDetailInfo(1,7,51,0)");

    EXPECT_EQ(operation->DoHandCardSelected(own), E_CARDOP_ERROR::SELECT_SAMECARD);
    EXPECT_EQ(Heard(), "");

    // An ordinary card of the opponent is refused, yet the selection has moved to it, and no detail opens.
    EXPECT_EQ(operation->DoHandCardSelected(opponent), E_CARDOP_ERROR::NOSAMESIDE_HANDCARD);
    EXPECT_TRUE(operation->CurSelectingHandCardIndex().IsEqual(opponent));
    EXPECT_THAT(Heard(), testing::Not(testing::HasSubstr("ShowBattleDetailInfo")));

    EXPECT_EQ(operation->DoHandCardSelected(opponentSkill), E_CARDOP_ERROR::NOSAMESIDE_UNIQUESKILL);
    EXPECT_TRUE(operation->CurSelectingHandCardIndex().IsEqual(opponentSkill));
    EXPECT_EQ(Heard(), "ShowBattleDetailInfo(2,30,77,0)");

    operation->ClearCurSelectingCard();
    EXPECT_FALSE(operation->CurSelectingHandCardIndex().IsValid());
}

TEST_F(HandCardSelectTest, AutoFightRefusesEveryPickAndAsksToStopEachTime) {
    const HandCardIndex own(0, false, 1);
    record->SetIsAutoFight(true);
    EXPECT_EQ(operation->DoHandCardSelected(own), E_CARDOP_ERROR::INAUTOFIGHT);
    EXPECT_EQ(Heard(), "Battle_TryStopAutoFight");
    EXPECT_EQ(operation->StartCardFollowing(own, {0, 0}), E_CARDOP_ERROR::INAUTOFIGHT);
    EXPECT_EQ(Heard(), "Battle_TryStopAutoFight");
    EXPECT_FALSE(operation->CurSelectingHandCardIndex().IsValid());
    EXPECT_FALSE(operation->IsDragCardFollowing());

    // A machine switch is refused first, without a word to the scripts.
    operation->SetinSwitchSM(true);
    EXPECT_EQ(operation->DoHandCardSelected(own), E_CARDOP_ERROR::IN_SWITCH_SM);
    EXPECT_EQ(Heard(), "");
    operation->SetinSwitchSM(false);
    record->SetIsAutoFight(false);
}

}  // namespace
}  // namespace QVClient::Battle
