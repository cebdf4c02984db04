#include "story/clips/generic/playable_companions.h"

#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "story/dialog_manager.h"

namespace ZR {

void PlayableGraphPause::OnStart() {
    if (graph) graph->Pause();
    // One call after the delay, on game time; a destroyed component hears nothing.
    QVClient::TimingMgr::SetProcedureTimer(1, time, Bind(this, &PlayableGraphPause::PlayGraph));
}

void PlayableGraphPause::PlayGraph() {
    if (graph) graph->Play();
    GetSceneObject()->Destroy();
}

void TimelineCollect::OnStart() {
    if (timeline) DialogManager::Ins()->RegisterUnControlTimeline(timeline);
}

void TimelineCollect::OnDestroy() {
    // Also when the director went first, so that the list keeps no dead entry.
    if (timeline.Identity()) DialogManager::Ins()->RemoveUnControlTimeline(timeline);
}

}  // namespace ZR
