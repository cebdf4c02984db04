/*
 * Finds one battlefield node for the caster's or its target's camp and reads an effect's position,
 * rotation and scale from it. `Anchor` chooses the node from the authored position, and each
 * getter calls it afresh, giving none when no node is found. The update methods give none, as the
 * placement is not followed.
 */
#include "battle/scene/effects/battle_field_hang_type.h"

#include "battle/model/battle_data_manager.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

Ref<Transform> BattleField::Anchor(uint32_t casterEntityId) {
    const Ref<Entity> caster = EntityManager::Ins()->GetEntity(casterEntityId);
    if (!caster) return nullptr;
    // The target may be missing; the hostile lines then have no anchor, while the other positions
    // still work from the caster.
    const Ref<Entity> hostile = EntityManager::Ins()->GetTargetEntityPreferHostile(casterEntityId);
    const int32_t maxRow = BattleDataManager::MAX_ROW();
    const Ref<GoCacheMgr> cache = GoCacheMgr::Ins();
    const auto xLine = [&](const Ref<Entity>& on) {
        return on ? cache->GetXLineNode(on->BattleSide(), on->BattleIndex() % maxRow) : nullptr;
    };
    const auto yLine = [&](const Ref<Entity>& on) {
        return on ? cache->GetYLineNode(on->BattleSide(), on->BattleIndex() / maxRow) : nullptr;
    };
    switch (BattlefieldPosition) {
        case E_BATTLEFIELDPOS::ALLY_XLINE: return xLine(caster);
        case E_BATTLEFIELDPOS::ALLY_YLINE: return yLine(caster);
        case E_BATTLEFIELDPOS::HOSTILE_XLINE: return xLine(hostile);
        case E_BATTLEFIELDPOS::HOSTILE_YLINE: return yLine(hostile);
        case E_BATTLEFIELDPOS::ALLY_HALF: return cache->GetHalfBattleFieldNode(caster->BattleSide());
        // The caster's opposite camp, whatever side its target stands on.
        case E_BATTLEFIELDPOS::HOSTILE_HALF:
            return cache->GetHalfBattleFieldNode(BattleDataManager::Ins()->GetOpponentSide(caster->BattleSide()));
        case E_BATTLEFIELDPOS::ALL: return cache->GetFullBattleFieldNode(caster->BattleSide());
    }
    // Reached only by an authored value outside the enum.
    return nullptr;
}

std::optional<Vec3> BattleField::GetPosition(uint32_t casterEntityId) {
    const Ref<Transform> anchor = Anchor(casterEntityId);
    if (!anchor) return std::nullopt;
    return anchor->Position();
}

bool BattleField::IfRemainRot(uint32_t casterEntityId) {
    if (!RemainRot) return false;
    const Ref<Entity> caster = EntityManager::Ins()->GetEntity(casterEntityId);
    if (!caster) return false;
    // True turns the effect to the anchor's right in `GetRotation`; allied casters get false even
    // with `RemainRot` set.
    return !BattleDataManager::IsAlly(caster->BattleSide());
}

std::optional<Quat> BattleField::GetRotation(uint32_t casterEntityId) {
    const Ref<Transform> anchor = Anchor(casterEntityId);
    if (!anchor) return std::nullopt;
    const Vec3 direction = anchor->Right() * (IfRemainRot(casterEntityId) ? 1.f : -1.f);
    // The left factor turns the anchor's forward axis onto `direction` in world space. Applied
    // after the anchor's own rotation, it leaves the effect's forward pointing along `direction`,
    // so the order of the product matters.
    return Quat::FromTo(anchor->Forward(), direction) * anchor->Rotation();
}

std::optional<Vec3> BattleField::GetScale(uint32_t casterEntityId) {
    const Ref<Transform> anchor = Anchor(casterEntityId);
    if (!anchor) return std::nullopt;
    return anchor->LocalScale();
}

bool BattleField::IfManualUpdate() {
    // False keeps the common effect task from calling the update methods, and also from setting
    // the instance's scale at creation.
    return false;
}

// Never asked: a battlefield placement is not followed.
std::optional<Vec3> BattleField::UpdatePosition(uint32_t) {
    return std::nullopt;
}

std::optional<Quat> BattleField::UpdateRotation(uint32_t) {
    return std::nullopt;
}

std::optional<Vec3> BattleField::UpdateLocalScale(uint32_t) {
    return std::nullopt;
}

uint32_t BattleField::GetFollowingEntityId(uint32_t casterEntityId) {
    return casterEntityId;
}

}  // namespace QVClient::Battle
