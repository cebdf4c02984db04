#include "battle/model/battle_utils.h"
#include "battle/model/unbuilt.h"
#include "engine/object/reset.h"

namespace QVClient::Battle {

std::vector<Vec3> BattleUtils::sortList;

std::vector<Ref<ClientAction>> BattleUtils::nextActions;

namespace {

const engine::ResetHook clearScratchLists{engine::ResetStage::Game, [] {
                                              BattleUtils::sortList.clear();
                                              BattleUtils::nextActions.clear();
                                          }};

}  // namespace

void BattleUtils::PlayHitSound(Ref<Entity> /*victim*/, ActionSeqHitEvent* /*hitEvent*/) {
    BATTLE_UNBUILT();
}

void BattleUtils::PlayHitEfx(Ref<Entity> /*victim*/, ActionSeqHitEvent* /*hitEvent*/) {
    BATTLE_UNBUILT();
}

void BattleUtils::AddAOETargetId(const std::vector<Ref<BattleActionHit>>& /*hits*/, BattlePosPointer /*attacker*/,
                                 BattlePosPointer /*victim*/, Ref<BattleFullField> /*root*/) {
    BATTLE_UNBUILT();
}

void BattleUtils::GetEffectTransOfAllTargets(uint32_t /*casterEntityId*/, Vec3 /*startPoint*/,
                                             std::vector<Vec3>& /*points*/, int32_t& /*count*/) {
    BATTLE_UNBUILT();
}

int32_t BattleUtils::DirectionJudgement(Vec3 /*a*/, Vec3 /*b*/, Vec3 /*reference*/) {
    BATTLE_UNBUILT();
    return 0;
}

bool BattleUtils::IfWaitForAllSubCo() {
    return false;
}

Wait BattleUtils::WaitForSubCoList(std::vector<RoutineHandle> /*handles*/) {
    BATTLE_UNBUILT();
    return {};
}

void BattleUtils::ShowCard(BattlePosPointer /*position*/, bool /*isBorn*/, bool /*showKouPai*/) {
    BATTLE_UNBUILT();
}

void BattleUtils::RemoveFromBattleField(BattlePosPointer /*position*/) {
    BATTLE_UNBUILT();
}

Ref<ZR::HandCard> BattleUtils::ToHand(Ref<ZR::HandCard> /*handCard*/, Ref<BattlePlayerData> /*playerData*/,
                                      int32_t /*index*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<ZR::HandCard> BattleUtils::CreateHandCardOfPullPhase(Ref<BattlePlayerData> /*playerData*/, Ref<ZRCard> /*card*/,
                                                         bool /*ifSeenCard*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Routine BattleUtils::CreateHeroSkillCard(int32_t /*side*/, Ref<ZRCard> /*card*/, bool /*playUIInteraction*/,
                                         bool /*ShowCanUseEffect*/) {
    BATTLE_UNBUILT();
    co_return;
}

bool BattleUtils::IfHandCardSceneNode(Ref<SceneObject> /*node*/) {
    BATTLE_UNBUILT();
    return false;
}

void BattleUtils::RefreshCardDataByAction(Ref<ClientAction> /*action*/) {
    BATTLE_UNBUILT();
}

void BattleUtils::RefreshHandCardCountUI() {
    BATTLE_UNBUILT();
}

void BattleUtils::RefreshHeroInfoUI() {
    BATTLE_UNBUILT();
}

void BattleUtils::RefreshBossInfoUI() {
    BATTLE_UNBUILT();
}

Ref<engine::Transform> BattleUtils::CastArrowTrans(BattlePosPointer& /*position*/, bool /*isPosition*/) {
    BATTLE_UNBUILT();
    return nullptr;
}

Vec3 BattleUtils::TransferClickAngleToDir(Ref<engine::Transform> /*transform*/, Vec2 /*clickPosition*/) {
    BATTLE_UNBUILT();
    return {};
}

void BattleUtils::ShowArrow(int32_t /*side*/, int32_t /*nodeIndex*/, int32_t /*appointedDirection*/) {
    BATTLE_UNBUILT();
}

bool BattleUtils::HeroRealDead(int32_t /*playerSide*/) {
    BATTLE_UNBUILT();
    return false;
}

RoutineHandle BattleUtils::TryPlayHeroDeadShow() {
    BATTLE_UNBUILT();
    return {};
}

bool BattleUtils::IfAttackerCanBack(BattlePosPointer /*attacker*/) {
    BATTLE_UNBUILT();
    return false;
}

}  // namespace QVClient::Battle
