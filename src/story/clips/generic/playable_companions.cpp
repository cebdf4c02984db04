#include "story/clips/generic/playable_companions.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"

namespace ZR {

void PlayableGraphPause::OnStart() {
    UNBUILT();
}

void PlayableGraphPause::PlayGraph() {
    UNBUILT();
}

void TimelineCollect::OnStart() {
    UNBUILT();
}

void TimelineCollect::OnDestroy() {
    UNBUILT();
}

}  // namespace ZR
