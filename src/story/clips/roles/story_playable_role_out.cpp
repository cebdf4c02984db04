/*
 * Takes a role off the stage: the 3D model at the part's position is destroyed and an event hides
 * the 2D role there. The work is done once, by OnClipStart or, if the clip never started, by
 * DoEnd; frames do nothing. The isFirst flag links the two paths.
 */
#include "story/clips/roles/story_playable_role_out.h"

#include "assets/qv_asset_mgr.h"
#include "battle/hud/battle_api.h"
#include "core/log/qv_log.h"
#include "engine/render/renderer.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/sequence_graph.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"

namespace ZR::Framework {

void StoryPlayableRoleOutBehaviour::OnClipStart() {
    if (isFirst) ModelOut();
}

void StoryPlayableRoleOutBehaviour::OnProcessFrame(float /*deltaTime*/) {}

void StoryPlayableRoleOutBehaviour::ModelOut() {
    // Cleared before anything else, so DoEnd cannot run this again and remove a role that has
    // since taken the same position.
    isFirst = false;
    if (!part) return;
    const Ref<SceneObject> main = owner.Lock();
    const std::string path = StoryTimeLine::GetRoleNodeByPosition(part->rolePosition, ZRStoryType::Story3D);
    const Ref<SceneObject> node = main && !path.empty() ? main->FindChild(path) : nullptr;
    if (node && node->ChildCount() > 0) model = node->Child(0);
    if (model) {
        // The blush materials are reset while the model's renderers still exist, so this must stay
        // ahead of the destroy call.
        for (const Ref<engine::Renderer>& renderer : model->GetComponentsInChildren<engine::Renderer>(true)) {
            DialogManager::Ins()->ResetBlushMaterial(renderer);
        }
        QVClient::QVAssetMgr::DestroySceneNode(model->InstanceId());
    }
    // Sent whether or not a 3D model was found, since the role may be a 2D one.
    QVClient::Battle::BattleAPI::FireEventStoryHide2DRole(part->rolePosition);
    engine::AssetSource::UnloadUnreferenced();
}

void StoryPlayableRoleOutBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    // A skipped clip must still clear the stage.
    if (isFirst) ModelOut();
}

Ref<engine::ClipBehaviour> StoryPlayableRoleOut::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                 Ref<SceneObject> owner) {
    auto behaviour = Make<StoryPlayableRoleOutBehaviour>();
    behaviour->part = part;
    behaviour->owner = isSubTimeline ? DialogManager::Ins()->ownerObj : owner;
    if (!part) QVClient::QVLog::Error("StoryPlayableRoleOut: a role clip without its part");
    onEnd = Bind(behaviour, &StoryPlayableRoleOutBehaviour::DoEnd);
    onPreProcessEnd = Bind(behaviour, &StoryPlayableRoleOutBehaviour::DoPreProcessEnd);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableRoleOut::GetPart() {
    return part;
}

}  // namespace ZR::Framework
