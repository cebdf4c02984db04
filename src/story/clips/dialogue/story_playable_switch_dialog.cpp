/*
 * Shows or hides the TalkUI node of the dialogue as the part's open flag says, once on the clip's
 * start, or in DoEnd if the clip is ended before it started.
 */
#include "story/clips/dialogue/story_playable_switch_dialog.h"

#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/sequence_graph.h"
#include "story/dialog_manager.h"

namespace ZR::Framework {

void StoryPlayableSwitchDialogBehaviour::OnClipStart() {
    if (!isFirst || !part) return;
    SwitchDialog();
    isFirst = false;
}

void StoryPlayableSwitchDialogBehaviour::OnProcessFrame(float /*deltaTime*/) {}

void StoryPlayableSwitchDialogBehaviour::SwitchDialog() {
    const Ref<SceneObject> main = parentDirector.Lock();
    if (const Ref<SceneObject> talk = main ? main->FindChild("TalkUI") : nullptr) talk->SetActive(part->open);
}

// isFirst stays set here, so a start that follows applies the same flag once more.
void StoryPlayableSwitchDialogBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    if (isFirst && part) SwitchDialog();
}

Ref<engine::ClipBehaviour> StoryPlayableSwitchDialog::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                      Ref<SceneObject> owner) {
    auto behaviour = Make<StoryPlayableSwitchDialogBehaviour>();
    behaviour->part = part;
    behaviour->owner = owner;
    // Despite its name this holds a scene object. A clip in a branch takes the main dialogue's
    // object, because TalkUI is looked up beneath it.
    behaviour->parentDirector = isSubTimeline ? DialogManager::Ins()->ownerObj : owner;
    if (!part) QVClient::QVLog::Error("StoryPlayableSwitchDialog: a switch clip without its part");
    onEnd = Bind(behaviour, &StoryPlayableSwitchDialogBehaviour::DoEnd);
    onPreProcessEnd = Bind(behaviour, &StoryPlayableSwitchDialogBehaviour::DoPreProcessEnd);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableSwitchDialog::GetPart() {
    return part;
}

}  // namespace ZR::Framework
