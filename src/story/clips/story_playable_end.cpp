/*
 * Defines an end clip whose two behaviour hooks each consist of one UNBUILT() call; the asset's
 * CreateBehaviour ignores its graph and owner and returns an empty Ref.
 */
#include "story/clips/story_playable_end.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableEndBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableEndBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableEnd::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                             Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

}  // namespace ZR::Framework
