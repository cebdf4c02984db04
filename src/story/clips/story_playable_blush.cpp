/*
 * Hands out the part held by a blush clip asset. The behaviour's methods do no more than call
 * UNBUILT(), and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_blush.h"

#include "core/log/unbuilt.h"
#include "engine/routine/routine.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableBlushBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableBlushBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

Routine StoryPlayableBlushBehaviour::OnBlushEnd() {
    UNBUILT();
    // Keeps the body a coroutine, so that the Routine comes from its promise and not from a return
    // statement.
    co_return;
}

void StoryPlayableBlushBehaviour::DoBlushEnd() {
    UNBUILT();
}

void StoryPlayableBlushBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableBlush::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                               Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableBlush::GetPart() {
    return part;
}

}  // namespace ZR::Framework
