// The procedures that load and unload a scene. Loads are requested from `QVSceneLoadManager`.

#pragma once

#include "core/runtime/framework/game_event.h"
#include "core/runtime/procedure_co_base.h"
#include "engine/scene/scene.h"

namespace Table {
enum class LoadingType : int32_t;
}

namespace QVClient {

/// Sent as soon as a scene is there, while the loading window is still up.
class ZRGE_AsyncSceneLoaded : public ZR::Framework::GameEvent {
public:
    Table::LoadingType loadingType{};
    std::string sceneName;
};

/// Loads a scene behind the scripts' loading window. A scene that cannot be loaded is logged, and the window closes.
class ProcedureLoadingSceneTask : public ProcedureCoBase {
public:
    struct Param : IProcedureParam {
        std::string SceneName;
        engine::SceneLoadMode LoadMode = engine::SceneLoadMode::Single;
        /// `None` shows no window.
        Table::LoadingType GameLoadingType{};
    };

    static constexpr std::string_view LoadingUIName = "UIPanelLoadingWindow";
    /// How far the bar runs before the load begins.
    static constexpr int32_t ProgressNumberWhenLoad = 20;

    std::string CoTag() const override;
    /// Tells the window, if that type has one, how far the load is.
    void TryUpdateProgress(Table::LoadingType loadingType);

protected:
    Routine DoExcecute(Boxed<IProcedureParam> param) override;
    void OnReturnToPool() override;

private:
    static void OpenSceneBundle(const Param& param);
    void StartLoad(const Param& param);
    static void AnnounceScene(const Param& param);

    binding::LuaTable eventLuaTable;
    Ref<engine::AsyncOperation> sceneAsync;
    int32_t mProgress = 0;
};

class ProcedureUnloadScene : public ProcedureCoBase {
public:
    struct Param : IProcedureParam {
        /// Empty for the active scene.
        std::string SceneName;
    };

    std::string CoTag() const override;
    float AsyncOpProgress() const;

protected:
    Routine DoExcecute(Boxed<IProcedureParam> param) override;
    void OnReturnToPool() override;

private:
    float progress = 0;
    Ref<engine::AsyncOperation> sceneAsync;
};

}  // namespace QVClient
