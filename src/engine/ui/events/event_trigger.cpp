/*
 * Passes each event that the component receives to the callbacks added for its kind. Every handler
 * method does no more than name its kind and call `Run`, which walks the one list that all kinds
 * share. The callbacks therefore run in the order of adding, and an event costs a pass over all
 * entries, whatever their kinds.
 */
#include "engine/ui/events/event_trigger.h"

namespace engine {

void EventTrigger::Add(UiEventKind kind, Delegate<void(Ref<UiEvent>)> callback) {
    entries.push_back({kind, std::move(callback)});
}

void EventTrigger::Clear() {
    entries.clear();
}

void EventTrigger::OnDestroy() {
    // Frees the callbacks and what they hold even while something still refers to the component.
    Clear();
}

// A callback may add entries or clear them.
void EventTrigger::Run(UiEventKind kind, const Ref<UiEvent>& event) {
    // The count is taken before the first callback. With three entries, an append makes the size
    // four but the loop still stops at three; a clear makes the size zero, and the second
    // condition ends the loop.
    for (size_t i = 0, count = entries.size(); i < count && i < entries.size(); ++i) {
        if (entries[i].kind == kind) entries[i].callback(event);
    }
}

void EventTrigger::OnPointerEnter(Ref<PointerEvent> event) {
    Run(UiEventKind::PointerEnter, event);
}

void EventTrigger::OnPointerExit(Ref<PointerEvent> event) {
    Run(UiEventKind::PointerExit, event);
}

void EventTrigger::OnPointerDown(Ref<PointerEvent> event) {
    Run(UiEventKind::PointerDown, event);
}

void EventTrigger::OnPointerUp(Ref<PointerEvent> event) {
    Run(UiEventKind::PointerUp, event);
}

void EventTrigger::OnPointerClick(Ref<PointerEvent> event) {
    Run(UiEventKind::PointerClick, event);
}

void EventTrigger::OnInitializePotentialDrag(Ref<PointerEvent> event) {
    Run(UiEventKind::PotentialDrag, event);
}

void EventTrigger::OnBeginDrag(Ref<PointerEvent> event) {
    Run(UiEventKind::BeginDrag, event);
}

void EventTrigger::OnDrag(Ref<PointerEvent> event) {
    Run(UiEventKind::Drag, event);
}

void EventTrigger::OnEndDrag(Ref<PointerEvent> event) {
    Run(UiEventKind::EndDrag, event);
}

void EventTrigger::OnDrop(Ref<PointerEvent> event) {
    Run(UiEventKind::Drop, event);
}

void EventTrigger::OnScroll(Ref<PointerEvent> event) {
    Run(UiEventKind::Scroll, event);
}

void EventTrigger::OnSelect(Ref<UiEvent> event) {
    Run(UiEventKind::Select, event);
}

void EventTrigger::OnDeselect(Ref<UiEvent> event) {
    Run(UiEventKind::Deselect, event);
}

void EventTrigger::OnUpdateSelected(Ref<UiEvent> event) {
    Run(UiEventKind::UpdateSelected, event);
}

void EventTrigger::OnMove(Ref<MoveEvent> event) {
    // The callback gets this as a plain `UiEvent` and has to cast it to read the direction.
    Run(UiEventKind::Move, event);
}

void EventTrigger::OnSubmit(Ref<UiEvent> event) {
    Run(UiEventKind::Submit, event);
}

void EventTrigger::OnCancel(Ref<UiEvent> event) {
    Run(UiEventKind::Cancel, event);
}

}  // namespace engine
