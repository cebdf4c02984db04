/*
 * Runs one engine scene load as a routine on this component, and sets `_asyncOperation` before the
 * first yield, so that a caller can read it straight after `StartLoadScene`.
 */
#include "assets/scenes/scene_loader.h"

#include "core/runtime/timing_mgr.h"
#include "engine/routine/component_routines.h"

namespace ZR::Framework {

using QVClient::TimingMgr;

void SceneLoader::StartLoadScene(std::string sceneName, engine::SceneLoadMode mode) {
    engine::StartRoutine(this, LoadScene(std::move(sceneName), mode));
}

Routine SceneLoader::LoadScene(std::string sceneName, engine::SceneLoadMode mode) {
    _asyncOperation = engine::Scenes::LoadAsync(sceneName, mode);
    // A refusal ends the routine here, with `_asyncOperation` left null.
    if (!_asyncOperation) co_return;
    _asyncOperation->SetAllowActivation(true);
    co_yield TimingMgr::WaitUntilDone(_asyncOperation);
}

}  // namespace ZR::Framework
