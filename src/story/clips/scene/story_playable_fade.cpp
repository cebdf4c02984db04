/*
 * Fades the role at a stage position by putting a `LerpFade` on the first child of its node, and
 * fires an event for the 2D role with the same position and direction. The fade starts in the
 * first processed frame, not at the clip start. At the end, a fade already started is set to its
 * final alpha and its fader destroyed, while one that had not begun gets a short fade instead;
 * `isFirst` tells the two apart.
 */
#include "story/clips/scene/story_playable_fade.h"

#include "battle/hud/battle_api.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/sequence_graph.h"
#include "story/clips/story_clip_owner.h"
#include "story/story_time_line.h"
#include "ui/widgets/effects/lerp_fade.h"
#include "ui/windows/ui_util.h"

namespace ZR::Framework {
namespace {

/// How fast a 3D role fades when its step is finished before the fade began.
constexpr float kEarlyFadeTime = 0.1f;

// Switches the objects found by the "FX_" search under the role; a null list or entry is skipped.
void ShowEffects(const Ref<SceneObject>& role, bool shown) {
    const Ref<List<Ref<Transform>>> effects = UIUtil::SearchDummy(role->GetTransform(), "FX_");
    if (!effects) return;
    for (const Ref<Transform>& effect : *effects) {
        if (effect) effect->GetSceneObject()->SetActive(shown);
    }
}

}  // namespace

void StoryPlayableFadeBehaviour::OnClipStart() {}

void StoryPlayableFadeBehaviour::OnProcessFrame(float /*deltaTime*/) {
    if (!isFirst) return;
    StartFade();
    // Cleared even if no role stood at the position, so the 2D event is not fired again on the
    // next frame.
    isFirst = false;
}

void StoryPlayableFadeBehaviour::StartFade() {
    if (!part) return;
    const Ref<SceneObject> node =
        FindUnder(owner.Lock(), StoryTimeLine::GetRoleNodeByPosition(part->rolePosition, ZRStoryType::Story3D));
    // An empty node means no 3D role to fade, but the event below still goes out.
    if (node && node->ChildCount() > 0) {
        const Ref<SceneObject> role = node->Child(0);
        if (!part->isFadeIn) ShowEffects(role, false);
        fade = role->GetOrAddComponent<::ZR::LerpFade>();
        if (part->isFadeIn) {
            fade->FadeIn(0, part->duration);
        } else {
            fade->FadeOut(0, part->duration);
        }
    }
    QVClient::Battle::BattleAPI::FireEventStoryFade2DRole(part->rolePosition, part->isFadeIn, part->duration);
}

void StoryPlayableFadeBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    if (!part) return;
    if (!isFirst) {
        // The fade ends where it was going, so the role is never left half faded.
        if (fade) {
            fade->SetAlpha(part->isFadeIn ? 1.f : 0.f);
            fade->DestroyNow();
        }
        // Dropped so that a second `DoEnd` does not touch the destroyed fader.
        fade = nullptr;
        return;
    }
    const Ref<SceneObject> node =
        FindUnder(owner.Lock(), StoryTimeLine::GetRoleNodeByPosition(part->rolePosition, ZRStoryType::Story3D));
    if (node && node->ChildCount() > 0) {
        const Ref<SceneObject> role = node->Child(0);
        if (part->isFadeIn) ShowEffects(role, true);
        fade = role->GetOrAddComponent<::ZR::LerpFade>();
        if (part->isFadeIn) {
            fade->FadeIn(0, kEarlyFadeTime);
        } else {
            fade->FadeOut(0, kEarlyFadeTime);
        }
        // Counts as started from here: a later frame does not begin the fade anew, and a second
        // `DoEnd` settles it at its end value.
        isFirst = false;
    }
    QVClient::Battle::BattleAPI::FireEventStoryFade2DRole(part->rolePosition, part->isFadeIn, part->duration);
}

Ref<engine::ClipBehaviour> StoryPlayableFade::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                              Ref<SceneObject> owner) {
    const Ref<StoryPlayableFadeBehaviour> behaviour = Make<StoryPlayableFadeBehaviour>();
    behaviour->part = part;
    // A clip of a branch fades the roles on the main dialogue's stage.
    behaviour->owner = StoryClipOwner(*this, owner);
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableFade::GetPart() {
    return part;
}

}  // namespace ZR::Framework
