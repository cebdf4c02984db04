// Fades the black screen behind the dialogue in or out.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine_handle.h"
#include "story/clips/story_playable_asset.h"

namespace engine {
class RawImage;
class SequenceGraph;
}  // namespace engine

namespace ZR {
class FadePicture;
}

namespace ZR::Framework {

class StoryPlayableBlackScreenBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    Routine SetBlackScreen(Ref<TimeLineStep::BlackScreenPart> part);
    void DoEnd() override;
    void OnDestroy() override;

    Ref<TimeLineStep::BlackScreenPart> part;
    /// Kept, not used.
    Weak<SceneObject> owner;
    /// Not used.
    Ref<::ZR::FadePicture> fadePicture;
    /// Not used.
    Ref<engine::RawImage> fadeImage;
    bool isFirst = true;

private:
    /// The fade that starts shortly after the clip; an early end cancels it.
    engine::RoutineHandle fading;
};

class StoryPlayableBlackScreen : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::BlackScreenPart> part;
};

}  // namespace ZR::Framework
