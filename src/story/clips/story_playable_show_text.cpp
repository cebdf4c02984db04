/*
 * Hands out the part held by a text clip asset. The behaviour has methods for the line, the
 * speaker's name and icon, the frame animations, the tap and the step's end; they do no more than
 * call UNBUILT() and, where a value is due, return an empty or false one. CreateBehaviour's result
 * is an empty Ref.
 */
#include "story/clips/story_playable_show_text.h"

#include "core/log/unbuilt.h"
#include "core/runtime/framework/timer_manager.h"
#include "engine/animation/animator.h"
#include "engine/routine/routine.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "tables/rows/battles.h"

namespace ZR::Framework {

void StoryPlayableShowTextBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

std::string StoryPlayableShowTextBehaviour::GetTalkNameAnimName(bool /*isIn*/,
                                                                TimeLineStep::TextPartAnimType /*type*/) {
    UNBUILT();
    // An empty name for either direction and whatever the animation type.
    return {};
}

bool StoryPlayableShowTextBehaviour::CheckSamePartType(std::string /*inName*/, std::string /*outName*/) {
    UNBUILT();
    // The answer is false even for two equal names, since neither argument is read.
    return false;
}

void StoryPlayableShowTextBehaviour::PlayAnim(bool /*showTalkNameFrameOutAnim*/,
                                              TimeLineStep::TextPartAnimType /*preType*/) {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::SetIconExpress(Ref<::Table::Unit2DDefine> /*info*/, int32_t /*index*/,
                                                    Ref<Transform> /*trans*/) {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::GoNext() {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::OnEnd() {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::OnReceive(Ref<GameEvent> /*ge*/) {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::DoEnd() {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::OnDestroy() {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::StartShowText() {
    UNBUILT();
}

std::string StoryPlayableShowTextBehaviour::GetSpeakerName() {
    UNBUILT();
    // An empty string, not a null: a caller can use it as text without a check.
    return {};
}

void StoryPlayableShowTextBehaviour::ShowIcon() {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::ShowGray() {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::OnTalkFramAnimEnd() {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::OnTalkNameAnimEnd() {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::FinishStep() {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::PlayEnd() {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::OnClick() {
    UNBUILT();
}

void StoryPlayableShowTextBehaviour::EndPlayable() {
    UNBUILT();
}

Routine StoryPlayableShowTextBehaviour::DelayGoNext() {
    UNBUILT();
    // Makes the body a coroutine; with no co_await before it, the body runs through without
    // waiting.
    co_return;
}

Ref<engine::ClipBehaviour> StoryPlayableShowText::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                  Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

// Where this is a TextPart, DialogManager::CanShowTalkFramIn takes its EndStepIndex into account
// when it works out the lowest step.
Ref<TimeLineStep::Part> StoryPlayableShowText::GetPart() {
    return part;
}

}  // namespace ZR::Framework
