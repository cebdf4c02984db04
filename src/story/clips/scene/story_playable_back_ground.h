// Lays out a story background: picture layers, a background group from the catalogue, or a video.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine_handle.h"
#include "story/clips/story_playable_asset.h"

namespace engine {
class Camera;
class Director;
class MeshRenderer;
class Renderer;
class SequenceGraph;
class Texture;
class VideoPlayer;
}  // namespace engine

namespace engine {
enum class VideoEvent;
enum class VideoError;
}  // namespace engine

namespace ZR {
class AVGBackgroundCache;
}

namespace ZR::Framework {

class StoryPlayableBackGroundBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void SetBackGround();
    void SetShader(Ref<engine::Renderer> renderer, std::string path);
    void SetRendererTexture(Ref<engine::Renderer> renderer, std::string path);
    void SetRendererTexture(Ref<engine::Renderer> renderer, Ref<engine::Texture> texture);
    void SetRenderQueue(Ref<engine::Renderer> renderer, int32_t queue);
    /// A video that fails before its first frame lets the director play on.
    void OnVideoEvent(Ref<engine::VideoPlayer> player, engine::VideoEvent eventType, engine::VideoError errorCode);
    void DoEnd() override;
    void OnDestroy() override;

    Ref<TimeLineStep::BackgroundPart> part;
    /// The main dialogue object in a branch, else the object that plays the sequence.
    Weak<SceneObject> owner;
    /// The director on `owner`.
    Weak<engine::Director> director;
    bool isFirst = true;
    /// The material texture property.
    std::string propertyName = "_MainTex";
    Ref<engine::VideoPlayer> player;
    /// The renderer that shows the video.
    Ref<engine::MeshRenderer> cgMov;
    Ref<engine::Camera> characterCamera;
    /// The present video frame.
    Ref<engine::Texture> tex;

private:
    void LayOutGroup(const Ref<::ZR::AVGBackgroundCache>& cache);
    void LayOutLayers(const Ref<::ZR::AVGBackgroundCache>& cache);
    void OpenVideo();
    void ResumeDirector();
    void StopListening();

    /// The director is paused until the video shows its first frame.
    bool waitsForFirstFrame = false;
};

class StoryPlayableBackGround : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::BackgroundPart> part;
};

}  // namespace ZR::Framework
