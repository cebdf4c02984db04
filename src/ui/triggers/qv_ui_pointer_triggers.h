// The triggers of one finger's press, release, long press, drag and swipe. A drag and a swipe are the same events of
// the event system; bound exclusively, a trigger takes only the one that the finger's rest frames say it is.

#pragma once

#include "engine/ui/events/handlers.h"
#include "ui/triggers/qv_ui_event_trigger_base.h"

namespace QVClient {

class QVUIEventPointerDown : public QVUIEventTriggerBase, public engine::PointerDownHandler {
public:
    void OnPointerDown(Ref<engine::PointerEvent> event) override;
};

/// Reached only while its object is the receiver of the press.
class QVUIEventPointerUp : public QVUIEventTriggerBase, public engine::PointerUpHandler {
public:
    void OnPointerUp(Ref<engine::PointerEvent> event) override;
};

/// Reports once a press has been held still for a while, in game time.
class QVUIEventPointerPress : public QVUIEventTriggerBase,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler {
public:
    static constexpr float kPressSeconds = 0.3f;

    void OnPointerDown(Ref<engine::PointerEvent> event) override;
    void OnPointerUp(Ref<engine::PointerEvent> event) override;
    void OnUpdate() override;
    /// A trigger switched off during a press never hears its release, so the press ends here.
    void OnDisable() override;

    bool startPress = false;
    float elaspedTime = 0;
};

/// The drag kinds take a touch that has rested in more than a few of its frames.
class QVUIEventBeginDrag : public QVUIEventTriggerBase, public engine::BeginDragHandler {
public:
    bool ExclusiveTriggerValid(Ref<CustomInput::QVPointerEventData> data) override;
    void OnBeginDrag(Ref<engine::PointerEvent> event) override;
};

class QVUIEventDrag : public QVUIEventTriggerBase, public engine::DragHandler {
public:
    bool ExclusiveTriggerValid(Ref<CustomInput::QVPointerEventData> data) override;
    void OnDrag(Ref<engine::PointerEvent> event) override;
};

class QVUIEventEndDrag : public QVUIEventTriggerBase, public engine::EndDragHandler {
public:
    bool ExclusiveTriggerValid(Ref<CustomInput::QVPointerEventData> data) override;
    void OnEndDrag(Ref<engine::PointerEvent> event) override;
};

/// The swipe kinds take a quick touch, one that has hardly rested.
class QVUIEventBeginSwipe : public QVUIEventTriggerBase, public engine::BeginDragHandler {
public:
    bool ExclusiveTriggerValid(Ref<CustomInput::QVPointerEventData> data) override;
    void OnBeginDrag(Ref<engine::PointerEvent> event) override;
};

class QVUIEventSwipe : public QVUIEventTriggerBase, public engine::DragHandler {
public:
    bool ExclusiveTriggerValid(Ref<CustomInput::QVPointerEventData> data) override;
    void OnDrag(Ref<engine::PointerEvent> event) override;
};

class QVUIEventSwipeEnd : public QVUIEventTriggerBase, public engine::EndDragHandler {
public:
    bool ExclusiveTriggerValid(Ref<CustomInput::QVPointerEventData> data) override;
    void OnEndDrag(Ref<engine::PointerEvent> event) override;
};

}  // namespace QVClient
