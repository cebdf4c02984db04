#include "story/clips/generic/playable_flow.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR::Framework {

void PlayableBehaviourEnd::OnClipStart() {
    UNBUILT();
}

void PlayableBehaviourEnd::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableEnd::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                        Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourInsert::OnClipStart() {
    UNBUILT();
}

void PlayableBehaviourInsert::EndPlay() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableInsert::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                           Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourPause::OnClipStart() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayablePause::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                          Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourShowWindow::OnClipStart() {
    UNBUILT();
}

void PlayableBehaviourShowWindow::OnClose() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableShowWindow::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                               Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourMov::OnClipStart() {
    UNBUILT();
}

void PlayableBehaviourMov::onQuit() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableMov::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                        Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourSpeed::OnClipStart() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableTimeScale::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                              Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

}  // namespace ZR::Framework
