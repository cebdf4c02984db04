/*
 * Carries one hit from the attacker's sequence to the victim's HP display and effect. The routine
 * keeps the victim's id over the wait, matches ActionSeqHitEvent by both ids, then looks the
 * victim up again before it touches anything. The event, if one came, is handed on to the effect.
 */
#include "battle/acts/sub/battle_co_sub_play_hit_efx.h"

#include <optional>

#include "battle/hud/battle_api.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/sequence_events.h"

namespace QVClient::Battle {

BattleCoSubPlayHitEfx::Param::Param(std::string name, uint32_t _id, BattlePosPointer _attackerPointer, float _timeOut,
                                    Ref<Entity> _v, Ref<BattleActionHit> _hit)
    : ISubCoParam{{std::move(name)}},
      attackEntityId(_id),
      attackerPointer(_attackerPointer),
      victimEntity(std::move(_v)),
      timeOut(_timeOut),
      hitInfo(std::move(_hit)) {}

std::string BattleCoSubPlayHitEfx::CoTag() const {
    return "BattleCoSubPlayHitEfx";
}

Wait BattleCoSubPlayHitEfx::waitAttackerFireEvent(uint32_t attackEntityId, uint32_t victimEntityId, float timeOut) {
    // The ids are captured by value, because the test runs while the routine waits, after this
    // call has returned.
    return WaitEvent<ActionSeqHitEvent>(timeOut, [attackEntityId, victimEntityId](ActionSeqHitEvent& evt) {
        return evt.AttackerId == attackEntityId &&
               (evt.VictimId == victimEntityId || evt.AOETargetContains(victimEntityId));
    });
}

Routine BattleCoSubPlayHitEfx::DoExcecute(Boxed<ISubCoParam> param) {
    const Param own = param.As<Param>();
    if (!own.victimEntity) co_return;
    // The victim is a pooled object: once the wait is over it may have died, or serve another unit.
    const uint32_t victimId = own.victimEntity->EntityId();
    // Stays empty when there is no attacker to wait for, and the effect is then played with a null
    // event.
    std::optional<ActionSeqHitEvent> hitEvent;
    if (own.attackEntityId != GlobalDataDefine::INVALID_ID) {
        co_yield waitAttackerFireEvent(own.attackEntityId, victimId, own.timeOut);
        hitEvent = GetFirstTriggeredEvent<ActionSeqHitEvent>();
    }
    const Ref<Entity> victim = EntityManager::Ins()->GetEntity(victimId);
    // A victim that left during the wait gets neither the HP change nor the effect.
    if (!victim) co_return;
    if (own.hitInfo) {
        BattleAPI::FireEventSubHP(BattlePosPointer(victim->BattleSide(), victim->BattleIndex()), own.attackerPointer,
                                  static_cast<float>(own.hitInfo->HitValue));
    }
    // The pointer aims into this routine's own frame and is valid no longer than the routine runs.
    BattleUtils::PlayHitEfx(victim, hitEvent ? &*hitEvent : nullptr);
}

}  // namespace QVClient::Battle
