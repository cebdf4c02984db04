// The placement of an effect on the battlefield itself: a row or column line of the caster's or its target's camp, a
// half of the board or the whole board, as seen from the caster.

#pragma once

#include <cstdint>
#include <optional>

#include "battle/scene/effects/hang_types.h"

namespace QVClient::Battle {

/// Which battlefield anchor an effect stands on.
enum class E_BATTLEFIELDPOS : uint8_t {
    ALLY_XLINE = 0,
    ALLY_YLINE = 1,
    ALLY_HALF = 2,
    HOSTILE_XLINE = 3,
    HOSTILE_YLINE = 4,
    HOSTILE_HALF = 5,
    ALL = 6,
};

/// Placed once, at creation; it follows nothing.
class BattleField : public IHangType {
public:
    std::optional<Vec3> GetPosition(uint32_t casterEntityId) override;
    /// Faces the anchor's right for a caster of a non-allied camp when `RemainRot` is set, else its left.
    std::optional<Quat> GetRotation(uint32_t casterEntityId) override;
    std::optional<Vec3> GetScale(uint32_t casterEntityId) override;
    bool IfManualUpdate() override;
    std::optional<Vec3> UpdatePosition(uint32_t followingEntityId) override;
    std::optional<Quat> UpdateRotation(uint32_t followingEntityId) override;
    std::optional<Vec3> UpdateLocalScale(uint32_t followingEntityId) override;
    uint32_t GetFollowingEntityId(uint32_t casterEntityId) override;

    /// Keeps the facing for casters of a non-allied camp.
    bool IfRemainRot(uint32_t casterEntityId);

    AUTHORED E_BATTLEFIELDPOS BattlefieldPosition = E_BATTLEFIELDPOS::ALLY_XLINE;
    AUTHORED bool RemainRot = false;

private:
    Ref<Transform> Anchor(uint32_t casterEntityId);
};

}  // namespace QVClient::Battle
