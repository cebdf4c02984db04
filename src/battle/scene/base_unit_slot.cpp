#include "battle/scene/base_unit_slot.h"

#include "battle/model/global_data_define.h"
#include "battle/model/unbuilt.h"
#include "battle/scene/entity.h"
#include "battle/scene/slot_events.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

BaseUnitSlot::BaseUnitSlot()
    : selectionSeqID(GlobalDataDefine::INVALID_ID),
      recommendSeqID(GlobalDataDefine::INVALID_ID),
      selRecommendSeqID(GlobalDataDefine::INVALID_ID) {}

bool BaseUnitSlot::OperaColliderInitVal() const {
    return false;
}

ActionSeqBuilder::E_SEQTAG BaseUnitSlot::SelectSeqTag() const {
    return ActionSeqBuilder::E_SEQTAG::FAN_SPELLSELECTION;
}

ActionSeqBuilder::E_SEQTAG BaseUnitSlot::GetRecommendSeqTagByShowType(int32_t showType) {
    switch (showType) {
        case 1: return ActionSeqBuilder::E_SEQTAG::FAN_GUIDESELECTION;
        case 2: return ActionSeqBuilder::E_SEQTAG::FAN_GUIDESELECTION_BLUE;
        default: return ActionSeqBuilder::E_SEQTAG::MAX;
    }
}

// No slot class has a face-down card entity of its own.
Ref<Entity> BaseUnitSlot::GetKouPaiEntity() {
    return nullptr;
}

void BaseUnitSlot::SetMainEntity(Ref<Entity> entity) {
    mainEntityId = entity ? entity->EntityId() : 0;
}

void BaseUnitSlot::Init(Ref<BattlePosBase>, int32_t) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::OnCreateMainEntity(bool) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::OnRemoveMainEntity() {
    BATTLE_UNBUILT();
}

int32_t BaseUnitSlot::entityHPChanged(EventBattleHPChange&) {
    BATTLE_UNBUILT();
    return 0;
}

void BaseUnitSlot::CreateMainEntity(Ref<ActionSeqBuilder>, Ref<SceneObject>) {
    BATTLE_UNBUILT();
}

Ref<Entity> BaseUnitSlot::CreateSpellSelectionEntity(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

void BaseUnitSlot::ReplaceEntitySceneNode(Ref<ActionSeqBuilder>, Ref<SceneObject>) {
    BATTLE_UNBUILT();
}

Ref<Entity> BaseUnitSlot::MainEntity() const {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> BaseUnitSlot::EntityInitTrans() const {
    BATTLE_UNBUILT();
    return {};
}

Ref<engine::Collider> BaseUnitSlot::OperationCollider() const {
    BATTLE_UNBUILT();
    return {};
}

void BaseUnitSlot::switchOperationCollider(bool) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::OnReturnToPool() {
    BATTLE_UNBUILT();
    BattlePosBase::OnReturnToPool();
}

void BaseUnitSlot::onCreateMainEntity(EventBattleCreateMainEntity&) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::onSetMainEntity(EventBattleSetMainEntity&) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::onRemoveMainEntity(EventBattleRemoveMainEntity&) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::onEntityChangeBuff(EventBattleChangeBuff&) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::onEntityHPChanged(EventBattleHPChange&) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::onIsShowSelRecommend(IsShowSelRecommend&) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::onFanbanSpellSelection(EventBattleFanbanSpellSelection&) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::onFanbanShowRecommend(EventBattleFanbanShowRecommend&) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::onFanbanShowModelTrail(EventBattleFanbanShowModelTrail&) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::onSlotMoveEnd(EventSlotMoveEnd&) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::onRecordSelRecommend(EventRecordSelRecommend&) {
    BATTLE_UNBUILT();
}

void BaseUnitSlot::onClearRecordSelRecommend(EventClearRecordSelRecommend&) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
