#include "battle/hud/pooled_mb.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

void PooledMB::DoOnReturn() {
    onReturn();
}

void PooledMB::DoOnGet() {
    onGet();
}

void PooledMB::onReturn() {}

void PooledMB::onGet() {}

bool BattleHUDUIBase::Visible() const {
    return GetSceneObject()->IsActive();
}

void BattleHUDUIBase::SetVisible(bool value) {
    GetSceneObject()->SetActive(value);
}

Vec3 BattleHUDUIBase::GetEntityFollowingPos() {
    return {};
}

void BattleHUDUIBase::Init() {}

void BattleHUDUIBase::OnCreate() {}

void BattleHUDUIBase::OnFixedUpdate() {
    const Ref<Transform> self = GetTransform();
    if (FaceToCamera) {
        if (const Ref<engine::Camera> camera = engine::Camera::Main())
            self->SetRotation(camera->GetTransform()->Rotation());
    }
    // The zero vector stands for "nowhere to follow", so a follow point at the world origin is never taken.
    const Vec3 followPoint = GetEntityFollowingPos();
    if (FollowEntity && followPoint != Vec3{}) self->SetPosition(followPoint);
}

}  // namespace QVClient::Battle
