/*
 * Finds the ladder entry inside the entrance window, clears the choice flag each time the window
 * is enabled, and forwards the end of the opening animation to Lua as an event.
 */
#include "battle/hud/screens/ui_pvp_entrance.h"

#include "battle/hud/screens/ui_ladder.h"
#include "engine/scene/scene_object.h"
#include "lua/qv_lua_manager.h"

namespace ZR {

void UIPVPEntrance::OnInitUI() {
    // The path must match the window's hierarchy; otherwise ui_ladder is null.
    const Ref<Transform> ladder = GetTransform()->FindChild("ScrollView/List/Container/HighLadder");
    ui_ladder = ladder ? ladder->GetSceneObject()->GetComponent<UILadder>() : nullptr;
    UIController::OnInitUI();
}

void UIPVPEntrance::OnEnableUI() {
    isChoseEnter = false;
}

void UIPVPEntrance::OnDisableUI() {
    UIController::OnDisableUI();
}

void UIPVPEntrance::OnOpenAnimaOver() {
    QVClient::QVLuaManager::FireEventToLua("Guide_PvpEntryOpenAnimaOver", {}, true);
}

}  // namespace ZR
