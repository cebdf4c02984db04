// Fades the volume of a sound placed on the background.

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

namespace ZR::Framework {

// Requests the fade once, either on the first start or on an early end that comes before it.
class StoryPlayableBGComponentVolumeBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    // Looks the component up by name at the time of the call, and does nothing if it is not there.
    void SetVolume();
    void DoEnd() override;

    Ref<TimeLineStep::BGComponentVolumePart> part;
    /// Not used.
    Weak<SceneObject> owner;
    // Cleared by the first start; DoEnd reads it to tell a skipped clip from one already fading.
    bool isFirst = true;
};

class StoryPlayableBGComponentVolume : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::BGComponentVolumePart> part;
};

}  // namespace ZR::Framework
