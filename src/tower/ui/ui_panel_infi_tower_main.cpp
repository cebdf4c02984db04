/*
 * Routes tower events to their handlers and starts the effects that fly from the avatar to a UI
 * target. While enabled, the panel listens for three events, and OnReceive sorts them by type: UI
 * messages go through a handler table indexed by message type, the others are handled in place.
 * Separately, OnUpdate drives a counter that now and then looks for a scheduled effect. The state
 * of each effect kind lives in InfiMapShowService::EfxFlags: TryPlayEffect moves it from SCHEDULED
 * to PLAYING, and the flight's callback resets the mark.
 */
#include "tower/ui/ui_panel_infi_tower_main.h"

#include "battle/flow/battle_type.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "battle/model/battle_data_manager.h"
#include "core/app/scene_loading/qv_scene_load_manager.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/framework/game_event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "tower/infi_map_show_service.h"
#include "tower/infi_procedure_service.h"
#include "tower/ui/qv_game_model_service.h"
#include "ui/widgets/effects/efx_curve.h"
#include "ui/windows/ui_controller_manager.h"

namespace ZR {

namespace {

// Null when there is no root; the enable, disable and destroy paths then skip their listener work.
Ref<Framework::GameEventSystem> Events() {
    const Ref<ZRRoot> root = ZRRoot::Instance();
    return root ? root->gameEventSystem : nullptr;
}

/// Whether the battle that begins is one of the tower's.
bool IsTowerBattle() {
    // Missing battle data counts as not being a tower battle.
    const Ref<QVClient::Battle::QVBattleData> battle = QVClient::Battle::BattleDataManager::Ins()->BattleData();
    return battle && battle->BattleType() == QVClient::BattleType::INFI;
}

}  // namespace

void UIPanelInfiTowerMain::OnInitUI() {}

void UIPanelInfiTowerMain::OnStartUI() {
    // The table is filled once, since a second start would append the handlers again.
    if (!m_callBack.empty()) return;
    // The position in the table is the message type, so the order of these three lines matters:
    // type 0 refreshes, 1 is the deck view, 2 the treasure.
    m_callBack.push_back(Bind(this, &UIPanelInfiTowerMain::OnReceivePanelRefresh));
    m_callBack.push_back(Bind(this, &UIPanelInfiTowerMain::OnPopDeckView));
    m_callBack.push_back(Bind(this, &UIPanelInfiTowerMain::OnPopTreasure));
}

void UIPanelInfiTowerMain::OnEnableUI() {
    InitInfiEfx();
    if (const Ref<Framework::GameEventSystem> events = Events()) {
        const Ref<Framework::GameEventListener> self(this);
        events->AddListener(Framework::GameEvent::Name<ZRGE_InfiUIMSG>(), self);
        events->AddListener(Framework::GameEvent::Name<ZRGE_InfiSelMSG>(), self);
        events->AddListener(Framework::GameEvent::Name<ZRGE_EnterBattle>(), self);
    }
}

// The counterpart of OnEnableUI. One RemoveListener call without an event name stands against the
// three registrations made there.
void UIPanelInfiTowerMain::OnDisableUI() {
    QVGameModelService::Instance()->DeleteHero();
    if (const Ref<Framework::GameEventSystem> events = Events()) {
        events->RemoveListener(Ref<Framework::GameEventListener>(this));
    }
    const Ref<InfiProcedureService> procedure = InfiProcedureService::Instance();
    // UIPanelInfiMap::OnShowUI sets this flag to true when the map is shown.
    procedure->SetIsEnterMap(false);
    procedure->SetIsPlayEnterAvg(false);
}

void UIPanelInfiTowerMain::OnDestroyUI() {
    // Takes the listener off here too, for a destroy that no disable has preceded.
    if (const Ref<Framework::GameEventSystem> events = Events()) {
        events->RemoveListener(Ref<Framework::GameEventListener>(this));
    }
}

void UIPanelInfiTowerMain::OnUpdateUI() {}

void UIPanelInfiTowerMain::OnTitleBack() {}

void UIPanelInfiTowerMain::OnUpdate() {
    UIController::OnUpdate();
    UpdateGetEfx();
}

void UIPanelInfiTowerMain::OnReceive(Ref<Framework::GameEvent> ge) {
    if (IsDestroyed() || !ge) return;
    if (const Ref<ZRGE_InfiUIMSG> msg = Cast<ZRGE_InfiUIMSG>(ge)) {
        const auto type = static_cast<int32_t>(msg->type);
        // Types beyond the table, and any type before OnStartUI has filled it, call no handler but
        // still reach the check below. Type 2, for example, calls OnPopTreasure.
        if (type >= 0 && type < static_cast<int32_t>(m_callBack.size()) && m_callBack[type]) m_callBack[type](msg);
        // The deck view is closed after the handler has run, whether or not this type has one.
        if (msg->type == ZRGE_InfiUIMSG::MSGTYPE::BATTLE_RESULT_SEL_FINISH ||
            msg->type == ZRGE_InfiUIMSG::MSGTYPE::REFRESH_SHOP) {
            closeDeckView();
        }
        return;
    }
    if (const Ref<ZRGE_InfiSelMSG> msg = Cast<ZRGE_InfiSelMSG>(ge)) {
        if (msg->type == ZRGE_InfiSelMSG::MSGTYPE::SEL_EVT) closeDeckView();
        return;
    }
    // Only a tower battle is the tower's to start: another kind that the player asked for before the tower opened
    // (a stage, a match) starts as its own kind, which its start reply asks for.
    if (Cast<ZRGE_EnterBattle>(ge) && GetSceneObject()->IsActiveInHierarchy() && IsTowerBattle()) {
        QVClient::QVSceneLoadManager::SwitchBattleProcedure(QVClient::BattleType::INFI);
    }
}

void UIPanelInfiTowerMain::OnReceivePanelRefresh(Ref<ZRGE_InfiUIMSG>) {
    RefreshProcedure();
}

void UIPanelInfiTowerMain::OnPopDeckView(Ref<ZRGE_InfiUIMSG>) {}

void UIPanelInfiTowerMain::OnPopTreasure(Ref<ZRGE_InfiUIMSG>) {
    // Set first, so the open type is in place by the time the treasure panel opens.
    InfiProcedureService::Instance()->SetCurTreasureOpenType(InfiProcedureService::TreasureOpenType::Normal);
    QVClient::LuaInterface::UIInterface::OpenInfiTreasure();
}

void UIPanelInfiTowerMain::RefreshProcedure() {}

void UIPanelInfiTowerMain::InitInfiEfx() {
    // Entries stay null until the first flight of their kind, because TryPlayEffect fills the pool
    // on demand.
    for (const Ref<EfxCurve>& efx : m_fxPool) {
        if (efx) efx->GetSceneObject()->SetActive(false);
    }
}

// Counts up to GETEFX_INTERVAL and then makes one attempt. With an interval of 0.5 and a step of
// 0.25, two frames count and the third tries, so attempts come every three frames. With the
// default interval of 0 each call tries.
void UIPanelInfiTowerMain::UpdateGetEfx() {
    const Ref<QVClient::Battle::BattleDataManager> battles = QVClient::Battle::BattleDataManager::Ins();
    // During a battle the counter stands still as well and goes on from its old value afterwards.
    if (battles && battles->IfInBattlePhaseNow()) return;
    if (m_efxIntervalCnt >= GETEFX_INTERVAL) {
        TryPlayEffect();
        // Reset even when no effect was started, so the next attempt waits the full interval
        // again.
        m_efxIntervalCnt = 0;
    } else {
        // One physics step per rendered frame, whatever the frame's length.
        m_efxIntervalCnt += engine::Clock::FixedDeltaTime();
    }
}

// Starts at most one flight per call. If kinds 0 and 2 are scheduled and 0 has no target, 2 starts
// now and 0 stays scheduled for a later call.
void UIPanelInfiTowerMain::TryPlayEffect() {
    const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    // The kind also indexes m_fxPool, which has 4 elements, so MAX_EFX_CNT must not exceed 4.
    for (int32_t kind = 0; kind < InfiMapShowService::MAX_EFX_CNT; ++kind) {
        if (show->EfxFlags[kind] != InfiMapShowService::E_EFXSTATE::SCHEDULED) continue;
        const Ref<engine::UiTransform> target = show->GetTarget(kind);
        // A kind without a target has nowhere to fly: it waits for one, and the kinds after it go first.
        if (!target) continue;
        // A reference into the pool: the component found below is stored there and reused by later
        // flights of this kind.
        Ref<EfxCurve>& efx = m_fxPool[kind];
        if (!efx && efxBlueprint) {
            if (const Ref<SceneObject> go = engine::Instantiate(efxBlueprint, GetSceneObject())) {
                efx = go->GetComponent<EfxCurve>();
            }
        }
        // Reached without a template too. The kind stays SCHEDULED, so later attempts come back to
        // it.
        if (!efx) {
            QVClient::QVLog::Error("[infi] the flight effect has no EfxCurve");
            return;
        }
        startInfiTask(efx, target, kind);
        // The loop above skips anything not SCHEDULED, so this keeps the same flight from being
        // started again while it runs.
        show->EfxFlags[kind] = InfiMapShowService::E_EFXSTATE::PLAYING;
        return;
    }
}

// Start and target live in different spaces, so each point is passed together with its camera. The
// start is the avatar's world position with the map camera or, without an avatar, the mouse
// position with no camera.
void UIPanelInfiTowerMain::startInfiTask(Ref<ZR::EfxCurve> com, Ref<engine::UiTransform> rectTrans,
                                         int32_t m_efxTypeInt) {
    const Ref<InfiMapShowService> show = InfiMapShowService::Instance();
    PointContext3D start;
    if (const Ref<SceneObject> avatar = show->CharIns()) {
        start = {avatar->GetTransform()->Position(), show->infiCam ? show->infiCam : nullptr};
    } else {
        const engine::Vec2 pointer = engine::Input::MousePosition();
        start = {{pointer.x, pointer.y, 0}, nullptr};
    }
    const Ref<Framework::UIControllerManager> windows = Framework::UIControllerManager::Instance();
    const Ref<engine::Canvas> canvas = windows->canvas();
    PointContext2D target{rectTrans->Position(), canvas ? canvas->WorldCamera() : nullptr, windows->canvasRectTrans()};
    // The callback captures the kind alone, not the panel, so it does not depend on the panel
    // still existing when the flight ends.
    com->StartTask(
        start, target, [kind = m_efxTypeInt] { InfiMapShowService::Instance()->ResetTaskMark(kind); }, false);
}

// The result is true in every case; the callers here do not use it.
bool UIPanelInfiTowerMain::closeDeckView() {
    QVClient::QVLuaManager::CloseLuaUI("UIPanelInfiDeckView", true);
    return true;
}

}  // namespace ZR
