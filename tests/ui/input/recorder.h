// A component that writes every pointer and two-finger event it gets into a shared story, as "name:Kind ".

#pragma once

#include <memory>
#include <string>

#include "engine/ui/events/handlers.h"
#include "ui/input/two_fingers_events.h"

namespace QVClient::CustomInput {

// Implements the pointer, drag and two-finger handlers at once, so one object can be the target of
// a press, a drag and a gesture together. The handlers drop their event data, except for the
// moving one, which adds the gesture's name, and hand their kind to Note. Recorders that share one
// story string show the order of events across objects, not just within one.
class Recorder : public engine::Component,
                 public engine::PointerEnterHandler,
                 public engine::PointerExitHandler,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::PointerClickHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler,
                 public engine::DropHandler,
                 public ITwoFingersPointDown,
                 public ITwoFingersPointUp,
                 public ITwoFingersPointerClick,
                 public ITwoFingersMovingStart,
                 public ITwoFingersMoving,
                 public ITwoFingersMovingEnd {
public:
    void OnPointerEnter(Ref<engine::PointerEvent>) override { Note("Enter"); }
    void OnPointerExit(Ref<engine::PointerEvent>) override { Note("Exit"); }
    void OnPointerDown(Ref<engine::PointerEvent>) override { Note("Down"); }
    void OnPointerUp(Ref<engine::PointerEvent>) override { Note("Up"); }
    void OnPointerClick(Ref<engine::PointerEvent>) override { Note("Click"); }
    void OnBeginDrag(Ref<engine::PointerEvent>) override { Note("BeginDrag"); }
    void OnDrag(Ref<engine::PointerEvent>) override { Note("Drag"); }
    void OnEndDrag(Ref<engine::PointerEvent>) override { Note("EndDrag"); }
    void OnDrop(Ref<engine::PointerEvent>) override { Note("Drop"); }
    void OnTowFingersPointerDown(Ref<TwoFingersPointerData>) override { Note("TwoDown"); }
    void OnTowFingersPointerUp(Ref<TwoFingersPointerData>) override { Note("TwoUp"); }
    void OnTowFingersPointerClick(Ref<TwoFingersPointerData>) override { Note("TwoClick"); }
    void OnTwoFingersMovingStart(Ref<TwoFingersPointerData>) override { Note("MoveStart"); }
    void OnTwoFingersMoving(Ref<TwoFingersPointerData> data) override {
        // Indexed by the gesture's number, so the names must stand in the order of the gesture
        // enumeration, and the value must lie from 0 to 3.
        constexpr const char* kGestures[] = {"DRAG", "PINCH_IN", "PINCH_OUT", "INVALID"};
        Note(std::string("Moving(") + kGestures[static_cast<int>(data->GetGesture())] + ")");
    }
    void OnTwoFingersMovingEnd(Ref<TwoFingersPointerData>) override { Note("MoveEnd"); }

    // Starts as a string of its own, so Note has a target from the beginning; InputFixture::Place
    // then swaps in the string that the test reads.
    std::shared_ptr<std::string> story = std::make_shared<std::string>();
    std::string name;

private:
    // The space closes an entry, so entries join without a separator and a non-empty expected
    // story ends in a space.
    void Note(const std::string& kind) { *story += name + ":" + kind + " "; }
};

}  // namespace QVClient::CustomInput
