/*
 * Loads scenes through the engine, makes an effect object beside them on request, and reports back
 * by polling. `LoadSceneAsync` starts both and, if given a callback, files an entry under the
 * scene's name. `CheckSceneLoadRequests` has to be called repeatedly, as finished entries are
 * found and reported only there. An entry is finished when the engine's load is done and its
 * effect has arrived or the creation has ended. Effects outlive their load in `_loadedSceneFx`,
 * until a successful single-mode load clears out the others or `RemoveLoadedSceneFx` drops them.
 */
#include "assets/scenes/scene_load_request.h"

#include "assets/bundles/bundle_assets.h"
#include "assets/internal/checked_names.h"
#include "assets/scene_nodes/scene_node_pool.h"
#include "assets/scenes/scene_loader.h"
#include "engine/io/path.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/scene/scene_object.h"

namespace ZR::Framework {
namespace {

using engine::SceneLoadMode;

/// Like every flag above 1, it places the object in the world.
constexpr int32_t kSceneEffectFlag = 4;

/// Only its callback holds one of these, so it is gone once the creation has been answered, cancelled or refused.
class EffectCreation : public Object {
public:
    explicit EffectCreation(std::string fxName) : fxName(std::move(fxName)) {}

    void OnCreated(const std::string& assetName, Ref<SceneObject> effect, int32_t requestID);

private:
    std::string fxName;
};

struct SceneLoadRequestInfo {
    std::string fxName;
    SceneLoadMode mode;
    OnLoadScene onLoadScene;
    Ref<engine::SceneLoad> asyncOperation;
    // Empty if no effect was wanted, if it was there already, or once its creation is over; the
    // load then waits for the scene alone.
    Weak<EffectCreation> effectCreation;
    int32_t errorCode = SceneLoadRequest::kLoaded;
};

struct State {
    /// By the scene's name; only the loads that were started with a callback.
    engine::OrderedMap<std::string, SceneLoadRequestInfo> _sceneLoadRequest;
    /// The instance ids of the effects' objects.
    engine::OrderedMap<std::string, int32_t> _loadedSceneFx;
};

engine::Resettable<State> state{engine::ResetStage::Game};

void EffectCreation::OnCreated(const std::string&, Ref<SceneObject> effect, int32_t) {
    // Comes before the check, so that a creation that failed does not hold its load back in
    // `IsFinished`.
    MarkDestroyed();
    if (!effect) return;
    // Two loads can ask for one effect before either has it, since `CreateEffect` looks only at
    // effects that have arrived. The first to arrive stays: with 40 listed and 41 arriving, 41 is
    // destroyed and 40 is entered again.
    if (const auto known = state->_loadedSceneFx.find(fxName); known != state->_loadedSceneFx.end()) {
        // Destroying the duplicate reports the name as gone.
        const int32_t first = known->second;
        SceneNodePool::DestroySceneNode(effect->InstanceId());
        state->_loadedSceneFx[fxName] = first;
        return;
    }
    effect->SetName(ResourceUtils::AjustFmodName(engine::Path::Name(fxName)));
    effect->MakePersistent();
    state->_loadedSceneFx[fxName] = effect->InstanceId();
    AssetManager::ReleaseAssetBundleUnloadFalse(fxName, false, 1);
}

Weak<EffectCreation> CreateEffect(const std::string& fxName) {
    if (fxName.empty() || state->_loadedSceneFx.contains(fxName)) return nullptr;
    const auto creation = Make<EffectCreation>(fxName);
    const auto onCreated = BindStrong(creation, &EffectCreation::OnCreated);
    AssetManager::CreateSceneNodeAsync(0, fxName, kSceneEffectFlag, 0, false, onCreated);
    return creation;
}

// An empty name keeps none, as `CreateEffect` makes no effect without a name.
void DestroyEffectsBut(const std::string& keptName) {
    // Over a copy, since each destruction reports back.
    for (const auto& [name, instanceID] : std::vector(state->_loadedSceneFx.values_container())) {
        if (name == keptName) continue;
        // Erased first, so that the report from the destruction finds nothing left to forget.
        state->_loadedSceneFx.erase(name);
        SceneNodePool::DestroySceneNode(instanceID);
    }
}

Ref<engine::SceneLoad> StartEngineLoad(const std::string& sceneName, SceneLoadMode mode) {
    const Ref<SceneLoader> loader = SceneObject::Create("SceneLoader")->AddComponent<SceneLoader>();
    loader->StartLoadScene(sceneName, mode);
    return loader->_asyncOperation;
}

/// The load of a broken scene is done too. This looks at once, before another load can replace the scene.
void NoteOutcome(const std::string& sceneName) {
    const Ref<engine::Scene> scene = engine::Scenes::Find(engine::Path::Name(sceneName));
    auto load = state->_sceneLoadRequest.find(sceneName);
    if (load != state->_sceneLoadRequest.end() && !scene) load.value().errorCode = SceneLoadRequest::kNotLoaded;
}

bool IsFinished(const SceneLoadRequestInfo& load) {
    // The lookup matters when two loads share an effect: once one creation has delivered it, the
    // other load need not wait for its own.
    return load.asyncOperation->IsDone() && (!load.effectCreation || state->_loadedSceneFx.contains(load.fxName));
}

}  // namespace

Ref<engine::SceneLoad> SceneLoadRequest::LoadSceneAsync(std::string_view abName, std::string_view fxName,
                                                        int32_t fxQuality, SceneLoadMode mode,
                                                        OnLoadScene onLoadScene) {
    const auto info = BundleAssets::GetBundleAssetInfo(abName, fxQuality);
    if (!info) {
        GameLogger::Error(Format("assetInfo not exists. {0} {1}", abName, fxQuality));
        return nullptr;
    }
    const std::string sceneName = info->assetNameInBundle;
    if (sceneName.empty()) {
        Trace::Error("[LoadSceneAsync]: invalid scene name.");
        return nullptr;
    }
    // A second caller's effect and mode are ignored; the entry keeps those of the first.
    if (const auto running = state->_sceneLoadRequest.find(sceneName); running != state->_sceneLoadRequest.end()) {
        return running->second.asyncOperation;
    }

    const Ref<engine::SceneLoad> operation = StartEngineLoad(sceneName, mode);
    if (!operation) {
        onLoadScene(sceneName, kNotLoaded);
        Trace::Error("[LoadSceneAsync]: load scene failed. {0}", sceneName);
        return nullptr;
    }
    const std::string effectName(fxName);
    // Only after the engine has accepted the scene, so a refused load makes no effect.
    const Weak<EffectCreation> creation = CreateEffect(effectName);
    // A load without a callback is not filed, so its completion destroys no effects either.
    if (onLoadScene) {
        state->_sceneLoadRequest[sceneName] = {effectName, mode, onLoadScene, operation, creation};
        // Hooked up after the entry is stored, as `NoteOutcome` writes into it.
        operation->WhenDone([sceneName] { NoteOutcome(sceneName); });
    }
    return operation;
}

void SceneLoadRequest::CheckSceneLoadRequests() {
    auto& loads = state->_sceneLoadRequest;
    std::vector<std::string> _doneList;
    for (size_t i = 0; i < loads.size(); ++i) {
        if (!IsFinished(loads.nth(i)->second)) continue;
        const auto [sceneName, load] = *loads.nth(i);
        // A load in another mode, or one whose scene is missing, leaves the other effects alone.
        if (load.mode == SceneLoadMode::Single && load.errorCode == kLoaded) DestroyEffectsBut(load.fxName);
        _doneList.push_back(sceneName);
    }

    for (const std::string& sceneName : _doneList) {
        if (!loads.contains(sceneName)) continue;
        // Taken out before the callback, which may then load the same scene afresh instead of
        // being answered with the finished load.
        const SceneLoadRequestInfo load = std::move(loads.at(sceneName));
        loads.erase(sceneName);
        engine::Guarded([&] { load.onLoadScene(sceneName, load.errorCode); });
    }
}

void SceneLoadRequest::CancelAllSceneLoadRequest(ExcludeList excludeList) {
    Trace::Info("CancelAllSceneLoadRequest");
    auto& loads = state->_sceneLoadRequest;
    for (auto it = loads.begin(); it != loads.end(); ++it) {
        // The entry stays, so a single-mode load still clears out old effects when it completes,
        // and a new request for the scene is still answered with the running load.
        if (!IsExcluded(excludeList, it->first)) it.value().onLoadScene = nullptr;
    }
}

void SceneLoadRequest::RemoveLoadedSceneFx(std::string_view fxName) {
    const auto name = CheckedAssetName(fxName, "[RemoveLoadedSceneFx]: fxName invalid.");
    if (name && state->_loadedSceneFx.erase(*name) > 0) Trace::Info("[RemoveLoadedSceneFx]: {0}", name);
}

}  // namespace ZR::Framework
