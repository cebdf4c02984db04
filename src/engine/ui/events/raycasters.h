// What the pointer can hit. The event system asks every enabled ray caster, and sorts their hits: overlays first, then
// by the camera's depth, the sorting layer and order, the distance, and the order of drawing.

#pragma once

#include <vector>

#include "engine/scene/layers.h"
#include "engine/ui/events/ui_event.h"

namespace engine {

class Raycaster : public Component {
public:
    /// The enabled ones.
    NO_SCRIPT static const std::vector<Ref<Raycaster>>& All();

    /// None for an overlay.
    virtual Ref<Camera> EventCamera() const = 0;
    /// Appends what lies under the event's position, in any order.
    virtual void Raycast(Ref<PointerEvent> event, std::vector<PointerHit>& hits) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

/// Beside a canvas: hits its graphics, but not those of a canvas below it, which needs a ray caster of its own.
class UiRaycaster : public Raycaster {
public:
    /// Whether a graphic that is seen from behind is passed over.
    AUTHORED bool ignoreReversed = true;

    Ref<Camera> EventCamera() const override;
    void Raycast(Ref<PointerEvent> event, std::vector<PointerHit>& hits) override;
};

/// Beside a camera: hits the 3D colliders on the layers that both the camera and the mask have.
class ColliderRaycaster : public Raycaster {
public:
    AUTHORED int32_t layerMask = Layers::kAll;

    Ref<Camera> EventCamera() const override;
    void Raycast(Ref<PointerEvent> event, std::vector<PointerHit>& hits) override;
};

/// The same for flat polygon colliders. One beside a renderer is sorted as that is drawn.
class PolygonRaycaster : public ColliderRaycaster {
public:
    void Raycast(Ref<PointerEvent> event, std::vector<PointerHit>& hits) override;
};

}  // namespace engine
