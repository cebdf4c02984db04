/*
 * Carries a scene load from the loading window to the moment the scene can be shown, and unloads
 * scenes. A load opens the bundle, runs the bar up, starts the engine's operation and follows it
 * frame by frame, then announces the scene and waits for the manager's condition before the window
 * is told to close. Both procedures are pooled, so what one run leaves in their fields has to be
 * reset before the next.
 */
#include "core/app/scene_loading/scene_procedures.h"

#include <algorithm>

#include "assets/bundles/bundle_assets.h"
#include "assets/bundles/bundle_create_request.h"
#include "assets/qv_asset_mgr.h"
#include "core/app/scene_loading/qv_scene_load_manager.h"
#include "core/app/scene_loading/single_load_wait_info.h"
#include "core/app/zr_root.h"
#include "core/settings/static_config.h"
#include "engine/io/path.h"
#include "engine/object/log.h"
#include "engine/scene/asset_source.h"
#include "lua/qv_lua_manager.h"
#include "tables/rows/interface.h"

namespace QVClient {

using engine::SceneLoadMode, engine::Scenes, Table::LoadingType;

namespace {

constexpr int32_t kFullProgress = 100;
/// Where the engine's progress stands once a scene has been read.
constexpr float kSceneRead = 0.9f;
constexpr float kLongestVideoWait = 10;
constexpr float kLongestConditionWait = 5;

int32_t ShownProgress(float engineProgress) {
    constexpr int32_t start = ProcedureLoadingSceneTask::ProgressNumberWhenLoad;
    // Engine progress 0.45 gives 50 + 20 = 70. At 0.9 the sum is 120 and is cut to 100, so the bar
    // is full somewhat before the scene has been read.
    return std::clamp(static_cast<int32_t>(engineProgress * 1000 / 9) + start, start, kFullProgress);
}

}  // namespace

std::string ProcedureLoadingSceneTask::CoTag() const {
    return "ProcedureLoadingSceneTask";
}

Routine ProcedureLoadingSceneTask::DoExcecute(Boxed<IProcedureParam> boxed) {
    const Param& param = boxed.As<Param>();
    const LoadingType type = param.GameLoadingType;
    if (ZR::StaticConfig::RUN_VIA_BUNDLES) OpenSceneBundle(param);

    if (type != LoadingType::None) {
        eventLuaTable = QVLuaManager::NewLuaTable({type});
        QVLuaManager::OpenLuaUI(LoadingUIName, eventLuaTable);
        engine::AssetSource::SetBackgroundPriority(engine::LoadPriority::Low);
        // Starting from 0, this sends 1 to 21, one step a frame. Without a window the load starts
        // at once.
        while (mProgress <= ProgressNumberWhenLoad) {
            ++mProgress;
            TryUpdateProgress(type);
            co_yield TimingMgr::WaitEndOfFrame();
        }
    }

    StartLoad(param);
    if (sceneAsync) {
        // Both tests matter. If the scene is already read at the first look, `mProgress` is still
        // low, and one more pass takes it to 100.
        while (sceneAsync->Progress() < kSceneRead || mProgress < kFullProgress) {
            mProgress = ShownProgress(sceneAsync->Progress());
            TryUpdateProgress(type);
            co_yield TimingMgr::WaitEndOfFrame();
        }
        // Progress 0.9 means read, not finished; the scene is looked up only after the operation
        // reports that it is done.
        co_yield TimingMgr::WaitUntilTrue(BindStrong(sceneAsync, &engine::AsyncOperation::IsDone));
    }

    // The scene is looked up by the last part of its name, which may be a path. With no operation
    // or no such scene, control goes straight to the closing event, so a failed load does not
    // leave the window up.
    if (const Ref<engine::Scene> scene = sceneAsync ? Scenes::Find(engine::Path::Name(param.SceneName)) : nullptr) {
        mProgress = kFullProgress;
        TryUpdateProgress(type);
        // This also makes it the scene that `ProcedureUnloadScene` takes when given an empty name.
        if (param.LoadMode == SceneLoadMode::Additive) Scenes::SetActive(scene);
        if (type == LoadingType::EnterGame) {
            // The scripts hear this before the wait for the video's end begins, and
            // `kLongestVideoWait` limits that wait.
            QVLuaManager::FireEventToLua("LoadingWindowVideoNotLoop");
            co_yield WaitLoadingWindowVideoFinished(kLongestVideoWait);
        }
        AnnounceScene(param);
        // Read only now, so a condition set by a later request during the load is the one that
        // counts. The time limit lets the window close even if the awaited event never comes.
        if (const auto condition = QVSceneLoadManager::Ins()->GetCurSingleLoadWaitInfo()) {
            co_yield WaitLuaEvent(condition->WaitEventName(), kLongestConditionWait,
                                  BindStrong(condition, &SingleLoadWaitInfoBase::Check));
            QVSceneLoadManager::Ins()->ClearCurSingleLoadWaitInfo();
        }
    }
    QVLuaManager::FireEventToLua("CloseLoadingWindow");
}

void ProcedureLoadingSceneTask::OpenSceneBundle(const Param& param) {
    // The scenes that stay beside an additive one still need their bundles.
    if (param.LoadMode == SceneLoadMode::Single) QVSceneLoadManager::Ins()->ReleaseLastSceneInfo();
    // Runs after the release above, because recording a single-mode bundle replaces the old name.
    // The bundle is opened before `StartLoad` asks the engine for the scene.
    const std::string bundleName = ZR::Framework::BundleAssets::GetAssetBundleName("Scenes/" + param.SceneName);
    ZR::Framework::BundleCreateRequest::CreateAssetBundle(bundleName, true);
    QVSceneLoadManager::Ins()->RecordSceneABInfo(bundleName, param.LoadMode);
}

void ProcedureLoadingSceneTask::StartLoad(const Param& param) {
    if (param.LoadMode == SceneLoadMode::Single) QVAssetMgr::ClearBeforeLoading();
    sceneAsync = Scenes::LoadAsync(param.SceneName, param.LoadMode);
    // Until now the progress went into the table given to the window on opening; from here on it
    // has a table of its own.
    eventLuaTable = QVLuaManager::NewLuaTable();
}

void ProcedureLoadingSceneTask::AnnounceScene(const Param& param) {
    const auto loaded = Make<ZRGE_AsyncSceneLoaded>();
    loaded->loadingType = param.GameLoadingType;
    loaded->sceneName = param.SceneName;
    ZR::ZRRoot::Instance()->gameEventSystem->SendMessage(loaded);
    // Additive loads are announced to the native listeners alone.
    if (param.LoadMode == SceneLoadMode::Single) QVLuaManager::FireEventToLua("SceneLoaded");
}

void ProcedureLoadingSceneTask::TryUpdateProgress(LoadingType loadingType) {
    if (loadingType == LoadingType::None || !eventLuaTable) return;
    // One table serves all updates of the load, with slot 1 overwritten each time, and is released
    // on the return to the pool.
    eventLuaTable.Set(1, mProgress);
    QVLuaManager::FireEventToLua("UpdateSliderProgress", eventLuaTable, false);
}

void ProcedureLoadingSceneTask::OnReturnToPool() {
    ProcedureCoBase::OnReturnToPool();
    sceneAsync = nullptr;
    std::exchange(eventLuaTable, nullptr).Release();
    // The next run counts its bar up from this value; a leftover 100 would skip that stage.
    mProgress = 0;
    // Sent on the way back to the pool, and so after a failed load too.
    engine::Guarded([] { QVLuaManager::FireEventToLua("LoadSceneComplete"); });
}

std::string ProcedureUnloadScene::CoTag() const {
    return "ProcedureUnloadScene";
}

float ProcedureUnloadScene::AsyncOpProgress() const {
    // While the operation is held, its own progress counts. Once the procedure is back in the
    // pool, `progress` answers: 1 after a finished unload, 0 after one that was stopped early.
    return sceneAsync ? sceneAsync->Progress() : progress;
}

Routine ProcedureUnloadScene::DoExcecute(Boxed<IProcedureParam> param) {
    const std::string& name = param.As<Param>().SceneName;
    // Clears the 1 that an earlier run of this pooled object may have left.
    progress = 0;
    sceneAsync = Scenes::UnloadAsync(name.empty() ? Scenes::Active() : Scenes::Find(name));
    co_yield TimingMgr::WaitUntilDone(sceneAsync);
    progress = 1;
}

void ProcedureUnloadScene::OnReturnToPool() {
    ProcedureCoBase::OnReturnToPool();
    sceneAsync = nullptr;
}

}  // namespace QVClient
