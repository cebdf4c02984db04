/*
 * Turns a board side into an animator trigger and offers a plain blend for the camera. The
 * animator is looked up at start, and a request to play before that is dropped.
 */
#include "battle/hud/boss_scene.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

namespace ZR {

namespace {

const char* SideTrigger(int32_t side) {
    switch (side) {
        case -1: return "idle";
        case 1: return "BossScenceSide1";
        case 2: return "BossScenceSide2";
        default: return "BossScenceSideM";
    }
}

}  // namespace

void BossCamera::MoveCamera(int32_t side) {
    (void)side;
}

// From 10 to 20 a time of 0.25 gives 5 + 7.5 = 12.5, and a time of 1.5 overshoots to 25.
float BossCamera::Lerp(float curValue, float targetValue, float time) {
    return targetValue * time + (1 - time) * curValue;
}

void SceneAnimtor::OnStart() {
    anim = GetComponent<engine::Animator>();
}

void SceneAnimtor::PlayAnim(int32_t side) {
    if (!anim || !anim->GetSceneObject()->IsActiveInHierarchy()) return;
    anim->SetTrigger(SideTrigger(side));
}

}  // namespace ZR
