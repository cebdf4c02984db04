// Shows a full picture that fades in, holds and fades out, or an item picture that comes in and leaves.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine_handle.h"
#include "story/clips/story_playable_asset.h"

namespace engine {
class Image;
class RawImage;
class SequenceGraph;
}  // namespace engine

namespace ZR {
class FadePicture;
}

namespace ZR::Framework {

class StoryPlayablePictureBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    /// An item picture is left shown or hidden as it should end.
    void OnClipStop() override;
    void trySetDynamicImage(std::string path);
    void DoEnd() override;

    Ref<TimeLineStep::PicturePart> part;
    Weak<SceneObject> owner;
    Ref<::ZR::FadePicture> fadePicture;
    bool isFirst = true;
    /// Since an item started to leave.
    float elaspedTime = 0;
    bool startItemOut = false;
    Ref<engine::RawImage> fadeImage;
    Ref<engine::Image> itemImage;
    Ref<engine::Image> itemImageBack;
};

class StoryPlayablePicture : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::PicturePart> part;
};

}  // namespace ZR::Framework
