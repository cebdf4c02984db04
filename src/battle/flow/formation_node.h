// The component on each board node (six unit nodes, the giant and the hero of each camp) that turns pointer actions
// on it into `EventInteractionWithSlot` for the input states.

#pragma once

#include "battle/model/board/battle_pos_pointer.h"
#include "core/runtime/prelude.h"
#include "engine/scene/component.h"
#include "engine/ui/events/handlers.h"
#include "events/game_event.h"

namespace engine {
class PointerEvent;
}

namespace QVClient::Battle {

class ZRCard;

/// A pointer action on a board node.
struct EventInteractionWithSlot : Scope::GameEvent<Scope::E_GameEvent::UIInteractionSlot> {
    enum class E_INTERACTIONTYPE : int32_t {
        CONFIRM = 0,
        POINTER_UP = 1,
        POINTER_DOWN = 2,
        POINTER_ENTER = 3,
        POINTER_EXIT = 4
    };

    /// The node's side and index.
    BattlePosPointer touchPtr;
    Ref<engine::PointerEvent> opEvtData;
    E_INTERACTIONTYPE opType = E_INTERACTIONTYPE::CONFIRM;
};

class FormationNode : public Component,
                      public engine::DropHandler,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::PointerClickHandler,
                      public engine::PointerEnterHandler,
                      public engine::PointerExitHandler {
public:
    /// Set once by the camp's node cache at battle start.
    void InitSideInfo(int32_t battleSide, int32_t i);
    /// The unit data of the main entity on this node, or none.
    Ref<ZRCard> GetZRCard() const;

    void OnDrop(Ref<engine::PointerEvent> eventData) override;
    void OnPointerDown(Ref<engine::PointerEvent> eventData) override;
    void OnPointerUp(Ref<engine::PointerEvent> eventData) override;
    void OnPointerClick(Ref<engine::PointerEvent> eventData) override;
    void OnPointerEnter(Ref<engine::PointerEvent> eventData) override;
    void OnPointerExit(Ref<engine::PointerEvent> eventData) override;
    virtual void DoOnPointerUp(Ref<engine::PointerEvent> eventData);
    virtual void DoOnPointerDown(Ref<engine::PointerEvent> eventData);
    virtual void InteractionWithSlot(Ref<engine::PointerEvent> eventData);
    /// Fires the bus event for this node.
    void touchEvent(EventInteractionWithSlot::E_INTERACTIONTYPE evtType, Ref<engine::PointerEvent> eventData);

    /// Camp 1 or 2.
    int32_t BattleSide = 0;
    /// Unit node 0 to 5, giant 98, hero 100.
    int32_t Index = 0;
};

}  // namespace QVClient::Battle
