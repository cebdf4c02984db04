/*
 * Fades the volume of an audio source that sits on a named background component. The first start
 * hands the whole fade to the tween manager, so the frames in between have nothing to do. A clip
 * that is ended before it ever started requests the fade from DoEnd instead.
 */
#include "story/clips/sound/story_playable_bg_component_volume.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/sequence_graph.h"
#include "story/clips/story_clip_owner.h"
#include "story/dialog_manager.h"
#include "ui/widgets/tween/ui_tween_manager.h"

namespace ZR::Framework {

void StoryPlayableBGComponentVolumeBehaviour::OnClipStart() {
    if (!isFirst) return;
    SetVolume();
    isFirst = false;
}

void StoryPlayableBGComponentVolumeBehaviour::OnProcessFrame(float /*deltaTime*/) {
    // The tween fades the volume.
}

// Each lookup can come back empty: no part, no component of that name, or a component without an
// audio source. The volume is then left as it is.
void StoryPlayableBGComponentVolumeBehaviour::SetVolume() {
    if (!part) return;
    const Ref<SceneObject> component = DialogManager::Ins()->GetBGComponent(part->componentName);
    if (!component) return;
    const Ref<engine::AudioSource> source = component->GetComponent<engine::AudioSource>();
    if (!source) return;
    UITweenManager::Ins()->DOFade(source, part->volume, part->fadeDuration);
}

void StoryPlayableBGComponentVolumeBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    // If the clip has started, its fade is already with the tween manager and is not requested
    // again. If it was skipped, the fade is requested now, so the volume still reaches the part's
    // value.
    if (isFirst) SetVolume();
}

Ref<engine::ClipBehaviour> StoryPlayableBGComponentVolume::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                           Ref<SceneObject> owner) {
    const Ref<StoryPlayableBGComponentVolumeBehaviour> behaviour = Make<StoryPlayableBGComponentVolumeBehaviour>();
    behaviour->part = part;
    behaviour->owner = StoryClipOwner(*this, owner);
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableBGComponentVolume::GetPart() {
    return part;
}

}  // namespace ZR::Framework
