// Two companions of hand-made sequences: a pause of a sequence graph that resumes it after a delay, and the
// registration of an authored director that a story skip may pause.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Director;
class SequenceGraph;
}  // namespace engine

namespace ZR {

class PlayableGraphPause : public Component {
public:
    /// At its first frame it stops `graph` and schedules `PlayGraph`.
    void OnStart() override;
    /// Plays `graph` again and destroys its own object.
    void PlayGraph();

    /// Seconds of scaled time.
    float time = 0;
    /// Given by whoever adds the component.
    Ref<engine::SequenceGraph> graph;
};

class TimelineCollect : public Component {
public:
    void OnStart() override;
    void OnDestroy() override;

    AUTHORED Ref<engine::Director> timeline;
};

}  // namespace ZR
