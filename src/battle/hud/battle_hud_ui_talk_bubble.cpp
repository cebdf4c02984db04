/*
 * Names the talk bubble pools and sets how many bubbles each makes ahead. The shared base supplies
 * the count and an empty `Init`, and a pool overrides only what differs.
 */
#include "battle/hud/battle_hud_ui_talk_bubble.h"

#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

float BattleHUDUITalkBubble::InitContent(int32_t talkId, Ref<Entity> talkEntity) {
    BATTLE_UNBUILT();
    (void)talkId, (void)talkEntity;
    return 0;
}

float BattleHUDUITalkBubble::ClipTime() const {
    BATTLE_UNBUILT();
    return 0;
}

// Opens no scope and subscribes to nothing, so the parent goes unused.
void BattleHUDTalkBubblePoolBase::Init(Ref<Scope::QVScope> parentScope) {
    (void)parentScope;
}

int32_t BattleHUDTalkBubblePoolBase::preLoadCnt() {
    return 1;
}

std::string BattleHUDBiologyTalkBubblePool::poolTag() {
    return "BattleHUDBiologyTalkBubblePool";
}

std::string BattleHUDBiologyTalkBubblePool::GetPreLoadPath() {
    BATTLE_UNBUILT();
    return {};
}

// Two bubbles instead of the base's one; with the default pause threshold of 3, `PreLoad` makes
// both without waiting a frame.
int32_t BattleHUDBiologyTalkBubblePool::preLoadCnt() {
    return 2;
}

std::string BattleHUDMyHeroTalkBubblePool::poolTag() {
    return "BattleHUDMyHeroTalkBubblePool";
}

std::string BattleHUDMyHeroTalkBubblePool::GetPreLoadPath() {
    BATTLE_UNBUILT();
    return {};
}

std::string BattleHUDEnemyHeroTalkBubblePool::poolTag() {
    return "BattleHUDEnemyHeroTalkBubblePool";
}

std::string BattleHUDEnemyHeroTalkBubblePool::GetPreLoadPath() {
    BATTLE_UNBUILT();
    return {};
}

}  // namespace QVClient::Battle
