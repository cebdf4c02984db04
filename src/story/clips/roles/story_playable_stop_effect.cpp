/*
 * Finds one effect that was placed earlier and destroys it. The work happens once, at the clip's
 * start or, if that was skipped, at its end, with isFirst keeping the two apart. DestroyEffect
 * searches in one of three places, chosen by the part's effect type and its inModel flag, and does
 * nothing when the effect is not there.
 */
#include "story/clips/roles/story_playable_stop_effect.h"

#include "engine/scene/scene_object.h"
#include "engine/sequence/sequence_graph.h"
#include "story/clips/roles/story_effect_holder.h"
#include "story/clips/story_clip_owner.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"
#include "ui/windows/ui_util.h"

namespace ZR::Framework {
namespace {

using EffectType = TimeLineStep::EffectPart::EffectType;

// Returns the first match in child order, looking at direct children only. A null parent gives
// null, so callers can pass on a failed search.
Ref<SceneObject> FirstChildNamed(const Ref<SceneObject>& parent, std::string_view name, std::string_view orName) {
    if (!parent) return nullptr;
    for (const Ref<SceneObject>& child : parent->Children()) {
        if (child && (child->Name() == name || child->Name() == orName)) return child;
    }
    return nullptr;
}

}  // namespace

void StoryPlayableStopEffectBehaviour::OnClipStart() {
    if (!isFirst) return;
    DestroyEffect();
    isFirst = false;
}

void StoryPlayableStopEffectBehaviour::OnProcessFrame(float /*deltaTime*/) {}

void StoryPlayableStopEffectBehaviour::DestroyEffect() {
    if (!part) return;
    const Ref<SceneObject> ownerObj = owner.Lock();
    const std::string name = UIUtil::GetEffectName(part->effectPath);
    Ref<SceneObject> effect;
    // Tells whether the effect must also be taken out of the dialog manager before it is
    // destroyed.
    bool listed = false;
    if (part->effectType == EffectType::Normal) {
        // The name is passed twice because only the exact name counts here, without the clone
        // suffix.
        effect = FirstChildNamed(SceneObject::Find("UIRoot"), name, name);
        listed = true;
    } else if (part->inModel) {
        // The holder that the effect clip made for this role, wherever it went; the role and its anchor stay.
        effect = FindRoleEffectHolder(ownerObj, name, part->rolePosition);
        listed = true;
    } else {
        const Ref<SceneObject> node =
            FindUnder(ownerObj, StoryTimeLine::GetRoleNodeByPosition(part->rolePosition, ZRStoryType::Story3D));
        // The effect is looked for beside the role's position node, not below it, hence the step
        // to the parent.
        effect = FirstChildNamed(node ? node->Parent() : nullptr, name, name + "(Clone)");
    }
    if (!effect) return;
    // Comes before the destroy call, so the manager is handed an effect that still exists.
    if (listed) DialogManager::Ins()->RemoveEffect(effect);
    effect->DestroyNow();
}

void StoryPlayableStopEffectBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    // After a normal start the effect is already gone, and a second search could hit a newer one
    // of the same name.
    if (!isFirst) return;
    DestroyEffect();
    isFirst = false;
}

Ref<engine::ClipBehaviour> StoryPlayableStopEffect::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                    Ref<SceneObject> owner) {
    const Ref<StoryPlayableStopEffectBehaviour> behaviour = Make<StoryPlayableStopEffectBehaviour>();
    behaviour->part = part;
    // A clip of a branch looks for the roles on the main dialogue's stage.
    behaviour->owner = StoryClipOwner(*this, owner);
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableStopEffect::GetPart() {
    return part;
}

}  // namespace ZR::Framework
