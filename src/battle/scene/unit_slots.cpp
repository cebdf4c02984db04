#include "battle/scene/unit_slots.h"

#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/unbuilt.h"
#include "battle/model/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

bool UnitSlot::OperaColliderInitVal() const {
    return true;
}
Ref<Entity> UnitSlot::FanbanEntity() const {
    // The registry may have given the tile back already, and its object may serve another entity by now.
    if (!fanbanEntity || fanbanEntity->EntityId() != fanbanEntityId) return nullptr;
    return fanbanEntity;
}
void UnitSlot::SetFanbanEntity(Ref<Entity> entity) {
    fanbanEntityId = entity ? entity->EntityId() : GlobalDataDefine::INVALID_ID;
    fanbanEntity = std::move(entity);
}

bool HeroSlot::OperaColliderInitVal() const {
    return true;
}

ActionSeqBuilder::E_SEQTAG BossSlot::SelectSeqTag() const {
    return ActionSeqBuilder::E_SEQTAG::FAN_SPELLSELECTION_BOSS;
}

ActionSeqBuilder::E_SEQTAG BossSlot::GetRecommendSeqTagByShowType(int32_t showType) {
    switch (showType) {
        case 1: return ActionSeqBuilder::E_SEQTAG::FAN_GUIDESELECTION_BOSS;
        case 2: return ActionSeqBuilder::E_SEQTAG::FAN_GUIDESELECTION_BLUE_BOSS;
        default: return ActionSeqBuilder::E_SEQTAG::MAX;
    }
}

void UnitSlot::Init(Ref<BattlePosBase> parent, int32_t index) {
    BaseUnitSlot::Init(std::move(parent), index);
    if (!battlePosScope) return;
    battlePosScope->Listen<EventBattleCreateFanBan>(Bind(this, &UnitSlot::onCreateFanban));
    battlePosScope->Listen<EventBattleFanbanLight>(Bind(this, &UnitSlot::onFanbanLight));
}

void UnitSlot::MoveToAnotherUnitSlot(Ref<UnitSlot> unitSlot, EventCampPushSlot::E_PUSHTYPE pushType) {
    if (!unitSlot) return;
    std::swap(mainEntityId, unitSlot->mainEntityId);
    const Ref<BaseUnitSlot> slots[] = {Ref<BaseUnitSlot>(this), unitSlot};
    std::vector<Ref<Entity>> moved;
    for (const Ref<BaseUnitSlot>& slot : slots) {
        if (Ref<Entity> entity = EntityManager::Ins()->GetEntity(slot->mainEntityId)) {
            entity->ChangePointer(slot->slotPointer);
            moved.push_back(entity);
        }
    }
    // The unit info follows each unit, this slot's first.
    for (const Ref<Entity>& entity : moved)
        BattleAPI::FireEventSelChess(BattleDataManager::Ins()->GetZRCard(entity->EntityId()), entity->EntityId());
    BattleAPI::FireEventKoupaiPush(slotPointer, unitSlot->slotPointer, pushType);
}

Ref<Transform> UnitSlot::KouPaiTrans() const {
    return GoCacheMgr::Ins()->GetSlotKouPaiInitTrans(Side, Index);
}

Ref<Transform> UnitSlot::FanBanTrans() const {
    return GoCacheMgr::Ins()->GetSlotFanBanInitTrans(Side, Index);
}

void UnitSlot::onCreateFanban(EventBattleCreateFanBan& evt) {
    if (!evt.builder) return;
    Ref<Transform> anchor = FanBanTrans();
    if (!anchor) return;
    SetFanbanEntity(EntityManager::Ins()->CreateFanBanEntity(evt.builder, slotPointer, false));
    Ref<Entity> tile = FanbanEntity();
    if (!tile) return;
    tile->InitPosition(anchor->Position(), std::nullopt);
    tile->SetBattlePos(slotPointer.ClientSide(), slotPointer.Index());
}

void UnitSlot::onFanbanLight(EventBattleFanbanLight& evt) {
    if (!evt.posPointer.IsEqualTo(slotPointer)) return;
    if (Ref<Entity> tile = FanbanEntity()) TimingMgr::RunBattleFiber(tile->CoFanbanAppear(), Segment::Manual);
}

void UnitSlot::OnReturnToPool() {
    BaseUnitSlot::OnReturnToPool();
    if (fanbanEntity) {
        EntityManager::Ins()->RemoveEntity(fanbanEntityId, true);
        SetFanbanEntity(nullptr);
    }
}

void HeroSlot::Init(Ref<BattlePosBase>, int32_t) {
    BATTLE_UNBUILT();
}

int32_t HeroSlot::entityHPChanged(EventBattleHPChange&) {
    BATTLE_UNBUILT();
    return 0;
}

void HeroSlot::onSpellCardEffective(EventSpellCardEffective&) {
    BATTLE_UNBUILT();
}

void BossSlot::Init(Ref<BattlePosBase>, int32_t) {
    BATTLE_UNBUILT();
}

void BossSlot::OnCreateMainEntity(bool) {
    BATTLE_UNBUILT();
}

void BossSlot::OnRemoveMainEntity() {
    BATTLE_UNBUILT();
}

int32_t BossSlot::entityHPChanged(EventBattleHPChange&) {
    BATTLE_UNBUILT();
    return 0;
}

void BossSlot::OnBossTransparent(EventBossTransparent&) {
    BATTLE_UNBUILT();
}

}  // namespace QVClient::Battle
