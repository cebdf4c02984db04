/*
 * Hands out the part held by a window clip asset. The behaviour's methods do no more than call
 * UNBUILT(), and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_show_window.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableShowWindowBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableShowWindowBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

// Both arguments are unnamed and unread, so the callback passed in is neither kept nor called by
// this body.
void StoryPlayableShowWindowBehaviour::OpenLuaWindow(std::string /*windowName*/, Delegate<void()> /*callBack*/) {
    UNBUILT();
}

void StoryPlayableShowWindowBehaviour::OnClose() {
    UNBUILT();
}

void StoryPlayableShowWindowBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableShowWindow::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                    Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableShowWindow::GetPart() {
    return part;
}

}  // namespace ZR::Framework
