// A role at a stage position plays a named animation clip while the director passes this clip.

#pragma once

#include <string>

#include "core/runtime/prelude.h"
#include "engine/sequence/animation_track.h"
#include "story/time_line_step.h"

namespace engine {
class SequenceGraph;
}

namespace ZR::Framework {

/// Made beside the engine's animation playable and never linked into the graph: it has no effect on the scene.
class StoryPlayableAnimationBehaviour : public engine::ClipBehaviour {
public:
    TimeLineStep::RolePosition rolePosition = TimeLineStep::RolePosition::None;
    Weak<SceneObject> owner;
    std::string animName;
    bool isFirst = true;
};

class StoryPlayableAnimationAsset : public engine::AnimationClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    AUTHORED TimeLineStep::RolePosition rolePosition = TimeLineStep::RolePosition::None;
    AUTHORED std::string animName;
};

}  // namespace ZR::Framework
