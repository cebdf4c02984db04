#include "battle/scene/unit_slots.h"

#include "battle/model/unbuilt.h"
#include "battle/scene/entity.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

bool UnitSlot::OperaColliderInitVal() const {
    return true;
}
Ref<Entity> UnitSlot::FanbanEntity() const {
    return fanbanEntity;
}
void UnitSlot::SetFanbanEntity(Ref<Entity> entity) {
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

void UnitSlot::Init(Ref<BattlePosBase>, int32_t) {
    BATTLE_UNBUILT();
}

void UnitSlot::MoveToAnotherUnitSlot(Ref<UnitSlot>, EventCampPushSlot::E_PUSHTYPE) {
    BATTLE_UNBUILT();
}

Ref<Transform> UnitSlot::KouPaiTrans() const {
    BATTLE_UNBUILT();
    return {};
}

Ref<Transform> UnitSlot::FanBanTrans() const {
    BATTLE_UNBUILT();
    return {};
}

void UnitSlot::onCreateFanban(EventBattleCreateFanBan&) {
    BATTLE_UNBUILT();
}

void UnitSlot::onFanbanLight(EventBattleFanbanLight&) {
    BATTLE_UNBUILT();
}

void UnitSlot::OnReturnToPool() {
    BATTLE_UNBUILT();
    BaseUnitSlot::OnReturnToPool();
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
