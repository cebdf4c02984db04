// Inserts another story dialogue or a scene, and waits for it.

#pragma once

#include <cstdint>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/object/map.h"
#include "engine/routine/routine_handle.h"
#include "story/clips/story_playable_asset.h"

namespace engine {
class Director;
class Scene;
class SequenceGraph;
}  // namespace engine

namespace ZR::Framework {

class StoryPlayableInsertBehaviour : public StoryPlayableAssetBehaviour {
public:
    void OnClipStart() override;
    void OnProcessFrame(float deltaTime) override;
    /// A talk row or story that is not found ends the clip at once.
    void Insert();
    void OnUnloadScene(Ref<engine::Scene> scene);
    void EndPlay();
    void OnDestroy() override;

    Ref<TimeLineStep::InsertTimeLinePart> part;
    /// The director of the clip's own sequence.
    Weak<engine::Director> director;
    // The cameras hidden while an inserted scene shows.
    Ref<SceneObject> backGroundCameraObj;
    Ref<SceneObject> modelCameraObj;
    Ref<SceneObject> uiCameraObj;
    Ref<SceneObject> mainCammeraObj;
    bool isFirst = true;
    /// The scene that was active at the insert; kept, not used.
    std::string battleSceneName;

private:
    void InsertDialog();
    void InsertScene();
    void ShowCameras(bool shown);
    /// The scene of that name whose load has been asked for and is still on its way, if any.
    static Ref<engine::Scene> PendingScene(std::string_view name);
    static Ref<engine::Scene> LoadedScene(std::string_view name);
    Routine WatchSceneLoad(Ref<engine::Scene> loading);
    /// The cameras, the music and the story, once the inserted scene has gone or never came.
    void GiveScreenBack();
    void StopListening();

    bool listensForUnload = false;
    /// From the insert until the scene has gone, or has failed to load.
    bool sceneShown = false;
    bool destroyed = false;
    engine::RoutineHandle sceneWatch;
};

class StoryPlayableInsert : public StoryPlayableAsset {
public:
    Ref<engine::ClipBehaviour> CreateBehaviour(Ref<engine::SequenceGraph> graph, Ref<SceneObject> owner) override;
    Ref<TimeLineStep::Part> GetPart() override;

    AUTHORED Ref<TimeLineStep::InsertTimeLinePart> part;
};

}  // namespace ZR::Framework
