/*
 * Answers from the tables and the logged-in account at each call and caches nothing, so all heroes
 * report the same level and progress.
 */
#include "player/zr_hero.h"

#include "player/internal/logged_in_account.h"
#include "player/qv_game_hero_mgr.h"
#include "tables/card.h"
#include "tables/rows/heroes.h"
#include "tables/zr_table.h"

namespace ZR {

ZRHero::ZRHero() = default;

Ref<Table::HeroesDefine> ZRHero::GetInfo() {
    return ZRTable::Instance()->card()->GetHeroesByID(heroId);
}

Ref<Table::CharacterLevelDefine> ZRHero::GetLevelInfo() {
    return QVClient::QVGameHeroMgr::Ins()->GetLevelInfo(QVClient::PlayerData::LoggedInLevel());
}

float ZRHero::ExpRatio() {
    return QVClient::QVGameHeroMgr::Ins()->GetExpRatio();
}

int32_t ZRHero::Level() {
    // An account level of 0 shows as 1; GetLevelInfo passes the level on without this step.
    return QVClient::PlayerData::LoggedInLevel() + 1;
}

}  // namespace ZR
