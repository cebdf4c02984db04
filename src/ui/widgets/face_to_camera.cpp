/*
 * Turns an object towards a camera on each update, either by copying the camera's rotation or by
 * looking at its position.
 */
#include "ui/widgets/face_to_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace ZR::Framework {

void FaceToCamera::OnStart() {
    trans = GetTransform();
}

void FaceToCamera::SetCamera(Ref<engine::Camera> camera) {
    camera3d = std::move(camera);
}

void FaceToCamera::OnUpdate() {
    // The main camera replaces the one from SetCamera for good: when it later goes inactive, it is
    // still the one followed until another is set.
    if (const Ref<engine::Camera> main = engine::Camera::Main(); main && main->GetSceneObject()->IsActive())
        camera3d = main;
    // There is no transform until OnStart has run.
    if (camera3d && trans) trans->SetRotation(camera3d->GetTransform()->Rotation());
}

void FaceToCameraBySide::SetCamera(bool /*resetRotation*/) {
    camera3d = engine::Camera::Main();
}

void FaceToCameraBySide::OnUpdate() {
    if (!camera3d) return;
    const Vec3 camera = camera3d->GetTransform()->Position();
    const Ref<Transform> own = GetTransform();
    // Taking its own height for the target keeps the object upright: from height 1, a camera at
    // (3, 5, 4) is looked at as (3, 1, 4).
    own->LookAt({camera.x, own->Position().y, camera.z});
}

}  // namespace ZR::Framework
