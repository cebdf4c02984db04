// The slot of one card in a hand fan: where the fan last put it, which index names it, and the pointer events that it
// passes on to the battle's input states (a pointer down at most once a frame, the drag and its end).

#pragma once

#include <cstdint>

#include "battle/hud/hand/ui_hand_card_list.h"
#include "core/runtime/prelude.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/scene/component.h"
#include "engine/ui/events/handlers.h"

namespace QVClient::Battle {
class QVOperationData;
}

namespace QVClient {

class UIHandCardListItem : public Component,
                           public engine::PointerDownHandler,
                           public engine::DragHandler,
                           public engine::BeginDragHandler,
                           public engine::EndDragHandler,
                           public engine::PotentialDragHandler {
public:
    void OnPointerDown(Ref<engine::PointerEvent> eventData) override;
    void OnDrag(Ref<engine::PointerEvent> eventData) override;
    /// Records where the drag began, for the input states.
    void OnBeginDrag(Ref<engine::PointerEvent> eventData) override;
    void OnEndDrag(Ref<engine::PointerEvent> eventData) override;
    /// A drag starts with the first movement.
    void OnInitializePotentialDrag(Ref<engine::PointerEvent> eventData) override;

    /// The fan of the card's side.
    Ref<UIHandCardList> uiList() const;
    bool IsFree() const;
    int32_t GetSide() const;
    /// The input machine's working data.
    Ref<Battle::QVOperationData> OperationAgency() const;

    void OnStart() override;
    void OnDestroy() override;

    /// The card's target world position, local scale and local Euler angles, written by every re-layout.
    Vec3 oriPos;
    Vec3 oriScale;
    Vec3 oriLocalRotation;
    UIHandCardList::HandCardIndex HandCardIndex;
    /// None yet: no frame has the number -1.
    int32_t lastPointerDownFrame = -1;
    engine::RoutineHandle mDetectorCo;
    Ref<Transform> tweenTarget;
    float accValue = 0;
    Vec3 lastPointerPos;
    Vec3 curPointerPos;
    Vec3 lastMovingDir;

private:
    /// Follows the pointer while a card is dragged, and tilts the card when the drag turns (debug only).
    Routine DetectorCo();
    /// Turns `tweenTarget` towards `targetRot` while the pointer moves fast, then back to rest.
    Routine RotationCo(Quat targetRot, float acc);
};

}  // namespace QVClient
