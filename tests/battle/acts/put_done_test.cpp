// The put of a card dropped on the board, with the hand's fan behind it: a deployment that times out while an aimed
// card is being put sends every finished move and holds back only what belongs to that card, and a put that finds no
// hand card on a real slot still returns the input to its normal state.

#include "battle/flow/qv_battle_op_sms.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/model/battle_deployment_action.h"
#include "card_act_fixture.h"

namespace QVClient::Battle {
namespace {

using ActionType = Protocol::DeployActionSimple::ActionType;
using E_MACHINETYPE = QVBattleOpSMBase::E_MACHINETYPE;
using E_STATEENUM = QVBattleOpSMBase::E_STATEENUM;
using E_TRANSITIONEVT = QVBattleOpSMBase::E_TRANSITIONEVT;

class PutDoneTest : public CardActFixture {
protected:
    void SetUp() override {
        CardActFixture::SetUp();
        const Ref<BattleDataManager> battle = BattleDataManager::Ins();
        Player(1)->SelectHero(1);
        const RoutineHandle switching = battle->StartOperationSM(E_MACHINETYPE::OPERATIONABLE);
        for (int i = 0; i < 20 && switching.IsRunning(); ++i) Tick();
        deploying = Cast<QVBattleOpSM_Operationable>(battle->CurrentOperationSM());
        record->SetCurrentNormalRoundNum(1);
    }
    void TearDown() override {
        record->GetPlayerActions()->clear();
        deploying = nullptr;
        CardActFixture::TearDown();
    }

    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            BattleDataManager::Ins()->UpdateCurrentOperationSM(kStep);
            Frames();
        }
    }

    static Ref<BattleDeploymentAction> Move(ActionType type, Ref<ZRCard> card = nullptr) {
        Ref<BattleDeploymentAction> made = MemObjPool<BattleDeploymentAction>::GetObj();
        made->actionType = type;
        made->zrCardData = std::move(card);
        return made;
    }

    /// Ticks until the deploying machine is in that state.
    [[nodiscard]] bool Reaches(E_STATEENUM state) {
        for (int i = 0; i < 30; ++i) {
            if (deploying->mWorkingData()->CurStateId() == static_cast<int32_t>(state)) return true;
            Tick();
        }
        return false;
    }

    Ref<QVBattleOpSM_Operationable> deploying;
};

TEST_F(PutDoneTest, OnlyTheAimedCardsOwnMovesAreHeldBack) {
    ASSERT_TRUE(deploying);
    const Ref<ZR::HandCard> aimed = InOwnHand(11, 52);
    const Ref<ZRCard> earlier = ZRCard::CreateCardByTypeId(7);
    const Ref<QVOperationData> operation = BattleDataManager::Ins()->OperationData();
    ASSERT_EQ(operation->DoHandCardSelected(UIHandCardList::HandCardIndex(0, false, 1)),
              QVOperationData::E_CARDOP_ERROR::SUCCESS);
    ASSERT_EQ(operation->CurrentSelectCardDataModel(), aimed->GetCard());
    const Ref<ZRCard> card = aimed->GetCard();
    struct Case {
        const char* what;
        std::vector<Ref<BattleDeploymentAction>> moves;
        bool pushed;
        size_t withheld;
    };
    const Case cases[] = {
        {"not recorded, after its push", {Move(ActionType::PUT, earlier), Move(ActionType::PUSH)}, true, 1},
        {"not recorded, without a push", {Move(ActionType::PUSH), Move(ActionType::PUT, earlier)}, false, 0},
        {"recorded, after its push", {Move(ActionType::PUSH), Move(ActionType::PUT, card)}, true, 2},
        {"recorded alone", {Move(ActionType::PUT, earlier), Move(ActionType::PUT, card)}, false, 1},
    };
    const auto actions = record->GetPlayerActions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        actions->clear();
        actions->insert(actions->end(), c.moves.begin(), c.moves.end());
        operation->mDragCardPushInfo.reset();
        if (c.pushed) operation->mDragCardPushInfo = QVOperationData::CardPushInfo(1, 0, 3);
        deploying->mWorkingData()->ChangeState(static_cast<int32_t>(E_STATEENUM::CardPutDone));

        deploying->DoRemoveUnfinishActionData();
        EXPECT_EQ(deploying->tmpActionList.size(), c.withheld);
        const std::vector<Ref<BattleDeploymentAction>> sent(actions->begin(), actions->end());
        EXPECT_EQ(sent, std::vector<Ref<BattleDeploymentAction>>(c.moves.begin(), c.moves.end() - c.withheld));
        deploying->DoRevertUnfinishActionData();
        EXPECT_EQ(std::vector<Ref<BattleDeploymentAction>>(actions->begin(), actions->end()), c.moves);
    }
    operation->mDragCardPushInfo.reset();
    deploying->mWorkingData()->ChangeState(static_cast<int32_t>(E_STATEENUM::Normal));
}

TEST_F(PutDoneTest, APutOnASlotWithoutAHandCardReturnsToNormalAndRecordsNothing) {
    ASSERT_TRUE(deploying);
    const Ref<QVOperationData> operation = BattleDataManager::Ins()->OperationData();
    BattlePosPointer slot(1, 0);
    operation->SetInteractionPtr(slot);
    ASSERT_TRUE(Board()->GetSlot(slot));
    Heard();
    operation->PostTransitionEvent(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
    ASSERT_TRUE(Reaches(E_STATEENUM::CardSelecting));
    operation->PostTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_Done_TOUCH);
    ASSERT_TRUE(Reaches(E_STATEENUM::CardPutDone));
    ASSERT_TRUE(Reaches(E_STATEENUM::Normal)) << "the put is given up";
    EXPECT_EQ(deploying->mWorkingData()->LastStateId(), static_cast<int32_t>(E_STATEENUM::CardPutDone));
    EXPECT_TRUE(record->GetPlayerActions()->empty());
    EXPECT_NE(Heard().find("Guide_PutCardDataOK"), std::string::npos);
}

}  // namespace
}  // namespace QVClient::Battle
