// The pushes that a card dragged over an occupied slot makes on the board, as the push detector follows the finger,
// and the push of a put: which pushes are allowed, what is moved, what is recorded for the server, and what is taken
// back as the finger enters and leaves the slots.

#include <string>
#include <vector>

#include "battle/flow/formation_node.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_op_states.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_camp_events.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/node_caches.h"
#include "battle/scene/scene_caches.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/input/input_feed.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"
#include "support/game/drag_board_fixture.h"
#include "support/game/hand_fans.h"

namespace QVClient::Battle {
namespace {

using ActionType = Protocol::DeployActionSimple::ActionType;

const engine::Vec3 kUp(0, 1, 0), kDown(0, -1, 0), kLeft(-1, 0, 0);
// With no battle camera the slot's anchor stands at the screen's origin. A finger above it pushes the unit down (own
// node 1 to 2), one to its left pushes it left (to node 4), and one to its right asks for a push that node 1 has not.
const engine::Vec2 kAbove(0, 60), kLeftOf(-60, 0), kRightOf(60, 0);

class DragPushTest : public testing_support::DragBoardFixture {
protected:
    void SetUp() override {
        DragBoardFixture::SetUp();
        battle->BattleData()->SetCurrentNormalRoundNum(1);
        battle->BattleData()->GetCurRound();
        unit = Stand(1);
        Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test");
        scope->Listen<BattleEventPushCard>([this](BattleEventPushCard& evt) { pushEvents.push_back(evt); });
        TakeErrors();
    }
    void TearDown() override {
        GoCacheMgr::Ins()->ClearHandCardList();
        if (panel) panel->Destroy();
        fans.clear();
        Scope::QVScope::Clear("globe.test");
        DragBoardFixture::TearDown();
    }

    /// The finger moves to `finger` and a frame runs, which lets the push detector look once.
    void MoveTo(engine::Vec2 finger) {
        engine::InputFeed::MoveMouse(finger);
        Step();
        TimingMgr::Ins()->Update(static_cast<float>(kFrameTime));
    }
    Ref<Entity> UnitOn(int32_t node) const {
        BattlePosPointer at(1, node);
        return battle->BattleFullField()->GetEntity(at);
    }
    /// The recorded pushes as (origin, target) node pairs, in their order.
    std::vector<std::pair<int32_t, int32_t>> Pushes() const {
        std::vector<std::pair<int32_t, int32_t>> pushes;
        for (const Ref<BattleDeploymentAction>& action : *battle->BattleData()->GetPlayerActions()) {
            if (action->actionType == ActionType::PUSH)
                pushes.emplace_back(action->GenericFieldPtr.Index(), action->GenericIndex);
        }
        return pushes;
    }

    /// Selects a card of the own hand, which makes the own slots the places it may go to.
    void SelectOwnCard() {
        panel = SceneObject::Create("Panel");
        fans = testing_support::CacheHandFans(panel);
        const Ref<ZR::HandCard> widget = SceneObject::Create("Card", panel)->AddComponent<ZR::HandCard>();
        widget->ifSeenCard = true;
        widget->DoOnGet();
        const Ref<BattlePlayerData> own = battle->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ME());
        const Ref<ZRCard> card = Make<ZRCard>();
        own->TakeToHand(card);
        BattleAPI::FireEventAddHandCard(1, widget, card, own, false);
        Step();
        ASSERT_EQ(battle->OperationData()->DoHandCardSelected(UIHandCardList::HandCardIndex(0, false, 1)),
                  QVOperationData::E_CARDOP_ERROR::SUCCESS);
    }

    Ref<Entity> unit;
    std::vector<BattleEventPushCard> pushEvents;
    Ref<SceneObject> panel;
    std::vector<Ref<UIHandCardList>> fans;
};

TEST_F(DragPushTest, ADragPushesTheUnitKeepsThePushAndMovesItOnlyToAnotherAvailableWay) {
    const Ref<QVOperationData> data = battle->OperationData();
    const BattlePosPointer slot(1, 1);
    // The detector looks once as it starts: the finger on the anchor itself points no way.
    MoveTo({0, 0});
    data->StartPushDetection(slot);
    EXPECT_TRUE(Pushes().empty());
    EXPECT_EQ(data->CurSlotAvailablePushDir, (std::vector<engine::Vec3>{kUp, kDown, kLeft}));

    MoveTo(kAbove);
    EXPECT_EQ(UnitOn(2), unit);
    EXPECT_EQ(Pushes(), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
    ASSERT_TRUE(data->mDragCardPushInfo);
    EXPECT_EQ(data->mDragCardPushInfo->TargetIndex, 2);
    EXPECT_EQ(data->LastDraggingPos(), kAbove);

    // A way that the unit cannot go leaves the push in place; no substitute is sought while one stands.
    MoveTo(kRightOf);
    EXPECT_EQ(UnitOn(2), unit);
    EXPECT_EQ(Pushes(), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));
    EXPECT_TRUE(pushEvents.empty());

    // Another available way takes the first push back and pushes again.
    MoveTo(kLeftOf);
    ASSERT_EQ(pushEvents.size(), 1u);
    EXPECT_EQ(pushEvents[0].pushType, EventCampPushSlot::E_PUSHTYPE::REVERT);
    EXPECT_EQ(pushEvents[0].index, 2);
    EXPECT_EQ(pushEvents[0].targetNodeIndex, 1);
    EXPECT_EQ(UnitOn(4), unit);
    EXPECT_FALSE(UnitOn(1));
    EXPECT_FALSE(UnitOn(2));
    EXPECT_EQ(Pushes(), (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));

    // Ending the detection forgets the push but leaves the unit where the push put it.
    const RoutineHandle detector = data->DraggingPushDetector;
    data->ResetPushData();
    EXPECT_FALSE(detector.IsRunning());
    EXPECT_FALSE(data->mDragCardPushInfo);
    EXPECT_EQ(UnitOn(4), unit);
    EXPECT_EQ(Pushes(), (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));

    // The put on the slot that the drag emptied pushes nothing more.
    data->TryPushWhenPutCard(slot, kAbove);
    EXPECT_EQ(Pushes(), (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));
    EXPECT_FALSE(data->mDragCardPushInfo);
}

TEST_F(DragPushTest, APutOnAnOccupiedSlotPushesFirstAndAFingerWithNoWayTakesASubstitute) {
    const Ref<QVOperationData> data = battle->OperationData();
    const BattlePosPointer slot(1, 1);
    // Node 1 cannot go right: the opposite way, left, stands in for it.
    data->TryPushWhenPutCard(slot, kRightOf);
    EXPECT_EQ(UnitOn(4), unit);
    EXPECT_EQ(Pushes(), (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));
    ASSERT_TRUE(data->mDragCardPushInfo);
    EXPECT_EQ(data->mDragCardPushInfo->OriginIndex, 1);
    EXPECT_EQ(data->mDragCardPushInfo->TargetIndex, 4);

    // Taking it back moves the unit home and drops the recorded push.
    data->TryRevertPush();
    ASSERT_EQ(pushEvents.size(), 1u);
    EXPECT_EQ(pushEvents[0].pushType, EventCampPushSlot::E_PUSHTYPE::REVERT);
    EXPECT_EQ(UnitOn(1), unit);
    EXPECT_TRUE(Pushes().empty());
    EXPECT_FALSE(data->mDragCardPushInfo);

    // Without fuzzy operation a finger with no way pushes nothing.
    data->ResetPushData();
    data->FuzzyOperation = false;
    data->TryPushWhenPutCard(slot, kRightOf);
    EXPECT_EQ(UnitOn(1), unit);
    EXPECT_TRUE(Pushes().empty());
}

TEST_F(DragPushTest, APushIsCheckedByThePointerTheSlotItsUnitAndTheWayOfTheFinger) {
    using E_CARDOP_ERROR = QVOperationData::E_CARDOP_ERROR;
    const Ref<QVOperationData> data = battle->OperationData();
    struct Case {
        const char* what;
        BattlePosPointer pointer;
        engine::Vec2 finger;
        bool dragging;
        bool fuzzy;
        E_CARDOP_ERROR code;
    };
    const Case cases[] = {
        {"no index", BattlePosPointer(1, -1), kAbove, false, true, E_CARDOP_ERROR::INVALID_SLOT_PTR},
        {"no slot", BattlePosPointer(1, 9), kAbove, false, true, E_CARDOP_ERROR::INVALID_SLOT},
        {"an empty slot", BattlePosPointer(1, 3), kRightOf, true, false, E_CARDOP_ERROR::SUCCESS},
        {"a free way, dropped", BattlePosPointer(1, 1), kAbove, true, true, E_CARDOP_ERROR::SUCCESS},
        {"a free way, tapped", BattlePosPointer(1, 1), kLeftOf, false, false, E_CARDOP_ERROR::SUCCESS},
        // A drop is held to the finger's own way; a tap may take another when fuzzy operation is on.
        {"a blocked way, dropped", BattlePosPointer(1, 1), kRightOf, true, true, E_CARDOP_ERROR::INVALID_PUSH},
        {"a blocked way, tapped", BattlePosPointer(1, 1), kRightOf, false, true, E_CARDOP_ERROR::SUCCESS},
        {"a blocked way, tapped exactly", BattlePosPointer(1, 1), kRightOf, false, false, E_CARDOP_ERROR::INVALID_PUSH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->ResetPushData();
        data->FuzzyOperation = c.fuzzy;
        EXPECT_EQ(data->checkInteractionPush(c.pointer, c.finger, c.dragging), c.code);
        EXPECT_EQ(data->ValidInteractionPush(c.pointer, c.finger, c.dragging, true), c.code == E_CARDOP_ERROR::SUCCESS);
        // Checking moves nothing and records nothing.
        EXPECT_EQ(UnitOn(1), unit);
        EXPECT_TRUE(Pushes().empty());
    }
}

TEST_F(DragPushTest, AnEmptySlotKeepsTheEntryPointWithoutADetectorAndEndingADetectionStopsIt) {
    const Ref<QVOperationData> data = battle->OperationData();
    data->SetPushInfoOfEmptySlot(BattlePosPointer(1, 3), kLeftOf);
    EXPECT_EQ(data->LastDraggingPos(), kLeftOf);
    EXPECT_TRUE(data->CurEnterSlot().IsEqualTo(BattlePosPointer(1, 3)));
    EXPECT_FALSE(data->DraggingPushDetector.IsRunning());

    MoveTo({0, 0});
    data->StartPushDetection(BattlePosPointer(1, 1));
    MoveTo(kAbove);
    ASSERT_EQ(UnitOn(2), unit);
    const RoutineHandle detector = data->DraggingPushDetector;
    ASSERT_TRUE(detector.IsRunning());
    data->TryRevertPush();
    data->EndPushDetection();
    EXPECT_FALSE(detector.IsRunning());
    EXPECT_TRUE(data->CurSlotAvailablePushDir.empty());
    EXPECT_EQ(UnitOn(1), unit);
    EXPECT_TRUE(Pushes().empty());
    // The finger goes on moving, and nothing is pushed any more.
    MoveTo(kLeftOf);
    EXPECT_EQ(UnitOn(1), unit);
    EXPECT_TRUE(Pushes().empty());
}

TEST_F(DragPushTest, TheSelectedCardOverASlotWatchesForPushesAndTakesThemBackAsTheFingerLeaves) {
    using Kind = EventInteractionWithSlot::E_INTERACTIONTYPE;
    SelectOwnCard();
    const Ref<QVOperationData> data = battle->OperationData();
    const Ref<QVBattleOpStateCardSelecting_Operationable> state =
        MemObjPool<QVBattleOpStateCardSelecting_Operationable>::GetObj();
    const auto pointer = [&](BattlePosPointer at, Kind kind, engine::Vec2 position) {
        EventInteractionWithSlot evt;
        evt.touchPtr = at;
        evt.opType = kind;
        evt.opEvtData = Make<engine::PointerEvent>();
        evt.opEvtData->position = position;
        state->OnEventInteractionWithSlot(evt);
        return evt.opEvtData->used;
    };

    // Over the unit's slot the detector starts, and the finger's way pushes.
    MoveTo({0, 0});
    EXPECT_TRUE(pointer(BattlePosPointer(1, 1), Kind::POINTER_ENTER, {0, 0}));
    const RoutineHandle detector = data->DraggingPushDetector;
    EXPECT_TRUE(detector.IsRunning());
    MoveTo(kAbove);
    EXPECT_EQ(UnitOn(2), unit);
    EXPECT_EQ(Pushes(), (std::vector<std::pair<int32_t, int32_t>>{{1, 2}}));

    // Leaving the slot takes the push back and ends the detection.
    EXPECT_TRUE(pointer(BattlePosPointer(1, 1), Kind::POINTER_EXIT, kAbove));
    EXPECT_FALSE(detector.IsRunning());
    EXPECT_EQ(UnitOn(1), unit);
    EXPECT_TRUE(Pushes().empty());

    // An empty slot only keeps where the finger came in.
    EXPECT_TRUE(pointer(BattlePosPointer(1, 3), Kind::POINTER_ENTER, kLeftOf));
    EXPECT_FALSE(data->DraggingPushDetector.IsRunning());
    EXPECT_EQ(data->LastDraggingPos(), kLeftOf);
    EXPECT_TRUE(data->CurEnterSlot().IsEqualTo(BattlePosPointer(1, 3)));
    EXPECT_TRUE(pointer(BattlePosPointer(1, 3), Kind::POINTER_EXIT, kLeftOf));
    // Once a put is confirmed on a slot, leaving that slot is the drop's own end and changes nothing.
    data->RecordInteractionInfo(BattlePosPointer(1, 3), kLeftOf);
    ASSERT_TRUE(data->IsInteractionSuccess());
    EXPECT_FALSE(pointer(BattlePosPointer(1, 3), Kind::POINTER_EXIT, kLeftOf));
    data->ClearInteractionInfo();

    // The opponent's slots take no card, and once a way out is chosen no slot is watched.
    EXPECT_FALSE(pointer(BattlePosPointer(2, 1), Kind::POINTER_ENTER, {0, 0}));
    EXPECT_FALSE(pointer(BattlePosPointer(2, 1), Kind::POINTER_EXIT, {0, 0}));
    data->PostTransitionEvent(QVBattleOpSMBase::E_TRANSITIONEVT::CARDSEL_2_NORMAL_DROP);
    EXPECT_FALSE(pointer(BattlePosPointer(1, 1), Kind::POINTER_ENTER, {0, 0}));
    EXPECT_FALSE(data->DraggingPushDetector.IsRunning());
    data->ResetTransitionEvent();
    state->ReturnToPool();
}

}  // namespace
}  // namespace QVClient::Battle
