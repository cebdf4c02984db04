/*
 * Plays the entry panel's clips and moves the run on after the player confirms. OnInitUI registers
 * the clips that the later methods address by name; OnEnableUI queues the first two and listens
 * for the scripts' confirmation, which starts playEnterAnim and ends in changeProc. OnDisableUI
 * undoes the enabling: it rewinds the clips, drops the listener and stops a push-in that is still
 * waiting.
 */
#include "tower/ui/ui_panel_infi_entry.h"

#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "events/lua_game_event.h"
#include "events/qv_scope.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"
#include "tables/rows/interface.h"
#include "tower/infi_procedure_service.h"
#include "tower/infi_stage_service.h"

namespace ZR {

namespace {

constexpr const char* kScope = "globe.infi.ui";

}  // namespace

void UIPanelInfiEntry::OnInitUI() {
    if (!animCtl) {
        QVClient::QVLog::Error("[infi] the entry panel has no clip player");
        return;
    }
    if (animClipList.size() < animCodeName.size()) {
        QVClient::QVLog::Error("[infi] the entry panel has {0} clips, not {1}",
                               static_cast<int32_t>(animClipList.size()), static_cast<int32_t>(animCodeName.size()));
    }
    // Stops at the shorter list: with two clips, "ENTER" and "IDLE" are registered and "PUSHIN" is
    // not, so `playEnterAnim` later takes its branch without a clip.
    for (size_t i = 0; i < animCodeName.size() && i < animClipList.size(); ++i) {
        if (animClipList[i]) animCtl->AddClip(animClipList[i], animCodeName[i]);
    }
}

void UIPanelInfiEntry::OnEnableUI() {
    if (animCtl) {
        // Queued playback lets the idle clip start when the enter clip has ended.
        animCtl->PlayQueued(animCodeName[0]);
        animCtl->PlayQueued(animCodeName[1]);
    }
    if (EffectNode) EffectNode->SetActive(true);
    scope = QVClient::Scope::QVScope::Create(kScope);
    QVClient::LuaEventExtesion::ListenLua(scope, "Infi_EnterConfirm", Bind(this, &UIPanelInfiEntry::OnEnterConfirm));
}

void UIPanelInfiEntry::OnDisableUI() {
    if (EffectNode) EffectNode->SetActive(false);
    resetAnim();
    if (scope) {
        scope->Clear(false);
        scope = nullptr;
    }
    // Ends a wait still under way, so a panel disabled during the push-in does not move the run on
    // afterwards.
    animCo.Kill();
}

void UIPanelInfiEntry::SetPanelData() {
    QVClient::QVLuaManager::FireEventToLua("CloseLoadingWindow");
}

void UIPanelInfiEntry::OnEnterConfirm(QVClient::LuaGameEvent&) {
    animCo = QVClient::TimingMgr::RunProcedureFiber(playEnterAnim());
}

Routine UIPanelInfiEntry::playEnterAnim() {
    const Ref<engine::AnimationClip> clip = animCtl ? animCtl->GetClip(animCodeName[2]) : nullptr;
    if (!clip) {
        // Without the push-in clip the run moves on at once.
        QVClient::QVLog::Error("[infi] the entry panel has no {0} clip", animCodeName[2]);
    } else {
        animCtl->Play(animCodeName[2]);
        // A clip of 2 seconds with a `ChangeScale` of 0.5 moves the run on after 1 second, while
        // the clip is still playing.
        co_yield QVClient::TimingMgr::ProcedureWaitTime(clip->Length() * ChangeScale, true);
    }
    changeProc();
}

void UIPanelInfiEntry::changeProc() {
    const Ref<InfiStageService> stages = InfiStageService::Instance();
    if (stages->CurLevelAvailable()) {
        InfiProcedureService::Instance()->SendNetSelStage(stages->GetCurLevelId());
    } else {
        InfiProcedureService::Instance()->UIMSGRefreshProc(Table::LoadingType::None);
    }
}

void UIPanelInfiEntry::resetAnim() {
    if (!animCtl) return;
    for (const Ref<engine::ClipState>& state : animCtl->States()) {
        if (!state) continue;
        animCtl->Play(state->name);
        // Time 0 takes effect on the objects only through `Sample`, which needs the state enabled;
        // disabling it afterwards keeps the clip from running on.
        state->time = 0;
        state->enabled = true;
        animCtl->Sample();
        state->enabled = false;
    }
}

}  // namespace ZR
