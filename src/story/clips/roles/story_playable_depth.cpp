/*
 * Moves a 2D role's node to a given place among its siblings, which changes the drawing order. The
 * move is made at the clip's first start; if the clip ends without having started, DoEnd makes it
 * instead, so the order is the same for what follows. `isFirst` links the two.
 */
#include "story/clips/roles/story_playable_depth.h"

#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/sequence_graph.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"

namespace ZR::Framework {

void StoryPlayableDepthBehaviour::OnClipStart() {
    if (!isFirst || !part) return;
    SetDepth();
    isFirst = false;
}

void StoryPlayableDepthBehaviour::OnProcessFrame(float /*deltaTime*/) {}

void StoryPlayableDepthBehaviour::SetDepth() {
    // A negative depth leaves the order alone. Zero is a real value and makes the node the first
    // sibling.
    if (part->depthOf2D < 0) return;
    // In a branch the roles stand on the main dialogue's stage, not under the branch's own object.
    const Ref<SceneObject> stage = parentDirector.Lock();
    const std::string path = StoryTimeLine::GetRoleNodeByPosition(part->rolePosition, ZRStoryType::Story2D);
    // An empty path means that no node is known for the position, so it is not looked up.
    const Ref<SceneObject> node = stage && !path.empty() ? stage->FindChild(path) : nullptr;
    if (node) node->SetSiblingIndex(part->depthOf2D);
}

void StoryPlayableDepthBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    // `isFirst` is still set here when no start has applied the depth.
    if (isFirst && part) SetDepth();
}

Ref<engine::ClipBehaviour> StoryPlayableDepth::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                               Ref<SceneObject> owner) {
    auto behaviour = Make<StoryPlayableDepthBehaviour>();
    behaviour->part = part;
    behaviour->owner = owner;
    behaviour->parentDirector = isSubTimeline ? DialogManager::Ins()->ownerObj : owner;
    if (!part) QVClient::QVLog::Error("StoryPlayableDepth: a depth clip without its part");
    onEnd = Bind(behaviour, &StoryPlayableDepthBehaviour::DoEnd);
    onPreProcessEnd = Bind(behaviour, &StoryPlayableDepthBehaviour::DoPreProcessEnd);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableDepth::GetPart() {
    return part;
}

}  // namespace ZR::Framework
