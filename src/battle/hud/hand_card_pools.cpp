/*
 * Sets what distinguishes the hand-card pools from one another: whether their cards are seen, the
 * tag each pool goes by, and how many objects are to be preloaded. The seen and the blinded pool
 * give opposite answers to `IfSeen`, and the seen and the ghost pool state their own preload
 * counts. `Init` leaves the parent scope unused in all three pools.
 */
#include "battle/hud/hand_card_pools.h"

#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

bool BattleHUDSeenCardPool::IfSeen() {
    return true;
}

void BattleHUDSeenCardPool::TryCreateLuaControl(int32_t id) {
    BATTLE_UNBUILT();
    (void)id;
}

void BattleHUDSeenCardPool::TryDestroyLuaControl(Ref<ZR::HandCard> card) {
    BATTLE_UNBUILT();
    (void)card;
}

void BattleHUDSeenCardPool::ResetObj(Ref<ZR::HandCard> card) {
    BATTLE_UNBUILT();
    (void)card;
}

// The scope is neither kept nor subscribed to, so this pool does not depend on how long the scope
// lives.
void BattleHUDSeenCardPool::Init(Ref<Scope::QVScope> parentScope) {
    (void)parentScope;
}

std::string BattleHUDSeenCardPool::GetPreLoadPath() {
    BATTLE_UNBUILT();
    return {};
}

// The tag is spelled like the class and differs from the tags of the other two pools here, which
// keeps them apart wherever pools are told apart by tag.
std::string BattleHUDSeenCardPool::poolTag() {
    return "BattleHUDSeenCardPool";
}

// Ten for the seen cards, against a single one in the ghost pool.
int32_t BattleHUDSeenCardPool::preLoadCnt() {
    return 10;
}

Ref<ZR::HandCard> BattleHUDSeenCardPool::createObj(std::string assetPath) {
    BATTLE_UNBUILT();
    (void)assetPath;
    return nullptr;
}

Ref<ZR::HandCard> BattleHUDSeenCardPool::tryGetVacantObj(std::string assetPath) {
    BATTLE_UNBUILT();
    (void)assetPath;
    return nullptr;
}

void BattleHUDSeenCardPool::ReturnControlObj(Ref<ZR::HandCard> obj) {
    BATTLE_UNBUILT();
    (void)obj;
}

void BattleHUDSeenCardPool::OnReturnToPool() {
    BATTLE_UNBUILT();
}

// The counterpart of the seen pool's `true`; code that handles both pools can branch on this
// answer instead of on the type.
bool BattleHUDBlindedCardPool::IfSeen() {
    return false;
}

void BattleHUDBlindedCardPool::TryCreateLuaControl(int32_t id) {
    BATTLE_UNBUILT();
    (void)id;
}

void BattleHUDBlindedCardPool::TryDestroyLuaControl(Ref<ZR::HandCard> card) {
    BATTLE_UNBUILT();
    (void)card;
}

void BattleHUDBlindedCardPool::ResetObj(Ref<ZR::HandCard> card) {
    BATTLE_UNBUILT();
    (void)card;
}

void BattleHUDBlindedCardPool::Init(Ref<Scope::QVScope> parentScope) {
    (void)parentScope;
}

std::string BattleHUDBlindedCardPool::GetPreLoadPath() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattleHUDBlindedCardPool::poolTag() {
    return "BattleHUDBlindedCardPool";
}

void BattleHUDGhostCardPool::Init(Ref<Scope::QVScope> parentScope) {
    (void)parentScope;
}

std::string BattleHUDGhostCardPool::GetPreLoadPath() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattleHUDGhostCardPool::poolTag() {
    return "BattleHUDGhostCardPool";
}

int32_t BattleHUDGhostCardPool::preLoadCnt() {
    return 1;
}

}  // namespace QVClient::Battle
