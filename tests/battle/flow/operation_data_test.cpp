/*
 * Drives the battle's operation state object directly, with a new one taken for each test. A test
 * sets state through setters or public fields, calls one check or detector, and compares the
 * returned code or state. The later tests also run coroutines through TimingMgr, because waiting
 * for returns and push detection both live in routines that span frames. Several checks refuse in
 * a fixed order, so a test that expects one refusal must first satisfy those that come before it.
 */
#include <cmath>

#include "battle/flow/qv_operation_data.h"
#include "core/runtime/mem_obj_pool.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

using E_CARDOP_ERROR = QVOperationData::E_CARDOP_ERROR;
using E_DRAGSTATE = QVOperationData::E_DRAGSTATE;
using HandCardIndex = QVOperationData::HandCardIndex;

// kZero is also what FetchFuzzyDir answers when no direction is available.
const engine::Vec3 kUp(0, 1, 0), kDown(0, -1, 0), kRight(1, 0, 0), kLeft(-1, 0, 0), kZero(0, 0, 0);

class OperationDataTest : public testing_support::GameFixture {
protected:
    // Initialised after the GameFixture base is constructed, so the game environment exists before
    // CreateOpData runs.
    Ref<QVOperationData> data = QVOperationData::CreateOpData();

    // Only the position is filled in. A test that depends on the press or drag target has to set
    // it on the returned event.
    Ref<engine::PointerEvent> PointerAt(engine::Vec2 position) {
        Ref<engine::PointerEvent> evt = Make<engine::PointerEvent>();
        evt->position = position;
        return evt;
    }
};

// Each move is measured from the one recorded start, so the cases are independent and do not add
// up to a longer drag.
TEST_F(OperationDataTest, ADragFollowsWhenItGoesUpAndBrowsesWhenItGoesFarSideways) {
    struct Case {
        engine::Vec2 move;
        E_DRAGSTATE state;
    };
    // Sideways, 39 units is still STABLE and 40 is BROWSING, so the browse distance includes its
    // limit. Upward needs no such length: 10 units already follow. The last case has the same
    // slope as {17.4, 10}, about 60.1 degrees from straight up, but is about 80 units long, so it
    // browses instead of staying stable.
    const Case cases[] = {
        {{0, 10}, E_DRAGSTATE::DRAG_FOLLOW},     {{39, 0}, E_DRAGSTATE::STABLE},    {{40, 0}, E_DRAGSTATE::BROWSING},
        {{0, -40}, E_DRAGSTATE::BROWSING},       {{-40, 0}, E_DRAGSTATE::BROWSING}, {{0, 0}, E_DRAGSTATE::STABLE},
        {{17.2f, 10}, E_DRAGSTATE::DRAG_FOLLOW},  // just within 60 degrees of straight up
        {{17.4f, 10}, E_DRAGSTATE::STABLE},       // just outside, and shorter than a browse
        {{69.6f, 40}, E_DRAGSTATE::BROWSING},
    };
    const engine::Vec2 start(300, 200);
    // The start has to be recorded before any detection, since the state is judged by the offset
    // from it.
    data->RecordStartDragPosition(PointerAt(start));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move.ToString());
        EXPECT_EQ(data->DetectDraggingState(PointerAt(start + c.move)), c.state);
        // A card outside the fan has no hand to browse: any move pulls it out.
        EXPECT_EQ(data->DetectDraggingState(PointerAt(start + c.move), false),
                  c.move == engine::Vec2(0, 0) ? E_DRAGSTATE::STABLE : E_DRAGSTATE::DRAG_FOLLOW);
    }
}

// The opposite wins wherever it stands in the list: asked for up with {right, down}, the answer is
// down although right comes first. With {right, left} there is no down, so the first entry, right,
// is taken. The last case shows that the asked direction gets no preference: left is first and
// available, yet right is returned.
TEST_F(OperationDataTest, AFuzzyDirectionIsTheOppositeOrElseTheFirstAvailable) {
    struct Case {
        std::vector<engine::Vec3> available;
        engine::Vec3 asked;
        engine::Vec3 answer;
    };
    const Case cases[] = {
        {{kRight, kDown}, kUp, kDown}, {{kRight, kLeft}, kUp, kRight},   {{}, kUp, kZero},
        {{kUp}, kDown, kUp},           {{kLeft, kRight}, kLeft, kRight},
    };
    for (const Case& c : cases) {
        // Replaces the whole list, so no direction of the previous case is left over.
        data->CurSlotAvailablePushDir = c.available;
        EXPECT_EQ(data->FetchFuzzyDir(c.asked), c.answer) << c.asked.ToString();
    }
}

TEST_F(OperationDataTest, DuringAMachineSwitchEverySelectionDragAndAimIsRefused) {
    data->SetinSwitchSM(true);
    const HandCardIndex own(0, false, 1);
    EXPECT_EQ(data->StartCardFollowing(own, {0, 0}), E_CARDOP_ERROR::IN_SWITCH_SM);
    EXPECT_EQ(data->DoHandCardSelected(own), E_CARDOP_ERROR::IN_SWITCH_SM);
    // The pointer is put in the target set first. Otherwise the check could be refused as an
    // invalid target, and the test would not show that the switch is what refuses it.
    data->HashSpellCardSelectingPtr()->push_back(BattlePosPointer(2, 3));
    EXPECT_EQ(data->checkSpellCardPointing(BattlePosPointer(2, 3)), E_CARDOP_ERROR::IN_SWITCH_SM);
    // A refused call must also leave nothing behind: no card selected and no drag begun.
    EXPECT_FALSE(data->CurSelectingHandCardIndex().IsValid());
    EXPECT_FALSE(data->IsDragCardFollowing());
}

// Both numbers of a pointer have to match. With (2,3) and (2,100) in the set, (1,3) fails on the
// first number and (2,4) on the second.
TEST_F(OperationDataTest, OnlyAPointerInTheTargetSetIsALegalSpellTarget) {
    data->HashSpellCardSelectingPtr()->push_back(BattlePosPointer(2, 3));
    data->HashSpellCardSelectingPtr()->push_back(BattlePosPointer(2, 100));
    EXPECT_EQ(data->checkSpellCardPointing(BattlePosPointer(2, 3)), E_CARDOP_ERROR::SUCCESS);
    EXPECT_EQ(data->checkSpellCardPointing(BattlePosPointer(2, 100)), E_CARDOP_ERROR::SUCCESS);
    EXPECT_EQ(data->checkSpellCardPointing(BattlePosPointer(1, 3)), E_CARDOP_ERROR::SPELLCARD_INVALIDTARGET);
    EXPECT_EQ(data->checkSpellCardPointing(BattlePosPointer(2, 4)), E_CARDOP_ERROR::SPELLCARD_INVALIDTARGET);
}

// Setting null is refused with an error, and the old set keeps its contents as well as its
// existence: (2,3), added before the attempt, is still a legal target afterwards.
TEST_F(OperationDataTest, AScriptCannotTakeTheTargetSetAway) {
    data->HashSpellCardSelectingPtr()->push_back(BattlePosPointer(2, 3));
    data->SetHashSpellCardSelectingPtr(nullptr);
    EXPECT_TRUE(TakeError("SetHashSpellCardSelectingPtr refused"));
    ASSERT_TRUE(data->HashSpellCardSelectingPtr());
    EXPECT_EQ(data->checkSpellCardPointing(BattlePosPointer(2, 3)), E_CARDOP_ERROR::SUCCESS);
}

TEST_F(OperationDataTest, SlotChecksRefuseAnInvalidIndexAndAnEnemySlotFirst) {
    EXPECT_EQ(data->checkInteractionPush(BattlePosPointer(1, -1), {0, 0}, false), E_CARDOP_ERROR::INVALID_SLOT_PTR);
    // Index 2 gets past the pointer check that stopped index -1, so the call reaches the next
    // refusal.
    EXPECT_EQ(data->checkInteractionPush(BattlePosPointer(1, 2), {0, 0}, true), E_CARDOP_ERROR::INVALID_SLOT);
    // The enemy's side is refused before the mana, which no selected card could pay here.
    EXPECT_EQ(data->checkInteractionPutSuccess(BattlePosPointer(2, 0)), E_CARDOP_ERROR::NOSAMESIDE_INTERACTIONPTR);
    // Side 1 passes the side check, and the call then fails because no hand card is selected.
    EXPECT_EQ(data->checkInteractionPutSuccess(BattlePosPointer(1, 0)), E_CARDOP_ERROR::NOSAMESIDE_HANDCARD);
}

TEST_F(OperationDataTest, OpTypesMatchTheMachineInUseOrAreCommon) {
    using Op = QVOperationData::E_STATEOPTYPE;
    // Nothing has been set yet, so this also fixes BROWSING as the type a new object starts with.
    EXPECT_TRUE(data->IsSameOpType(Op::BROWSING));
    EXPECT_FALSE(data->IsSameOpType(Op::OPERATIONABLE));
    EXPECT_TRUE(data->IsSameOpType(Op::COMMON));
    data->SetCurStateOpType(Op::OPERATIONABLE);
    EXPECT_FALSE(data->IsSameOpType(Op::BROWSING));
    EXPECT_TRUE(data->IsSameOpType(Op::OPERATIONABLE));
}

TEST_F(OperationDataTest, TheInteractionPointIsRecordedAndCleared) {
    EXPECT_FALSE(data->IsInteractionSuccess());
    data->RecordInteractionInfo(BattlePosPointer(1, 4), {12, 34});
    EXPECT_TRUE(data->IsInteractionSuccess());
    EXPECT_EQ(data->InteractionPtr().Index(), 4);
    EXPECT_EQ(data->InteractionPos(), engine::Vec2(12, 34));
    data->ClearInteractionInfo();
    EXPECT_FALSE(data->IsInteractionSuccess());
    // A cleared point is negative infinity, which cannot be mistaken for a real position such as
    // (0, 0). std::isinf accepts either sign, hence the second comparison.
    EXPECT_TRUE(std::isinf(data->InteractionPos().x) && data->InteractionPos().x < 0);
}

TEST_F(OperationDataTest, BrowsingThatFindsNoHandCardUnderTheFingerHasLeftTheHand) {
    const Ref<engine::PointerEvent> evt = PointerAt({5, 5});
    evt->pressTarget = engine::SceneObject::Create("Card");
    // Set to a real object first, so that finding it null afterwards proves the update cleared it.
    evt->dragTarget = evt->pressTarget;
    EXPECT_FALSE(data->UpdateBrowsingState(evt));
    EXPECT_EQ(evt->dragTarget, nullptr);
    EXPECT_FALSE(evt->used);
    EXPECT_TRUE(data->mBrowsingUpdateCache.empty());
}

// With zero frames the body never yields, so the routine is over as soon as it runs. The count is
// passed by value, which gives the coroutine its own copy to use after each suspension.
Routine WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_yield TimingMgr::WaitEndOfFrame();
}

// Neither a finished handle nor an empty one may hold up the wait: with just those two cached, the
// waiting routine ends without a single frame step. A routine that needs three frames does keep it
// running, and the limit of 10 leaves room for that. Both times the handler list must end up
// empty, or the next wait would see old handles.
TEST_F(OperationDataTest, WaitingForReturnsEndsOnceEachHasFinished) {
    const RoutineHandle ended = TimingMgr::RunProcedureFiber(WaitFrames(0));
    data->CacheReturnHandler(ended);
    data->CacheReturnHandler(RoutineHandle{});
    const RoutineHandle quick = TimingMgr::RunProcedureFiber(data->WaitReturnHandler());
    EXPECT_FALSE(quick.IsRunning());
    EXPECT_TRUE(data->mReturnHandlers.empty());

    data->CacheReturnHandler(TimingMgr::RunProcedureFiber(WaitFrames(3)));
    const RoutineHandle waiting = TimingMgr::RunProcedureFiber(data->WaitReturnHandler());
    EXPECT_TRUE(waiting.IsRunning());
    EXPECT_TRUE(StepUntil([&] { return !waiting.IsRunning(); }, 10));
    EXPECT_TRUE(data->mReturnHandlers.empty());
}

TEST_F(OperationDataTest, ReturningToThePoolStopsThePushDetectorAndEndsTheSwitch) {
    data->StartPushDetection(BattlePosPointer(1, 2));
    // Copied out before the return to the pool, so the routine itself can still be queried
    // whatever becomes of the field.
    const RoutineHandle detector = data->DraggingPushDetector;
    ASSERT_TRUE(detector.IsRunning());
    data->mDragCardPushInfo = QVOperationData::CardPushInfo(1, 2, 5);
    data->SetinSwitchSM(true);

    data->ReturnToPool();
    EXPECT_FALSE(detector.IsRunning());
    EXPECT_FALSE(data->inSwitchSM());
    EXPECT_FALSE(data->mDragCardPushInfo.has_value());
    EXPECT_EQ(data->CurEnterSlot().Index(), -1);

    // The pool may hand the same object out again, so the switch flag set above must not show up
    // in the next user's object.
    const Ref<QVOperationData> again = QVOperationData::CreateOpData();
    EXPECT_FALSE(again->inSwitchSM());
    EXPECT_FALSE(again->IsDragCardFollowing());
}

}  // namespace
}  // namespace QVClient::Battle
