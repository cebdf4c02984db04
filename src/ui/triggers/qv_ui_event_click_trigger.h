// Reports every n-th click in quick succession, and hands each click on to the objects below it.

#pragma once

#include "engine/ui/events/handlers.h"
#include "ui/triggers/qv_ui_event_trigger_base.h"

namespace QVClient {

class QVUIEventClickTrigger : public QVUIEventTriggerBase, public engine::PointerClickHandler {
public:
    /// Clicks for one action; 0 never reports.
    void SetClickLimit(int32_t cnt) { mMultiClickTH = cnt; }
    /// Clicks further apart than this many seconds start the count again.
    void SetMultiClickInterval(float v) { mMultiClickInterval = v; }
    void resetMultiClickInfo();
    void Clear() override;

    void OnPointerClick(Ref<engine::PointerEvent> event) override;

    int32_t mMultiClickCnter = 0;
    float mMultiClickLastTime = 0;
    float mMultiClickInterval = kDefaultInterval;
    int32_t mMultiClickTH = 1;

private:
    static constexpr float kDefaultInterval = 0.3f;

    void PassOn(const Ref<engine::PointerEvent>& event);
};

}  // namespace QVClient
