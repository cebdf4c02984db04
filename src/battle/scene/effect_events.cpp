/*
 * Tells which parent the effect events want for their objects, and resets pooled event contexts.
 */
#include "battle/scene/effect_events.h"

#include "battle/model/unbuilt.h"
#include "battle/scene/action_working_data.h"

namespace QVClient::Battle {

void EffectEventBase::Context::OnReturnToPool() {
    // Contexts are reused, so the id is cleared to keep the next play from taking an earlier
    // effect for its own.
    EfxTaskId = 0;
    SequenceContext::OnReturnToPool();
}

void EffectEventBase::OnEnter(ActionWorkingData&, int32_t) {
    BATTLE_UNBUILT();
}

// In `BattleEfxTask_Common::Init`, `WORLD` selects the battle's scale node as the parent.
EffectEventBase::E_EFXPARENT EffectEvent::GetEfxParent() {
    return E_EFXPARENT::WORLD;
}
EffectEventBase::E_EFXPARENT UIEffectEvent::GetEfxParent() {
    return E_EFXPARENT::UI;
}

void EfxGhostSnapShotEvent::Context::OnReturnToPool() {
    EfxTaskId = 0;
    SequenceContext::OnReturnToPool();
}

void EfxGhostSnapShotEvent::OnEnter(ActionWorkingData&, int32_t) {
    BATTLE_UNBUILT();
}

void EfxGhostSnapShotEvent::OnUpdate(ActionWorkingData&, int32_t, float, float, float) {
    BATTLE_UNBUILT();
}

void EfxGhostTrailEvent::OnEnter(ActionWorkingData&, int32_t) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
