/*
 * Plays cut-ins from templates looked up by path and keeps each one in cutinDic while it shows.
 * Show reuses the live instance of a path or creates one, then gives it a timed AutoDestroy and
 * fires the camera event with false. When the time is up, OnDestory drops the entry, gives the
 * controls back and fires the camera event with true.
 */
#include "battle/hud/panel/ui_cutin.h"

#include "battle/model/battle_data_manager.h"
#include "battle/scene/camera_events.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/scene/transform.h"
#include "events/game_event_service.h"
#include "lua/qv_lua_manager.h"
#include "ui/widgets/auto_destroy.h"

namespace ZR {

using QVClient::QVLog;
using QVClient::QVLuaManager;

namespace {

void SwitchCutinCamera(bool openVal) {
    QVClient::Scope::GameEventService::Fire(QVClient::Battle::BattleEventSwitchCutinCamera{.openVal = openVal});
}

/// Switching the object off and on again starts its animations from the beginning.
void Restart(const Ref<SceneObject>& go) {
    go->SetActive(false);
    go->SetActive(true);
}

}  // namespace

void UICutin::ShowCutin(std::string blueprintPath, float time, Ref<QVClient::Battle::BattlePlayerData> player) {
    showTime = time;
    // The controls are hidden only after a successful Show, since it is OnDestory that brings them
    // back and a cut-in that never appeared would never call it.
    if (Show(blueprintPath, std::move(player))) QVLuaManager::UIBattleSetUIOperation(false);
}

void UICutin::ShowCutin(std::string blueprintPath, Ref<QVClient::Battle::BattlePlayerData> player) {
    Show(blueprintPath, std::move(player));
}

bool UICutin::Show(const std::string& blueprintPath, Ref<QVClient::Battle::BattlePlayerData> player) {
    QVLog::Info("UICutIn : {0}", blueprintPath);
    Ref<SceneObject> go;
    // An entry whose object is already gone counts as absent; a new instance is made and its entry
    // replaces the old one under the same path.
    if (const auto found = cutinDic.find(blueprintPath); found != cutinDic.end() && found->second->go) {
        go = found->second->go;
        go->GetTransform()->SetLocalRotation(Quat::Identity());
        Restart(go);
    } else {
        const Ref<SceneObject> blueprint = QVClient::Battle::BattleDataManager::Ins()->GetCutinSceneNode(blueprintPath);
        if (!blueprint) {
            QVLog::Error("Loading Cutin Failed!! Path : {0}", blueprintPath);
            return false;
        }
        go = engine::Instantiate(blueprint, GetSceneObject());
        if (!go) return false;
        const Ref<Transform> transform = go->GetTransform();
        transform->SetLocalPosition(Vec3(0, 0, 0));
        transform->SetLocalScale(Vec3(1, 1, 1));
        transform->SetLocalRotation(Quat::Identity());
        Restart(go);
        Ref<CutInInfo> info = Make<CutInInfo>();
        info->path = blueprintPath;
        info->go = go;
        info->player = std::move(player);
        cutinDic[blueprintPath] = std::move(info);
    }
    // A replayed object already carries the component, so it is set again instead of a second
    // timer being added.
    go->GetOrAddComponent<Framework::AutoDestroy>()->Set(showTime, Bind(this, &UICutin::OnDestory));
    SwitchCutinCamera(false);
    return true;
}

void UICutin::OnDestory(Ref<SceneObject> go) {
    HideCutin(std::move(go));
    QVLuaManager::UIBattleSetUIOperation(true);
    SwitchCutinCamera(true);
}

// The search goes by object because the end callback knows no path. Erasing invalidates the
// iterator, hence the immediate return.
void UICutin::HideCutin(Ref<SceneObject> go) {
    for (auto it = cutinDic.begin(); it != cutinDic.end(); ++it) {
        if (it->second->go == go) {
            cutinDic.erase(it);
            return;
        }
    }
}

}  // namespace ZR
