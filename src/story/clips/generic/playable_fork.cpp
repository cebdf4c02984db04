#include "story/clips/generic/playable_fork.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/graphics/label.h"

namespace ZR {

void PlayableBehaviourFork::OnClipStart() {
    UNBUILT();
}

void PlayableBehaviourFork::OnClipStop() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableFork::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                         Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

}  // namespace ZR
