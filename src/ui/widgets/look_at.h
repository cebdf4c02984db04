// Turns its object towards a target, or, in its authored test mode, towards the pointer.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/math/quat.h"
#include "engine/scene/component.h"

namespace ZR::Framework {

class LookAt : public Component {
public:
    void OnStart() override;
    void OnUpdate() override;

    void UpdateLookAt();
    /// Turns about x towards the target, or the pointer when there is none, seen from above.
    void RotateToMouse();

    AUTHORED Ref<Transform> target;
    /// Correction after turning: radians when following the target, degrees in `RotateToMouse`.
    AUTHORED Vec3 fixDir{0, -1.54f, -1.55f};
    AUTHORED bool testFromMouse = false;
    Vec3 _pos;
    Quat localQ;
};

}  // namespace ZR::Framework
