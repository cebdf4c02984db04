/*
 * Writes the object's whole rotation each frame, from the pointer when `testFromMouse` is on and
 * from `target` otherwise. The pointer path builds on the rotation saved by `OnStart` and on
 * `_pos`, which carries over between frames. `RotateToMouse` is a separate entry that `OnUpdate`
 * does not use.
 */
#include "ui/widgets/look_at.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace ZR::Framework {

namespace {

/// How far the followed point closes on the pointer in each frame.
constexpr float kPointerFollow = 0.0751f;

}  // namespace

void LookAt::OnStart() {
    localQ = GetTransform()->Rotation();
}

void LookAt::OnUpdate() {
    UpdateLookAt();
}

void LookAt::UpdateLookAt() {
    const Ref<Transform> own = GetTransform();
    if (testFromMouse) {
        const Ref<engine::Camera> camera = engine::Camera::Main();
        if (!camera) return;
        const Vec2 pointer = engine::Input::MousePosition();
        const Vec3 onScreen{pointer.x, pointer.y, camera->GetTransform()->Position().z};
        // The step is per frame, not per second: a gap of 100 closes by 7.51, then by about 6.95
        // of the remaining 92.49.
        _pos = Vec3::LerpUnclamped(_pos, camera->ScreenToWorld(onScreen), kPointerFollow);
        const Quat q = Quat::FromTo(Vec3::Back(), _pos - own->Position());
        // Moves the axes round: a turn about y becomes one about x, z becomes y, and x becomes
        // negative z. Starting from `localQ` keeps turns from piling up.
        own->SetRotation(localQ * Quat(q.y, q.z, -q.x, q.w));
        return;
    }
    if (!target) return;
    own->LookAt(target->Position());
    // `LookAt` has just replaced the rotation, so the correction is added once per frame. A
    // `fixDir.y` of -1.54 gives about -88.2 degrees.
    own->SetRotation(own->Rotation() * Quat::FromEuler(fixDir * engine::Math::DegreesPerRadian));
}

void LookAt::RotateToMouse() {
    const Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera) return;
    const Vec2 pointer = engine::Input::MousePosition();
    const Vec3 p = camera->ScreenToWorld({pointer.x, pointer.y, 1});
    const Vec3 aim = target ? target->Position() : p;
    const Vec3 own = GetTransform()->Position();
    // Height plays no part. An aim point straight along negative z from the object gives atan2(1,
    // 0), or 90 degrees.
    const float angle = std::atan2(own.z - aim.z, own.x - aim.x) * engine::Math::DegreesPerRadian;
    GetTransform()->SetLocalEulerAngles(Vec3{angle, 0, 0} + fixDir);
}

}  // namespace ZR::Framework
