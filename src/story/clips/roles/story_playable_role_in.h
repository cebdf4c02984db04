// A role comes on stage: a 3D model or a 2D picture at its position, with its entry animation, expression, lip
// movement, fade and blush.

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

namespace Table {
class UnitDefine;
}

namespace ZR {
class LerpFade;
}

namespace ZR::Framework {

class StoryPlayableRoleInBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    void LoadModel();
    void Load2DModel();
    void AfterModelLoad(Ref<SceneObject> model);
    /// The end of an asynchronous creation.
    void ZRLoadModelCallback(std::string assetPath, Ref<SceneObject> sceneNode, int32_t loadRequestId);
    /// Whether the lips move at `elaspedTime`, and for how long the present stretch lasts.
    bool CheckMouthTime(float elaspedTime, float deltaTime, float& duration);
    /// A role still loading is created at once.
    void DoEnd() override;
    bool DoPreProcessEnd() override;
    /// A model still on its way is not made for a story that has gone.
    void OnDestroy() override;

    Ref<TimeLineStep::RoleInPart> part;
    /// The main dialogue object.
    Weak<SceneObject> owner;
    /// Paused while a 3D model is being made.
    Weak<engine::Director> pd;
    NO_SCRIPT bool isFirst = true;
    NO_SCRIPT Ref<engine::Animator> animator;
    NO_SCRIPT std::string rootPath;
    NO_SCRIPT Ref<SceneObject> root;
    NO_SCRIPT Ref<::Table::UnitDefine> unit;
    /// A pending asynchronous creation; 0 when none.
    NO_SCRIPT int32_t instanceID = 0;
    NO_SCRIPT Ref<SceneObject> rolePic;
    NO_SCRIPT Ref<SceneObject> model;
    NO_SCRIPT Ref<LerpFade> fade;
    NO_SCRIPT bool startMouthAnim = false;
    NO_SCRIPT float elaspedTime = 0;
    NO_SCRIPT float maxTime = 0;
    NO_SCRIPT bool isPlayingMouthAnim = false;
    NO_SCRIPT float mouthAnimTime = 1;

private:
    /// Finds the position's node and pauses the director until the model is there.
    void BeginLoading();
    void MakeModelAtOnce();
    void RequestModel();

    /// An asynchronous creation has been asked for and not answered or cancelled.
    bool awaitingModel = false;
    /// The director waits for the model.
    bool pausedDirector = false;
};

class StoryPlayableRoleIn : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::RoleInPart> part;
};

}  // namespace ZR::Framework
