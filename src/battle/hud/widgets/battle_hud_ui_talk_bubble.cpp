/*
 * Fills a bubble with a line of talk, plays its clip from the start, places it at an entity's HUD
 * position and returns the clip's length. The text takes two lookups, from talk id to row and from
 * the row's key to the line, and the second goes to the string table, not the card table. The
 * pools add no behaviour of their own: they differ in tag, configured asset path and preload
 * count.
 */
#include "battle/hud/widgets/battle_hud_ui_talk_bubble.h"

#include "battle/model/battle_utils.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "core/log/qv_log.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/label.h"
#include "story/table_string_manager.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/system.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

namespace {

/// The line of the Cn table under that key.
std::string TalkLine(const std::string& key) {
    return ZR::TableStringManager::Instance()->Get(key);
}

}  // namespace

// The checks that can fail come before the first change, so an early 0 leaves a reused bubble with
// its former text and place. A bubble without a clip also gives 0, but after its text and position
// are set.
float BattleHUDUITalkBubble::InitContent(int32_t talkId, Ref<Entity> talkEntity) {
    const Ref<Table::BattleTalkDefine> talk = ZRTable::Instance()->card()->GetBattleTalkByID(talkId);
    if (!talk) return 0;
    const std::string key = talk->Text();
    if (key.empty()) return 0;
    std::string line = TalkLine(key);
    if (line.empty()) return 0;
    if (textCtl) textCtl->SetText(std::move(line));
    if (animCtl) {
        animCtl->Rewind();
        animCtl->Play();
    }
    // Without an entity the position is asked for id 0.
    const uint32_t entityId = talkEntity ? talkEntity->EntityId() : 0;
    GetTransform()->SetPosition(EntityManager::Ins()->GetEntityHUDPos(entityId));
    return ClipTime();
}

// A clip set directly on the player wins; otherwise the first of its states gives the length and
// later states are ignored.
float BattleHUDUITalkBubble::ClipTime() const {
    if (!animCtl) return 0;
    if (animCtl->clip) return animCtl->clip->Length();
    const std::vector<Ref<engine::ClipState>> states = animCtl->States();
    return states.empty() ? 0 : states.front()->Length();
}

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
    return BattleUtils::GetGlobalConfigString("BattleReTalkBubble");
}

int32_t BattleHUDBiologyTalkBubblePool::preLoadCnt() {
    return 2;
}

std::string BattleHUDMyHeroTalkBubblePool::poolTag() {
    return "BattleHUDMyHeroTalkBubblePool";
}

std::string BattleHUDMyHeroTalkBubblePool::GetPreLoadPath() {
    return BattleUtils::GetGlobalConfigString("BattleMyHeroReTalkBubble");
}

std::string BattleHUDEnemyHeroTalkBubblePool::poolTag() {
    return "BattleHUDEnemyHeroTalkBubblePool";
}

std::string BattleHUDEnemyHeroTalkBubblePool::GetPreLoadPath() {
    return BattleUtils::GetGlobalConfigString("BattleEmenyHeroReTalkBubble");
}

}  // namespace QVClient::Battle
