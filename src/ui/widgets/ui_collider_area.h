// An invisible raycast target: it draws nothing, so that an object with no picture of its own can still be clicked.
// With a polygon collider on its object it takes only the touches whose point on the main canvas's plane lies inside
// that outline; without one it takes the pointer all over its rectangle.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/ui/graphics/graphic.h"

namespace QVClient {

class UIColliderArea : public engine::HitArea {
public:
    bool IsRaycastLocationValid(Vec2 screenPoint, Ref<engine::Camera> eventCamera) override;
};

}  // namespace QVClient
