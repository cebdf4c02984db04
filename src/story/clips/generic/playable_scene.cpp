#include "story/clips/generic/playable_scene.h"

#include "core/log/unbuilt.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/graphics/image.h"
#include "story/clips/animation_manager.h"

namespace ZR::Framework {

void PlayableBehaviourActivation::OnClipStart() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableActivation::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                               Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourAnimation::OnClipStart() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableAnimation::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                              Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourAnimatorWeight::OnClipStart() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableAnimatorWeight::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                   Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourAudio::OnClipStart() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableAudio::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                          Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourBackGround::OnPrepareFrame(float /*deltaTime*/) {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableBackGround::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                               Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourDestroy::OnClipStart() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableDestroy::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                            Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourFade::OnClipStart() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableFade::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                         Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourControl::OnClipStart() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableControl::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                            Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourControlTime::OnPrepareFrame(float /*deltaTime*/) {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableControlTime::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourChangeSkyBox::OnGraphStart() {
    UNBUILT();
}

void PlayableBehaviourChangeSkyBox::OnClipStart() {
    UNBUILT();
}

void PlayableBehaviourChangeSkyBox::OnClipStop() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableChangeSkyBox::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                 Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

}  // namespace ZR::Framework
