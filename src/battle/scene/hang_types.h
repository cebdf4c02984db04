// Placement rules that authored content attaches to effects, moves and start positions: where something goes relative
// to the entity that caused it, and whether it keeps following an entity every frame.

#pragma once

#include <cstdint>
#include <optional>

#include "core/runtime/prelude.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace QVClient::Battle {

/// Which entity carries a hang point, seen from the caster.
enum class E_HANGPOSTYPE : uint8_t {
    CASTER = 0,
    HERO = 1,
    TARGET = 2,
    HOST = 3,
};

/// The battle UI anchors a placement can name.
enum class E_UILAYOUTPOS : uint8_t {
    HANDCARD_AREA = 0,
    DECK_POINTER = 1,
    GRAVE_POINTER = 2,
    MARGIN_LEFT = 3,
    MARGIN_RIGHT = 4,
    SCREEN_LEFT = 5,
    SCREEN_RIGHT = 6,
    MIDDLE = 7,
    DRAW_POINTER1 = 8,
    DRAW_POINTER2 = 9,
    SKILLCARD_POINTER = 10,
    RETURN_POINTER1 = 11,
    RETURN_POINTER2 = 12,
    SHOWCARD_POINTER = 13,
};

/// Asked with the id of the caster at creation, and of the followed entity every frame while `IfManualUpdate` holds.
class IHangType : public Object {
public:
    virtual std::optional<Vec3> GetPosition(uint32_t casterEntityId) = 0;
    virtual std::optional<Quat> GetRotation(uint32_t casterEntityId) = 0;
    virtual std::optional<Vec3> GetScale(uint32_t casterEntityId) = 0;
    virtual bool IfManualUpdate() = 0;
    virtual std::optional<Vec3> UpdatePosition(uint32_t followingEntityId) = 0;
    virtual std::optional<Quat> UpdateRotation(uint32_t followingEntityId) = 0;
    virtual std::optional<Vec3> UpdateLocalScale(uint32_t followingEntityId) = 0;
    virtual uint32_t GetFollowingEntityId(uint32_t casterEntityId) = 0;
};

}  // namespace QVClient::Battle
