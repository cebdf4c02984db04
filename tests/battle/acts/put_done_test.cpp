// The put of a card dropped on the board, with the hand's fan behind it: a click on a free own slot puts the card,
// records its put and takes it from the hand; a blank tap while an aimed card waits for its target undoes the put and
// gives its mana back; a blank touch in Normal undoes only the last put; a card that follows the finger marks the free
// own slots it passes; losing focus while a card follows the finger undoes the push its drag made; a deployment that
// times out while an aimed card is being put sends every finished move and holds back only what belongs to that card;
// and a put that finds no hand card on a real slot still returns the input to its normal state.

#include <gmock/gmock.h>

#include "battle/flow/formation_node.h"
#include "battle/flow/qv_battle_op_sms.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "card_act_fixture.h"
#include "engine/ui/events/ui_event.h"
#include "events/game_event_service.h"
#include "ui/widgets/components/event_touch_blank.h"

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
        for (int i = 0; i < 60; ++i) {
            if (deploying->mWorkingData()->CurStateId() == static_cast<int32_t>(state)) return true;
            Tick();
        }
        return false;
    }

    /// Touches the first card of the own fan, as its pointer-down does.
    static void TouchOwnCard() {
        HandCardPointerDownEvent down;
        down.eventData = Make<engine::PointerEvent>();
        down.HandCardIndex = UIHandCardList::HandCardIndex(0, false, 1);
        Scope::GameEventService::Fire(down);
    }

    Ref<QVBattleOpSM_Operationable> deploying;
};

TEST_F(PutDoneTest, AClickOnAFreeOwnSlotPutsTheCardRecordsItAndTakesItFromTheHand) {
    ASSERT_TRUE(deploying);
    const Ref<ZR::HandCard> bolt = InOwnHand(9, 52);
    Player(1)->AddSp(5);
    TouchOwnCard();
    ASSERT_TRUE(Reaches(E_STATEENUM::CardSelecting));
    Heard();

    // The enemy's slot refuses the click and leaves the touch to others; the own free slot takes it.
    EventInteractionWithSlot click;
    click.opType = EventInteractionWithSlot::E_INTERACTIONTYPE::CONFIRM;
    for (auto [pointer, taken] : {std::pair{BattlePosPointer(2, 0), false}, std::pair{BattlePosPointer(1, 0), true}}) {
        click.touchPtr = pointer;
        click.opEvtData = Make<engine::PointerEvent>();
        Scope::GameEventService::Fire(click);
        EXPECT_EQ(click.opEvtData->used, taken);
    }
    const Ref<QVOperationData> operation = BattleDataManager::Ins()->OperationData();
    EXPECT_EQ(operation->CurrentTransitionEvent(), E_TRANSITIONEVT::CARDSEL_2_Done_TOUCH);
    BattlePosPointer slot(1, 0);
    EXPECT_TRUE(operation->InteractionPtr().IsEqualTo(slot));

    ASSERT_TRUE(Reaches(E_STATEENUM::CardPutDone));
    ASSERT_TRUE(Reaches(E_STATEENUM::Normal));
    EXPECT_EQ(deploying->mWorkingData()->LastStateId(), static_cast<int32_t>(E_STATEENUM::CardPutDone));
    const auto actions = record->GetPlayerActions();
    ASSERT_EQ(actions->size(), 1u);
    EXPECT_EQ(actions->at(0)->actionType, ActionType::PUT);
    EXPECT_EQ(actions->at(0)->zrCardData, bolt->GetCard());
    EXPECT_EQ(actions->at(0)->CardID, 52);
    EXPECT_EQ(actions->at(0)->GenericIndex, 0);
    EXPECT_EQ(FanSize(1), 0);
    // The tutorial hears the put with no aim to follow, the return button shows, and the put's data is told last.
    const std::string heard = Heard();
    const size_t put = heard.find("Guide_PutCardOK(0,0,0,0)");
    const size_t returnButton = heard.find("Battle_SetReturnBtnState(1,0,0,0)");
    const size_t done = heard.find("Guide_PutCardDataOK");
    ASSERT_NE(put, std::string::npos) << heard;
    ASSERT_NE(returnButton, std::string::npos) << heard;
    ASSERT_NE(done, std::string::npos) << heard;
    EXPECT_LT(put, returnButton);
    EXPECT_LT(returnButton, done);
    // This board has no models: the hero's show and the spell's model are not found, and so no unit stands on the
    // slot to be selected.
    EXPECT_THAT(TakeErrors(),
                testing::IsSupersetOf({testing::HasSubstr("Mire Bolt"), testing::HasSubstr("can not find entity")}));
}

TEST_F(PutDoneTest, ABlankTouchInNormalUndoesOnlyTheLastPutAndNothingWithoutOne) {
    ASSERT_TRUE(deploying);
    // Nothing recorded: a blank touch starts no undo.
    Scope::GameEventService::Fire(ZR::EventTouchBlank{});
    const Ref<QVOperationData> operation = BattleDataManager::Ins()->OperationData();
    EXPECT_TRUE(operation->mReturnHandlers.empty());

    InOwnHand(9, 52);
    InOwnHand(9, 53);
    Player(1)->AddSp(5);
    for (int32_t index : {1, 0}) {
        SCOPED_TRACE(index);
        HandCardPointerDownEvent down;
        down.eventData = Make<engine::PointerEvent>();
        down.HandCardIndex = UIHandCardList::HandCardIndex(index, false, 1);
        Scope::GameEventService::Fire(down);
        ASSERT_TRUE(Reaches(E_STATEENUM::CardSelecting));
        EventInteractionWithSlot click;
        click.opType = EventInteractionWithSlot::E_INTERACTIONTYPE::CONFIRM;
        click.touchPtr = BattlePosPointer(1, index);
        click.opEvtData = Make<engine::PointerEvent>();
        Scope::GameEventService::Fire(click);
        ASSERT_TRUE(Reaches(E_STATEENUM::CardPutDone));
        ASSERT_TRUE(Reaches(E_STATEENUM::Normal));
    }
    ASSERT_EQ(record->GetPlayerActions()->size(), 2u);
    EXPECT_EQ(FanSize(1), 0);
    Heard();

    Scope::GameEventService::Fire(ZR::EventTouchBlank{});
    EXPECT_FALSE(operation->mReturnHandlers.empty());
    for (int i = 0; i < 120 && record->GetPlayerActions()->size() > 1; ++i) Tick();
    ASSERT_EQ(record->GetPlayerActions()->size(), 1u);
    EXPECT_EQ(record->GetPlayerActions()->at(0)->CardID, 53);
    EXPECT_EQ(FanSize(1), 1);
    // The state leaves only once the undo it started has finished.
    TouchOwnCard();
    ASSERT_TRUE(Reaches(E_STATEENUM::CardSelecting));
    EXPECT_TRUE(operation->mReturnHandlers.empty());
    EXPECT_NE(Heard().find("Guide_ReturnCardDataOK"), std::string::npos);
    TakeErrors();  // this board has no models
}

TEST_F(PutDoneTest, AnAimedCardWaitsForItsTargetAndABlankTapUndoesItsPutAndRefundsItsMana) {
    ASSERT_TRUE(deploying);
    InOwnHand(11, 53);
    Player(1)->AddSp(5);
    TouchOwnCard();
    ASSERT_TRUE(Reaches(E_STATEENUM::CardSelecting));
    EventInteractionWithSlot click;
    click.opType = EventInteractionWithSlot::E_INTERACTIONTYPE::CONFIRM;
    click.touchPtr = BattlePosPointer(1, 0);
    click.opEvtData = Make<engine::PointerEvent>();
    Scope::GameEventService::Fire(click);
    ASSERT_TRUE(Reaches(E_STATEENUM::SpellSelecting));
    ASSERT_EQ(record->GetPlayerActions()->size(), 1u);
    EXPECT_EQ(FanSize(1), 0);
    // No enemy unit stands on the board: nothing can be aimed at, and the mask says so.
    Tick(3);
    ASSERT_EQ(deploying->mWorkingData()->CurStateId(), static_cast<int32_t>(E_STATEENUM::SpellSelecting));
    const std::string aiming = Heard();
    EXPECT_NE(aiming.find("Guide_PutCardOK(1,0,0,0)"), std::string::npos) << aiming;
    EXPECT_NE(aiming.find("Battle_SwitchBlackMask(1,0,0,0)"), std::string::npos) << aiming;

    // No battle screen takes the cost here, so the refund shows as the card's cost given back on top.
    const int32_t beforeCancel = Player(1)->CurTotalSP();
    Scope::GameEventService::Fire(ZR::EventTouchBlank{});
    EXPECT_EQ(BattleDataManager::Ins()->OperationData()->CurrentTransitionEvent(),
              E_TRANSITIONEVT::SPELLSEL_2_NORMAL_CANCEL);
    ASSERT_TRUE(Reaches(E_STATEENUM::Normal));
    EXPECT_EQ(deploying->mWorkingData()->LastStateId(), static_cast<int32_t>(E_STATEENUM::SpellSelecting));
    EXPECT_TRUE(record->GetPlayerActions()->empty());
    EXPECT_EQ(Player(1)->CurTotalSP(), beforeCancel + 1);
    for (int i = 0; i < 60 && FanSize(1) == 0; ++i) Tick();
    EXPECT_EQ(FanSize(1), 1);
    EXPECT_NE(Heard().find("Guide_MagicCardPoint(0,0,0,0)"), std::string::npos);
    TakeErrors();  // this board has no models
}

TEST_F(PutDoneTest, AFollowingCardMarksTheFreeOwnSlotsItPassesAndPassesTheRestSilently) {
    ASSERT_TRUE(deploying);
    InOwnHand(7, 52);
    Player(1)->AddSp(5);
    TouchOwnCard();
    ASSERT_TRUE(Reaches(E_STATEENUM::CardSelecting));
    const Ref<QVOperationData> operation = BattleDataManager::Ins()->OperationData();
    ASSERT_EQ(operation->StartCardFollowing(UIHandCardList::HandCardIndex(0, false, 1), engine::Vec2(0, 0)),
              QVOperationData::E_CARDOP_ERROR::SUCCESS);
    const auto pass = [](EventInteractionWithSlot::E_INTERACTIONTYPE type, BattlePosPointer pointer) {
        EventInteractionWithSlot evt;
        evt.opType = type;
        evt.touchPtr = pointer;
        evt.opEvtData = Make<engine::PointerEvent>();
        evt.opEvtData->dragging = true;
        evt.opEvtData->position = engine::Vec2(120, 340);
        Scope::GameEventService::Fire(evt);
        return evt.opEvtData->used;
    };
    using E_INTERACTIONTYPE = EventInteractionWithSlot::E_INTERACTIONTYPE;
    BattlePosPointer free(1, 2);

    // A free own slot is marked at the point the finger came in, and forgotten when it leaves.
    EXPECT_TRUE(pass(E_INTERACTIONTYPE::POINTER_ENTER, free));
    EXPECT_TRUE(operation->CurEnterSlot().IsEqualTo(free));
    EXPECT_EQ(operation->LastDraggingPos(), engine::Vec2(120, 340));
    EXPECT_FALSE(operation->DraggingPushDetector.IsRunning());
    EXPECT_TRUE(pass(E_INTERACTIONTYPE::POINTER_EXIT, free));
    EXPECT_FALSE(operation->CurEnterSlot().IsValid());

    // The enemy's slots are passed without a word, and so is everything once the way out has been chosen.
    EXPECT_FALSE(pass(E_INTERACTIONTYPE::POINTER_ENTER, BattlePosPointer(2, 2)));
    EXPECT_FALSE(pass(E_INTERACTIONTYPE::POINTER_EXIT, BattlePosPointer(2, 2)));
    EXPECT_FALSE(operation->CurEnterSlot().IsValid());
    operation->PostTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_DROP);
    EXPECT_FALSE(pass(E_INTERACTIONTYPE::POINTER_ENTER, free));
    EXPECT_FALSE(operation->CurEnterSlot().IsValid());
    ASSERT_TRUE(Reaches(E_STATEENUM::Normal));
}

TEST_F(PutDoneTest, LosingFocusWhileACardFollowsTheFingerUndoesItsPushAndPutsTheCardBack) {
    ASSERT_TRUE(deploying);
    InOwnHand(7, 52);
    Player(1)->AddSp(5);
    TouchOwnCard();
    ASSERT_TRUE(Reaches(E_STATEENUM::CardSelecting));
    const Ref<QVOperationData> operation = BattleDataManager::Ins()->OperationData();

    // A lifted card that does not follow the finger is left alone.
    Scope::GameEventService::Fire(ZR::EventnUIBattleSwitchBackstage{});
    EXPECT_EQ(operation->CurrentTransitionEvent(), E_TRANSITIONEVT::NONE);

    // The card follows the finger over an occupied slot, whose unit its drag has pushed aside.
    ASSERT_EQ(operation->StartCardFollowing(UIHandCardList::HandCardIndex(0, false, 1), engine::Vec2(0, 0)),
              QVOperationData::E_CARDOP_ERROR::SUCCESS);
    const Ref<BattleDeploymentAction> push = Move(ActionType::PUSH);
    push->GenericFieldPtr = BattlePosPointer(1, 0);
    push->GenericIndex = 3;
    record->GetPlayerActions()->push_back(push);
    operation->mDragCardPushInfo = QVOperationData::CardPushInfo(1, 0, 3);
    Heard();

    Scope::GameEventService::Fire(ZR::EventnUIBattleSwitchBackstage{});
    EXPECT_EQ(operation->CurrentTransitionEvent(), E_TRANSITIONEVT::CARDSEL_2_NORMAL_DROP);
    EXPECT_FALSE(operation->mDragCardPushInfo);
    EXPECT_TRUE(record->GetPlayerActions()->empty());
    ASSERT_TRUE(Reaches(E_STATEENUM::Normal));
    // The card has flown back to the fan and follows nothing any more.
    for (int i = 0; i < 30 && operation->IsDragCardFollowing(); ++i) Tick();
    EXPECT_FALSE(operation->IsDragCardFollowing());
    EXPECT_EQ(FanSize(1), 1);
    EXPECT_NE(Heard().find("Guide_ReturnCard"), std::string::npos);
}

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
