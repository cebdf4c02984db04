#include "tower/ui/ui_panel_infi_entry.h"

#include "core/log/unbuilt.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"
#include "events/lua_game_event.h"
#include "events/qv_scope.h"

namespace ZR {

void UIPanelInfiEntry::OnInitUI() {
    UNBUILT();
}

void UIPanelInfiEntry::OnEnableUI() {
    UNBUILT();
}

void UIPanelInfiEntry::OnDisableUI() {
    UNBUILT();
}

void UIPanelInfiEntry::SetPanelData() {
    UNBUILT();
}

void UIPanelInfiEntry::OnEnterConfirm(QVClient::LuaGameEvent&) {
    UNBUILT();
}

Routine UIPanelInfiEntry::playEnterAnim() {
    UNBUILT();
    co_return;
}

void UIPanelInfiEntry::changeProc() {
    UNBUILT();
}

void UIPanelInfiEntry::resetAnim() {
    UNBUILT();
}

}  // namespace ZR
