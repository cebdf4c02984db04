/*
 * Starts a role's animation, expression, lips, grey and fade. The work hangs on the frame callback
 * and not on the clip's start, because a 3D role may still be on its way: StartAnim is tried on
 * each frame until it finds the model, and then clears `isFirst`. A 2D role is served by an event
 * alone. DoEnd makes a last attempt if none has succeeded, then brings the lips to rest.
 */
#include "story/clips/roles/story_playable_role_animation.h"

#include "battle/hud/battle_api.h"
#include "core/log/qv_log.h"
#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "story/clips/roles/lip_movement.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"
#include "ui/widgets/effects/lerp_fade.h"

namespace ZR::Framework {

namespace {

constexpr std::string_view kGreyProperty = "_minan";

// Shared materials are changed on purpose: every renderer that uses one greys with it.
void ShiftGrey(const Ref<SceneObject>& model, float change) {
    // The change is added to the present value, so a Grey clip and a later Recover clip cancel
    // out: with 0.3, a value of 1 goes to 0.7 and back to 1.
    for (const Ref<engine::Renderer>& renderer : model->GetComponentsInChildren<engine::Renderer>(true)) {
        for (const Ref<engine::Material>& material : renderer->materials) {
            if (material && material->HasProperty(kGreyProperty)) {
                material->SetFloat(kGreyProperty, material->GetFloat(kGreyProperty) + change);
            }
        }
    }
}

}  // namespace

void StoryPlayableRoleAnimationBehaviour::OnClipStart() {}

void StoryPlayableRoleAnimationBehaviour::OnProcessFrame(float deltaTime) {
    if (!part) return;
    if (isFirst) StartAnim();
    // Runs in the same frame in which StartAnim succeeds, and also while the role is still
    // awaited, when `animator` is null.
    LipMovement::Step({startMouthAnim, elaspedTime, maxTime, isPlayingMouthAnim, mouthAnimTime}, part->mouthTimePoints,
                      deltaTime, animator);
}

void StoryPlayableRoleAnimationBehaviour::StartAnim() {
    if (part->is2D) {
        // Sent on every frame of the clip: a 2D role that comes in meanwhile takes it too.
        QVClient::Battle::BattleAPI::FireEventStoryExpress2DRole(part->rolePosition, part->role2DID,
                                                                 part->role2DExpressIndex);
        // `isFirst` stays set, which is what repeats the event on the next frame and makes DoEnd
        // send it once more.
        return;
    }
    const Ref<SceneObject> main = owner.Lock();
    const std::string path = StoryTimeLine::GetRoleNodeByPosition(part->rolePosition, ZRStoryType::Story3D);
    const Ref<SceneObject> node = main && !path.empty() ? main->FindChild(path) : nullptr;
    // The role may not have come yet: it is looked for again on the next frame.
    if (!node || node->ChildCount() == 0) return;
    model = node->Child(0);
    animator = model->GetComponentInChildren<engine::Animator>(true);
    if (animator && !part->animName.empty()) animator->SetTrigger(part->animName);
    // Cleared even when the model has no animator. Grey is a relative change, so a second run
    // would shift the materials again.
    isFirst = false;
    if (animator) {
        int32_t expression = animator->LayerIndex("Expression");
        // The layer is optional, and a negative index means the model has none. Without a face
        // name its weight drops to 0, so that an expression from an earlier clip no longer shows.
        if (expression >= 0) animator->SetLayerWeight(expression, part->faceAnimName.empty() ? 0.f : 1.f);
        if (!part->faceAnimName.empty()) animator->SetTrigger(part->faceAnimName);
    }
    if (!part->mouthTimePoints.empty()) {
        LipMovement::Begin({startMouthAnim, elaspedTime, maxTime, isPlayingMouthAnim, mouthAnimTime},
                           part->mouthTimePoints);
    }
    if (part->greyMode == TimeLineStep::GreyMode::Grey) ShiftGrey(model, -fadeValue);
    if (part->greyMode == TimeLineStep::GreyMode::Recover) ShiftGrey(model, fadeValue);
    if (part->isFade) {
        Ref<LerpFade> fade = model->GetComponent<LerpFade>();
        // Only a new fade gets a starting alpha, at the end opposite to its goal: 0 to fade in, 1
        // to fade out. One that is already on the model goes on from its present state.
        if (!fade) {
            fade = model->AddComponent<LerpFade>();
            fade->SetAlpha(part->fadeIn ? 0.f : 1.f);
        }
        if (part->fadeIn) {
            fade->FadeIn(0, part->fadeTime);
        } else {
            fade->FadeOut(0, part->fadeTime);
        }
    }
}

bool StoryPlayableRoleAnimationBehaviour::CheckMouthTime(float elaspedTime, float deltaTime, float& duration) {
    return LipMovement::CheckMouthTime(part ? part->mouthTimePoints : "", elaspedTime, deltaTime, duration);
}

void StoryPlayableRoleAnimationBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    // Last chance for a role that came late or a clip that was never processed. If there is still
    // no role, nothing is started and `animator` stays null.
    if (part && isFirst) StartAnim();
    // Has to follow StartAnim, which may only just have begun the lips.
    startMouthAnim = false;
    if (animator) LipMovement::SetTalkWeight(animator, 0);
}

Ref<engine::ClipBehaviour> StoryPlayableRoleAnimation::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                       Ref<SceneObject> owner) {
    auto behaviour = Make<StoryPlayableRoleAnimationBehaviour>();
    behaviour->part = part;
    behaviour->owner = isSubTimeline ? DialogManager::Ins()->ownerObj : owner;
    if (!part) QVClient::QVLog::Error("StoryPlayableRoleAnimation: a role clip without its part");
    onEnd = Bind(behaviour, &StoryPlayableRoleAnimationBehaviour::DoEnd);
    onPreProcessEnd = Bind(behaviour, &StoryPlayableRoleAnimationBehaviour::DoPreProcessEnd);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableRoleAnimation::GetPart() {
    return part;
}

}  // namespace ZR::Framework
