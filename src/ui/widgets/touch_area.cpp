/*
 * Each handler passes its event on unchanged to the delegate whose name differs only in its
 * lower-case first letter. Nothing is filtered, stored or reordered here, so what a press, drag or
 * click means is left to the listeners.
 */
#include "ui/widgets/touch_area.h"

#include "engine/ui/ui_transform.h"

namespace ZR::Framework {

void TouchArea::OnPointerDown(Ref<engine::PointerEvent> event) {
    onPointerDown(event);
}

void TouchArea::OnPointerUp(Ref<engine::PointerEvent> event) {
    onPointerUp(event);
}

void TouchArea::OnBeginDrag(Ref<engine::PointerEvent> event) {
    onBeginDrag(event);
}

void TouchArea::OnEndDrag(Ref<engine::PointerEvent> event) {
    onEndDrag(event);
}

void TouchArea::OnDrag(Ref<engine::PointerEvent> event) {
    onDrag(event);
}

void TouchArea::OnPointerClick(Ref<engine::PointerEvent> event) {
    onPointerClick(event);
}

void TouchArea::OnPointerExit(Ref<engine::PointerEvent> event) {
    onPointerExit(event);
}

}  // namespace ZR::Framework
