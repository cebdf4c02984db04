// The three kinds of board slot: the six unit positions of a camp, which also own their tile; the hero position
// (node 100); and the giant position (node 98).

#pragma once

#include <cstdint>

#include "battle/model/global_data_define.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/slot_events.h"

namespace QVClient::Battle {

struct EventBattleCreateFanBan;
struct EventBattleFanbanLight;

class UnitSlot : public BaseUnitSlot {
public:
    /// Base steps, then hears events 2 and 39.
    void Init(Ref<BattlePosBase> parent, int32_t index) override;
    bool OperaColliderInitVal() const override;

    /// Moves this slot's unit to `unitSlot`: swaps the two slots' main entity ids, repoints both entities and fires
    /// event 52.
    void MoveToAnotherUnitSlot(Ref<UnitSlot> unitSlot, EventCampPushSlot::E_PUSHTYPE pushType);

    /// The slot's tile entity, or none.
    Ref<Entity> FanbanEntity() const;
    void SetFanbanEntity(Ref<Entity> entity);
    Ref<Transform> KouPaiTrans() const;
    Ref<Transform> FanBanTrans() const;

    void onCreateFanban(EventBattleCreateFanBan& evt);
    void onFanbanLight(EventBattleFanbanLight& evt);

protected:
    /// Base steps, then removes its tile entity.
    void OnReturnToPool() override;

private:
    Ref<Entity> fanbanEntity;
    /// The tile's id when it was made: the entity object outlives its registration.
    uint32_t fanbanEntityId = GlobalDataDefine::INVALID_ID;
};

class HeroSlot : public BaseUnitSlot {
public:
    /// Base steps, then hears event 9.
    void Init(Ref<BattlePosBase> parent, int32_t index) override;
    bool OperaColliderInitVal() const override;
    /// Base steps, then the hero-death camera at exactly 0 HP and the Lua HP notice.
    int32_t entityHPChanged(EventBattleHPChange& event) override;

    void onSpellCardEffective(EventSpellCardEffective& evt);
};

class BossSlot : public BaseUnitSlot {
public:
    /// Base steps, then hears event 75.
    void Init(Ref<BattlePosBase> parent, int32_t index) override;
    ActionSeqBuilder::E_SEQTAG SelectSeqTag() const override;
    ActionSeqBuilder::E_SEQTAG GetRecommendSeqTagByShowType(int32_t showType) override;
    /// Base steps, then enables the operation collider.
    void OnCreateMainEntity(bool ifcreate) override;
    /// Base steps, then disables the operation collider.
    void OnRemoveMainEntity() override;
    /// Base steps, then the boss info refresh.
    int32_t entityHPChanged(EventBattleHPChange& event) override;

    void OnBossTransparent(EventBossTransparent& evt);
};

}  // namespace QVClient::Battle
