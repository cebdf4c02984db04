#include "story/clips/dialogue/story_playable_insert.h"

#include "assets/sound/qv_audio_mgr.h"
#include "battle/hud/battle_api.h"
#include "core/app/scene_loading/qv_scene_load_manager.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/sequence/sequence_graph.h"
#include "story/clips/story_clip_owner.h"
#include "story/dialog_manager.h"
#include "story/ui_talk_option.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR::Framework {
namespace {

using QVClient::QVLog;

constexpr std::string_view kCGWindow = "CGCanvas";

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void StoryPlayableInsertBehaviour::OnClipStart() {
    if (!isFirst) return;
    const Ref<engine::Director> played = director.Lock();
    if (!played) return;
    played->Pause();
    Insert();
    isFirst = false;
}

void StoryPlayableInsertBehaviour::OnProcessFrame(float /*deltaTime*/) {}

void StoryPlayableInsertBehaviour::Insert() {
    if (!part) {
        EndPlay();
        return;
    }
    if (part->insertType == TimeLineStep::InsertTimeLinePart::InsertType::Scene) {
        InsertScene();
    } else {
        InsertDialog();
    }
}

void StoryPlayableInsertBehaviour::InsertDialog() {
    const Ref<Table::NormalTalkDefine> talk = ZRTable::Instance()->card()->GetNormalTalkByID(part->timeLineID);
    if (!talk) {
        // Nothing would ever resume the story: it goes on at once.
        QVLog::Warning("can not find dialog");
        EndPlay();
        return;
    }
    const Ref<DialogManager> dialogs = DialogManager::Ins();
    // The dialogue let in is told as part of this story, in its auto mode; a main dialogue of its own would start
    // outside it.
    const bool autoMode = dialogs->IsAutoMode();
    const Ref<engine::Director> shown =
        dialogs->ShowMainDialog(talk->TimeLine(), talk->Position(), talk->TimeLineBlueprint(), true, true,
                                Bind(this, &StoryPlayableInsertBehaviour::EndPlay), ZRStoryType::Story3D, true);
    if (shown && autoMode) dialogs->EnterAutoMode();
    if (!shown) {
        QVLog::Error("The inserted dialogue {0} cannot be shown", part->timeLineID);
        EndPlay();
    }
}

void StoryPlayableInsertBehaviour::InsertScene() {
    if (part->sceneName.empty()) {
        QVLog::Error("The story inserts a scene without a name");
        EndPlay();
        return;
    }
    UIControllerManager::Instance()->ShowUI(kCGWindow);
    const Ref<SceneObject> logic = SceneObject::Find("Logic");
    const auto cameraAt = [&logic](std::string_view path) { return logic ? logic->FindChild(path) : nullptr; };
    backGroundCameraObj = cameraAt("BackGroundCamera");
    modelCameraObj = cameraAt("MainCameraController/ModelCamera");
    uiCameraObj = cameraAt("Canvas/UICamera");
    mainCammeraObj = cameraAt("MainCameraController/Pivot/Main Camera");
    if (const Ref<engine::Scene> active = engine::Scenes::Active()) battleSceneName = active->Name();
    QVClient::QVSceneLoadManager::ShowSceneWithoutLoading(part->sceneName, engine::SceneLoadMode::Additive, "");
    const Ref<engine::Scene> loading = PendingScene(part->sceneName);
    if (!loading) {
        // The load has already been refused, and logged: nothing would ever give the screen back.
        QVLog::Error("The story cannot insert the scene {0}", part->sceneName);
        EndPlay();
        return;
    }
    ShowCameras(false);
    QVClient::QVAudioMgr::PauseBGM();
    sceneShown = true;
    if (!listensForUnload) {
        // Held strongly, so that the screen comes back at the unload even when the dialogue has gone by then.
        engine::Scenes::Events().unloaded += BindStrong(this, &StoryPlayableInsertBehaviour::OnUnloadScene);
        listensForUnload = true;
    }
    QVClient::Battle::BattleAPI::FireEventShowCGOptionBtn();
    QVClient::QVUIManager::Ins()->SetAllBoardGirlCam(false);
    sceneWatch = QVClient::TimingMgr::RunProcedureFiber(WatchSceneLoad(loading));
}

Ref<engine::Scene> StoryPlayableInsertBehaviour::PendingScene(std::string_view name) {
    const std::vector<Ref<engine::Scene>> scenes = engine::Scenes::All();
    for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene) {
        if ((*scene)->Name() == name && !(*scene)->IsLoaded()) return *scene;
    }
    return nullptr;
}

Routine StoryPlayableInsertBehaviour::WatchSceneLoad(Ref<engine::Scene> loading) {
    const auto stillLoading = [&loading] {
        const std::vector<Ref<engine::Scene>> scenes = engine::Scenes::All();
        return !loading->IsLoaded() && std::ranges::find(scenes, loading) != scenes.end();
    };
    while (stillLoading()) co_yield QVClient::TimingMgr::WaitEndOfFrame();
    if (loading->IsLoaded() || !sceneShown) co_return;
    QVLog::Error("The story cannot insert the scene {0}", loading->Name());
    GiveScreenBack();
}

void StoryPlayableInsertBehaviour::GiveScreenBack() {
    sceneShown = false;
    // The canvas stands over the inserted scene only: left up, its skip would stand over whatever screen the story
    // leads to, and skip nothing.
    UIControllerManager::Instance()->HideUI(kCGWindow);
    ShowCameras(true);
    const Ref<engine::Director> played = director.Lock();
    if (!UICGTalkOption::isSkip && played && !played->IsPlaying()) played->Play();
    QVClient::QVAudioMgr::ResumeBGM();
    QVClient::QVUIManager::Ins()->SetAllBoardGirlCam(false);
    // The scene's bar gave way to the story's again: without it the rest of the story could be neither skipped nor
    // told by itself.
    if (!destroyed) QVClient::Battle::BattleAPI::FireEventShowOptionBtn();
    if (destroyed) StopListening();
}

void StoryPlayableInsertBehaviour::ShowCameras(bool shown) {
    SetShown(backGroundCameraObj, shown);
    SetShown(modelCameraObj, shown);
    SetShown(uiCameraObj, shown);
    SetShown(mainCammeraObj, shown);
}

void StoryPlayableInsertBehaviour::OnUnloadScene(Ref<engine::Scene> scene) {
    if (!scene || !part || scene->Name() != part->sceneName) return;
    GiveScreenBack();
}

void StoryPlayableInsertBehaviour::EndPlay() {
    const Ref<engine::Director> played = director.Lock();
    if (played && !played->IsPlaying()) played->Play();
}

void StoryPlayableInsertBehaviour::OnDestroy() {
    destroyed = true;
    // While the scene still shows, its unload (or its failure to load) must still give the screen back.
    if (!sceneShown) {
        StopListening();
        return;
    }
    // The story that let the scene in has been taken down (skipped): the scene goes with it, or it would play on
    // over whatever screen the story leads to. One still loading is unloaded by the skip once it has loaded.
    if (const Ref<engine::Scene> shown = LoadedScene(part->sceneName)) engine::Scenes::UnloadAsync(shown);
}

Ref<engine::Scene> StoryPlayableInsertBehaviour::LoadedScene(std::string_view name) {
    for (const Ref<engine::Scene>& scene : engine::Scenes::All()) {
        if (scene && scene->Name() == name && scene->IsLoaded()) return scene;
    }
    return nullptr;
}

void StoryPlayableInsertBehaviour::StopListening() {
    sceneWatch.Kill();
    if (!listensForUnload) return;
    engine::Scenes::Events().unloaded -= Bind(this, &StoryPlayableInsertBehaviour::OnUnloadScene);
    listensForUnload = false;
}

Ref<engine::ClipBehaviour> StoryPlayableInsert::CreateBehaviour(Ref<engine::SequenceGraph> graph,
                                                                Ref<SceneObject> owner) {
    const Ref<StoryPlayableInsertBehaviour> behaviour = Make<StoryPlayableInsertBehaviour>();
    behaviour->part = part;
    // An insert from a branch holds the branch, not the main story beneath it.
    behaviour->director = OwnSequenceDirector(graph, owner);
    BindEndHooks(*this, behaviour);
    return behaviour;
}

Ref<TimeLineStep::Part> StoryPlayableInsert::GetPart() {
    return part;
}

}  // namespace ZR::Framework
