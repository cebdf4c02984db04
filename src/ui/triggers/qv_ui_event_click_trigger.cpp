#include "ui/triggers/qv_ui_event_click_trigger.h"

#include "engine/object/scope_exit.h"
#include "engine/time/clock.h"
#include "engine/ui/events/ui_events.h"
#include "ui/input/qv_input_mgr.h"

namespace QVClient {
namespace {

// The trigger whose click is being handed on, for the length of that call. A click that arrives so is not handed on
// again: a label over its own button would otherwise pass it back and forth for ever.
const QVUIEventClickTrigger* passing = nullptr;

}  // namespace

void QVUIEventClickTrigger::resetMultiClickInfo() {
    mMultiClickCnter = 0;
    mMultiClickLastTime = 0;
    mMultiClickInterval = kDefaultInterval;
    mMultiClickTH = 1;
}

void QVUIEventClickTrigger::Clear() {
    QVUIEventTriggerBase::Clear();
    resetMultiClickInfo();
}

void QVUIEventClickTrigger::OnPointerClick(Ref<engine::PointerEvent> event) {
    // A click that ends a drag is no click.
    if (event->dragging || passing == this) return;
    // The report reaches the scripts, which may destroy this trigger.
    const Ref<QVUIEventClickTrigger> self(this);
    const float now = engine::Clock::UnscaledTime();
    const bool quick = mMultiClickCnter != 0 && now - mMultiClickLastTime < mMultiClickInterval;
    mMultiClickCnter = quick ? mMultiClickCnter + 1 : 1;
    mMultiClickLastTime = now;
    if (mMultiClickCnter == mMultiClickTH) {
        mMultiClickCnter = 0;
        if (now - mLastActionTime > ActionTh) {
            TriggerEvent(event);
            mLastActionTime = now;
        }
    }
    if (!passing) PassOn(event);
}

void QVUIEventClickTrigger::PassOn(const Ref<engine::PointerEvent>& event) {
    passing = this;
    const engine::ScopeExit done([] { passing = nullptr; });
    for (int32_t i = 2; i <= mPassEvtCnt; ++i) {
        const Ref<SceneObject> node = CustomInput::QVInputMgr::Ins()->GetRayCastResult(i);
        if (!node) break;
        engine::UiEvents::SendUp(node, &engine::PointerClickHandler::OnPointerClick, event);
    }
}

}  // namespace QVClient
