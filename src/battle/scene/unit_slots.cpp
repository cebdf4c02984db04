/*
 * Lets the three kinds of slot react to bus events on top of what BaseUnitSlot does. Each Init
 * runs the base step and then listens on battlePosScope; the handlers compare the event's pointer
 * with slotPointer where the event concerns one place or side, and act on the slot's entity. A
 * unit slot also owns a tile entity from its creation event until the slot returns to the pool.
 * Hero and boss slots extend the base HP change and pass its result on, and the boss slot also
 * announces when its entity comes or goes.
 */
#include "battle/scene/unit_slots.h"

#include "battle/flow/battle_flow_events.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_camp_events.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/render/shader_values.h"
#include "engine/scene/transform.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "lua/qv_lua_manager.h"

namespace QVClient::Battle {
namespace {

constexpr const char* kBlendAlpha = "_Blend_Alpha";
constexpr float kTransparentAlpha = 0.15f;
constexpr float kOpaqueAlpha = 1.0f;

}  // namespace

bool UnitSlot::OperaColliderInitVal() const {
    return true;
}
Ref<Entity> UnitSlot::FanbanEntity() const {
    // The registry may have given the tile back already, and its object may serve another entity by now.
    if (!fanbanEntity || fanbanEntity->EntityId() != fanbanEntityId) return nullptr;
    return fanbanEntity;
}
void UnitSlot::SetFanbanEntity(Ref<Entity> entity) {
    // The id is read before the move below empties the parameter.
    fanbanEntityId = entity ? entity->EntityId() : GlobalDataDefine::INVALID_ID;
    fanbanEntity = std::move(entity);
}

bool HeroSlot::OperaColliderInitVal() const {
    return true;
}

ActionSeqBuilder::E_SEQTAG BossSlot::SelectSeqTag() const {
    return ActionSeqBuilder::E_SEQTAG::FAN_SPELLSELECTION_BOSS;
}

// Types other than 1 and 2 yield MAX.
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

// Works in three passes: swap the ids, repoint the entities, then announce. Listeners therefore
// see both slots and both units in their final places.
void UnitSlot::MoveToAnotherUnitSlot(Ref<UnitSlot> unitSlot, EventCampPushSlot::E_PUSHTYPE pushType) {
    if (!unitSlot) return;
    // After the swap each slot already names the unit that arrives on it. If this slot held 7 and
    // the other 9, entity 9 now receives this slot's pointer and entity 7 the other's.
    std::swap(mainEntityId, unitSlot->mainEntityId);
    const Ref<BaseUnitSlot> slots[] = {Ref<BaseUnitSlot>(this), unitSlot};
    // A push runs on every step of a drag over an occupied place, so the moved units are kept on the stack.
    Ref<Entity> moved[std::size(slots)];
    size_t movedCount = 0;
    for (const Ref<BaseUnitSlot>& slot : slots) {
        // An id without an entity, as when a place is empty, is skipped, so movedCount may be 0, 1
        // or 2 and the entries in use stay at the front of the array.
        if (Ref<Entity> entity = EntityManager::Ins()->GetEntity(slot->mainEntityId)) {
            entity->ChangePointer(slot->slotPointer);
            moved[movedCount++] = entity;
        }
    }
    // The unit info follows each unit, this slot's first.
    for (size_t i = 0; i < movedCount; ++i) {
        const Ref<Entity>& entity = moved[i];
        BattleAPI::FireEventSelChess(BattleDataManager::Ins()->GetZRCard(entity->EntityId()), entity->EntityId());
    }
    // Fired even when no entity was found for either slot.
    BattleAPI::FireEventKoupaiPush(slotPointer, unitSlot->slotPointer, pushType);
}

Ref<Transform> UnitSlot::KouPaiTrans() const {
    return GoCacheMgr::Ins()->GetSlotKouPaiInitTrans(Side, Index);
}

Ref<Transform> UnitSlot::FanBanTrans() const {
    return GoCacheMgr::Ins()->GetSlotFanBanInitTrans(Side, Index);
}

void UnitSlot::onCreateFanban(EventBattleCreateFanBan& evt) {
    // Without a builder or an anchor the slot keeps the tile state it had.
    if (!evt.builder) return;
    Ref<Transform> anchor = FanBanTrans();
    if (!anchor) return;
    // The event carries no position, so each unit slot that hears it makes its own tile, at its
    // own slotPointer.
    SetFanbanEntity(EntityManager::Ins()->CreateFanBanEntity(evt.builder, slotPointer, false));
    Ref<Entity> tile = FanbanEntity();
    if (!tile) return;
    tile->InitPosition(anchor->Position(), std::nullopt);
    tile->SetBattlePos(slotPointer.ClientSide(), slotPointer.Index());
}

void UnitSlot::onFanbanLight(EventBattleFanbanLight& evt) {
    if (!evt.posPointer.IsEqualTo(slotPointer)) return;
    // Runs as a fiber, so the handler returns without waiting for the appearance to finish.
    if (Ref<Entity> tile = FanbanEntity()) TimingMgr::RunBattleFiber(tile->CoFanbanAppear(), Segment::Manual);
}

void UnitSlot::OnReturnToPool() {
    BaseUnitSlot::OnReturnToPool();
    // Tests the stored reference rather than FanbanEntity(), so a tile whose object has since
    // taken another id is forgotten as well.
    if (fanbanEntity) {
        // Removes by the id saved at creation. The object's current id could belong to another
        // entity by now, which would then be removed in the tile's place.
        EntityManager::Ins()->RemoveEntity(fanbanEntityId, true);
        SetFanbanEntity(nullptr);
    }
}

void HeroSlot::Init(Ref<BattlePosBase> parent, int32_t index) {
    BaseUnitSlot::Init(std::move(parent), index);
    if (battlePosScope) battlePosScope->Listen<EventSpellCardEffective>(Bind(this, &HeroSlot::onSpellCardEffective));
}

int32_t HeroSlot::entityHPChanged(EventBattleHPChange& event) {
    const int32_t hp = BaseUnitSlot::entityHPChanged(event);
    // Only a result of exactly 0 starts the camera; a negative result does not.
    if (hp == 0) {
        EventTryPlayHeroDeadCamera camera;
        Scope::GameEventService::Fire(camera);
    }
    // Told after each HP event this slot handles, whatever the base step returned.
    QVLuaManager::OnSelPlayerHP(slotPointer.ClientSide());
    return hp;
}

void HeroSlot::onSpellCardEffective(EventSpellCardEffective& evt) {
    // Compares the side only, so a spell card at any position of the hero's side reaches the hero.
    if (!evt.posPointer.IsSameSide(slotPointer)) return;
    if (const Ref<Entity> hero = MainEntity()) hero->DoActionWhenSpellCardEffective(evt.type);
}

void BossSlot::Init(Ref<BattlePosBase> parent, int32_t index) {
    BaseUnitSlot::Init(std::move(parent), index);
    if (battlePosScope) battlePosScope->Listen<EventBossTransparent>(Bind(this, &BossSlot::OnBossTransparent));
}

void BossSlot::OnCreateMainEntity(bool ifcreate) {
    BaseUnitSlot::OnCreateMainEntity(ifcreate);
    // Switched on whatever ifcreate says, after the base step has run.
    switchOperationCollider(true);
}

void BossSlot::OnRemoveMainEntity() {
    BaseUnitSlot::OnRemoveMainEntity();
    switchOperationCollider(false);
}

void BossSlot::switchOperationCollider(bool bossShow) {
    // The camp decides every collider of the side from this.
    BattleEventSwitchOpCollider evt;
    evt.battleSide = Side;
    evt.bossShow = bossShow;
    Scope::GameEventService::Fire(evt);
}

int32_t BossSlot::entityHPChanged(EventBattleHPChange& event) {
    const int32_t hp = BaseUnitSlot::entityHPChanged(event);
    // INVALID_INT from the base step skips the refresh, but is still returned to the caller.
    if (hp != GlobalDataDefine::INVALID_INT) BattleAPI::FireEventBossUpdateInfo(Side);
    return hp;
}

void BossSlot::OnBossTransparent(EventBossTransparent& evt) {
    if (!evt.posPointer.IsEqualTo(slotPointer)) return;
    const Ref<Entity> boss = MainEntity();
    if (!boss) return;
    const Ref<engine::PropertyBlock> block = Make<engine::PropertyBlock>();
    // The block carries this one property: 0.15 while transparent, 1 when the boss is to be opaque
    // again.
    block->SetFloat(kBlendAlpha, evt.isTransparent ? kTransparentAlpha : kOpaqueAlpha);
    boss->ChangeMaterialProperty(block);
}

}  // namespace QVClient::Battle
