// The host part of a tower run's entry panel: its enter and idle clips, and on the scripts' entry confirmation a
// push-in clip, after which the run moves on (the current level is sent again while it may be entered, otherwise the
// scripts show the current procedure's screen).
//
//   // the scripts fire "Infi_EnterConfirm"; the panel does the rest

#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/runtime/prelude.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "tower/ui/panel_infi_tower_base.h"

namespace engine {
class AnimationClip;
class Button;
class ClipPlayer;
}  // namespace engine

namespace QVClient {
struct LuaGameEvent;
namespace Scope {
class QVScope;
}  // namespace Scope
}  // namespace QVClient

namespace ZR {

class UIPanelInfiEntry : public PanelInfiTowerBase {
public:
    /// Registers the clips under their code names, once.
    void OnInitUI() override;
    void OnEnableUI() override;
    void OnDisableUI() override;
    void SetPanelData() override;
    /// The handler of "Infi_EnterConfirm": starts the push-in.
    void OnEnterConfirm(QVClient::LuaGameEvent& evtParam);

    AUTHORED Ref<engine::Button> SkillBtn;
    AUTHORED Ref<engine::Button> Statistics;
    AUTHORED Ref<engine::Button> Score;
    /// Shown while the panel is enabled; optional.
    AUTHORED Ref<SceneObject> EffectNode;
    /// The push-in clip's length times this is the wait before the run moves on.
    AUTHORED float ChangeScale = 1;
    AUTHORED Ref<engine::ClipPlayer> animCtl;
    /// In the order of `animCodeName`.
    AUTHORED std::vector<Ref<engine::AnimationClip>> animClipList;

private:
    /// Plays the push-in clip and waits for it in real time.
    NO_SCRIPT Routine playEnterAnim();
    void changeProc();
    /// Rewinds every clip and shows the first frame.
    void resetAnim();

    std::array<std::string, 3> animCodeName{"ENTER", "IDLE", "PUSHIN"};
    Ref<QVClient::Scope::QVScope> scope;
    engine::RoutineHandle animCo;
};

}  // namespace ZR
