// A board position that can hold a unit: a pooled node of the board tree that owns the presentation of what stands on
// it. It decides nothing about the battle: it hears the slot events, creates, moves and forgets its main entity,
// applies HP and buff changes to the data models it is told about, and passes the results on to the HUD.
//
//   slot->Init(camp, 3);                          // side from the camp, scope "<camp scope>.3"
//   if (Ref<Entity> unit = slot->MainEntity()) ...  // none once the registry has dropped it

#pragma once

#include <cstdint>
#include <vector>

#include "battle/model/board/battle_pos_base.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/builders/action_seq_builder.h"

namespace engine {
class Collider;
}

namespace QVClient::Battle {

class Entity;
struct EventBattleChangeBuff;
struct EventBattleCreateMainEntity;
struct EventBattleFanbanShowModelTrail;
struct EventBattleFanbanShowRecommend;
struct EventBattleFanbanSpellSelection;
struct EventBattleHPChange;
struct EventBattleRemoveMainEntity;
struct EventBattleSetMainEntity;
struct EventClearRecordSelRecommend;
struct EventRecordSelRecommend;
struct EventSlotMoveEnd;
struct IsShowSelRecommend;

class BaseUnitSlot : public BattlePosBase {
public:
    BaseUnitSlot();

    /// Sets address and scope, subscribes the slot events and creates the selection entity.
    void Init(Ref<BattlePosBase> parent, int32_t index) override;
    /// Whether the operation collider starts enabled.
    virtual bool OperaColliderInitVal() const;
    virtual ActionSeqBuilder::E_SEQTAG SelectSeqTag() const;
    /// 1 and 2 select the guide highlights; any other value `MAX`, meaning none.
    virtual ActionSeqBuilder::E_SEQTAG GetRecommendSeqTagByShowType(int32_t showType);
    /// Places a newly arrived main entity; only a created one (`ifcreate`) gets a render control and entity events.
    virtual void OnCreateMainEntity(bool ifcreate);
    virtual void OnRemoveMainEntity();
    /// Applies an HP change and returns the unit's new HP, or `INVALID_INT` when it is not for this slot.
    virtual int32_t entityHPChanged(EventBattleHPChange& event);
    /// None in every slot class.
    virtual Ref<Entity> GetKouPaiEntity();

    /// Creates and registers the main entity; nothing without a builder.
    void CreateMainEntity(Ref<ActionSeqBuilder> builderCfg, Ref<SceneObject> modelNode);
    /// A selection entity at the slot's anchor, or none.
    Ref<Entity> CreateSpellSelectionEntity(int32_t hostId, int32_t rootHostId);
    /// Swaps the main entity's model; logs an error without a main entity.
    void ReplaceEntitySceneNode(Ref<ActionSeqBuilder> builder, Ref<SceneObject> newModel);

    /// The entity registered under `mainEntityId`, or none.
    Ref<Entity> MainEntity() const;
    /// Stores its id, 0 for none.
    void SetMainEntity(Ref<Entity> entity);
    Ref<Transform> EntityInitTrans() const;
    Ref<engine::Collider> OperationCollider() const;
    /// Enables or disables the operation collider when there is one.
    void switchOperationCollider(bool enable);

    BattlePosPointer slotPointer;
    /// 1 own, 2 enemy: the parent camp's index.
    int32_t Side = 0;
    /// None when the board has no spell-selection builder.
    Ref<Entity> SelectionMainEntity;
    /// 0 for none.
    uint32_t mainEntityId = 0;
    /// The unit on the slot has no model of its own.
    bool IsEmptyModel = false;
    uint32_t selectionSeqID;

protected:
    void OnReturnToPool() override;

    void onCreateMainEntity(EventBattleCreateMainEntity& evt);
    void onSetMainEntity(EventBattleSetMainEntity& evt);
    void onRemoveMainEntity(EventBattleRemoveMainEntity& evt);
    void onEntityChangeBuff(EventBattleChangeBuff& evt);
    void onEntityHPChanged(EventBattleHPChange& evt);
    void onIsShowSelRecommend(IsShowSelRecommend& evt);
    void onFanbanSpellSelection(EventBattleFanbanSpellSelection& evt);
    void onFanbanShowRecommend(EventBattleFanbanShowRecommend& evt);
    void onFanbanShowModelTrail(EventBattleFanbanShowModelTrail& evt);
    void onSlotMoveEnd(EventSlotMoveEnd& evt);
    void onRecordSelRecommend(EventRecordSelRecommend& evt);
    void onClearRecordSelRecommend(EventClearRecordSelRecommend& evt);

    /// The model-trail entities of a push preview, made on first use.
    std::vector<Ref<Entity>> mListDelegate;
    uint32_t recommendSeqID;
    /// 0 for none.
    int32_t selRecommendShowType = 0;
    uint32_t selRecommendSeqID;

    /// A push preview's show type that holds its trail still.
    static constexpr int32_t kStaticTrailShowType = 2;

    /// The selection entity's sequence of that tag, or none.
    Ref<ActionSequence> SelectionSequence(ActionSeqBuilder::E_SEQTAG tag) const;
    /// Plays a tag as every slot does: speed 1, held at its end, whatever plays now.
    static uint32_t PlayTag(const Ref<Entity>& entity, ActionSeqBuilder::E_SEQTAG tag);
};

}  // namespace QVClient::Battle
