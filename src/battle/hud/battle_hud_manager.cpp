#include "battle/hud/battle_hud_manager.h"

#include "battle/model/unbuilt.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

void BattleHUDManager::Init() {}

void BattleHUDManager::UnInit() {}

void BattleHUDManager::InitOnBattleStart() {
    mainCtlScope = Scope::QVScope::Create("globe.battle.HUDMgr");
}

void BattleHUDManager::UnInitOnBattleEnd() {
    BATTLE_UNBUILT();
}

Routine BattleHUDManager::CoPreLoadRes() {
    BATTLE_UNBUILT();
    co_return;
}

Ref<BattleHUDArrow> BattleHUDManager::GetHUDArrow() {
    BATTLE_UNBUILT();
    return nullptr;
}

void BattleHUDManager::ReturnHUDArrow(Ref<BattleHUDArrow> hUDArrow) {
    BATTLE_UNBUILT();
    (void)hUDArrow;
}

Ref<ZR::HandCard> BattleHUDManager::GetHandCardCom(bool ifSeenCard) {
    BATTLE_UNBUILT();
    (void)ifSeenCard;
    return nullptr;
}

void BattleHUDManager::ReturnHandCardCom(Ref<ZR::HandCard> commonCardCom, bool alsoReturnZRCard) {
    BATTLE_UNBUILT();
    (void)commonCardCom, (void)alsoReturnZRCard;
}

Ref<BattleHUDTalkBubblePoolBase> BattleHUDManager::GetTalkBullePool(int32_t battleSide, int32_t battleIndex) {
    BATTLE_UNBUILT();
    (void)battleSide, (void)battleIndex;
    return nullptr;
}

float BattleHUDManager::StartTalkBubble(int32_t talkId, Ref<Entity> talkEntity, Ref<BattleHUDUITalkBubble>& talkCtl) {
    BATTLE_UNBUILT();
    (void)talkId, (void)talkEntity, (void)talkCtl;
    return 0;
}

void BattleHUDManager::ReturnTalkBubble(Ref<BattleHUDUITalkBubble> talkCtl, Ref<Entity> talkEntity) {
    BATTLE_UNBUILT();
    (void)talkCtl, (void)talkEntity;
}

Ref<BattleHUDGhostCard> BattleHUDManager::GetGhostCard() {
    BATTLE_UNBUILT();
    return nullptr;
}

void BattleHUDManager::ReturnGhostCard(Ref<BattleHUDGhostCard> card) {
    BATTLE_UNBUILT();
    (void)card;
}

Ref<BattleHUDChessInfo> BattleHUDManager::GetHUDChessInfoByEntityID(uint32_t entityID) {
    BATTLE_UNBUILT();
    (void)entityID;
    return nullptr;
}

Ref<BattleHUDHeroHP> BattleHUDManager::GetHUDHeroHpBySide(int32_t side) {
    BATTLE_UNBUILT();
    (void)side;
    return nullptr;
}

Ref<SceneObject> BattleHUDManager::HUDRoot() const {
    return hudRoot;
}

void BattleHUDManager::SetHUDRoot(Ref<SceneObject> value) {
    hudRoot = std::move(value);
}

Ref<SceneObject> BattleHUDManager::HUD2DRoot() const {
    return hud2DRoot;
}

void BattleHUDManager::SetHUD2DRoot(Ref<SceneObject> value) {
    hud2DRoot = std::move(value);
}

}  // namespace QVClient::Battle
