// A role plays an animation and an expression, with lip movement, grey and fade.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine_handle.h"
#include "story/clips/story_playable_asset.h"

namespace engine {
class Animator;
class Director;
class SequenceGraph;
}  // namespace engine

namespace ZR::Framework {

class StoryPlayableRoleAnimationBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void StartAnim();
    /// Whether the lips move at `elaspedTime`, and for how long the present stretch lasts.
    bool CheckMouthTime(float elaspedTime, float deltaTime, float& duration);
    void DoEnd() override;

    Ref<TimeLineStep::RoleAnimationPart> part;
    Ref<SceneObject> model;
    Ref<engine::Animator> animator;
    /// Not used.
    Ref<engine::Director> modelDirector;
    Weak<SceneObject> owner;
    float fadeValue = 0.3f;
    bool isFirst = true;
    bool startMouthAnim = false;
    float elaspedTime = 0;
    float maxTime = 0;
    bool isPlayingMouthAnim = false;
    float mouthAnimTime = 1;
};

class StoryPlayableRoleAnimation : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::RoleAnimationPart> part;
};

}  // namespace ZR::Framework
