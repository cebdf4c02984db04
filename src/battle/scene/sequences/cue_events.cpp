/*
 * Turns sequence events into game events for listeners elsewhere; each hook fills one message from
 * the authored values and the working data and fires it, keeping nothing for the play.
 */
#include "battle/scene/sequences/cue_events.h"

#include "battle/model/global_data_define.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/action_working_data.h"
#include "events/game_event_service.h"

namespace QVClient::Battle {

// Target, host and area targets are looked up when the hit is reached, not when the play starts,
// so a target changed in between is the one reported. Without an asset the hit total is 0.
void HitEvent::OnEnter(ActionWorkingData& wd, int32_t) {
    const Ref<EntityManager> entities = EntityManager::Ins();
    const uint32_t caster = wd.CasterEntityID;
    ActionSeqHitEvent evt;
    evt.AttackerId = caster;
    evt.VictimId = entities->GetCurTargetIdOfEntity(caster);
    evt.HostId = entities->GetHostIdOfEntity(caster);
    evt.InsId = wd.InsID();
    evt.HitIndex = HitIndex;
    evt.HitTotalCnt = wd.SeqConfig ? wd.SeqConfig->hitEventTotalCnt : 0;
    evt.attackType = attackType;
    evt.hitEfxInfo = hitEfxInfo;
    evt.idList = entities->GetAOETargetIdList(caster);
    Scope::GameEventService::Fire(evt);
}

// A hit is not repeated when the play runs backwards over it.
void HitEvent::OnReverseEnter(ActionWorkingData&, int32_t) {}

void LegacyEvent::OnEnter(ActionWorkingData& wd, int32_t) {
    ActionSeqLegacyEvent evt;
    evt.legacyType = legacyType;
    evt.PlayTime = PlayTime;
    evt.Value = Value;
    evt.Dummy = Dummy;
    evt.entityID = wd.CasterEntityID;
    Scope::GameEventService::Fire(evt);
}

}  // namespace QVClient::Battle
