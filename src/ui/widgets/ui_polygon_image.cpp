/*
 * Limits an image's hit test to the polygon collider found on its object at start, taking the
 * screen point into world space through the event camera, or using it unchanged when there is
 * none.
 */
#include "ui/widgets/ui_polygon_image.h"

#include "engine/render/camera.h"
#include "engine/scene/physics/polygon_collider.h"
#include "engine/scene/scene_object.h"

namespace ZR::Framework {

void UIPolygonImage::OnStart() {
    Image::OnStart();
    polyCollider = GetComponent<engine::PolygonCollider>();
}

bool UIPolygonImage::IsRaycastLocationValid(Vec2 screenPoint, Ref<engine::Camera> eventCamera) {
    if (!polyCollider) return false;
    const Vec3 world = eventCamera ? eventCamera->ScreenToWorld(Vec3(screenPoint, 0)) : Vec3(screenPoint, 0);
    return polyCollider->Covers(world.XY());
}

}  // namespace ZR::Framework
