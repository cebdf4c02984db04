/*
 * Looks up its own camera at start and copies the target's placement and lens values onto it, then
 * and before each render. While either camera is missing, `Follow` changes nothing.
 */
#include "ui/widgets/effects/camera_copy.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace ZR {

using namespace engine;

void CameraCopy::OnStart() {
    cam = GetComponent<Camera>();
    Follow();
}

void CameraCopy::OnBeforeRender() {
    Follow();
}

void CameraCopy::Follow() {
    if (!cam || !FollowTarget) return;
    const Ref<Transform> own = cam->GetTransform();
    const Ref<Transform> followed = FollowTarget->GetTransform();
    own->SetPosition(followed->Position());
    own->SetRotation(followed->Rotation());
    // The scale is not copied but fixed at one, whatever the target's is.
    own->SetLocalScale({1, 1, 1});
    cam->fieldOfView = FollowTarget->fieldOfView;
    cam->farPlane = FollowTarget->farPlane;
    cam->nearPlane = FollowTarget->nearPlane;
    cam->SetProjection(FollowTarget->Projection());
}

}  // namespace ZR
