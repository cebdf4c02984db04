/*
 * Hands out the authored option part of a question clip. The behaviour's hooks and event handlers
 * each consist of one UNBUILT() call, its two routines finish without suspending in their own
 * bodies, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_option.h"

#include "core/log/unbuilt.h"
#include "engine/animation/animator.h"
#include "engine/routine/routine.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void StoryPlayableOptionBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableOptionBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableOptionBehaviour::SwitchSelectObj(bool /*open*/) {
    UNBUILT();
}

void StoryPlayableOptionBehaviour::OnReceive(Ref<GameEvent> /*ge*/) {
    UNBUILT();
}

void StoryPlayableOptionBehaviour::OnClick() {
    UNBUILT();
}

void StoryPlayableOptionBehaviour::DoEnd() {
    UNBUILT();
}

void StoryPlayableOptionBehaviour::OnDestroy() {
    UNBUILT();
}

void StoryPlayableOptionBehaviour::StartShowOption() {
    UNBUILT();
}

void StoryPlayableOptionBehaviour::ShowOption(int32_t /*optionCount*/) {
    UNBUILT();
}

void StoryPlayableOptionBehaviour::OnEnd() {
    UNBUILT();
}

Routine StoryPlayableOptionBehaviour::OnTextrueOutEnd() {
    UNBUILT();
    // Makes the body a coroutine, which the Routine return type relies on here.
    co_return;
}

Routine StoryPlayableOptionBehaviour::DelayShowSubDialog() {
    UNBUILT();
    co_return;
}

Ref<engine::ClipBehaviour> StoryPlayableOption::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

// DialogManager::CanShowTalkFramIn reads the part through this method and casts it back to
// OptionPart to learn the question's step; a null part is skipped there.
Ref<TimeLineStep::Part> StoryPlayableOption::GetPart() {
    return part;
}

}  // namespace ZR::Framework
