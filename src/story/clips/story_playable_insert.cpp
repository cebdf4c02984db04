/*
 * Hands out the part held by an insert clip asset. The behaviour's clip hooks, its scene-unload
 * handler and its end and destroy methods each consist of one UNBUILT() call, and
 * CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_insert.h"

#include "core/log/unbuilt.h"
#include "engine/scene/scene.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableInsertBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableInsertBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableInsertBehaviour::Insert() {
    UNBUILT();
}

void StoryPlayableInsertBehaviour::OnUnloadScene(Ref<engine::Scene> /*scene*/) {
    UNBUILT();
}

void StoryPlayableInsertBehaviour::EndPlay() {
    UNBUILT();
}

void StoryPlayableInsertBehaviour::OnDestroy() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableInsert::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

// Returns the Ref that the asset holds; a null one is passed on as it is.
Ref<TimeLineStep::Part> StoryPlayableInsert::GetPart() {
    return part;
}

}  // namespace ZR::Framework
