/*
 * Tints the face materials of a role for a blush and turns them white again. OnClipStart sets the
 * colour and, unless the blush is to continue, starts a timed fiber that ends it; DoEnd, bound to
 * the asset's `onEnd`, stops the fiber and settles the final colour at once. The materials are
 * looked up afresh each time, so no list of them is kept between start and end.
 */
#include "story/clips/roles/story_playable_blush.h"

#include <vector>

#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/routine/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/sequence_graph.h"
#include "story/dialog_manager.h"
#include "story/story_time_line.h"

namespace ZR::Framework {

namespace {

constexpr std::string_view kTint = "_TintColor";

// The face materials of the role at a position; they are shared, so every renderer that uses one blushes with it.
std::vector<Ref<engine::Material>> FaceMaterials(const Weak<SceneObject>& owner, TimeLineStep::RolePosition position) {
    std::vector<Ref<engine::Material>> faces;
    const Ref<SceneObject> main = owner.Lock();
    const std::string path = StoryTimeLine::GetRoleNodeByPosition(position, ZRStoryType::Story3D);
    const Ref<SceneObject> node = main && !path.empty() ? main->FindChild(path) : nullptr;
    // Just the first child of the position's node is searched; an empty position yields no
    // materials.
    if (!node || node->ChildCount() == 0) return faces;
    for (const Ref<engine::Renderer>& renderer : node->Child(0)->GetComponentsInChildren<engine::Renderer>(true)) {
        for (const Ref<engine::Material>& material : renderer->materials) {
            if (!material) continue;
            const std::string& name = material->Name();
            // Matches "face" or "Face" anywhere in the name, but not "FACE". A material used by
            // two renderers is listed twice, which does no harm when setting a colour.
            if (name.find("face") != std::string::npos || name.find("Face") != std::string::npos) {
                faces.push_back(material);
            }
        }
    }
    return faces;
}

}  // namespace

void StoryPlayableBlushBehaviour::OnClipStart() {
    if (!isFirst || !part) return;
    for (const Ref<engine::Material>& face : FaceMaterials(owner, part->position)) {
        if (part->isOpen) {
            face->SetColor(kTint, part->color);
            if (!part->isContinued) fiberHandle = QVClient::TimingMgr::RunProcedureFiber(OnBlushEnd());
        } else {
            face->SetColor(kTint, Color::White());
        }
    }
    isFirst = false;
}

void StoryPlayableBlushBehaviour::OnProcessFrame(float /*deltaTime*/) {}

Routine StoryPlayableBlushBehaviour::OnBlushEnd() {
    co_yield QVClient::TimingMgr::ProcedureWaitTime(part->duration, false);
    DoBlushEnd();
}

void StoryPlayableBlushBehaviour::DoBlushEnd() {
    // `isFirst` still set means that the clip has not tinted anything, so the materials are left
    // as they are.
    if (isFirst || !part) return;
    // An open, continued blush keeps its colour past the clip; in the other cases the tint ends
    // white.
    const Color tint = part->isOpen && part->isContinued ? part->color : Color::White();
    for (const Ref<engine::Material>& face : FaceMaterials(owner, part->position)) face->SetColor(kTint, tint);
}

void StoryPlayableBlushBehaviour::DoEnd() {
    StoryPlayableAssetBehaviour::DoEnd();
    // The fiber is stopped first so that it cannot end the blush a second time later. `isFirst` is
    // reset last, because DoBlushEnd returns early while it is set.
    if (fiberHandle.IsRunning()) QVClient::TimingMgr::StopProcedureFiber(fiberHandle);
    DoBlushEnd();
    isFirst = true;
}

Ref<engine::ClipBehaviour> StoryPlayableBlush::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                               Ref<SceneObject> owner) {
    auto behaviour = Make<StoryPlayableBlushBehaviour>();
    behaviour->part = part;
    const Ref<SceneObject> main = DialogManager::Ins()->ownerObj;
    // In a sub-timeline the role is looked up under the dialogue manager's owner, if there is one,
    // instead of the clip's own.
    behaviour->owner = isSubTimeline && main ? main : owner;
    if (!part) QVClient::QVLog::Error("StoryPlayableBlush: a blush clip without its part");
    onEnd = Bind(behaviour, &StoryPlayableBlushBehaviour::DoEnd);
    onPreProcessEnd = Bind(behaviour, &StoryPlayableBlushBehaviour::DoPreProcessEnd);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableBlush::GetPart() {
    return part;
}

}  // namespace ZR::Framework
