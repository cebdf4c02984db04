/*
 * Hands out the part held by a black-screen clip asset. The behaviour's methods do no more than
 * call UNBUILT(), and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_black_screen.h"

#include "core/log/unbuilt.h"
#include "engine/routine/routine.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/graphics/raw_image.h"

namespace ZR::Framework {

void StoryPlayableBlackScreenBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableBlackScreenBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

Routine StoryPlayableBlackScreenBehaviour::SetBlackScreen(Ref<TimeLineStep::BlackScreenPart> /*part*/) {
    UNBUILT();
    // The co_return makes this body a coroutine; without it the function would need to return a
    // Routine itself.
    co_return;
}

void StoryPlayableBlackScreenBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableBlackScreen::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                     Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableBlackScreen::GetPart() {
    return part;
}

}  // namespace ZR::Framework
