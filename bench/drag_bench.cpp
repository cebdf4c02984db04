// A card dragged over the board during deployment, once the drag is under way: the drag steps reaching the
// card-selecting state, the finger entering and leaving the slots, and the push detector pushing the unit under the
// card aside and taking the push back as the finger circles it, frame after frame, allocate nothing.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "battle/flow/formation_node.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_op_sm_base.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/node_caches.h"
#include "battle/scene/scene_caches.h"
#include "bench/support/figures.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/input/input_feed.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/transform.h"
#include "events/game_event_service.h"
#include "support/game/drag_board_fixture.h"

namespace QVClient::Battle {
namespace {

using E_MACHINETYPE = QVBattleOpSMBase::E_MACHINETYPE;
using E_STATEENUM = QVBattleOpSMBase::E_STATEENUM;
using E_TRANSITIONEVT = QVBattleOpSMBase::E_TRANSITIONEVT;

constexpr int kFrames = 600;
/// The finger goes once round the unit in this many frames, so that it points it up, left, down and right in turn.
constexpr int kFramesPerTurn = 48;
/// Every this many frames the finger leaves the occupied slot for the empty one beside it, and comes back.
constexpr int kFramesPerVisit = 120;

class DragBench : public testing_support::DragBoardFixture {
protected:
    void SetUp() override {
        DragBoardFixture::SetUp();
        Tick();
        const RoutineHandle switching = battle->StartOperationSM(E_MACHINETYPE::OPERATIONABLE);
        for (int i = 0; i < 20 && switching.IsRunning(); ++i) Tick();
        Tick();
        battle->BattleData()->SetCurrentNormalRoundNum(1);
        battle->BattleData()->GetCurRound();
        // A unit on the own node 1 with free nodes around it, and a slot node for each of the two nodes.
        Stand(1);
        occupied = Node(1);
        empty = Node(4);
        battle->OperationData()->PostTransitionEvent(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH);
        for (int i = 0; i < 20 && State() != E_STATEENUM::CardSelecting; ++i) Tick();
        drag->dragging = true;
        drag->dragTarget = SceneObject::Create("Card");
        step.opEvtData = drag;
        step.handCardIndex = UIHandCardList::HandCardIndex(0, false, 1);
        TakeErrors();
    }
    void Tick() {
        battle->UpdateCurrentOperationSM(static_cast<float>(kFrameTime));
        Step();
        TimingMgr::Ins()->Update(static_cast<float>(kFrameTime));
    }
    E_STATEENUM State() const {
        return static_cast<E_STATEENUM>(battle->CurrentOperationSM()->mWorkingData()->CurStateId());
    }
    /// What the card-selecting state does once its put check passes, which needs a hand card that the fan cannot
    /// answer yet: the parts of that check that need none, then the push detection or the highlight.
    void Entered(BattlePosPointer slot, engine::Vec2 finger, bool occupiedSlot) {
        const Ref<QVOperationData> data = battle->OperationData();
        data->checkPutInteractionIndex(slot.Index());
        data->checkPutLimit(slot);
        data->checkIsUsableSkill();
        if (occupiedSlot) {
            data->StartPushDetection(slot);
        } else {
            data->SetPushInfoOfEmptySlot(slot, finger);
            BattleAPI::FireEventShowSlotSelectEffect(slot);
        }
        drag->used = true;
    }
    void Left(BattlePosPointer slot) {
        const Ref<QVOperationData> data = battle->OperationData();
        data->checkPutLimit(slot);
        data->TryRevertPush();
        data->EndPushDetection();
        BattleAPI::FireEventHideSlotSelectEffect(slot);
        drag->used = false;
    }

    /// One frame of the drag: the finger moves on its circle round the unit, the card hears the drag step, and the
    /// frame runs the machine and the push detector. Now and then the finger visits the empty slot.
    void Frame(bool dragging = true) {
        const double angle = 2 * M_PI * (frame % kFramesPerTurn) / kFramesPerTurn;
        const engine::Vec2 finger(static_cast<float>(60 * std::cos(angle)), static_cast<float>(60 * std::sin(angle)));
        // The push detector follows the pointer itself. The drag step stays where the drag began: a card that
        // cannot be paid for (the fan answers no hand card yet) would otherwise leave the state at its first move.
        engine::InputFeed::MoveMouse(finger);
        if (!dragging) {
            Tick();
            ++frame;
            return;
        }
        Scope::GameEventService::Fire(step);
        const int within = frame % kFramesPerVisit;
        const Ref<QVOperationData> data = battle->OperationData();
        if (within == 0) {
            occupied->OnPointerEnter(drag);
            Entered(BattlePosPointer(1, 1), finger, true);
        } else if (within == kFramesPerVisit - 20) {
            occupied->OnPointerExit(drag);
            Left(BattlePosPointer(1, 1));
            empty->OnPointerEnter(drag);
            Entered(BattlePosPointer(1, 4), finger, false);
        } else if (within == kFramesPerVisit - 1) {
            empty->OnPointerExit(drag);
            Left(BattlePosPointer(1, 4));
        }
        data->UpdateCardFollowing(drag);
        const engine::Vec3 pushedBefore = data->lastDraggingPushDir;
        Tick();
        if (data->lastDraggingPushDir != pushedBefore && data->mDragCardPushInfo) ++pushes;
        ++frame;
    }
    void Frames() {
        for (int i = 0; i < kFrames; ++i) Frame();
    }
    /// The same frames with the finger moving and no card dragged: what the engine and the battle's clock take.
    void IdleFrames() {
        for (int i = 0; i < kFrames; ++i) Frame(false);
    }

    Ref<FormationNode> occupied;
    Ref<FormationNode> empty;
    Ref<engine::PointerEvent> drag = Make<engine::PointerEvent>();
    HandCardPointerDragEvent step;
    int frame = 0;
    int pushes = 0;
};

TEST_F(DragBench, Drag) {
    const size_t pushesBefore = battle->BattleData()->GetPlayerActions()->size();
    const double idle = static_cast<double>(bench::CountAllocations([this] { IdleFrames(); }));
    const double dragged = static_cast<double>(bench::CountAllocations([this] { Frames(); }));
    bench::Report("drag: allocations in 600 warm frames of a card dragged over the board, beyond idle frames'",
                  dragged - idle, 0);
    std::printf("drag: %d pushes made and taken back in %d frames\n", pushes, 2 * kFrames);
    bench::Report("drag: the input machine left its card-selecting state",
                  State() == E_STATEENUM::CardSelecting ? 0 : 1, 0);
    bench::Report("drag: deployment actions piled up by the pushes",
                  static_cast<double>(battle->BattleData()->GetPlayerActions()->size() - pushesBefore), 1);
    TakeErrors();
}

}  // namespace
}  // namespace QVClient::Battle

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int tests = RUN_ALL_TESTS();
    // A failed test stopped the benchmark short of its end, which a missed target must not hide.
    return tests != 0 ? EXIT_FAILURE : bench::Finish();
}
