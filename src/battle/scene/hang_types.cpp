/*
 * Answers, for an entity id, where something hangs, how it is turned and scaled, whether it is
 * updated by hand and which entity it follows. Every hang type offers the same set of queries: the
 * Get group for placement, the Update group for later changes, and GetFollowingEntityId for the
 * entity. Default is the neutral choice, which supplies no placement and follows the caster.
 * Position, rotation and scale are optionals, so callers must test each one before reading it.
 */
#include "battle/scene/hang_types.h"

#include "battle/model/unbuilt.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

std::optional<Vec3> HangPoint::GetPosition(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> HangPoint::GetRotation(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> HangPoint::GetScale(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

bool HangPoint::IfManualUpdate() {
    BATTLE_UNBUILT();
    return false;
}

std::optional<Vec3> HangPoint::UpdatePosition(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> HangPoint::UpdateRotation(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> HangPoint::UpdateLocalScale(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

uint32_t HangPoint::GetFollowingEntityId(uint32_t) {
    BATTLE_UNBUILT();
    return 0;
}

std::optional<Vec3> DynamicHangType::GetPosition(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> DynamicHangType::GetRotation(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> DynamicHangType::GetScale(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

bool DynamicHangType::IfManualUpdate() {
    BATTLE_UNBUILT();
    return false;
}

std::optional<Vec3> DynamicHangType::UpdatePosition(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> DynamicHangType::UpdateRotation(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> DynamicHangType::UpdateLocalScale(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

uint32_t DynamicHangType::GetFollowingEntityId(uint32_t) {
    BATTLE_UNBUILT();
    return 0;
}

std::optional<Vec3> Offset::GetPosition(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> Offset::GetRotation(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> Offset::GetScale(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

bool Offset::IfManualUpdate() {
    BATTLE_UNBUILT();
    return false;
}

std::optional<Vec3> Offset::UpdatePosition(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> Offset::UpdateRotation(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> Offset::UpdateLocalScale(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

uint32_t Offset::GetFollowingEntityId(uint32_t) {
    BATTLE_UNBUILT();
    return 0;
}

std::optional<Vec3> UILayoutHangType::GetPosition(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> UILayoutHangType::GetRotation(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> UILayoutHangType::GetScale(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

bool UILayoutHangType::IfManualUpdate() {
    BATTLE_UNBUILT();
    return false;
}

std::optional<Vec3> UILayoutHangType::UpdatePosition(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> UILayoutHangType::UpdateRotation(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> UILayoutHangType::UpdateLocalScale(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

uint32_t UILayoutHangType::GetFollowingEntityId(uint32_t) {
    BATTLE_UNBUILT();
    return 0;
}

Ref<Transform> UILayoutHangType::getUITrans(uint32_t, E_UILAYOUTPOS) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> UIHandCardListHangType::GetPosition(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> UIHandCardListHangType::GetRotation(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> UIHandCardListHangType::GetScale(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

bool UIHandCardListHangType::IfManualUpdate() {
    BATTLE_UNBUILT();
    return false;
}

std::optional<Vec3> UIHandCardListHangType::UpdatePosition(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Quat> UIHandCardListHangType::UpdateRotation(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

std::optional<Vec3> UIHandCardListHangType::UpdateLocalScale(uint32_t) {
    BATTLE_UNBUILT();
    return {};
}

uint32_t UIHandCardListHangType::GetFollowingEntityId(uint32_t) {
    BATTLE_UNBUILT();
    return 0;
}

// The default places nothing: it answers for the caster with no values.
std::optional<Vec3> Default::GetPosition(uint32_t) {
    // nullopt is not the same as Vec3{}: a zero vector would be a real position at the origin,
    // while this tells the caller that there is none to apply.
    return std::nullopt;
}
std::optional<Quat> Default::GetRotation(uint32_t) {
    // No rotation at all, which a caller must not read as the identity rotation.
    return std::nullopt;
}
std::optional<Vec3> Default::GetScale(uint32_t) {
    // A zero vector here would be a real scale that shrinks the object to nothing, so the absence
    // of a value has to stay distinct from it.
    return std::nullopt;
}
bool Default::IfManualUpdate() {
    // Agrees with the three Update methods below, which have no value to give.
    return false;
}
std::optional<Vec3> Default::UpdatePosition(uint32_t) {
    // Ignores the entity id, so the answer stays the same however often it is asked and for
    // whichever caster.
    return std::nullopt;
}
std::optional<Quat> Default::UpdateRotation(uint32_t) {
    return std::nullopt;
}
std::optional<Vec3> Default::UpdateLocalScale(uint32_t) {
    // The Update methods mirror the Get methods, so a caller that does ask for updates still
    // receives nothing to apply. Keep the two groups in step when changing either.
    return std::nullopt;
}
uint32_t Default::GetFollowingEntityId(uint32_t casterEntityId) {
    // The one query here that uses its argument. The id comes back unchanged and is not looked up:
    // caster 7 gives 7, and 0 gives 0, so whether such an entity is registered remains for the
    // caller to find out.
    return casterEntityId;
}

}  // namespace QVClient::Battle
