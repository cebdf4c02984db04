#include "ui/widgets/ui_collider_area.h"

#include "engine/scene/physics/polygon_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_transform.h"
#include "ui/qv_ui_manager.h"

namespace QVClient {

bool UIColliderArea::IsRaycastLocationValid(Vec2 screenPoint, Ref<engine::Camera> eventCamera) {
    const Ref<engine::PolygonCollider> outline = GetComponent<engine::PolygonCollider>();
    if (!outline) return true;
    // Before the UI root stands, the area's own plane is the nearest there is.
    Ref<engine::UiTransform> plane = QVUIManager::Ins()->CanvasRoot2DRectTrans();
    if (!plane) plane = GetUiTransform();
    const std::optional<Vec3> point = plane->ScreenToWorld(screenPoint, eventCamera);
    return point && outline->Covers(point->XY());
}

}  // namespace QVClient
