/*
 * Stretches an arrow over the ground from a caster to a target by standing at the caster, turning
 * towards the target and driving a blend shape by the distance. `InitHUDArrow` sets both ends and
 * subscribes to slot moves and entity removals, and `OnUpdate` lays the arrow out again while it
 * has a target. Tints go through a property block, which leaves the shared material as it was
 * read. `onReturn` drops the ends and the event scope, so a pooled arrow needs `InitHUDArrow`
 * again before its next use.
 */
#include "battle/hud/widgets/battle_hud_arrow.h"

#include <cmath>

#include "battle/hud/widgets/battle_hud_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/scene/battle_scene_manager.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/slot_events.h"
#include "engine/render/material.h"
#include "engine/render/shader_values.h"
#include "engine/render/skinned_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

namespace {

constexpr std::string_view kTintColor = "_TintColor";
constexpr float kInitialLengthWeight = 20.0f;

// Null for a missing entity and for one without a scene object, so callers need to test only the
// result.
Ref<Transform> TransformOf(const Ref<Entity>& entity) {
    Ref<SceneObject> node = entity ? entity->EntityGo() : nullptr;
    return node ? node->GetTransform() : nullptr;
}

}  // namespace

void BattleHUDArrow::OnCreate() {
    BattleHUDUIBase::OnCreate();
    render = GetSceneObject()->GetComponentInChildren<engine::SkinnedRenderer>(true);
    if (!render) return;
    render->SetBlendShapeWeight(0, kInitialLengthWeight);
    if (Ref<engine::Material> material = render->SharedMaterial()) tintColor = material->GetColor(kTintColor);
    propertyBlock = Make<engine::PropertyBlock>();
}

void BattleHUDArrow::OnDestroy() {
    render = nullptr;
    propertyBlock = nullptr;
}

void BattleHUDArrow::InitHUDArrow(Ref<Transform> caster, Ref<Transform> target) {
    casterTrans = std::move(caster);
    targetTrans = std::move(target);
    LayOut();
    evtScope = Scope::QVScope::Create(Format("globe.battle.Arrow.{0}", InstanceId()));
    if (!evtScope) return;
    evtScope->Listen<EventSlotMoveEnd>(Bind(this, &BattleHUDArrow::onMoveSlot));
    evtScope->Listen<EventBattleRemoveMainEntity>(Bind(this, &BattleHUDArrow::onRemoveEntity));
}

void BattleHUDArrow::OnUpdate() {
    if (targetTrans) LayOut();
}

void BattleHUDArrow::LayOut() {
    if (!casterTrans || !targetTrans) return;
    const Vec3 from = casterTrans->Position();
    Vec3 across = targetTrans->Position() - from;
    // Dropping the height keeps the arrow level and makes the length below a ground distance, even
    // when the two ends stand at different heights.
    across.y = 0;
    Ref<Transform> self = GetTransform();
    self->SetPosition(from);
    const float length = std::sqrt(across.x * across.x + across.z * across.z);
    // With both ends on the same spot there is no direction to turn to, so the last rotation
    // stays.
    if (length > 0) self->SetRotation(Quat::FromTo(Vec3(1, 0, 0), across));
    // The weight grows in proportion to the distance: 40 units give 40 * (90 / 80) = 45, and
    // distances beyond 80 give weights above 90.
    if (render) render->SetBlendShapeWeight(0, length * (MAX_BLEND_WEIGHT / MAX_DISTANCE));
}

void BattleHUDArrow::onMoveSlot(EventSlotMoveEnd& evt) {
    Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    if (!field) return;
    const Ref<Transform> atStart = TransformOf(field->GetEntity(evt.startPointer));
    const Ref<Transform> atTarget = TransformOf(field->GetEntity(evt.targetPointer));
    if (!atStart || !atTarget) return;
    // The ends stay with the slot and not with the unit that moved. If the caster end is on A, and
    // A now stands at the target slot with B at the start slot, the end passes to B. With either
    // slot empty, the return above leaves both ends alone.
    if (casterTrans == atTarget) casterTrans = atStart;
    if (targetTrans == atTarget) targetTrans = atStart;
}

void BattleHUDArrow::onRemoveEntity(EventBattleRemoveMainEntity& evt) {
    const Ref<Transform> removed = TransformOf(EntityManager::Ins()->GetEntity(evt.EntityId));
    // The null test matters: an entity that is no longer found would otherwise match an arrow
    // whose caster is unset.
    if (removed && removed == casterTrans) BattleSceneManager::Ins()->PopArrowTransparency();
}

void BattleHUDArrow::ApplyTint(engine::Color tint) {
    if (!render || !propertyBlock) return;
    propertyBlock->Clear();
    propertyBlock->SetColor(kTintColor, tint);
    render->SetPropertyBlock(propertyBlock);
}

void BattleHUDArrow::SetTransparency() {
    engine::Color faded = tintColor;
    // Worked out from the stored tint and not from the one on display, so repeated calls do not
    // fade further: an alpha of 0.8 becomes 0.4 each time at the default factor of 0.5.
    faded.a *= transparency;
    ApplyTint(faded);
}

void BattleHUDArrow::ResetTransparency() {
    ApplyTint(tintColor);
}

void BattleHUDArrow::onReturn() {
    casterTrans = nullptr;
    targetTrans = nullptr;
    if (propertyBlock) propertyBlock->Clear();
    // Puts the full tint back, so that an arrow returned while faded does not start its next use
    // faded.
    ResetTransparency();
    if (evtScope) evtScope->Clear(true);
    evtScope = nullptr;
}

void BattleHUDArrowPool::Init(Ref<Scope::QVScope> parentScope) {
    thisScope = AddPoolScope(parentScope, poolTag());
}

void BattleHUDArrowPool::OnReturnToPool() {
    BattleHUDPoolBase::OnReturnToPool();
    ForgetPoolScope(thisScope);
}

std::string BattleHUDArrowPool::GetPreLoadPath() {
    return "Effect/Common/Arrow";
}

}  // namespace QVClient::Battle
