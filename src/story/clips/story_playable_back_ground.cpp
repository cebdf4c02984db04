/*
 * Defines the background clip's behaviour and asset. The behaviour's methods, from start to
 * destruction, hold just the UNBUILT marker, as does the factory apart from its empty return
 * value. GetPart is the exception and gives out the asset's part.
 */
#include "story/clips/story_playable_back_ground.h"

#include "core/log/unbuilt.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/video/video_player.h"

namespace ZR::Framework {

void StoryPlayableBackGroundBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayableBackGroundBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayableBackGroundBehaviour::SetBackGround() {
    UNBUILT();
}

void StoryPlayableBackGroundBehaviour::SetShader(Ref<engine::Renderer> /*renderer*/, std::string /*path*/) {
    UNBUILT();
}

void StoryPlayableBackGroundBehaviour::SetRendererTexture(Ref<engine::Renderer> /*renderer*/, std::string /*path*/) {
    UNBUILT();
}

// Overload for callers that already hold a texture; the one above takes a path.
void StoryPlayableBackGroundBehaviour::SetRendererTexture(Ref<engine::Renderer> /*renderer*/,
                                                          Ref<engine::Texture> /*texture*/) {
    UNBUILT();
}

void StoryPlayableBackGroundBehaviour::SetRenderQueue(Ref<engine::Renderer> /*renderer*/, int32_t /*queue*/) {
    UNBUILT();
}

void StoryPlayableBackGroundBehaviour::OnVideoEvent(Ref<engine::VideoPlayer> /*player*/,
                                                    engine::VideoEvent /*eventType*/,
                                                    engine::VideoError /*errorCode*/) {
    UNBUILT();
}

void StoryPlayableBackGroundBehaviour::DoEnd() {
    UNBUILT();
}

void StoryPlayableBackGroundBehaviour::OnDestroy() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayableBackGround::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                    Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

// Reads the asset's own field, so it works without any behaviour having been made.
Ref<TimeLineStep::Part> StoryPlayableBackGround::GetPart() {
    return part;
}

}  // namespace ZR::Framework
