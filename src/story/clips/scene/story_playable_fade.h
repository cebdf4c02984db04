// Fades a 3D role in or out.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine_handle.h"
#include "story/clips/story_playable_asset.h"

namespace engine {
class SequenceGraph;
}  // namespace engine

namespace ZR {
class LerpFade;
}

namespace ZR::Framework {

class StoryPlayableFadeBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void StartFade();
    /// Applies the end value before the fader goes.
    void DoEnd() override;

    Ref<TimeLineStep::FadePart> part;
    Weak<SceneObject> owner;
    bool isFirst = true;
    /// The role's fader.
    Ref<::ZR::LerpFade> fade;
};

class StoryPlayableFade : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::FadePart> part;
};

}  // namespace ZR::Framework
