#include "story/clips/generic/playable_text.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_group.h"
#include "story/clips/type_text_effect.h"
#include "story/talk_option_info.h"

namespace ZR::Framework {

void PlayableBehaviourTypeText::OnClipStart() {
    UNBUILT();
}

void PlayableBehaviourTypeText::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void PlayableBehaviourTypeText::OnDestroy() {
    UNBUILT();
}

void PlayableBehaviourTypeText::OnNext() {
    UNBUILT();
}

void PlayableBehaviourTypeText::OnEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableTypeText::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                             Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

void PlayableBehaviourShowOption::OnClipStart() {
    UNBUILT();
}

void PlayableBehaviourShowOption::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void PlayableBehaviourShowOption::OnDestroy() {
    UNBUILT();
}

void PlayableBehaviourShowOption::CreateOption(int32_t /*index*/) {
    UNBUILT();
}

void PlayableBehaviourShowOption::OnClick(Ref<::ZR::TalkOptionInfo> /*option*/) {
    UNBUILT();
}

void PlayableBehaviourShowOption::OnEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableShowOption::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                               Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

PlayableShowOption::PlayableShowOption() : optionInfos(MakeList<Ref<::ZR::TalkOptionInfo>>()) {}

void PlayableShowOption::DestoryOption(Ref<SceneObject> /*obj*/) {
    UNBUILT();
}

void PlayableBehaviourClickNext::OnClipStart() {
    UNBUILT();
}

void PlayableBehaviourClickNext::OnDestroy() {
    UNBUILT();
}

void PlayableBehaviourClickNext::OnClick(Ref<engine::Button> /*playable*/) {
    UNBUILT();
}

Ref<engine::ClipBehaviour> PlayableClickNext::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                              Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

}  // namespace ZR::Framework
