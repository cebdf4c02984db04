// The tutorial's catcher of clicks: a part of the tutorial window that passes each click it receives on to the UI
// object that the tutorial wants pressed, and lets touches through its mask only when that object is no UI object.
//
//   guide->SetTarget(okButtonHandle, true);   // the next click presses OK, once
//
// While a target is a UI object, the mask (`imageRayPenetrate`) catches every touch and this button forwards it. A
// target with a physics collider stands in the 3D scene behind the UI, so the mask lets touches inside its clip
// rectangles through to it, as it does when there is no target at all.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/ui/events/handlers.h"
#include "ui/windows/ui_controller.h"

namespace ZR::Framework {
class ImageRayPenetrate;
}

namespace ZR {

class GuideButton : public Framework::UISubController, public engine::PointerClickHandler {
public:
    /// The object registered under the UI handle; none when the handle names nothing.
    void SetTarget(int32_t targetID, bool autoClear);
    void ClearTarget();

    /// A click that arrives while this button is still forwarding one, because the target leads back to it, is
    /// refused with an error rather than sent round again.
    void OnPointerClick(Ref<engine::PointerEvent> eventData) override;
    /// A disabled tutorial keeps no target.
    void OnDisableUI() override;

    AUTHORED Ref<Framework::ImageRayPenetrate> imageRayPenetrate;
    Ref<SceneObject> target;
    bool isAutoClear = false;

private:
    void UpdatePenetrate();

    /// Counts the targets set and cleared, so that a click knows whether its own target is still the one set.
    uint64_t targetsSet = 0;
    bool forwarding = false;
};

}  // namespace ZR
