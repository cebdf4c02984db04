/*
 * Turns pointer events on a hand card into game events carrying the card's index, and can tilt the
 * card while it is dragged. The fan writes the index and the rest targets; the events pass the
 * index on, and the side in it finds the fan. The tilt runs in two routines: DetectorCo watches
 * the pointer from the start of a drag and starts RotationCo when the direction turns, and
 * RotationCo reads the speed the detector keeps in accValue to know when to swing back. Tilting
 * depends on a debug setting and on the card having a child to turn.
 */
#include "battle/hud/hand/ui_hand_card_list_item.h"

#include <cmath>

#include "battle/flow/qv_operation_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/app/zr_root.h"
#include "core/log/qv_log.h"
#include "core/runtime/timing_mgr.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "engine/ui/events/ui_event.h"
#include "events/game_event_service.h"
#include "ui/qv_ui_manager.h"

namespace QVClient {
namespace {

/// Below this cosine between two movements (about 30 degrees) the drag has turned.
constexpr float TURN_COSINE = 0.866f;
/// How much slower the tilt goes back to rest than it goes over.
constexpr float SETTLE_RATE = 0.3f;

// Null when there is no root; callers then treat the tilt as switched off.
Ref<ZR::ZRRoot::ZRRootBehaviour> DebugSettings() {
    const Ref<ZR::ZRRoot> root = ZR::ZRRoot::Instance();
    return root ? root->zrRootBehaviour : nullptr;
}

Vec3 PointerPosition() {
    const Vec2 mouse = engine::Input::MousePosition();
    return Vec3(mouse.x, mouse.y, 0);
}

}  // namespace

void UIHandCardListItem::OnPointerDown(Ref<engine::PointerEvent> eventData) {
    const int32_t frame = engine::Clock::FrameNumber();
    // A second press reported in the same frame is dropped, so listeners hear one per card and
    // frame.
    if (frame == lastPointerDownFrame) return;
    HandCardPointerDownEvent evt;
    evt.eventData = std::move(eventData);
    evt.HandCardIndex = HandCardIndex;
    Scope::GameEventService::Fire(std::move(evt));
    lastPointerDownFrame = frame;
}

void UIHandCardListItem::OnDrag(Ref<engine::PointerEvent> eventData) {
    Battle::BattleAPI::FireEventHandCardDrag(std::move(eventData), HandCardIndex);
}

void UIHandCardListItem::OnBeginDrag(Ref<engine::PointerEvent> eventData) {
    // Recorded whether or not the tilt is switched on.
    if (const Ref<Battle::QVOperationData> agency = OperationAgency()) agency->RecordStartDragPosition(eventData);
    const Ref<ZR::ZRRoot::ZRRootBehaviour> settings = DebugSettings();
    if (settings && settings->DBGMOVINGTWEEN) {
        mDetectorCo = TimingMgr::RunProcedureFiberSingleton(DetectorCo(), "DraggingCardTween", engine::TagRule::Abort,
                                                            engine::Segment::RealTime);
    }
}

// Stopping the detector cuts the tilt short before it can swing back by itself, so the card's
// child is set upright here for the player's side.
void UIHandCardListItem::OnEndDrag(Ref<engine::PointerEvent> eventData) {
    HandCardPointerEndDragEvent evt;
    evt.opEvtData = std::move(eventData);
    evt.handCardIndex = HandCardIndex;
    evt.side = GetSide();
    Scope::GameEventService::Fire(std::move(evt));
    if (tweenTarget && Battle::BattleDataManager::IsPlayerSide(GetSide())) tweenTarget->SetRotation(Quat::Identity());
    if (mDetectorCo.IsValid()) TimingMgr::StopProcedureFiber(mDetectorCo);
}

void UIHandCardListItem::OnInitializePotentialDrag(Ref<engine::PointerEvent> eventData) {
    // Lets the drag begin without the pointer first having to travel the event system's threshold
    // distance.
    if (eventData) eventData->useDragThreshold = false;
}

Ref<UIHandCardList> UIHandCardListItem::uiList() const {
    return Battle::GoCacheMgr::Ins()->GetHandCardList(HandCardIndex.BattleSide);
}

bool UIHandCardListItem::IsFree() const {
    return HandCardIndex.IsFree;
}

int32_t UIHandCardListItem::GetSide() const {
    return HandCardIndex.BattleSide;
}

Ref<Battle::QVOperationData> UIHandCardListItem::OperationAgency() const {
    return Battle::BattleDataManager::Ins()->OperationData();
}

void UIHandCardListItem::OnStart() {
    const Ref<Transform> trans = GetTransform();
    // The first child is what tilts, which keeps the drag's rotation apart from the one the fan
    // gives the card itself. Without children the target stays null and the tilt code passes over
    // it.
    if (trans->ChildCount() > 0) tweenTarget = trans->Child(0);
}

// The detector loops without an end of its own, so it must be stopped if the card goes away in the
// middle of a drag.
void UIHandCardListItem::OnDestroy() {
    if (mDetectorCo.IsValid()) TimingMgr::StopProcedureFiber(mDetectorCo);
}

// Once a frame, measures how far the pointer moved and starts a new tilt when the direction
// changes clearly. Both positions start at the present pointer, so the first step is not a jump.
Routine UIHandCardListItem::DetectorCo() {
    curPointerPos = PointerPosition();
    lastPointerPos = curPointerPos;
    lastMovingDir = Vec3(0, 0, 0);
    co_yield TimingMgr::WaitEndOfFrame();
    while (true) {
        const Ref<ZR::ZRRoot::ZRRootBehaviour> settings = DebugSettings();
        curPointerPos = PointerPosition();
        const Vec3 moved = curPointerPos - lastPointerPos;
        lastPointerPos = curPointerPos;
        // Written each frame, even for small movements, because RotationCo watches it to notice
        // that the pointer has slowed.
        accValue = moved.Length();
        if (settings && accValue > settings->DBGMOVINGTH) {
            const Vec3 away = -moved.Normalized();
            // Compares with the last counted movement: a 20 degree turn gives about 0.94 and is
            // ignored, a 90 degree turn gives 0 and starts a tilt. The zero start direction also
            // gives 0, so the first counted movement tilts. As the direction is updated each time,
            // a smooth curve of 10 degree steps starts none.
            const float turn = Vec3::Dot(away, lastMovingDir);
            lastMovingDir = away;
            const Ref<engine::Camera> camera = QVUIManager::Ins()->UICamera();
            if (turn < TURN_COSINE && tweenTarget && camera) {
                const Vec3 view = (tweenTarget->Position() - camera->GetTransform()->Position()).Normalized();
                // Perpendicular to both the line of sight and the movement, so the card leans
                // along the drag.
                const Vec3 axis = Vec3::Cross(view, away);
                // The logarithm tames fast drags: movements of 10 and 100 give one and two times
                // DBGDEGREE. At 1 the angle is 0, and below that it turns negative.
                const Quat target = Quat::FromAxisAngle(axis, settings->DBGDEGREE * std::log10(accValue));
                const RoutineHandle rotation = TimingMgr::RunProcedureFiberSingleton(
                    RotationCo(target, accValue / settings->DBGSPEEDSCALE), "DraggingCardRot",
                    engine::TagRule::Overwrite, engine::Segment::RealTime);
                TimingMgr::LinkFibers(mDetectorCo, rotation);
            }
        }
        co_yield TimingMgr::WaitEndOfFrame();
    }
}

// Leans towards `targetRot` while the pointer keeps moving, then settles back upright. Each step
// covers a share of the remaining angle, so the motion slows as it nears its goal: with `acc` 6
// and a frame of 1/60 second the share is 0.1 going over and 0.03 going back. `acc` is fixed at
// the start, so a faster drag needs a new tilt to speed it up.
Routine UIHandCardListItem::RotationCo(Quat targetRot, float acc) {
    QVLog::Error("Restart : {0}", acc);
    while (true) {
        const Ref<ZR::ZRRoot::ZRRootBehaviour> settings = DebugSettings();
        if (!settings || accValue < settings->DBGSTOPMOVINGTH || !tweenTarget) break;
        tweenTarget->SetRotation(
            Quat::Slerp(tweenTarget->Rotation(), targetRot, engine::Clock::UnscaledDeltaTime() * acc));
        co_yield TimingMgr::WaitEndOfFrame();
    }
    QVLog::Info("Break Rotation");
    while (tweenTarget && !Quat::Near(tweenTarget->Rotation(), Quat::Identity())) {
        tweenTarget->SetRotation(Quat::Slerp(tweenTarget->Rotation(), Quat::Identity(),
                                             engine::Clock::UnscaledDeltaTime() * acc * SETTLE_RATE));
        co_yield TimingMgr::WaitEndOfFrame();
    }
    // The steps above only come near upright; this removes the last remainder.
    if (tweenTarget) tweenTarget->SetRotation(Quat::Identity());
    QVLog::Info("Reset Rotation");
}

}  // namespace QVClient
