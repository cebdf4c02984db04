/*
 * Turns sequence events into battle bus calls for the camera rig. A position event decides on
 * entry whether to ask for a temporary camera and records this in its context; its exit reads that
 * record and releases the camera only if one was requested. A shake event just passes on its
 * authored values and keeps no state.
 */
#include "battle/scene/camera_events.h"

#include "battle/hud/battle_api.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_working_data.h"

namespace QVClient::Battle {

void CameraPositionEvent::Context::OnReturnToPool() {
    isInited = false;
    SequenceContext::OnReturnToPool();
}

// A close-up is asked for only when the caster strikes across the board, and with `isCheckSelf` only for the own side.
void CameraPositionEvent::OnEnter(ActionWorkingData& wd, int32_t evtId) {
    const Ref<Context> context = wd.GetContext<Context>(evtId);
    if (!context) return;
    // Cleared before the early returns, so that a refused entry leaves `OnExit` nothing to
    // release.
    context->isInited = false;
    const Ref<Entity> caster = EntityManager::Ins()->GetEntity(wd.CasterEntityID);
    if (!caster) return;
    const Ref<Entity> target = EntityManager::Ins()->GetEntity(caster->TargetId());
    if (!target) return;
    if (isCheckSelf && caster->BattleSide() != GlobalDataDefine::BATTLECAMP_ME()) return;
    if (caster->BattleSide() == target->BattleSide()) return;
    // The event id names the camera: `OnExit` sends the same id to have it removed.
    BattleAPI::FireEventCreateTempBattleCamera(evtId, wd.CasterEntityID, isResetPos, cameraPosType, blendSetting,
                                               cameraBlueprint);
    context->isInited = true;
}

void CameraPositionEvent::OnExit(ActionWorkingData& wd, int32_t evtId) {
    const Ref<Context> context = wd.GetContext<Context>(evtId);
    if (!context || !context->isInited) return;
    BattleAPI::FireEventDestoryTempBattleCamera(evtId);
}

void CameraShakeEvent::OnEnter(ActionWorkingData&, int32_t) {
    BattleAPI::FireEventBattleShakeCamera(Frequency, Amplitude, ShakeTime, UsingGlobal);
}

}  // namespace QVClient::Battle
