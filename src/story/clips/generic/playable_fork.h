// A clip that shows one line on the main canvas's plain text widget while it plays.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/object/map.h"
#include "engine/sequence/clip_asset.h"

namespace engine {
class Label;
class SequenceGraph;
}  // namespace engine

namespace ZR {

class PlayableFork;

class PlayableBehaviourFork : public engine::ClipBehaviour {
public:
    void OnClipStart() override;
    void OnClipStop() override;

    Weak<PlayableFork> playableFork;
    Ref<engine::Label> text;
};

class PlayableFork : public engine::ClipAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;

    /// Shown as it is.
    AUTHORED std::string dialogStr;
};

}  // namespace ZR
