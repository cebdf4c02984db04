// Loads listed scenes in the background. A scene may come with an effect: a template that is made beside it, and lives
// on until a single-mode load with another effect, or with none, completes.
//
// The caller opens the scene's bundle first.

#pragma once

#include <string_view>

#include "assets/asset_types.h"

namespace ZR::Framework {

class SceneLoadRequest {
public:
    SceneLoadRequest() = delete;

    using OnLoadScene = Framework::OnLoadScene;

    static constexpr int32_t kLoaded = 0;
    static constexpr int32_t kNotLoaded = 2;

    /// `abName` is the scene's name in the bundle list; `fxName` may be empty. Calls back once the scene and its effect
    /// are there, or inside this call if the engine refuses. None if nothing was started. While the scene is loading
    /// for another caller, it answers with that load and does not call back.
    static Ref<engine::SceneLoad> LoadSceneAsync(std::string_view abName, std::string_view fxName, int32_t fxQuality,
                                                 engine::SceneLoadMode mode, OnLoadScene onLoadScene);
    /// Completes the loads that are done.
    static void CheckSceneLoadRequests();
    /// The scenes still load, but nobody is told. The list holds their names in their bundles.
    static void CancelAllSceneLoadRequest(ExcludeList excludeList = nullptr);
    /// Forgets an effect whose object has been destroyed.
    static void RemoveLoadedSceneFx(std::string_view fxName);
};

}  // namespace ZR::Framework
