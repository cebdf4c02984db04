// An image that takes touches only inside the polygon of its object's collider.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/ui/graphics/image.h"

namespace engine {
class PolygonCollider;
}

namespace ZR::Framework {

class UIPolygonImage : public engine::Image {
public:
    void OnStart() override;
    /// Without a collider it takes no touch.
    bool IsRaycastLocationValid(Vec2 screenPoint, Ref<engine::Camera> eventCamera) override;

    Ref<engine::PolygonCollider> polyCollider;
};

}  // namespace ZR::Framework
