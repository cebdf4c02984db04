/*
 * Waits for the blow of one striker on one victim, then plays the victim's sound with the details
 * of that blow. Only the victim's id is used across the wait, and a null victim ends the run
 * before it starts.
 */
#include "battle/acts/sub/battle_sub_play_hit_sound.h"

#include <optional>

#include "battle/model/battle_utils.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/sequences/sequence_events.h"

namespace QVClient::Battle {

BattleSubPlayHitSound::Param::Param(std::string name, uint32_t id, float timeOut, Ref<Entity> v)
    : ISubCoParam{{std::move(name)}}, attackEntityId(id), victimEntity(std::move(v)), timeOut(timeOut) {}

std::string BattleSubPlayHitSound::CoTag() const {
    return "BattleSubPlayHitSound";
}

// Both ids must match, so the same striker hitting another unit, or another striker hitting this
// one, does not end the wait.
Wait BattleSubPlayHitSound::waitAttackerFireEvent(uint32_t attackEntityId, uint32_t victimEntityId, float timeOut) {
    return WaitEvent<ActionSeqHitEvent>(timeOut, [attackEntityId, victimEntityId](ActionSeqHitEvent& evt) {
        return evt.AttackerId == attackEntityId && evt.VictimId == victimEntityId;
    });
}

Routine BattleSubPlayHitSound::DoExcecute(Boxed<ISubCoParam> param) {
    const Param own = param.As<Param>();
    if (!own.victimEntity) co_return;
    const uint32_t victimId = own.victimEntity->EntityId();
    co_yield waitAttackerFireEvent(own.attackEntityId, victimId, own.timeOut);
    // This is empty when the wait timed out, and the sound call then gets a null event.
    std::optional<ActionSeqHitEvent> hitEvent = GetFirstTriggeredEvent<ActionSeqHitEvent>();
    // A victim that has gone meanwhile makes no sound, nor does the unit that took its object over.
    if (const Ref<Entity> victim = EntityManager::Ins()->GetEntity(victimId))
        BattleUtils::PlayHitSound(victim, hitEvent ? &*hitEvent : nullptr);
}

}  // namespace QVClient::Battle
