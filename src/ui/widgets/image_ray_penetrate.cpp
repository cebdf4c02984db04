/*
 * Refuses a hit inside an active clip rectangle while penetration is on, so that the touch can
 * reach what lies beneath; otherwise the stock image's own test decides.
 */
#include "ui/widgets/image_ray_penetrate.h"

#include "engine/scene/scene_object.h"

namespace ZR::Framework {

bool ImageRayPenetrate::IsRaycastLocationValid(Vec2 screenPoint, Ref<engine::Camera> eventCamera) {
    if (isEnable) {
        for (const Ref<engine::UiTransform>& target : ClipTargets) {
            if (target && target->GetSceneObject()->IsActiveInHierarchy() &&
                target->ContainsScreenPoint(screenPoint, eventCamera)) {
                return false;
            }
        }
    }
    return Image::IsRaycastLocationValid(screenPoint, eventCamera);
}
}  // namespace ZR::Framework
