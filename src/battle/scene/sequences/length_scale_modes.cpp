/*
 * Turns the distance between a caster and its target into a length factor: 6 units against a
 * reference of 4 give 1.5.
 */
#include "battle/scene/sequences/length_scale_modes.h"

#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"

namespace QVClient::Battle {

float ScaleByDistance::GetScaleFactor(uint32_t casterEntityId) {
    if (ReferenceDistance == 0) return 1;
    float distance = 0;
    Ref<EntityManager> entities = EntityManager::Ins();
    Ref<Entity> caster = entities->GetEntity(casterEntityId);
    Ref<Entity> target = entities->GetTargetEntity(casterEntityId);
    if (caster && target) distance = (caster->Position() - target->Position()).Length();
    const float ratio = distance / ReferenceDistance;
    // A missing caster or target also leaves the ratio at 0 and so gives 1.
    return ratio == 0 ? 1 : ratio;
}

}  // namespace QVClient::Battle
