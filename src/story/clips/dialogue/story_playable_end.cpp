/*
 * Ends a dialogue from a clip on its own sequence. `CreateBehaviour` hands over the owner's
 * director; then a frame processed at the sequence's end, or a graph stop with the time back at
 * zero, has the dialogue manager take the dialogue down. Both paths share two flags, so the first
 * one wins.
 */
#include "story/clips/dialogue/story_playable_end.h"

#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "story/dialog_manager.h"

namespace ZR::Framework {

namespace {

// Takes the dialogue down at most once.
void TakeDown(StoryPlayableEndBehaviour& end, const Ref<engine::Director>& director) {
    // Set before the call, so a graph stop raised during the takedown returns early.
    end.isFirst = false;
    end.isEnd = true;
    DialogManager::Ins()->DestoryDialog(director);
}

}  // namespace

void StoryPlayableEndBehaviour::OnClipStart() {}

void StoryPlayableEndBehaviour::OnProcessFrame(float /*deltaTime*/) {
    if (!isFirst || isEnd) return;
    const Ref<engine::Director> played = director.Lock();
    if (played && played->Time() == played->Duration()) TakeDown(*this, played);
}

void StoryPlayableEndBehaviour::OnGraphStop() {
    if (!isFirst || isEnd) return;
    const Ref<engine::Director> played = director.Lock();
    if (played && !played->IsPlaying() && played->Time() <= 0) TakeDown(*this, played);
}

Ref<engine::ClipBehaviour> StoryPlayableEnd::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                             Ref<SceneObject> owner) {
    auto behaviour = Make<StoryPlayableEndBehaviour>();
    behaviour->director = owner ? owner->GetComponent<engine::Director>() : nullptr;
    return behaviour;
}

}  // namespace ZR::Framework
