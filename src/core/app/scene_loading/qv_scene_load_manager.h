// Every change of scene goes through here.
//
//   QVSceneLoadManager::ShowSceneLoading("Main", LoadingType::BattleToMain, SceneLoadMode::Single, "UIPanelUIMain");
//
// One single-mode load runs at a time, and a request for another meanwhile loads nothing. Additive loads run side by
// side.

#pragma once

#include "battle/flow/battle_type.h"
#include "core/runtime/singleton.h"
#include "engine/scene/scene.h"

namespace Table {
enum class LoadingType : int32_t;
}

namespace QVClient {

class SingleLoadWaitInfoBase;

/// The bundles that hold the loaded scenes.
class SceneABInfo : public Object {
public:
    void RecordName(std::string bundleName, engine::SceneLoadMode mode);
    /// Gives back one reference of each, and forgets them.
    void ReleaseAllAb();

    std::string MainSceneABName;
    std::vector<std::string> AdditiveSceneABName;
};

class QVSceneLoadManager : public QVSingleton<QVSceneLoadManager> {
public:
    void Init() override;
    void UnInit() override;

    /// The condition, or none, replaces that of any load which is under way.
    void RequestLoadingScene(std::string sceneName, engine::SceneLoadMode mode, Table::LoadingType loadingType,
                             Ref<SingleLoadWaitInfoBase> condition);
    /// With a panel's name, the window stays until that panel has opened.
    static void ShowSceneLoading(std::string sceneName, Table::LoadingType loadingType, engine::SceneLoadMode mode,
                                 std::string panelName = "");
    /// With any event name at all, the window stays until the main scene's hero has loaded.
    static void ShowSceneLoadingWithWaitEvent(std::string sceneName, Table::LoadingType loadingType,
                                              engine::SceneLoadMode mode, std::string eventName);
    static void ShowSceneWithoutLoading(std::string sceneName, engine::SceneLoadMode mode, std::string panelName = "");
    static Ref<engine::AsyncOperation> UnloadScene(std::string_view sceneName);

    /// Chooses the battlefield and loads it. Answers with its scene; none if the tables offer none.
    static std::optional<std::string> EnterBattleScene(BattleType battleType);
    static void SwitchBattleProcedure(BattleType battleType);

    void RecordSceneABInfo(std::string bundleName, engine::SceneLoadMode mode);
    void ReleaseLastSceneInfo();

    Ref<SingleLoadWaitInfoBase> GetCurSingleLoadWaitInfo() const;
    /// The one that it replaces is dropped, not given back.
    void SetCurSingleLoadWaitInfo(Ref<SingleLoadWaitInfoBase> condition);
    /// Gives it back to its pool.
    void ClearCurSingleLoadWaitInfo();

    const Ref<SceneABInfo> sceneABInfo = Make<SceneABInfo>();

private:
    static std::optional<std::string> GetBattleSceneName(BattleType battleType);
    static Table::LoadingType getLoadingType(BattleType battleType);

    Ref<SingleLoadWaitInfoBase> mCurSingleLoadWaitInfo;
};

}  // namespace QVClient
