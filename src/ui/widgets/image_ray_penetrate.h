// An image that lets touches through inside listed rectangles, as a tutorial's dark cover does around the button that
// it points at.

#pragma once

#include <vector>

#include "core/runtime/prelude.h"
#include "engine/ui/graphics/image.h"

namespace ZR::Framework {

class ImageRayPenetrate : public engine::Image {
public:
    bool IsRaycastLocationValid(Vec2 screenPoint, Ref<engine::Camera> eventCamera) override;
    void EnablePenetrate(bool value) { isEnable = value; }

    /// Where touches pass through, while their objects are active.
    AUTHORED std::vector<Ref<engine::UiTransform>> ClipTargets;
    AUTHORED bool isEnable = true;
};

}  // namespace ZR::Framework
