/*
 * Defines the hero skill card's entry points for start, destruction, clearing and the
 * skill-card-used event, each going straight to `BATTLE_UNBUILT()`.
 */
#include "battle/hud/hero_skill_card.h"

#include "battle/hud/battle_screen_events.h"
#include "battle/model/unbuilt.h"

namespace ZR {

void HeroSkillCard::ClearAnima() {
    BATTLE_UNBUILT();
}

void HeroSkillCard::OnStart() {
    BATTLE_UNBUILT();
}

void HeroSkillCard::OnDestroy() {
    BATTLE_UNBUILT();
}

void HeroSkillCard::OnSkillCardUsed(EventUIBattleSkillCardUsed& evt) {
    BATTLE_UNBUILT();
    (void)evt;
}

}  // namespace ZR
