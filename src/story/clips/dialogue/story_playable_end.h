// The end of a story sequence: when the director reaches it, the dialogue is taken down through the dialogue
// manager. It carries no part record.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/sequence/clip_asset.h"

namespace engine {
class Director;
class SequenceGraph;
}  // namespace engine

namespace ZR::Framework {

class StoryPlayableEndBehaviour : public engine::ClipBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void OnGraphStop() override;

    /// The director of the sequence's own object.
    Weak<engine::Director> director;
    bool isFirst = true;
    bool isEnd = false;
};

class StoryPlayableEnd : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    // Kept for the scripts; the clip does not read them.
    AUTHORED int32_t dialogId = 0;
    AUTHORED std::string path;
    AUTHORED std::string rootPath;
    AUTHORED std::string blueprintPath;
    AUTHORED std::string sceneName;
};

}  // namespace ZR::Framework
