#include "story/pve/follow_player.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "story/pve/pve_map_info.h"
#include "story/pve/ui_section_select_player.h"

namespace ZR {

namespace {

struct Tuning {
    float PartnerDis = 0.05f;
    float PartnerSpeed = 3;
};

/// The partners' tuning, from the map that the avatar walks; the defaults without one.
Tuning TuningOf(const Weak<UISectionSelectPlayer>& avatar) {
    const Ref<UISectionSelectPlayer> player = avatar.Lock();
    if (!player || !player->mapInfo) return {};
    return {player->mapInfo->PartnerDis, player->mapInfo->PartnerSpeed};
}

/// Where a partner stands behind the one it follows. The distance is the map's, in the map's own units: the map stands
/// under the window's canvas, whose scale follows the window's shape.
Vec3 BehindOf(const Ref<Transform>& followed, float distance) {
    const Ref<Transform> parent = followed->Parent();
    const float scale = parent ? parent->LocalToWorldVector({0, 0, 1}).Length() : 1;
    return followed->Position() - followed->Forward() * distance * scale;
}

}  // namespace

void FollowPlayer::OnStart() {
    anim = GetSceneObject()->GetComponentInChildren<engine::Animator>(true);
}

void FollowPlayer::OnUpdate() {
    if (!target) return;
    const Tuning tuning = TuningOf(uiPlayer);
    const Ref<Transform> followed = target->GetTransform();
    const Ref<Transform> self = GetTransform();
    const float t = engine::Clock::DeltaTime() * tuning.PartnerSpeed;
    self->SetPosition(Vec3::Lerp(self->Position(), BehindOf(followed, tuning.PartnerDis), t));
    self->SetRotation(Quat::Lerp(self->Rotation(), followed->Rotation(), t));
}

void FollowPlayer::Run() {
    if (anim) anim->SetTrigger("move");
}

void FollowPlayer::Stop() {
    if (anim) anim->SetTrigger("idle");
}

void FollowPlayer::ResetPos() {
    if (!target) return;
    const Tuning tuning = TuningOf(uiPlayer);
    const Ref<Transform> followed = target->GetTransform();
    GetTransform()->SetPosition(BehindOf(followed, tuning.PartnerDis));
    GetTransform()->SetRotation(followed->Rotation());
}

}  // namespace ZR
