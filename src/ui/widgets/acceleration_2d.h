// Feeds the device's tilt into its animator's parameters "X" and "Y", smoothed, so that a picture leans as the device
// is turned and settles back when it is held still.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/math/quat.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace ZR::Framework {

class Acceleration2D : public Component {
public:
    static constexpr float MAX_SPEED = 1.0f;

    void OnCreate() override;
    void OnFixedUpdate() override;

    AUTHORED float speed = 1;
    float curspeed = 0;
    Ref<engine::Animator> animator;
    /// The position aimed at; x and z stay within [-1, 1].
    Vec3 delta;
    /// The smoothed position that the animator gets.
    Vec3 lerpVec;
    Vec3 lastAcc;
    bool started = false;
    float startedElapsed = 0;
    engine::RoutineHandle handler;

private:
    NO_SCRIPT Routine DelayStop();
};

}  // namespace ZR::Framework
