/*
 * Holds the model announced last through the shared scope and sends pointer input its way: drags
 * rotate it, clicks go to the scripts. `OnCreate` subscribes, `OnRegister` swaps the model, and
 * `OnDestroy` withdraws the subscription. `isDrag` keeps the two gestures apart.
 */
#include "ui/widgets/model_show/ui_model_show_touch_listener.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/events/ui_event.h"
#include "lua/facades/ui_interface.h"

namespace ZR {

using QVClient::Scope::QVScope;

void UIModelShowTouchListener::OnCreate() {
    qv = QVScope::Create(kScopePath);
    if (!qv) return;
    // `OnDisable` clears `qv`, so `OnDestroy` needs this second handle to find the scope again.
    listenedIn = qv;
    subscription = qv->Listen<ModelShowRegisterModelEvent>(Bind(this, &UIModelShowTouchListener::OnRegister));
}

void UIModelShowTouchListener::OnDisable() {
    qv = nullptr;
}

void UIModelShowTouchListener::OnDestroy() {
    // Only this listener's own subscription: the scope is shared with every other viewer.
    const Ref<QVScope::Record> record = subscription.Lock();
    if (!record) return;
    if (const Ref<QVScope> scope = listenedIn.Lock()) {
        scope->RemoveListen(record);
    } else {
        // The scope has gone but the record is still alive, so it is taken out of the event
        // service directly.
        QVClient::Scope::GameEventService::Ins()->RemoveEventListener(record);
    }
    subscription = nullptr;
}

void UIModelShowTouchListener::OnRegister(ModelShowRegisterModelEvent& evtParam) {
    curModel = evtParam.model;
    // A new model ends the drag only for the click test; `OnDrag` does not read the flag and goes
    // on turning the new model.
    isDrag = false;
}

void UIModelShowTouchListener::OnBeginDrag(Ref<engine::PointerEvent> /*event*/) {
    isDrag = true;
}

void UIModelShowTouchListener::OnDrag(Ref<engine::PointerEvent> event) {
    if (curModel) curModel->GetTransform()->Rotate({0, -event->delta.x, 0}, engine::Axes::Own);
}

void UIModelShowTouchListener::OnEndDrag(Ref<engine::PointerEvent> /*event*/) {
    isDrag = false;
}

void UIModelShowTouchListener::OnPointerClick(Ref<engine::PointerEvent> /*event*/) {
    // This works only if the click arrives before `OnEndDrag`, which clears the flag.
    if (isDrag) return;
    QVClient::LuaInterface::UIInterface::ModelShowPlayClickAnim();
}

}  // namespace ZR
