/*
 * Answers for the run's hero from two sources, the Lua manager for id and hit points and plain
 * fields for the rest, and finds the hero's name by taking the id to the `Heroes` table.
 */
#include "tower/infi_char_service.h"

#include "core/log/qv_log.h"
#include "lua/qv_lua_manager.h"
#include "tables/card.h"
#include "tables/rows/heroes.h"
#include "tables/zr_table.h"

namespace ZR {

int32_t InfiCharService::CurHero() const {
    return QVClient::QVLuaManager::Ins()->GetInfiSelHero();
}

int32_t InfiCharService::CurHP() const {
    return QVClient::QVLuaManager::Ins()->GetInfiCurHP();
}

// Asks the scripts anew each time; a caller that needs one value through several steps should keep
// it.
int32_t InfiCharService::MaxHP() const {
    return QVClient::QVLuaManager::Ins()->GetInfiMaxHP();
}

int32_t InfiCharService::CurClass() const {
    return curClass;
}

// Only stores; unlike `InfiAssetService::SetSilver`, it fires no event.
void InfiCharService::SetCurClass(int32_t value) {
    curClass = value;
}

int32_t InfiCharService::CurBaseLevel() const {
    return curBaseLevel;
}

void InfiCharService::SetCurBaseLevel(int32_t value) {
    curBaseLevel = value;
}

int32_t InfiCharService::CurBaseExp() const {
    return curBaseExp;
}

void InfiCharService::SetCurBaseExp(int32_t value) {
    curBaseExp = value;
}

void InfiCharService::SyncNetData(Ref<Protocol::InfiHeroInfo>) {}

std::string InfiCharService::GetHeroName() const {
    // Read once, so the lookup and the log line speak of the same hero.
    const int32_t hero = CurHero();
    const Ref<Table::HeroesDefine> row = ZRTable::Instance()->card()->GetHeroesByID(hero);
    if (!row) {
        QVClient::QVLog::Error("[infi hero] cannt find config hero ! hero id : {0}", hero);
        return {};
    }
    return row->Name();
}

}  // namespace ZR
