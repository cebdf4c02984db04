// Where the input module reads the fingers and the mouse. Without a real touch the mouse can stand in for one finger,
// and, while simulation is on, the Alt and Control keys add a second one.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/ui/events/input_module.h"

namespace QVClient::CustomInput {

class QVTouchInput : public engine::InputSource {
public:
    /// The platform's touches.
    int32_t GetUniformInputCount() const;
    engine::Touch GetUniformTouchInfo(int32_t index) const;
    /// The platform's touches, or with `realTouch` off and no touch down, the mouse standing in.
    int32_t getTouchCount(bool realTouch) const;

    /// The mouse for index 0; the simulated second finger for any other.
    Vec2 GetPointerPosition(int32_t index);
    /// (-1, -1) while neither key is held.
    Vec2 GetSecondFingerPosition();
    /// A finger that follows the mouse at a fixed offset.
    Vec2 GetComplex2finger();
    /// The mouse mirrored through the middle of the gesture, or of the screen.
    Vec2 GetPinchTwist2Finger();

    bool bComplex = false;
    Vec2 deltaFingerPosition;
    Vec2 oldFinger2Position;
    Vec2 complexCenter;
};

}  // namespace QVClient::CustomInput
