/*
 * Sends a single event that greys a 2D role or restores its colour. The event carries the
 * position, the direction and the duration, so nothing is left to do on later frames.
 */
#include "story/clips/roles/story_playable_role_gray.h"

#include "battle/hud/battle_api.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/sequence_graph.h"
#include "story/dialog_manager.h"

namespace ZR::Framework {

void StoryPlayableRoleGrayBehaviour::OnClipStart() {
    if (isFirst && part) SetGray();
}

void StoryPlayableRoleGrayBehaviour::OnProcessFrame(float /*deltaTime*/) {}

void StoryPlayableRoleGrayBehaviour::SetGray() {
    QVClient::Battle::BattleAPI::FireEventStoryGray2DRole(part->position, part->isGrayIn, part->duration);
    // Cleared together with the sending, so a repeated clip start does not send the event again.
    isFirst = false;
}

Ref<engine::ClipBehaviour> StoryPlayableRoleGray::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                  Ref<SceneObject> owner) {
    auto behaviour = Make<StoryPlayableRoleGrayBehaviour>();
    behaviour->part = part;
    const Ref<SceneObject> main = DialogManager::Ins()->ownerObj;
    // A branch uses the main dialogue object. If there is none, it falls back on the object that
    // plays the clip.
    behaviour->owner = isSubTimeline && main ? main : owner;
    if (!part) QVClient::QVLog::Error("StoryPlayableRoleGray: a role clip without its part");
    onEnd = Bind(behaviour, &StoryPlayableRoleGrayBehaviour::DoEnd);
    onPreProcessEnd = Bind(behaviour, &StoryPlayableRoleGrayBehaviour::DoPreProcessEnd);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableRoleGray::GetPart() {
    return part;
}

}  // namespace ZR::Framework
