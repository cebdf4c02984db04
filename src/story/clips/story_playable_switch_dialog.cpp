/*
 * Hands out the part held by a switch-dialogue clip asset. The behaviour's methods, SwitchDialog
 * among them, each consist of one UNBUILT() call, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_switch_dialog.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableSwitchDialogBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableSwitchDialogBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableSwitchDialogBehaviour::SwitchDialog() {
    UNBUILT();
}

void StoryPlayableSwitchDialogBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableSwitchDialog::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                      Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

Ref<TimeLineStep::Part> StoryPlayableSwitchDialog::GetPart() {
    return part;
}

}  // namespace ZR::Framework
