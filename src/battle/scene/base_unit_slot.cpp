/*
 * Runs one slot of the board: it listens on its own scope and turns battle events into changes of
 * the entity standing there. The main entity is held by id and looked up in EntityManager, while a
 * separate selection entity plays the selection and recommendation sequences. Trails to other
 * slots are further entities, kept in mListDelegate. Init must run first, since it sets the
 * position that most handlers compare with the event's pointer, and OnReturnToPool gives the
 * entities back.
 */
#include "battle/scene/base_unit_slot.h"

#include <string>

#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/battle_unit_data_model.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/slot_events.h"
#include "core/log/qv_log.h"
#include "engine/math/scalar.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

// The handlers pass these ids to Stop without checking them, so INVALID_ID stands for a sequence
// that has not been started yet.
BaseUnitSlot::BaseUnitSlot()
    : selectionSeqID(GlobalDataDefine::INVALID_ID),
      recommendSeqID(GlobalDataDefine::INVALID_ID),
      selRecommendSeqID(GlobalDataDefine::INVALID_ID) {}

bool BaseUnitSlot::OperaColliderInitVal() const {
    return false;
}

// Used both to start the selection sequence and to test whether it is already playing, so the two
// agree.
ActionSeqBuilder::E_SEQTAG BaseUnitSlot::SelectSeqTag() const {
    return ActionSeqBuilder::E_SEQTAG::FAN_SPELLSELECTION;
}

// MAX means that there is nothing to show, and callers return on it. That covers type 0, the value
// of a slot with no recorded recommendation.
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

// An id of 0 marks the slot as empty, and MainEntity then answers without asking EntityManager.
void BaseUnitSlot::SetMainEntity(Ref<Entity> entity) {
    mainEntityId = entity ? entity->EntityId() : 0;
}

void BaseUnitSlot::Init(Ref<BattlePosBase> parent, int32_t index) {
    Index = index;
    Parent = parent;
    Side = parent ? parent->Index : 0;
    // Built before the parent check, because the error text below uses it and the handlers compare
    // it with the pointers in their events.
    slotPointer = BattlePosPointer(Side, Index);
    if (!parent || !parent->battlePosScope) {
        QVLog::Error("A board slot needs a camp with a scope. Pointer : {0}", slotPointer.MakeLog());
        return;
    }
    // The child scope is named after the index, so slot 3 listens on the child "3" of its camp.
    // All listeners below depend on this scope.
    battlePosScope = parent->battlePosScope->AddChild(std::to_string(Index));
    battlePosScope->Listen<EventBattleCreateMainEntity>(Bind(this, &BaseUnitSlot::onCreateMainEntity));
    battlePosScope->Listen<EventBattleSetMainEntity>(Bind(this, &BaseUnitSlot::onSetMainEntity));
    battlePosScope->Listen<EventBattleRemoveMainEntity>(Bind(this, &BaseUnitSlot::onRemoveMainEntity));
    battlePosScope->Listen<EventBattleChangeBuff>(Bind(this, &BaseUnitSlot::onEntityChangeBuff));
    battlePosScope->Listen<EventBattleHPChange>(Bind(this, &BaseUnitSlot::onEntityHPChanged));
    battlePosScope->Listen<IsShowSelRecommend>(Bind(this, &BaseUnitSlot::onIsShowSelRecommend));
    switchOperationCollider(OperaColliderInitVal());

    // Made after Side and Index are set, because the entity is placed at the anchor found through
    // them. The listeners that follow are added only when it exists.
    SelectionMainEntity = CreateSpellSelectionEntity(-1, -1);
    // Without a spell-selection builder the slot never shows selections, recommendations or trails.
    if (!SelectionMainEntity) return;
    battlePosScope->Listen<EventBattleFanbanSpellSelection>(Bind(this, &BaseUnitSlot::onFanbanSpellSelection));
    battlePosScope->Listen<EventBattleFanbanShowRecommend>(Bind(this, &BaseUnitSlot::onFanbanShowRecommend));
    battlePosScope->Listen<EventBattleFanbanShowModelTrail>(Bind(this, &BaseUnitSlot::onFanbanShowModelTrail));
    battlePosScope->Listen<EventSlotMoveEnd>(Bind(this, &BaseUnitSlot::onSlotMoveEnd));
    battlePosScope->Listen<EventRecordSelRecommend>(Bind(this, &BaseUnitSlot::onRecordSelRecommend));
    battlePosScope->Listen<EventClearRecordSelRecommend>(Bind(this, &BaseUnitSlot::onClearRecordSelRecommend));
}

// Places the main entity on this slot and starts its idle sequence. `ifcreate` is true for a new
// entity, which still needs its render controller and events, and false for one that moved in from
// another slot. Without an anchor the entity stays where it is.
void BaseUnitSlot::OnCreateMainEntity(bool ifcreate) {
    const Ref<Entity> entity = MainEntity();
    if (!entity) return;
    if (const Ref<Transform> anchor = EntityInitTrans()) entity->InitPosition(anchor->Position(), anchor->Rotation());
    entity->SetBattlePos(Side, Index);
    PlayTag(entity, ActionSeqBuilder::E_SEQTAG::IDLE);
    if (!ifcreate) return;
    entity->AddRenderController();
    entity->InitMainEntityEvent();
}

// The HUD and the data registry are addressed by entity id, so they are told before the slot
// forgets it. This method does not itself take the entity out of EntityManager, unlike
// OnReturnToPool.
void BaseUnitSlot::OnRemoveMainEntity() {
    const uint32_t id = mainEntityId;
    BattleAPI::FireEventBattleHUDBuffReturn(id);
    BattleAPI::FireEventRemoveChessInfo(id);
    BattleDataManager::Ins()->UnRegisterZRCard(id);
    SetMainEntity(nullptr);
}

// Applies a life change to the model of this slot's entity and returns the new life. INVALID_INT
// comes back when the event is for another slot or when the entity or its model is missing. For a
// card with 5 life, SUB 2 gives 3.
int32_t BaseUnitSlot::entityHPChanged(EventBattleHPChange& event) {
    if (!event.posPointer.IsEqualTo(slotPointer)) return GlobalDataDefine::INVALID_INT;
    const Ref<Entity> entity = MainEntity();
    if (!entity) return GlobalDataDefine::INVALID_INT;
    const uint32_t id = entity->EntityId();
    // The number shows before the model changes.
    BattleAPI::FireEventShowNumHUDTip(id, event.changeType, event.hpChangeValue);
    const Ref<BattleUnitDataModel> model = BattleDataManager::Ins()->QueryCardDataModel(id);
    if (!model) return GlobalDataDefine::INVALID_INT;
    const int32_t value = engine::Math::ToInt(event.hpChangeValue);
    switch (event.changeType) {
        case EventBattleHPChange::E_TYPE::SUB: model->SubHP(value); break;
        case EventBattleHPChange::E_TYPE::ADD: model->AddHP(value); break;
    }
    // The displays are refreshed after the model has changed, so that they can read the new life.
    // The hero's slot also updates the player's life display.
    BattleAPI::FireEventSelChess(model, id);
    if (event.posPointer.Index() == BattleDataManager::Ins()->HERO_NODE_INDEX) {
        BattleAPI::SelPlayerHP(event.posPointer.ClientSide());
    }
    return model->HP();
}

// Without a builder the slot keeps its present state. If no entity results, the id becomes 0 and
// OnCreateMainEntity returns at once.
void BaseUnitSlot::CreateMainEntity(Ref<ActionSeqBuilder> builderCfg, Ref<SceneObject> modelNode) {
    if (!builderCfg) return;
    SetMainEntity(EntityManager::Ins()->CreateEntity(std::move(builderCfg), std::move(modelNode)));
    OnCreateMainEntity(true);
}

// The ids are cast to unsigned, so the -1 that Init passes arrives as 4294967295. A missing anchor
// is logged but does not stop the call: the entity is returned unplaced.
Ref<Entity> BaseUnitSlot::CreateSpellSelectionEntity(int32_t hostId, int32_t rootHostId) {
    Ref<Entity> entity = BattleDataManager::Ins()->GetOrCreateSelectionEntity(static_cast<uint32_t>(hostId),
                                                                              static_cast<uint32_t>(rootHostId));
    if (!entity) return nullptr;
    if (const Ref<Transform> anchor = EntityInitTrans()) {
        entity->InitPosition(anchor->Position(), anchor->Rotation());
    } else {
        QVLog::Error("Init Ref Trans Failed! Side : {0} Index : {1}", Side, Index);
    }
    return entity;
}

// Swaps the model but keeps the entity and its id, so what is registered under that id still
// applies. The new model is then placed at the anchor, gets its render controller and loses the
// continued effects of the old one.
void BaseUnitSlot::ReplaceEntitySceneNode(Ref<ActionSeqBuilder> builder, Ref<SceneObject> newModel) {
    const Ref<Entity> entity = MainEntity();
    if (!entity) {
        QVLog::Error("ReplaceEntitySceneNode Failed! Pointer : {0}", slotPointer.MakeLog());
        return;
    }
    entity->ChangeEntityGo(std::move(builder), std::move(newModel));
    if (const Ref<Transform> anchor = EntityInitTrans()) entity->InitPosition(anchor->Position(), anchor->Rotation());
    entity->AddRenderController();
    entity->RemoveAllContinuedEfx();
}

// The id may outlive its entity, so test the result before using it.
Ref<Entity> BaseUnitSlot::MainEntity() const {
    if (mainEntityId == 0) return nullptr;
    return EntityManager::Ins()->GetEntity(mainEntityId);
}

// Found by Side and Index at each call, so both must be set before this is used.
Ref<Transform> BaseUnitSlot::EntityInitTrans() const {
    return GoCacheMgr::Ins()->GetSlotCharInitTrans(Side, Index);
}

Ref<engine::Collider> BaseUnitSlot::OperationCollider() const {
    return GoCacheMgr::Ins()->GetOperationCollider(Side, Index);
}

void BaseUnitSlot::switchOperationCollider(bool enable) {
    if (const Ref<engine::Collider> collider = OperationCollider()) collider->SetEnabled(enable);
}

// Removes the slot's entities while their ids are still known, then resets the fields, so a reused
// slot starts without old sequences or a recorded recommendation.
void BaseUnitSlot::OnReturnToPool() {
    BattlePosBase::OnReturnToPool();
    const Ref<EntityManager> entities = EntityManager::Ins();
    if (mainEntityId != 0) {
        entities->RemoveEntity(mainEntityId, true);
        SetMainEntity(nullptr);
    }
    if (SelectionMainEntity) entities->RemoveEntity(SelectionMainEntity->EntityId(), true);
    SelectionMainEntity = nullptr;
    // The trails leave the member list before the first is removed, so the loop walks a list that
    // a call back into this slot can't change.
    const std::vector<Ref<Entity>> trails = std::move(mListDelegate);
    mListDelegate.clear();
    for (const Ref<Entity>& trail : trails) {
        if (trail) entities->RemoveEntity(trail->EntityId(), true);
    }
    Side = 0;
    slotPointer = BattlePosPointer();
    IsEmptyModel = false;
    selectionSeqID = GlobalDataDefine::INVALID_ID;
    recommendSeqID = GlobalDataDefine::INVALID_ID;
    selRecommendShowType = 0;
    selRecommendSeqID = GlobalDataDefine::INVALID_ID;
}

// Either gives the present entity a new model or creates a new entity. In both cases the data
// model is stored under mainEntityId, which for a new entity is known only after CreateMainEntity.
void BaseUnitSlot::onCreateMainEntity(EventBattleCreateMainEntity& evt) {
    if (!evt.posPointer.IsEqualTo(slotPointer)) return;
    IsEmptyModel = evt.IsEmptyModel;
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    if (evt.ReplaceModel) {
        ReplaceEntitySceneNode(evt.entityBuidler, evt.sceneNode);
        if (!evt.legacyDataModel || !MainEntity()) return;
        data->ReplaceZRCard(mainEntityId, evt.legacyDataModel);
        // The chess display is refreshed only when the replacing model is a card.
        if (Cast<ZRCard>(evt.legacyDataModel)) BattleAPI::FireEventSelChess(evt.legacyDataModel, mainEntityId);
        return;
    }
    CreateMainEntity(evt.entityBuidler, evt.sceneNode);
    const Ref<Entity> entity = MainEntity();
    if (!evt.legacyDataModel || !entity) return;
    // Registration and visibility both need a data model in the event; without one the new entity
    // stays as it was created.
    data->RegisterZRCard(mainEntityId, evt.legacyDataModel);
    entity->SetVisible(evt.LoadedVisible);
}

void BaseUnitSlot::onSetMainEntity(EventBattleSetMainEntity& evt) {
    // The origin only forgets: the entity, its data model and its HUD go with it to the target.
    if (evt.oriPointer.IsEqualTo(slotPointer)) {
        SetMainEntity(nullptr);
        return;
    }
    if (!evt.tarPointer.IsEqualTo(slotPointer)) return;
    // The entity arrives complete from its old slot, so passing false avoids adding its render
    // controller and events a second time.
    mainEntityId = evt.EntityId;
    OnCreateMainEntity(false);
}

// Matched by entity id and not by position, so the slot that holds the entity now is the one that
// clears it.
void BaseUnitSlot::onRemoveMainEntity(EventBattleRemoveMainEntity& evt) {
    if (!MainEntity() || mainEntityId != evt.EntityId) return;
    OnRemoveMainEntity();
}

void BaseUnitSlot::onEntityChangeBuff(EventBattleChangeBuff& evt) {
    if (!evt.posPointer.IsEqualTo(slotPointer)) return;
    if (!MainEntity()) {
        QVLog::Warning("Change Entity Buff Failed! Pointer is {0} Entity is Null", evt.posPointer.MakeLog());
        return;
    }
    // The ability is dereferenced below, so an event without one must end here.
    if (!evt.ability) {
        QVLog::Error("A buff change without its ability reached {0}", slotPointer.MakeLog());
        return;
    }
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    data->ChangeBuff(mainEntityId, *evt.ability, evt.changeType, slotPointer);
    // Refreshed after the buff is applied, since the change can affect the hero's life display.
    if (Index == data->HERO_NODE_INDEX) BattleAPI::SelPlayerHP(Side);
}

void BaseUnitSlot::onEntityHPChanged(EventBattleHPChange& evt) {
    entityHPChanged(evt);
}

void BaseUnitSlot::onIsShowSelRecommend(IsShowSelRecommend& evt) {
    // This check is needed because Init adds this listener before it knows whether there is a
    // selection entity.
    if (!SelectionMainEntity) return;
    if (!evt.isShow) {
        ActionSequenceService::Ins()->Stop(selRecommendSeqID);
        return;
    }
    // The event names no slot. The type kept by onRecordSelRecommend decides: a slot with type 0
    // gets MAX and shows nothing.
    const ActionSeqBuilder::E_SEQTAG tag = GetRecommendSeqTagByShowType(selRecommendShowType);
    if (tag == ActionSeqBuilder::E_SEQTAG::MAX) return;
    if (const Ref<ActionSequence> sequence = SelectionSequence(tag)) {
        selRecommendSeqID = SelectionMainEntity->StartBattleSequenceParellel(sequence, 1.0f);
    }
}

// Starts or stops the selection sequence of this slot. A repeated show event does nothing while
// the sequence's tag is current, so it is not restarted and selectionSeqID keeps naming the
// running one.
void BaseUnitSlot::onFanbanSpellSelection(EventBattleFanbanSpellSelection& evt) {
    if (!SelectionMainEntity || !evt.posPointer.IsEqualTo(slotPointer)) return;
    if (evt.isShow) {
        if (SelectionMainEntity->CurPlayingSeqTag() != SelectSeqTag()) {
            selectionSeqID = PlayTag(SelectionMainEntity, SelectSeqTag());
        }
        return;
    }
    ActionSequenceService::Ins()->Stop(selectionSeqID);
    // Resetting the tag lets the next show event start the sequence again; with the old tag still
    // set, the test above would skip it.
    SelectionMainEntity->SetCurPlayingSeqTag(ActionSeqBuilder::E_SEQTAG::MAX);
}

void BaseUnitSlot::onFanbanShowRecommend(EventBattleFanbanShowRecommend& evt) {
    if (!SelectionMainEntity) return;
    // Hiding comes before the position check, so one hide event clears the recommendation on each
    // slot that receives it, while showing concerns the addressed slot alone.
    if (!evt.isShow) {
        ActionSequenceService::Ins()->Stop(recommendSeqID);
        return;
    }
    if (!evt.posPointer.IsEqualTo(slotPointer)) return;
    const ActionSeqBuilder::E_SEQTAG tag = GetRecommendSeqTagByShowType(evt.showType);
    if (tag == ActionSeqBuilder::E_SEQTAG::MAX) return;
    if (const Ref<ActionSequence> sequence = SelectionSequence(tag)) {
        recommendSeqID = SelectionMainEntity->StartBattleSequenceParellel(sequence, 1.0f);
    }
}

void BaseUnitSlot::onFanbanShowModelTrail(EventBattleFanbanShowModelTrail& evt) {
    if (!evt.Enabled) {
        // Every slot drops its trails, whatever the pointer. Event 8 for a trail may reach this slot again.
        const std::vector<Ref<Entity>> trails = std::move(mListDelegate);
        mListDelegate.clear();
        for (const Ref<Entity>& trail : trails) {
            if (trail) BattleAPI::DoEntityDead(trail->EntityId(), true);
        }
        return;
    }
    if (!SelectionMainEntity || !evt.posPointer.IsEqualTo(slotPointer)) return;
    const Ref<Entity> main = MainEntity();
    if (!main) {
        QVLog::Info("Create Model Trail Failed!!! Main Entity On Pos : {0} Is Null", slotPointer.MakeLog());
        return;
    }
    const Ref<Transform> target =
        GoCacheMgr::Ins()->GetSlotCharInitTrans(evt.targetPtr.ClientSide(), evt.targetPtr.Index());
    if (!target) return;
    // The main entity serves as both host and root host of the trail, so a trail can't be made for
    // an empty slot.
    const auto hostId = static_cast<int32_t>(main->EntityId());
    const Ref<Entity> trail = CreateSpellSelectionEntity(hostId, hostId);
    if (!trail) return;
    mListDelegate.push_back(trail);
    // The target is set before the sequence starts, so the trail has its end point from the
    // beginning.
    trail->SetTargetWorldPosition(target->Position());
    PlayTag(trail, evt.ShowType == kStaticTrailShowType ? ActionSeqBuilder::E_SEQTAG::FAN_GUIDE_NOTICE_STATIC
                                                        : ActionSeqBuilder::E_SEQTAG::FAN_GUIDE_NOTICE);
}

// Handles the trails when a pushed slot comes to rest. A forward push that ends on this slot stops
// them but leaves them in the list, so that a revert starting from this slot can put them back at
// the anchor and replay their current tag.
void BaseUnitSlot::onSlotMoveEnd(EventSlotMoveEnd& evt) {
    if (!SelectionMainEntity || mListDelegate.empty()) return;
    // The loops walk a copy, so they are not disturbed if the member list changes while sequences
    // stop or start.
    const std::vector<Ref<Entity>> trails = mListDelegate;
    if (evt.pushType == EventCampPushSlot::E_PUSHTYPE::FORWARD && evt.targetPointer.IsEqualTo(slotPointer)) {
        for (const Ref<Entity>& trail : trails) {
            if (trail) ActionSequenceService::Ins()->Stop(trail->CurWorkingSeq());
        }
        return;
    }
    if (evt.pushType == EventCampPushSlot::E_PUSHTYPE::REVERT && evt.startPointer.IsEqualTo(slotPointer)) {
        const Ref<Transform> anchor = EntityInitTrans();
        for (const Ref<Entity>& trail : trails) {
            if (!trail) continue;
            if (anchor) trail->InitPosition(anchor->Position(), anchor->Rotation());
            PlayTag(trail, trail->CurPlayingSeqTag());
        }
    }
}

// Only stores the type; the sequence starts when onIsShowSelRecommend reads it.
void BaseUnitSlot::onRecordSelRecommend(EventRecordSelRecommend& evt) {
    if (!SelectionMainEntity || !evt.posPointer.IsEqualTo(slotPointer)) return;
    selRecommendShowType = evt.showType;
}

// Has no position check, so each slot that receives the event forgets its type and stops its
// sequence.
void BaseUnitSlot::onClearRecordSelRecommend(EventClearRecordSelRecommend&) {
    if (!SelectionMainEntity) return;
    selRecommendShowType = 0;
    ActionSequenceService::Ins()->Stop(selRecommendSeqID);
}

// Uses find, so a tag without a sequence gives none and adds no entry to the builder's table.
Ref<ActionSequence> BaseUnitSlot::SelectionSequence(ActionSeqBuilder::E_SEQTAG tag) const {
    const Ref<ActionSeqBuilder> builder = SelectionMainEntity ? SelectionMainEntity->BuilderCfg() : nullptr;
    if (!builder) return nullptr;
    const auto found = builder->SeqDefine.find(tag);
    return found == builder->SeqDefine.end() ? nullptr : found->second;
}

// Plays the tag at normal speed and returns the sequence id for a later Stop. The entity is used
// without a check, so callers must pass an existing one.
uint32_t BaseUnitSlot::PlayTag(const Ref<Entity>& entity, ActionSeqBuilder::E_SEQTAG tag) {
    return entity->StartBattleSequnce(tag, 1.0f, true, ActionSeqBuilder::E_SEQTAG::MAX);
}

}  // namespace QVClient::Battle
