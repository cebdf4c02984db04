/*
 * Counts touches and works out where a simulated second finger is. That finger either mirrors the
 * mouse or follows it at an offset, and the stored offset, centre and last position let one mode
 * carry on from the other.
 */
#include "ui/input/qv_touch_input.h"

#include "engine/os/screen.h"
#include "ui/input/qv_input_mgr.h"

namespace QVClient::CustomInput {

using engine::MouseButton;

int32_t QVTouchInput::GetUniformInputCount() const {
    return getTouchCount(true);
}

engine::Touch QVTouchInput::GetUniformTouchInfo(int32_t index) const {
    return GetTouch(index);
}

int32_t QVTouchInput::getTouchCount(bool realTouch) const {
    const Ref<QVInputMgr> mgr = QVInputMgr::Ins();
    if (realTouch || mgr->EnableTesselRemote()) return TouchCount();
    // The frame in which the button goes up still counts as a touch, so the release can be seen;
    // the key-up tests below do the same for the second finger.
    if (!IsMouseHeld(MouseButton::Left) && !MouseWentUp(MouseButton::Left)) return 0;
    if (!mgr->EnableTwoFingerSimulation()) return 1;
    const bool keyed = mgr->IfTwistKey() || mgr->IfSwipeKey() || mgr->IfTwistKeyUp() || mgr->IfSwipeKeyUp();
    return keyed ? 2 : 1;
}

Vec2 QVTouchInput::GetPointerPosition(int32_t index) {
    return index == 0 ? MousePosition() : GetSecondFingerPosition();
}

Vec2 QVTouchInput::GetSecondFingerPosition() {
    const Ref<QVInputMgr> mgr = QVInputMgr::Ins();
    const bool twist = mgr->IfTwistKey();
    const bool swipe = mgr->IfSwipeKey();
    if (twist && swipe) {
        // The offset is taken once, when both keys are first held, so the finger goes on from its
        // last place. With the mouse at (300, 200) and the finger at (100, 150) it is (200, 50).
        if (!bComplex) {
            bComplex = true;
            deltaFingerPosition = MousePosition() - oldFinger2Position;
        }
        return GetComplex2finger();
    }
    if (twist || swipe) {
        bComplex = false;
        return twist ? GetPinchTwist2Finger() : GetComplex2finger();
    }
    return {-1, -1};
}

Vec2 QVTouchInput::GetComplex2finger() {
    const Vec2 mouse = MousePosition();
    const Vec2 second = mouse - deltaFingerPosition;
    complexCenter = (second + mouse) * 0.5f;
    oldFinger2Position = second;
    return second;
}

Vec2 QVTouchInput::GetPinchTwist2Finger() {
    // A zero centre means none is set yet. On a 1920 by 1080 screen the middle is (960, 540), so a
    // mouse at (1000, 600) puts the finger at (920, 480).
    const Vec2 centre = complexCenter == Vec2::Zero() ? engine::Screen::Size() * 0.5f : complexCenter;
    const Vec2 second = centre * 2.0f - MousePosition();
    oldFinger2Position = second;
    return second;
}

}  // namespace QVClient::CustomInput
