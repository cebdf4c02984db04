/*
 * Turns requests for a scene into pooled load procedures and keeps what these share: the condition
 * that holds the loading window, and the names of the bundles behind the loaded scenes. The static
 * calls build a condition, if a name asks for one, and pass it on to `RequestLoadingScene`. The
 * running procedure then records its bundle here, reads the condition once the scene is there, and
 * clears it after the wait. Entering a battle first picks a battlefield, from the current stage or
 * by a random draw.
 */
#include "core/app/scene_loading/qv_scene_load_manager.h"

#include "assets/bundles/bundle_reference.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "core/app/scene_loading/scene_procedures.h"
#include "core/app/scene_loading/single_load_wait_info.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/math/random.h"
#include "lua/qv_lua_manager.h"
#include "player/pve/chapter_data.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/interface.h"
#include "tables/rows/pve.h"
#include "tables/zr_table.h"

namespace QVClient {

using engine::SceneLoadMode, Table::LoadingType;

void SceneABInfo::RecordName(std::string bundleName, SceneLoadMode mode) {
    if (mode == SceneLoadMode::Additive) {
        AdditiveSceneABName.push_back(std::move(bundleName));
    } else {
        // Overwrites the previous name, so `ReleaseAllAb` has to run before a new main scene is
        // recorded; otherwise the old bundle's reference could no longer be given back.
        MainSceneABName = std::move(bundleName);
    }
}

void SceneABInfo::ReleaseAllAb() {
    using ZR::Framework::BundleReference;
    if (!MainSceneABName.empty()) BundleReference::ReleaseAssetBundle(MainSceneABName, true, 1, true);
    // A bundle recorded twice stands in the list twice and gives back two references, one for each
    // load.
    for (const std::string& name : AdditiveSceneABName) BundleReference::ReleaseAssetBundle(name, true, 1, true);
    // Forgetting the names keeps a second call from releasing the same references again.
    MainSceneABName.clear();
    AdditiveSceneABName.clear();
}

void QVSceneLoadManager::Init() {}

void QVSceneLoadManager::UnInit() {}

void QVSceneLoadManager::RequestLoadingScene(std::string sceneName, SceneLoadMode mode, LoadingType loadingType,
                                             Ref<SingleLoadWaitInfoBase> condition) {
    const auto task = MemObjPool<ProcedureLoadingSceneTask>::GetObj();
    const ProcedureLoadingSceneTask::Param param{
        {{Format("globe.sceneLoad.{0}", sceneName)}}, sceneName, mode, loadingType};
    // Set before the task starts, because the procedure takes its condition from this manager and
    // not from its parameters.
    SetCurSingleLoadWaitInfo(condition);
    if (mode == SceneLoadMode::Additive) {
        task->Excecute(param);
    } else {
        // While another single-mode load runs, `Abort` drops this request, though the condition
        // set above has already taken effect.
        task->ExcecuteSingleton(param, TagRule::Abort);
    }
}

void QVSceneLoadManager::ShowSceneLoading(std::string sceneName, LoadingType loadingType, SceneLoadMode mode,
                                          std::string panelName) {
    // An empty panel name gives a null condition, and the window then closes without a further
    // wait.
    const Ref<OrOpenInfo> condition = panelName.empty() ? nullptr : MemObjPool<OrOpenInfo>::GetObj();
    if (condition) condition->AddPanelName(std::move(panelName));
    Ins()->RequestLoadingScene(std::move(sceneName), mode, loadingType, condition);
}

void QVSceneLoadManager::ShowSceneLoadingWithWaitEvent(std::string sceneName, LoadingType loadingType,
                                                       SceneLoadMode mode, std::string eventName) {
    Ins()->RequestLoadingScene(std::move(sceneName), mode, loadingType,
                               eventName.empty() ? nullptr : MemObjPool<EventWaitInfo>::GetObj());
}

void QVSceneLoadManager::ShowSceneWithoutLoading(std::string sceneName, SceneLoadMode mode, std::string panelName) {
    // `None` merely leaves out the window. With a panel name the procedure still waits for that
    // panel before it ends.
    ShowSceneLoading(std::move(sceneName), LoadingType::None, mode, std::move(panelName));
}

Ref<engine::AsyncOperation> QVSceneLoadManager::UnloadScene(std::string_view sceneName) {
    return engine::Scenes::UnloadAsync(engine::Scenes::Find(sceneName));
}

std::optional<std::string> QVSceneLoadManager::EnterBattleScene(BattleType battleType) {
    std::optional<std::string> sceneName = GetBattleSceneName(battleType);
    ShowSceneLoading(sceneName.value_or(""), getLoadingType(battleType), SceneLoadMode::Single, "UIPanelBattleStartVs");
    return sceneName;
}

// In PVE the current stage's own battlefield comes first. Without a stage, a matching field or a
// scene name in it, the choice falls to a random draw, as it does for the other battle types.
std::optional<std::string> QVSceneLoadManager::GetBattleSceneName(BattleType battleType) {
    Ref<Table::BattleFieldDefine> chosen;
    if (battleType == BattleType::PVE) {
        const Ref<StageData> stage = QVGamePVEDataMgr::Ins()->GetCurStageInfo();
        if (stage) {
            const Ref<Table::BattleFieldDefine> field =
                ZRTable::Instance()->card()->GetBattleFieldByID(stage->stageInfo->sceneId());
            if (field && !field->FieldName().empty()) chosen = field;
        }
    }
    if (!chosen) {
        std::vector<Ref<Table::BattleFieldDefine>> allowed;
        for (const auto& field : *ZRTable::Instance()->card()->BattleField) {
            if (field->AllowRandom() == 1) allowed.push_back(field);
        }
        // Has to come before the draw, since an empty list has no valid index, not even 0.
        if (allowed.empty()) return std::nullopt;
        chosen = allowed[engine::Random::Shared().Int(0, static_cast<int32_t>(allowed.size()))];
    }
    // Stores the field that was really chosen, drawn or not, so that the battle data and the
    // loaded scene agree.
    Battle::BattleDataManager::Ins()->SetBattleInfoIndex(chosen->ID());
    return chosen->FieldName();
}

LoadingType QVSceneLoadManager::getLoadingType(BattleType battleType) {
    if (Battle::BattleUtils::IsPVPType(battleType)) return LoadingType::EnterBattlePVP;
    // Whatever `IsPVPType` turns down gets the PVE window.
    return LoadingType::EnterBattlePVE;
}

void QVSceneLoadManager::SwitchBattleProcedure(BattleType battleType) {
    QVLuaManager::ChangeProcedure("Battle", static_cast<int32_t>(battleType));
}

void QVSceneLoadManager::RecordSceneABInfo(std::string bundleName, SceneLoadMode mode) {
    sceneABInfo->RecordName(std::move(bundleName), mode);
}

void QVSceneLoadManager::ReleaseLastSceneInfo() {
    sceneABInfo->ReleaseAllAb();
}

Ref<SingleLoadWaitInfoBase> QVSceneLoadManager::GetCurSingleLoadWaitInfo() const {
    return mCurSingleLoadWaitInfo;
}

void QVSceneLoadManager::SetCurSingleLoadWaitInfo(Ref<SingleLoadWaitInfoBase> condition) {
    mCurSingleLoadWaitInfo = std::move(condition);
}

void QVSceneLoadManager::ClearCurSingleLoadWaitInfo() {
    // The field is emptied before the condition goes back to its pool, so the manager no longer
    // points at a pooled object, and a second call does nothing.
    if (const auto condition = std::exchange(mCurSingleLoadWaitInfo, nullptr)) condition->ReturnToPool();
}

}  // namespace QVClient
