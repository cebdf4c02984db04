/*
 * Drives the ladder entry, its reward button and the star pictures. The entry's click is
 * subscribed on enable and dropped on disable, then passed to onEnterLadder, while the reward
 * button opens a Lua window directly. Stars start hidden.
 */
#include "battle/hud/screens/ui_ladder.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "lua/qv_lua_manager.h"
#include "ui/windows/ui_util.h"

namespace ZR {

using Framework::UIUtil;

void UILadderStar::OnInitUI() {
    const Ref<Transform> image = GetTransform()->FindChild("Image");
    star = image ? image->GetSceneObject() : nullptr;
    // Hidden until Show(true) is called; without an Image child, Show does nothing.
    if (star) UIUtil::SetActive(star, false, 0);
    UISubController::OnInitUI();
}

void UILadderStar::Show(bool needStar) {
    if (star) UIUtil::SetActive(star, needStar, 1);
}

void UILadder::OnInitUI() {
    btn_enter = GetComponent<engine::Button>();
    // Bound once: the rewards stay reachable whether the entry is enabled or not.
    if (betn_Reward) betn_Reward->onClick += Bind(this, &UILadder::OnReward);
    UISubController::OnInitUI();
}

void UILadder::OnEnableUI() {
    if (btn_enter) btn_enter->onClick += Bind(this, &UILadder::OnEnter);
    Refresh();
    UISubController::OnEnableUI();
}

void UILadder::OnDisableUI() {
    // Pairs with OnEnableUI, so reopening the entry does not make one click enter twice.
    if (btn_enter) btn_enter->onClick -= Bind(this, &UILadder::OnEnter);
    UISubController::OnDisableUI();
}

void UILadder::Refresh() {}

void UILadder::OnReward() {
    QVClient::QVLuaManager::OpenLuaUI("UIPanelPVPReward");
}

void UILadder::OnEnter() {
    // The delegate may be unset, in which case the click is ignored.
    if (onEnterLadder) onEnterLadder();
}

void UILadderIconItem::OnInitUI() {
    // Empty slots in the authored list are skipped.
    for (const Ref<Transform>& each : starList)
        if (each) UIUtil::SetActive(each->GetSceneObject(), false, 0);
    UpdateInfo();
    UISubController::OnInitUI();
}

void UILadderIconItem::UpdateInfo() {}

}  // namespace ZR
