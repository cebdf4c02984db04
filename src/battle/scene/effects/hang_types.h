// Placement rules that authored content attaches to effects, moves and start positions: where something goes relative
// to the entity that caused it, and whether it keeps following an entity every frame.

#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

/// No placement of its own: the caster, with no value for anything.
class Default : public IHangType {
public:
    std::optional<Vec3> GetPosition(uint32_t casterEntityId) override;
    std::optional<Quat> GetRotation(uint32_t casterEntityId) override;
    std::optional<Vec3> GetScale(uint32_t casterEntityId) override;
    bool IfManualUpdate() override;
    std::optional<Vec3> UpdatePosition(uint32_t followingEntityId) override;
    std::optional<Quat> UpdateRotation(uint32_t followingEntityId) override;
    std::optional<Vec3> UpdateLocalScale(uint32_t followingEntityId) override;
    uint32_t GetFollowingEntityId(uint32_t casterEntityId) override;
};

/// A named hang point on the model of the entity that `posType` chooses; it follows that entity.
class HangPoint : public IHangType {
public:
    std::optional<Vec3> GetPosition(uint32_t casterEntityId) override;
    std::optional<Quat> GetRotation(uint32_t casterEntityId) override;
    std::optional<Vec3> GetScale(uint32_t casterEntityId) override;
    bool IfManualUpdate() override;
    std::optional<Vec3> UpdatePosition(uint32_t followingEntityId) override;
    std::optional<Quat> UpdateRotation(uint32_t followingEntityId) override;
    std::optional<Vec3> UpdateLocalScale(uint32_t followingEntityId) override;
    uint32_t GetFollowingEntityId(uint32_t casterEntityId) override;

    AUTHORED std::string HangPointPath;
    AUTHORED E_HANGPOSTYPE posType = E_HANGPOSTYPE::CASTER;
    /// Applied on the hang point's rotation; x, y and z all 0 count as identity.
    AUTHORED Quat rotation;
};

/// The card-fan position of a drawn card at a UI anchor, spread by the caster's place among the cards shown together.
class DynamicHangType : public IHangType {
public:
    std::optional<Vec3> GetPosition(uint32_t casterEntityId) override;
    std::optional<Quat> GetRotation(uint32_t casterEntityId) override;
    std::optional<Vec3> GetScale(uint32_t casterEntityId) override;
    bool IfManualUpdate() override;
    std::optional<Vec3> UpdatePosition(uint32_t followingEntityId) override;
    std::optional<Quat> UpdateRotation(uint32_t followingEntityId) override;
    std::optional<Vec3> UpdateLocalScale(uint32_t followingEntityId) override;
    uint32_t GetFollowingEntityId(uint32_t casterEntityId) override;

    AUTHORED E_UILAYOUTPOS posType = E_UILAYOUTPOS::HANDCARD_AREA;
    /// Horizontal distance between neighbouring cards.
    AUTHORED float space = 0;
    /// In canvas units.
    AUTHORED Vec2 posOffset;
};

/// An offset from the entity that `posType` chooses, optionally followed every frame.
class Offset : public IHangType {
public:
    std::optional<Vec3> GetPosition(uint32_t casterEntityId) override;
    std::optional<Quat> GetRotation(uint32_t casterEntityId) override;
    std::optional<Vec3> GetScale(uint32_t casterEntityId) override;
    bool IfManualUpdate() override;
    std::optional<Vec3> UpdatePosition(uint32_t followingEntityId) override;
    std::optional<Quat> UpdateRotation(uint32_t followingEntityId) override;
    std::optional<Vec3> UpdateLocalScale(uint32_t followingEntityId) override;
    uint32_t GetFollowingEntityId(uint32_t casterEntityId) override;

    /// Added to the subject's world position.
    AUTHORED Vec3 Vec3Offset;
    /// Added to the subject's local scale.
    AUTHORED Vec3 ScaleOffset;
    /// Degrees about the subject's right, up and forward axes.
    AUTHORED Vec3 Rotation;
    AUTHORED E_HANGPOSTYPE posType = E_HANGPOSTYPE::CASTER;
    AUTHORED bool IfFollow = false;
};

/// A battle UI anchor.
class UILayoutHangType : public IHangType {
public:
    std::optional<Vec3> GetPosition(uint32_t casterEntityId) override;
    std::optional<Quat> GetRotation(uint32_t casterEntityId) override;
    std::optional<Vec3> GetScale(uint32_t casterEntityId) override;
    bool IfManualUpdate() override;
    std::optional<Vec3> UpdatePosition(uint32_t followingEntityId) override;
    std::optional<Quat> UpdateRotation(uint32_t followingEntityId) override;
    std::optional<Vec3> UpdateLocalScale(uint32_t followingEntityId) override;
    uint32_t GetFollowingEntityId(uint32_t casterEntityId) override;

    /// The transform of that anchor for the caster's side, or none.
    static Ref<Transform> getUITrans(uint32_t casterEntityId, E_UILAYOUTPOS layoutPos);

    AUTHORED E_UILAYOUTPOS layoutPos = E_UILAYOUTPOS::HANDCARD_AREA;
};

/// The caster's place in its side's hand fan.
class UIHandCardListHangType : public IHangType {
public:
    std::optional<Vec3> GetPosition(uint32_t casterEntityId) override;
    std::optional<Quat> GetRotation(uint32_t casterEntityId) override;
    std::optional<Vec3> GetScale(uint32_t casterEntityId) override;
    bool IfManualUpdate() override;
    std::optional<Vec3> UpdatePosition(uint32_t followingEntityId) override;
    std::optional<Quat> UpdateRotation(uint32_t followingEntityId) override;
    std::optional<Vec3> UpdateLocalScale(uint32_t followingEntityId) override;
    uint32_t GetFollowingEntityId(uint32_t casterEntityId) override;

    /// No operation reads it.
    AUTHORED bool MovingList = false;
};

}  // namespace QVClient::Battle
