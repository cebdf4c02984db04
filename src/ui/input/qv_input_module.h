// The UI's input module: each finger is raycast into the UI and gets the engine's pointer events through a pooled
// record that also remembers the touch's phases; two fingers on one object act as one pointer with six events of
// their own (two_fingers_events.h); without touches the mouse is processed as the engine's module does.
//
//   QVInputMgr::Ins()->Init();   // makes the one module, on "QVInput"
//   Ref<SceneObject> under = QVInputMgr::Ins()->GetRayCastResult(2);   // what lies below the touched object

#pragma once

#include <string>

#include "engine/ui/events/standard_input_module.h"
#include "ui/input/two_fingers_pointer_data.h"

namespace QVClient::CustomInput {

class QVTouchInput;

class QVInputModule : public engine::StandardInputModule {
public:
    static constexpr bool kDefaultTwoFingers = true;
    static constexpr int32_t kDefaultTwoFingersThreshold = 3;
    static constexpr int32_t kDefaultMaxInputs = 2;

    QVInputModule();

    void Process() override;
    /// Forgets every pointer record, as `ClearSelection` does.
    void DeactivateModule() override;
    /// Remembers the mouse; without the focus on a desktop, ends a two-finger move and drops the gesture.
    void UpdateModule() override;

    /// The input source when it is a `QVTouchInput`.
    Ref<QVTouchInput> customInput() const;
    /// The index-th hit, from 1, of the latest raycast that has an object; none when there are fewer.
    Ref<SceneObject> GetSingleFingerRayCastResult(int32_t index) const;
    /// The record kept under the id, or with `create` a new one from the pool. Answers whether it was made now.
    bool GetQVPointerData(int32_t id, Ref<QVPointerEventData>& data, bool create);
    /// The finger's record, brought up to date with the touch and raycast.
    Ref<QVPointerEventData> GetTouchQVPointerEventData(const engine::Touch& touch, bool& pressed, bool& released);
    /// Press, release, move and drag of one finger.
    void processSinglePointer(Ref<QVPointerEventData> record, bool pressed, bool released);
    void ProcessDragWrapper(Ref<QVPointerEventData> record);
    void _doSingleFingerDrag(Ref<QVPointerEventData> record);
    static bool ShouldStartDrag(Vec2 pressPos, Vec2 currentPos, float threshold, bool useDragThreshold);
    /// Forgets the record and gives it back to its pool.
    void RemovePointerData(Ref<engine::PointerEvent> record);
    /// Leaves what every record is over, gives them all back and clears the selection.
    void ClearSelection();
    /// True on the desktop systems, where input without the focus belongs to another window.
    static bool ShouldIgnoreEventsOnNoFocus();
    /// Each of the first `MaxMultiInputCnt` touches as a single pointer. Answers whether there is any touch.
    bool ProcessTouchEvents();

    /// Two touches on one object as one pointer. Answers whether they were handled so.
    bool ProcessTouchEvents_TwoFingers();
    bool GetTouchPointerEventData_TwoFingers(const engine::Touch& a, const engine::Touch& b, bool& pressed,
                                             bool& released);
    /// The gesture's record, taken from its pool when there is none, with the fingers' movement of this frame.
    Ref<TwoFingersPointerData> GetTwoFingersPointerData(Ref<QVPointerEventData> a, Ref<QVPointerEventData> b);
    void ProcessTouchPress_TwoFingers(bool pressed, bool released);
    void ProcessDrag_TwoFingers();
    void ProcessMove_TwoFingers() {}
    void RemovePointerData_TwoFingers();

    bool Enable2FingersGesture = kDefaultTwoFingers;
    int32_t PixelTwoFingersDragThreshold = kDefaultTwoFingersThreshold;
    /// At most this many touches are processed in a frame as single pointers.
    int32_t MaxMultiInputCnt = kDefaultMaxInputs;
    /// On the mouse, the right and middle buttons keep their own position and hits.
    bool SoloLeftButton = false;

    NO_SCRIPT engine::MouseState m_MouseState;
    /// While a two-finger gesture is tracked.
    Ref<TwoFingersPointerData> mCurTwoFingersData;

protected:
    NO_SCRIPT engine::MouseState GetMousePointerEventData(int32_t id) override;

private:
    bool _processCheck();
    int32_t TouchCount() const;
    engine::Touch TouchAt(int32_t index) const;
    void ReleaseLiftedFinger(const engine::Touch& touch);

    Delegate<Ref<QVPointerEventData>()> createFunc;
    Delegate<Ref<QVPointerEventData>()> twofingers_createFunc;
};

}  // namespace QVClient::CustomInput
