/*
 * Moves and turns a role while a story clip runs, as a 3D model on the dialogue stage and, through
 * a battle event, as a 2D role. OnClipStart begins the move once, OnProcessFrame blends the model
 * towards its targets, and DoEnd puts it in the final pose even when the clip was cut short or
 * never started. ModelMove records the start and target values, so it must find a role before a
 * frame can move anything. The asset's CreateBehaviour hands over the part and chooses the object
 * under which the role is searched.
 */
#include "story/clips/roles/story_playable_role_move.h"

#include "battle/hud/battle_api.h"
#include "core/log/qv_log.h"
#include "engine/math/quat.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/sequence_graph.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"

namespace ZR::Framework {

namespace {

// Passed as the duration of the 2D move when the clip ends, in place of the part's moveDuration.
constexpr float kAtOnce = -1;

// The role is the first child of the position's node. The result is null when the owner is gone,
// the position has no path, or the node is missing or empty, so callers must test it.
Ref<SceneObject> RoleAt(const Weak<SceneObject>& owner, TimeLineStep::RolePosition position) {
    const Ref<SceneObject> main = owner.Lock();
    const std::string path = StoryTimeLine::GetRoleNodeByPosition(position, ZRStoryType::Story3D);
    const Ref<SceneObject> node = main && !path.empty() ? main->FindChild(path) : nullptr;
    return node && node->ChildCount() > 0 ? node->Child(0) : nullptr;
}

// Adds the angle to the present rotation, so applying the result and calling again turns the model
// further.
Vec3 Turned(const Ref<SceneObject>& model, int32_t angle) {
    return model->GetTransform()->LocalRotation().ToEuler() + Vec3{0, static_cast<float>(angle), 0};
}

void Fire2DMove(const TimeLineStep::RoleMovePart& part, float duration) {
    QVClient::Battle::BattleAPI::FireEventStoryMove2DRole(part.startPosition, part.targetPos, duration,
                                                          part.rotateAngle, part.rotationTime, part.isMove);
}

}  // namespace

void StoryPlayableRoleMoveBehaviour::OnClipStart() {
    if (!isFirst || !part) return;
    ModelMove();
    Fire2DMove(*part, part->moveDuration);
    isFirst = false;
}

void StoryPlayableRoleMoveBehaviour::OnProcessFrame(float deltaTime) {
    if (!part) return;
    // A role that comes on stage later is moved from then on.
    if (!model) ModelMove();
    if (!model || isFirst) return;
    const Ref<Transform> transform = model->GetTransform();
    if (isStartRotation) {
        rotationElaspedTime += deltaTime;
        // With a rotationTime of 1 and frames of 0.4 the blend is 0.4, then 0.8; at 1.2 the other
        // branch sets the exact target.
        if (rotationElaspedTime <= part->rotationTime) {
            transform->SetLocalRotation(engine::Quat::Lerp(engine::Quat::FromEuler(startRotation),
                                                           engine::Quat::FromEuler(targetRotation),
                                                           rotationElaspedTime / part->rotationTime));
        } else {
            rotationElaspedTime = 0;
            isStartRotation = false;
            transform->SetLocalRotation(engine::Quat::FromEuler(targetRotation));
        }
    }
    // This timer counts down from moveDuration, unlike the rotation timer. With a duration of 2
    // and 0.5 left, the blend is (2 - 0.5) / 2 = 0.75.
    if (moveElaspedTime > 0) {
        moveElaspedTime -= deltaTime;
        if (moveElaspedTime <= 0) {
            moveElaspedTime = 0;
            transform->SetLocalPosition(targetPosition);
        } else {
            transform->SetLocalPosition(
                Vec3::Lerp(startPosition, targetPosition, (part->moveDuration - moveElaspedTime) / part->moveDuration));
        }
    }
}

void StoryPlayableRoleMoveBehaviour::ModelMove() {
    const Ref<SceneObject> found = RoleAt(owner, part->startPosition);
    if (!found) return;
    // Set only on success: while it is empty, OnProcessFrame keeps searching.
    model = found;
    const Ref<Transform> transform = model->GetTransform();
    if (part->rotateAngle != 0) {
        // A zero rotationTime turns the model at once, which also keeps zero out of the division
        // in OnProcessFrame.
        if (part->rotationTime != 0) {
            startRotation = transform->LocalRotation().ToEuler();
            targetRotation = startRotation + Vec3{0, static_cast<float>(part->rotateAngle), 0};
            isStartRotation = true;
        } else {
            targetRotation = Turned(model, part->rotateAngle);
            transform->SetLocalRotation(engine::Quat::FromEuler(targetRotation));
        }
    }
    if (part->isMove) {
        moveElaspedTime = part->moveDuration;
        startPosition = transform->LocalPosition();
        targetPosition = part->targetPos;
    }
}

void StoryPlayableRoleMoveBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    // Both timers are stopped so that a late frame cannot pull the model back from its final pose.
    isStartRotation = false;
    moveElaspedTime = 0;
    if (!part) return;
    // The clip never started, so the whole turn is still to be added here and the 2D role has not
    // been told of the move.
    if (isFirst) {
        if (const Ref<SceneObject> found = RoleAt(owner, part->startPosition)) {
            model = found;
            if (part->rotateAngle != 0) {
                model->GetTransform()->SetLocalRotation(engine::Quat::FromEuler(Turned(model, part->rotateAngle)));
            }
            if (part->isMove) model->GetTransform()->SetLocalPosition(part->targetPos);
        }
        Fire2DMove(*part, kAtOnce);
        return;
    }
    if (model) {
        // Uses the target fixed by ModelMove; adding the angle again would count a turn already
        // partly or fully made.
        if (part->rotateAngle != 0) model->GetTransform()->SetLocalRotation(engine::Quat::FromEuler(targetRotation));
        if (part->isMove) model->GetTransform()->SetLocalPosition(part->targetPos);
        return;
    }
    Fire2DMove(*part, kAtOnce);
}

Ref<engine::ClipBehaviour> StoryPlayableRoleMove::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                  Ref<SceneObject> owner) {
    auto behaviour = Make<StoryPlayableRoleMoveBehaviour>();
    behaviour->part = part;
    // A clip in a sub-timeline finds its role under the dialog manager's owner object, not under
    // its own.
    behaviour->owner = isSubTimeline ? DialogManager::Ins()->ownerObj : owner;
    if (!part) QVClient::QVLog::Error("StoryPlayableRoleMove: a role clip without its part");
    onEnd = Bind(behaviour, &StoryPlayableRoleMoveBehaviour::DoEnd);
    onPreProcessEnd = Bind(behaviour, &StoryPlayableRoleMoveBehaviour::DoPreProcessEnd);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableRoleMove::GetPart() {
    return part;
}

}  // namespace ZR::Framework
