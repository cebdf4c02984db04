/*
 * Works out where an effect is placed, how it is turned and how large it is, from a hang type's
 * settings and the caster's id. The `Get` methods answer for the start and take the caster. When
 * `IfManualUpdate` holds, `GetFollowingEntityId` names the entity to follow and the `Update`
 * methods take that id instead. Entity kinds read a hang point or the entity's transform; layout
 * kinds read UI anchors or the hand fan, found through the caster's battle side, and do not
 * follow. An empty result means there is no value to apply.
 */
#include "battle/scene/effects/hang_types.h"

#include <string_view>

#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/hud/hand/ui_hand_card_list_item.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_transform.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {

namespace {

// All bits set; `Offset` answers with it when there is no entity to follow.
constexpr uint32_t kInvalidEntityId = 0xFFFFFFFFu;

Ref<Entity> FindEntity(uint32_t entityId) {
    return EntityManager::Ins()->GetEntity(entityId);
}

// An operation that a kind which never follows cannot answer; the consumers only ask while `IfManualUpdate` holds.
void NotSupported(std::string_view kind, std::string_view operation) {
    // Logs and returns, so each caller must still give back an empty value itself.
    QVLog::Error("Not supported: {0}.{1}, the type never follows an entity", kind, operation);
}

std::optional<Vec3> HangPointPosition(const Ref<Entity>& entity, const std::string& path) {
    // Entity lookups are passed in unchecked by the methods below, so a missing entity has to end
    // here as no value.
    if (!entity) return std::nullopt;
    return entity->GetHangPointPositionByName(path, true);
}

std::optional<Vec3> HangPointScale(const Ref<Entity>& entity, const std::string& path) {
    if (!entity) return std::nullopt;
    return entity->GetHangPointScaleByName(path, true);
}

// The hang point's rotation with the authored offset on the right; an offset of x, y and z 0 is no offset.
std::optional<Quat> HangPointRotation(const Ref<Entity>& entity, const std::string& path, Quat offset) {
    if (!entity) return std::nullopt;
    std::optional<Quat> rotation = entity->GetHangPointRotationByName(path);
    if (!rotation) return std::nullopt;
    // The test leaves w out, so it catches the identity and also an all-zero quaternion, which
    // would turn the product into zero instead of leaving the rotation unchanged.
    if (offset.x == 0 && offset.y == 0 && offset.z == 0) return rotation;
    return *rotation * offset;
}

// Null when either the entity or its scene object is missing; the helpers below choose their own
// fallback for that.
Ref<Transform> EntityTransform(const Ref<Entity>& entity) {
    if (!entity) return nullptr;
    const Ref<SceneObject> go = entity->EntityGo();
    return go ? go->GetTransform() : nullptr;
}

Vec3 WorldPositionOf(const Ref<Entity>& entity) {
    const Ref<Transform> trans = EntityTransform(entity);
    // An entity without a scene object counts as standing at the origin, so `Offset` then yields
    // its bare offset as the position.
    return trans ? trans->Position() : Vec3(0, 0, 0);
}

Vec3 LocalScaleOf(const Ref<Entity>& entity) {
    const Ref<Transform> trans = EntityTransform(entity);
    // The fallback is zero, not one: without a scene object the resulting scale is `ScaleOffset`
    // alone.
    return trans ? trans->LocalScale() : Vec3(0, 0, 0);
}

// Turned about the entity's own up, right and forward directions, applied after its world rotation: up last.
Quat OffsetRotationOf(const Ref<Entity>& entity, Vec3 degrees) {
    const Ref<Transform> trans = EntityTransform(entity);
    if (!trans) return Quat::Identity();
    // The rightmost factor acts first: world rotation, then z about forward, x about right and y
    // about up. All three axes are read before any offset is applied, so turning about one does
    // not tilt the next. With just y at 90 the result is a quarter turn about the entity's own up,
    // however it leans.
    return Quat::FromAxisAngle(trans->Up(), degrees.y) * Quat::FromAxisAngle(trans->Right(), degrees.x) *
           Quat::FromAxisAngle(trans->Forward(), degrees.z) * trans->Rotation();
}

// The hand-card item of a transform in the fan, read without the fan's own lookup, which logs a miss.
Ref<UIHandCardListItem> FanItemOf(const Ref<UIHandCardList>& fan, const Ref<Transform>& root) {
    if (!fan || !root) return nullptr;
    // A linear search by transform; one that is not in the fan gives null without a log entry.
    for (const auto& [trans, item] : fan->mDictTrans2Go)
        if (trans == root) return item;
    return nullptr;
}

}  // namespace

std::optional<Vec3> HangPoint::GetPosition(uint32_t casterEntityId) {
    // `posType` picks the entity relative to the caster, so the hang point may belong to a unit
    // other than the caster.
    return HangPointPosition(EntityManager::Ins()->GetEntityByPosType(casterEntityId, posType), HangPointPath);
}

std::optional<Quat> HangPoint::GetRotation(uint32_t casterEntityId) {
    return HangPointRotation(EntityManager::Ins()->GetEntityByPosType(casterEntityId, posType), HangPointPath,
                             rotation);
}

std::optional<Vec3> HangPoint::GetScale(uint32_t casterEntityId) {
    return HangPointScale(EntityManager::Ins()->GetEntityByPosType(casterEntityId, posType), HangPointPath);
}

bool HangPoint::IfManualUpdate() {
    // A hang point is followed for as long as the effect is updated, so the three `Update` methods
    // below must give real values.
    return true;
}

std::optional<Vec3> HangPoint::UpdatePosition(uint32_t followingEntityId) {
    // The id already names the followed entity, as resolved by `GetFollowingEntityId`. Applying
    // `posType` again here would resolve it a second time, from the wrong starting entity.
    return HangPointPosition(FindEntity(followingEntityId), HangPointPath);
}

std::optional<Quat> HangPoint::UpdateRotation(uint32_t followingEntityId) {
    // Uses the same authored offset as `GetRotation`, so the effect does not jump from its
    // starting turn when following begins.
    return HangPointRotation(FindEntity(followingEntityId), HangPointPath, rotation);
}

std::optional<Vec3> HangPoint::UpdateLocalScale(uint32_t followingEntityId) {
    return HangPointScale(FindEntity(followingEntityId), HangPointPath);
}

uint32_t HangPoint::GetFollowingEntityId(uint32_t casterEntityId) {
    // Must resolve through the same `posType` as the `Get` methods, or the effect would start on
    // one entity and follow another.
    return EntityManager::Ins()->GetEntityIdByPosType(casterEntityId, posType);
}

// Spreads the cards of one pull in a row. Only y and z come from the anchor; x is computed from
// the card's index and is centred on 0, so the anchor's own x plays no part.
std::optional<Vec3> DynamicHangType::GetPosition(uint32_t casterEntityId) {
    const Ref<Transform> anchor = UILayoutHangType::getUITrans(casterEntityId, posType);
    if (!anchor) return std::nullopt;
    const Ref<Entity> caster = FindEntity(casterEntityId);
    if (!caster) return std::nullopt;
    const Ref<QVUIManager> ui = QVUIManager::Ins();
    float spacing = space;
    // When the UI matches by width, the gap between cards is scaled by the same ratio.
    if (ui && ui->IfMatchWidth()) spacing *= ui->RatioScale();
    const Vec3 anchorPos = anchor->Position();
    // Subtracting half of the last index centres the row. With 5 cards and a spacing of 2, index 0
    // lands at -4, index 2 at 0 and index 4 at 4; with 2 cards they land at -1 and 1.
    float x =
        (static_cast<float>(caster->curPullCardIndex) - (static_cast<float>(caster->curPullCardMaxCount) - 1) * 0.5f) *
        spacing;
    float y = anchorPos.y;
    if (ui) {
        if (const Ref<engine::UiTransform> canvas = ui->CanvasRoot2DRectTrans()) {
            // The authored offset is brought to the canvas's scale, with the x scale used for both
            // axes: 50 at a scale of 0.01 moves the card by 0.5. Without a UI manager or canvas
            // the offset is left out.
            const float scale = canvas->LocalScale().x;
            x += posOffset.x * scale;
            y += posOffset.y * scale;
        }
    }
    return Vec3(x, y, anchorPos.z);
}

std::optional<Quat> DynamicHangType::GetRotation(uint32_t casterEntityId) {
    const Ref<Transform> anchor = UILayoutHangType::getUITrans(casterEntityId, posType);
    if (!anchor) return std::nullopt;
    return anchor->Rotation();
}

std::optional<Vec3> DynamicHangType::GetScale(uint32_t) {
    // This kind sets no scale of its own, so the consumer has to cope with an empty value.
    return std::nullopt;
}

bool DynamicHangType::IfManualUpdate() {
    // The place is worked out once, at the start; the `Update` methods below merely log and return
    // nothing.
    return false;
}

std::optional<Vec3> DynamicHangType::UpdatePosition(uint32_t) {
    NotSupported("DynamicHangType", "UpdatePosition");
    return std::nullopt;
}

std::optional<Quat> DynamicHangType::UpdateRotation(uint32_t) {
    NotSupported("DynamicHangType", "UpdateRotation");
    return std::nullopt;
}

std::optional<Vec3> DynamicHangType::UpdateLocalScale(uint32_t) {
    NotSupported("DynamicHangType", "UpdateLocalScale");
    return std::nullopt;
}

uint32_t DynamicHangType::GetFollowingEntityId(uint32_t casterEntityId) {
    return casterEntityId;
}

std::optional<Vec3> Offset::GetPosition(uint32_t casterEntityId) {
    const Ref<Entity> subject = EntityManager::Ins()->GetEntityByPosType(casterEntityId, posType);
    if (!subject) return std::nullopt;
    // The offset is added along the world axes and is not turned with the subject.
    return WorldPositionOf(subject) + Vec3Offset;
}

std::optional<Quat> Offset::GetRotation(uint32_t casterEntityId) {
    // Unlike position and scale, a missing subject gives the identity here and not an empty value,
    // because the helper falls back to it.
    return OffsetRotationOf(EntityManager::Ins()->GetEntityByPosType(casterEntityId, posType), Rotation);
}

std::optional<Vec3> Offset::GetScale(uint32_t casterEntityId) {
    const Ref<Entity> subject = EntityManager::Ins()->GetEntityByPosType(casterEntityId, posType);
    if (!subject) return std::nullopt;
    // The offset is added, not multiplied: a local scale of 1 with an offset of 0.5 gives 1.5, and
    // an offset of 0 keeps the entity's scale.
    return LocalScaleOf(subject) + ScaleOffset;
}

bool Offset::IfManualUpdate() {
    // Following is a setting of this kind, so both the `Get` and the `Update` methods may be used
    // on one instance.
    return IfFollow;
}

std::optional<Vec3> Offset::UpdatePosition(uint32_t followingEntityId) {
    const Ref<Entity> entity = FindEntity(followingEntityId);
    if (!entity) return std::nullopt;
    return WorldPositionOf(entity) + Vec3Offset;
}

std::optional<Quat> Offset::UpdateRotation(uint32_t followingEntityId) {
    const Ref<Entity> entity = FindEntity(followingEntityId);
    // Checked before the helper is called, so losing the followed entity gives no value, where the
    // helper would answer with the identity and snap the effect upright.
    if (!entity) return std::nullopt;
    return OffsetRotationOf(entity, Rotation);
}

std::optional<Vec3> Offset::UpdateLocalScale(uint32_t followingEntityId) {
    const Ref<Entity> entity = FindEntity(followingEntityId);
    if (!entity) return std::nullopt;
    return LocalScaleOf(entity) + ScaleOffset;
}

uint32_t Offset::GetFollowingEntityId(uint32_t casterEntityId) {
    const Ref<Entity> subject = EntityManager::Ins()->GetEntityByPosType(casterEntityId, posType);
    // Returns the id of the entity found, which need not be the caster's.
    return subject ? subject->EntityId() : kInvalidEntityId;
}

std::optional<Vec3> UILayoutHangType::GetPosition(uint32_t casterEntityId) {
    const Ref<Entity> caster = FindEntity(casterEntityId);
    if (!caster) return std::nullopt;
    const Ref<Transform> anchor = getUITrans(casterEntityId, layoutPos);
    if (!anchor) return std::nullopt;
    // For the skill card the item's stored `oriPos` is used in place of the transform's present
    // position, so a card that has been moved does not carry the effect with it. If the transform
    // has no item in the fan, there is no value.
    if (layoutPos == E_UILAYOUTPOS::SKILLCARD_POINTER) {
        const Ref<UIHandCardListItem> item =
            FanItemOf(GoCacheMgr::Ins()->GetHandCardList(caster->BattleSide()), anchor);
        if (!item) return std::nullopt;
        return item->oriPos;
    }
    return anchor->Position();
}

std::optional<Quat> UILayoutHangType::GetRotation(uint32_t) {
    // Layout anchors supply a place and a scale but no turn.
    return std::nullopt;
}

std::optional<Vec3> UILayoutHangType::GetScale(uint32_t casterEntityId) {
    const Ref<Entity> caster = FindEntity(casterEntityId);
    if (!caster) return std::nullopt;
    const Ref<Transform> anchor = getUITrans(casterEntityId, layoutPos);
    if (!anchor) return std::nullopt;
    // Mirrors `GetPosition`: the skill card answers with its stored `oriScale`, the other anchors
    // with their current local scale. The two branches should change together.
    if (layoutPos == E_UILAYOUTPOS::SKILLCARD_POINTER) {
        const Ref<UIHandCardListItem> item =
            FanItemOf(GoCacheMgr::Ins()->GetHandCardList(caster->BattleSide()), anchor);
        if (!item) return std::nullopt;
        return item->oriScale;
    }
    return anchor->LocalScale();
}

bool UILayoutHangType::IfManualUpdate() {
    return false;
}

std::optional<Vec3> UILayoutHangType::UpdatePosition(uint32_t) {
    NotSupported("UILayoutHangType", "UpdatePosition");
    return std::nullopt;
}

std::optional<Quat> UILayoutHangType::UpdateRotation(uint32_t) {
    NotSupported("UILayoutHangType", "UpdateRotation");
    return std::nullopt;
}

std::optional<Vec3> UILayoutHangType::UpdateLocalScale(uint32_t) {
    NotSupported("UILayoutHangType", "UpdateLocalScale");
    return std::nullopt;
}

uint32_t UILayoutHangType::GetFollowingEntityId(uint32_t casterEntityId) {
    return casterEntityId;
}

// Also used by `DynamicHangType`. The margins, screen edges and middle are shared by both sides;
// the other anchors depend on the caster's battle side. Null may mean that the caster is missing,
// so callers check the result before they use it.
Ref<Transform> UILayoutHangType::getUITrans(uint32_t casterEntityId, E_UILAYOUTPOS layoutPos) {
    const Ref<Entity> caster = FindEntity(casterEntityId);
    if (!caster) return nullptr;
    const int32_t side = caster->BattleSide();
    const Ref<GoCacheMgr> cache = GoCacheMgr::Ins();
    switch (layoutPos) {
        case E_UILAYOUTPOS::HANDCARD_AREA: return cache->GetHandCardArea(side);
        case E_UILAYOUTPOS::DECK_POINTER: return cache->GetDeckPointer(side);
        case E_UILAYOUTPOS::GRAVE_POINTER: return cache->GetGravePointer(side);
        case E_UILAYOUTPOS::MARGIN_LEFT: return cache->GetLeftMargin();
        case E_UILAYOUTPOS::MARGIN_RIGHT: return cache->GetRightMargin();
        case E_UILAYOUTPOS::SCREEN_LEFT: return cache->GetLeftScreen();
        case E_UILAYOUTPOS::SCREEN_RIGHT: return cache->GetRightScreen();
        case E_UILAYOUTPOS::MIDDLE: return cache->GetMiddleAnchor();
        case E_UILAYOUTPOS::DRAW_POINTER1: return cache->GetDrawPointer1(side);
        case E_UILAYOUTPOS::DRAW_POINTER2: return cache->GetDrawPointer2(side);
        case E_UILAYOUTPOS::SKILLCARD_POINTER: return cache->GetHeroSkillHandCardRootTrans(side);
        case E_UILAYOUTPOS::RETURN_POINTER1: return cache->GetReturnPointer1(side);
        case E_UILAYOUTPOS::RETURN_POINTER2: return cache->GetReturnPointer2(side);
        case E_UILAYOUTPOS::SHOWCARD_POINTER: return cache->GetShowCardPointer(side);
    }
    // Reached by a value that has no case above, such as a new enumerator that was not added to
    // the switch.
    QVLog::Error("Unknown UI layout position {0}", static_cast<int32_t>(layoutPos));
    return nullptr;
}

// The fan's next slot: where one more card would land.
std::optional<Vec3> UIHandCardListHangType::GetPosition(uint32_t casterEntityId) {
    // The fan is chosen by the caster's side; a missing caster or fan gives no value, here and in
    // the two methods below.
    const Ref<Entity> caster = FindEntity(casterEntityId);
    if (!caster) return std::nullopt;
    const Ref<UIHandCardList> fan = GoCacheMgr::Ins()->GetHandCardList(caster->BattleSide());
    if (!fan) return std::nullopt;
    return fan->GetLastTargetWorldPos(true);
}

std::optional<Quat> UIHandCardListHangType::GetRotation(uint32_t casterEntityId) {
    const Ref<Entity> caster = FindEntity(casterEntityId);
    if (!caster) return std::nullopt;
    const Ref<UIHandCardList> fan = GoCacheMgr::Ins()->GetHandCardList(caster->BattleSide());
    if (!fan) return std::nullopt;
    // The fan gives its rotation as Euler angles, while hang types answer in quaternions.
    return Quat::FromEuler(fan->GetLastRotation(true));
}

std::optional<Vec3> UIHandCardListHangType::GetScale(uint32_t casterEntityId) {
    const Ref<Entity> caster = FindEntity(casterEntityId);
    if (!caster) return std::nullopt;
    const Ref<UIHandCardList> fan = GoCacheMgr::Ins()->GetHandCardList(caster->BattleSide());
    if (!fan) return std::nullopt;
    // The fan's common card size, not the scale of a particular card.
    return fan->normalScale;
}

bool UIHandCardListHangType::IfManualUpdate() {
    // The slot is read at the start only, so cards that arrive later do not shift an effect
    // already placed.
    return false;
}

std::optional<Vec3> UIHandCardListHangType::UpdatePosition(uint32_t) {
    NotSupported("UIHandCardListHangType", "UpdatePosition");
    return std::nullopt;
}

std::optional<Quat> UIHandCardListHangType::UpdateRotation(uint32_t) {
    NotSupported("UIHandCardListHangType", "UpdateRotation");
    return std::nullopt;
}

std::optional<Vec3> UIHandCardListHangType::UpdateLocalScale(uint32_t) {
    NotSupported("UIHandCardListHangType", "UpdateLocalScale");
    return std::nullopt;
}

uint32_t UIHandCardListHangType::GetFollowingEntityId(uint32_t casterEntityId) {
    return casterEntityId;
}

// The default places nothing: it answers for the caster with no values.
std::optional<Vec3> Default::GetPosition(uint32_t) {
    return std::nullopt;
}
std::optional<Quat> Default::GetRotation(uint32_t) {
    return std::nullopt;
}
std::optional<Vec3> Default::GetScale(uint32_t) {
    return std::nullopt;
}
bool Default::IfManualUpdate() {
    // Nothing is followed, yet the `Update` methods here return empty without logging, unlike
    // those of the layout kinds.
    return false;
}
std::optional<Vec3> Default::UpdatePosition(uint32_t) {
    return std::nullopt;
}
std::optional<Quat> Default::UpdateRotation(uint32_t) {
    return std::nullopt;
}
std::optional<Vec3> Default::UpdateLocalScale(uint32_t) {
    return std::nullopt;
}
uint32_t Default::GetFollowingEntityId(uint32_t casterEntityId) {
    return casterEntityId;
}

}  // namespace QVClient::Battle
