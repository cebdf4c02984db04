/*
 * Hands out the part held by a picture clip asset. The behaviour's methods, trySetDynamicImage
 * among them, each consist of one UNBUILT() call, and CreateBehaviour's result is an empty Ref.
 */
#include "story/clips/story_playable_picture.h"

#include "core/log/unbuilt.h"
#include "engine/sequence/sequence_graph.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/raw_image.h"

namespace ZR::Framework {

void StoryPlayablePictureBehaviour::OnClipStart() {
    UNBUILT();
}

void StoryPlayablePictureBehaviour::OnProcessFrame(float /*deltaTime*/) {
    UNBUILT();
}

void StoryPlayablePictureBehaviour::trySetDynamicImage(std::string /*path*/) {
    UNBUILT();
}

void StoryPlayablePictureBehaviour::DoEnd() {
    UNBUILT();
}

Ref<engine::ClipBehaviour> StoryPlayablePicture::CreateBehaviour(Ref<engine::SequenceGraph> /*graph*/,
                                                                 Ref<SceneObject> /*owner*/) {
    UNBUILT();
    return {};
}

// Returns the asset's own Ref, with no test that a part was set.
Ref<TimeLineStep::Part> StoryPlayablePicture::GetPart() {
    return part;
}

}  // namespace ZR::Framework
