#include "assets/scenes/scene_loader.h"

#include "engine/routine/component_routines.h"

namespace ZR::Framework {
namespace {

constexpr float kWatchInterval = 0.1f;

}  // namespace

void SceneLoader::StartLoadScene(std::string sceneName, engine::SceneLoadMode mode) {
    engine::StartRoutine(this, LoadScene(std::move(sceneName), mode));
}

Routine SceneLoader::LoadScene(std::string sceneName, engine::SceneLoadMode mode) {
    _asyncOperation = engine::Scenes::LoadAsync(sceneName, mode);
    if (!_asyncOperation) co_return;
    _asyncOperation->SetAllowActivation(true);
    while (!_asyncOperation->IsDone()) co_yield engine::Wait::Seconds(kWatchInterval);
}

}  // namespace ZR::Framework
