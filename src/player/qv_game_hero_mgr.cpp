/*
 * Keeps the heroes of the logged-in player and answers which of them are unlocked, fit a job or
 * carry equipment, and how far the player is through the current level. Init fills the list from a
 * library record; a script table is first turned into such a record by LibraryReader. Single
 * heroes change later through SetHero and SetHeroByLuaData, which notify the scripts. Queries
 * return the kept records themselves, so what a caller changes in one shows everywhere. Claimed
 * rewards survive a new Init for the same account, but not a change of account.
 */
#include "player/qv_game_hero_mgr.h"

#include <array>

#include "binding/lua_value.h"
#include "boot/update/patcher/game_patcher.h"
#include "core/log/qv_log.h"
#include "core/settings/game_local_data_manager.h"
#include "engine/object/error.h"
#include "lua/qv_lua_manager.h"
#include "player/internal/logged_in_account.h"
#include "tables/card.h"
#include "tables/rows/decks.h"
#include "tables/rows/heroes.h"
#include "tables/table_string.h"
#include "tables/zr_table.h"

namespace QVClient {
namespace {

using binding::LuaTable, binding::LuaType, binding::LuaValue;
using Table::LockType, Table::CharacterLevelDefine, ZR::GameLocalDataManager, ZR::ZRHero;

constexpr int32_t kEquipSlots = 4;
// CheckNewGirl looks only at whether the key exists, not at the number stored under it.
constexpr int32_t kNewHeroMarker = 1;

Ref<Table::Card> Cards() {
    return ZRTable::Instance()->card();
}

// A 0 is a slot without equipment, which is how CheckHasEquip reads it. Each call makes a new
// list, so that heroes do not share their slots.
Ref<List<int32_t>> EmptySlots() {
    return MakeList<int32_t>(std::vector<int32_t>(kEquipSlots, 0));
}

// Ties an attribute to the getter of its level column and to the id of its display name. The
// member pointer lets one loop read the same column from two different rows.
struct AttributeColumn {
    HeroAttribute attribute;
    int32_t (CharacterLevelDefine::*column)() const;
    int32_t nameId;
};

// The size has to match the entries: a larger one would leave entries with a null column, which
// GetChangedAttributes would then call. An attribute that is not listed is neither compared nor
// given a name.
constexpr std::array<AttributeColumn, 11> kAttributes{{
    {HeroAttribute::MaxHp, &CharacterLevelDefine::MaxHp, 99},
    {HeroAttribute::MaxMana, &CharacterLevelDefine::MaxMana, 100},
    {HeroAttribute::TemMana, &CharacterLevelDefine::TemMana, 101},
    {HeroAttribute::Attack, &CharacterLevelDefine::Attack, 102},
    {HeroAttribute::HandNum, &CharacterLevelDefine::HandNum, 103},
    {HeroAttribute::Draw, &CharacterLevelDefine::Draw, 104},
    {HeroAttribute::HeroSkillCD, &CharacterLevelDefine::HeroSkillCD, 105},
    {HeroAttribute::UnlockWeapon, &CharacterLevelDefine::UnlockWeapon, 106},
    {HeroAttribute::UnlockArmor, &CharacterLevelDefine::UnlockArmor, 107},
    {HeroAttribute::UnlockOther1, &CharacterLevelDefine::UnlockOther1, 108},
    {HeroAttribute::UnlockOther2, &CharacterLevelDefine::UnlockOther2, 109},
}};

/// Reads the scripts' form of the hero library, and throws at the first key that is missing or of another kind.
class LibraryReader {
public:
    Ref<Protocol::HeroLibrarySimple> Read(const LuaTable& table) {
        const auto library = Make<Protocol::HeroLibrarySimple>();
        for (const LuaTable& hero : Array(table, "heros")) {
            const auto record = Make<Protocol::HeroSimple>();
            record->hero = Int(hero, "hero");
            record->unlockState = Int(hero, "unlockState");
            record->favor = Int(hero, "favor");
            record->favorLv = Int(hero, "favorLv");
            record->curSkin = Int(hero, "curSkin");
            library->heros->push_back(record);
        }
        for (const LuaTable& favour : Array(table, "dailyFavors")) {
            const auto record = Make<Protocol::HeroDailyFavor>();
            record->hero = Int(favour, "hero");
            record->totalFavor = Int(favour, "totalFavor");
            record->battleFavor = Int(favour, "battleFavor");
            library->dailyFavors->push_back(record);
        }
        library->rewardInfo = Make<Protocol::HeroFavorRewardInfo>();
        // The ids lie two tables deep, as `rewardInfo.rewardId`, and both tables must be there
        // even when nothing has been claimed.
        const LuaTable ids = Child(Child(table, "rewardInfo"), "rewardId", "rewardInfo");
        // Lua arrays start at 1, so the length itself is the last slot.
        for (int64_t slot = 1; slot <= ids.Length(); ++slot) {
            library->rewardInfo->rewardId->push_back(Int(ids, slot, "rewardId"));
        }
        return library;
    }

private:
    // `within` only serves the error text, to tell a nested key from one at the top.
    static LuaTable Child(const LuaTable& table, std::string_view key, std::string_view within = "the library") {
        const LuaValue value = table.Get(key);
        if (value.Type() != LuaType::Table)
            throw engine::Error(Format("The hero library's \"{0}\" in {1} is no table", key, within));
        return value.As<LuaTable>();
    }

    // One entry of another kind rejects the whole array, and with it the library; nothing is
    // skipped.
    static std::vector<LuaTable> Array(const LuaTable& table, std::string_view key) {
        const LuaTable array = Child(table, key);
        std::vector<LuaTable> entries;
        for (int64_t slot = 1; slot <= array.Length(); ++slot) {
            const LuaValue entry = array.Get(slot);
            if (entry.Type() != LuaType::Table) {
                throw engine::Error(Format("Entry {0} of the hero library's \"{1}\" is no table", slot, key));
            }
            entries.push_back(entry.As<LuaTable>());
        }
        return entries;
    }

    // The key is a field name or an array slot. `name` is what the error shows, so that a bad slot
    // is reported under the name of its array.
    static int32_t Int(const LuaTable& table, binding::Argument key, std::string_view name) {
        const LuaValue value = table.Get(key);
        if (value.Type() != LuaType::Integer) {
            throw engine::Error(Format("The hero library's \"{0}\" holds something that is no integer", name));
        }
        return value.As<int32_t>();
    }

    static int32_t Int(const LuaTable& table, std::string_view key) { return Int(table, key, key); }
};

}  // namespace

QVGameHeroMgr::QVGameHeroMgr() = default;

void QVGameHeroMgr::Init() {
    throw engine::Error("QVGameHeroMgr.Init is not implemented");
}

void QVGameHeroMgr::UnInit() {
    throw engine::Error("QVGameHeroMgr.UnInit is not implemented");
}

void QVGameHeroMgr::Init(Ref<Protocol::HeroLibrarySimple> library, Ref<List<Ref<Protocol::HeroEquipSimple>>> equips) {
    if (!library) return QVLog::Error("No hero library to keep; the heroes stay as they were");
    // The rewards that one account has claimed are not claimed for the next.
    auto account = std::pair(PlayerData::LoggedInUserId(), ZR::Framework::GamePatcher::serverTag);
    // Compared before the new account is stored. On the very first call there is nothing to
    // compare with, and rewards noted earlier stay.
    if (initAccount && *initAccount != account) rewardList->clear();
    initAccount = std::move(account);

    heroList->clear();
    // The library's own list is kept, not a copy of its entries.
    dailyFavors = library->dailyFavors;
    if (library->rewardInfo) {
        // Merged into the claimed rewards rather than replacing them, so ids noted since the last
        // Init are not lost.
        for (int32_t id : *library->rewardInfo->rewardId) SetFavorRewardList(id);
    }
    for (const Ref<Protocol::HeroSimple>& record : *library->heros) {
        if (!record) continue;
        const auto hero = Make<ZRHero>();
        hero->heroId = record->hero;
        hero->lockType = static_cast<LockType>(record->unlockState);
        hero->favor = record->favor;
        hero->favorLv = record->favorLv;
        hero->curSkin = record->curSkin;
        // Set first, so that a hero without an equipment record still has a list to walk.
        hero->equipList = EmptySlots();
        if (equips) {
            for (const Ref<Protocol::HeroEquipSimple>& equip : *equips) {
                // The search goes on after a match, so with several records for one hero the last
                // one counts.
                if (equip && equip->hero == hero->heroId) hero->equipList = equip->equips;
            }
        }
        heroList->push_back(hero);
    }
}

void QVGameHeroMgr::SyncFromLuaTable(binding::LuaTable table) {
    // The table is read in full before Init runs. If the reader throws, the heroes and rewards are
    // still as they were.
    Init(LibraryReader().Read(table));
}

void QVGameHeroMgr::InitHeroEquip(int32_t heroId, Ref<List<int32_t>> equips) {
    if (!equips) return QVLog::Error("No equipment for hero {0}; it keeps its own", heroId);
    for (const Ref<ZRHero>& hero : *heroList) {
        if (hero->heroId == heroId) hero->equipList = equips;
    }
}

// Changes a hero in place and keeps a copy of its former values for GetPreChangeHeroCache. The
// copy is a separate record, since the hero itself is about to be overwritten, and it leaves out
// the equipment.
void QVGameHeroMgr::ApplyChange(const Ref<ZRHero>& hero, int32_t id, int32_t lockType, int32_t favor, int32_t favorLv,
                                int32_t curSkin) {
    const auto unlocked = static_cast<int32_t>(LockType::Unlocked);
    if (hero) {
        const auto before = Make<ZRHero>();
        before->heroId = hero->heroId;
        before->lockType = hero->lockType;
        before->favor = hero->favor;
        before->favorLv = hero->favorLv;
        before->curSkin = hero->curSkin;
        preChangeHeroCache = before;
        // Has to be tested before the new lock state is written. Only the step from locked to
        // unlocked marks the hero as new; a further update of an unlocked hero sets no marker.
        if (lockType == unlocked && hero->lockType != LockType::Unlocked) {
            GameLocalDataManager::SetInt(Format(GameLocalDataManager::RP_NEWGIRL, id), kNewHeroMarker);
        }
        hero->lockType = static_cast<LockType>(lockType);
        hero->favor = favor;
        hero->favorLv = favorLv;
        hero->curSkin = curSkin;
    }
    // Also sent when there was no hero to change, so the event alone does not prove that anything
    // is different.
    QVLuaManager::FireEventToLua("OnHeroUpdateRes");
}

// Changes the hero if the player has it and otherwise adds it. Adding leaves the copy of former
// values alone, so that may still describe another hero.
void QVGameHeroMgr::SetHeroByLuaData(int32_t id, int32_t lockType, int32_t favor, int32_t favorLv, int32_t curSkin) {
    if (const Ref<ZRHero> hero = Get(id)) return ApplyChange(hero, id, lockType, favor, favorLv, curSkin);
    const auto hero = Make<ZRHero>();
    hero->heroId = id;
    hero->lockType = static_cast<LockType>(lockType);
    hero->favor = favor;
    hero->favorLv = favorLv;
    hero->curSkin = curSkin;
    if (hero->lockType == LockType::Unlocked) {
        // The marker for this one hero is set only if it arrives unlocked, while the general one
        // below is set for any added hero.
        GameLocalDataManager::SetInt(Format(GameLocalDataManager::RP_NEWGIRL, id), kNewHeroMarker);
    }
    hero->equipList = EmptySlots();
    heroList->push_back(hero);
    GameLocalDataManager::SetInt(GameLocalDataManager::RP_NEWHERO, kNewHeroMarker);
    // Sent last, when the hero is already in the list for a script that asks for it.
    QVLuaManager::FireEventToLua("OnHeroUpdateRes");
}

void QVGameHeroMgr::SetHero(Ref<Protocol::HeroSimple> record) {
    if (!record) return QVLog::Error("No hero record to apply");
    // A hero that the player does not have is not made here: only the scripts add heroes.
    ApplyChange(Get(record->hero), record->hero, record->unlockState, record->favor, record->favorLv, record->curSkin);
}

// Keeps each id once, so Init can pass in the same library again without the list growing.
void QVGameHeroMgr::SetFavorRewardList(int32_t rewardId) {
    if (!engine::Contains(*rewardList, rewardId)) rewardList->push_back(rewardId);
}

void QVGameHeroMgr::ClearPreChangeHeroCache() {
    preChangeHeroCache = nullptr;
}

int32_t QVGameHeroMgr::GetTotalLevel() {
    return PlayerData::LoggedInLevel();
}

// Null when the player does not have the hero; SetHeroByLuaData and GetAllHero rely on that to
// tell when to make a record.
Ref<ZRHero> QVGameHeroMgr::Get(int32_t id) {
    for (const Ref<ZRHero>& hero : *heroList) {
        if (hero->heroId == id) return hero;
    }
    return nullptr;
}

// The kept list itself, including heroes that are still locked. The next Init empties and refills
// it under whoever holds it.
Ref<List<Ref<ZRHero>>> QVGameHeroMgr::GetHasHero() {
    return heroList;
}

Ref<List<Ref<ZRHero>>> QVGameHeroMgr::GetUnlockHero() {
    const auto unlocked = MakeList<Ref<ZRHero>>();
    for (const Ref<ZRHero>& hero : *heroList) {
        if (hero->lockType == LockType::Unlocked) unlocked->push_back(hero);
    }
    return unlocked;
}

// Job 0 asks for all heroes, even those without a table row. For any other job a row fits if it
// lists that job or 0: for job 3, the lists {0} and {1, 3} fit and {1, 2} does not. Heroes without
// a row are then left out.
Ref<List<Ref<ZRHero>>> QVGameHeroMgr::OfJob(const List<Ref<ZRHero>>& heroes, int32_t job) {
    const auto found = MakeList<Ref<ZRHero>>();
    for (const Ref<ZRHero>& hero : heroes) {
        if (job == 0) {
            found->push_back(hero);
        } else if (const Ref<Table::HeroesDefine> row = hero->GetInfo()) {
            const Ref<List<int32_t>> jobs = row->Jobs();
            if (engine::Contains(*jobs, 0) || engine::Contains(*jobs, job)) found->push_back(hero);
        }
    }
    return found;
}

Ref<List<Ref<ZRHero>>> QVGameHeroMgr::GetHasHeroByJob(int32_t job) {
    return OfJob(*heroList, job);
}

// Unlike GetHasHeroByJob, this also covers heroes that the player does not have, as the locked
// records from GetAllHero.
Ref<List<Ref<ZRHero>>> QVGameHeroMgr::GetHasHerosByJob(int32_t job) {
    return OfJob(*GetAllHero(), job);
}

// Goes by the table, not by the player's list: a hero whose row has no favour is missing even if
// the player has it. Records made here for missing heroes are not added to the list, so changes to
// them are gone at the next call.
Ref<List<Ref<ZRHero>>> QVGameHeroMgr::GetAllHero() {
    const auto all = MakeList<Ref<ZRHero>>();
    for (const Ref<Table::HeroesDefine>& row : *Cards()->Heroes) {
        if (row->HaveFavor() != Table::HaveFavor::yes) continue;
        Ref<ZRHero> hero = Get(row->ID());
        if (!hero) {
            hero = Make<ZRHero>();
            hero->heroId = row->ID();
            hero->lockType = LockType::Lock;
        }
        all->push_back(hero);
    }
    return all;
}

Ref<List<Ref<Table::ClassDefine>>> QVGameHeroMgr::GetHasHeroJob() {
    const auto jobs = MakeList<Ref<Table::ClassDefine>>();
    for (const Ref<Table::ClassDefine>& row : *Cards()->Class) {
        // Locked heroes count too, as the search runs over the whole kept list.
        if (!GetHasHeroByJob(row->ID())->empty()) jobs->push_back(row);
    }
    return jobs;
}

Ref<ZRHero> QVGameHeroMgr::GetPreChangeHeroCache() {
    return preChangeHeroCache;
}

bool QVGameHeroMgr::CheckNewGirl() {
    for (const Ref<ZRHero>& hero : *heroList) {
        if (hero->lockType == LockType::Unlocked &&
            GameLocalDataManager::HasKey(Format(GameLocalDataManager::RP_NEWGIRL, hero->heroId))) {
            return true;
        }
    }
    return false;
}

bool QVGameHeroMgr::CheckHasEquip(int32_t heroId) {
    for (const Ref<ZRHero>& hero : *heroList) {
        if (hero->heroId != heroId) continue;
        for (int32_t equip : *hero->equipList) {
            if (equip != 0) return true;
        }
    }
    return false;
}

Ref<CharacterLevelDefine> QVGameHeroMgr::GetLevelInfo(int32_t level) {
    return Cards()->GetCharacterLevelByLevel(level);
}

// The experience totals at which a level begins and ends. `NeedEXP` is read as a running total, so
// a level begins where the row before it ends: with 100 for level 1 and 250 for level 2, level 2
// gives {100, 250}. Level 1 begins at 0 without a lookup for level 0.
std::pair<int32_t, int32_t> QVGameHeroMgr::LevelBounds(int32_t level) {
    // A missing row has been logged by the lookup, and counts as ending at 0.
    const auto needed = [this](int32_t at) {
        const Ref<CharacterLevelDefine> row = GetLevelInfo(at);
        return row ? row->NeedEXP() : 0;
    };
    return {level == 1 ? 0 : needed(level - 1), needed(level)};
}

// The player's experience is a running total as well, so the start of the level is taken off both
// sides. With bounds {100, 250} and 160 experience this gives 60 / 150, or 0.4, and GetExp shows
// "60/150".
float QVGameHeroMgr::GetExpRatio() {
    const auto [base, need] = LevelBounds(PlayerData::LoggedInLevel());
    const int32_t gained = PlayerData::LoggedInExp() - base;
    return static_cast<float>(gained) / static_cast<float>(need - base);
}

std::string QVGameHeroMgr::GetExp() {
    const auto [base, need] = LevelBounds(PlayerData::LoggedInLevel());
    return Format("{0}/{1}", PlayerData::LoggedInExp() - base, need - base);
}

engine::OrderedMap<HeroAttribute, std::vector<int32_t>> QVGameHeroMgr::GetChangedAttributes(int32_t beforeLevel,
                                                                                            int32_t newLevel) {
    engine::OrderedMap<HeroAttribute, std::vector<int32_t>> changed;
    const Ref<CharacterLevelDefine> before = GetLevelInfo(beforeLevel);
    const Ref<CharacterLevelDefine> after = GetLevelInfo(newLevel);
    // A missing row gives an empty map, which the caller cannot tell from two levels with equal
    // values.
    if (!before || !after) return changed;
    for (const auto& [attribute, column, nameId] : kAttributes) {
        const int32_t was = ((*before).*column)();
        const int32_t now = ((*after).*column)();
        // The old value comes first: an attack that goes from 2 to 3 is stored as {2, 3}.
        if (was != now) changed[attribute] = {was, now};
    }
    return changed;
}

std::string QVGameHeroMgr::GetStringByAttribute(HeroAttribute attribute) {
    for (const AttributeColumn& known : kAttributes) {
        if (known.attribute == attribute) return TableString::Get(known.nameId);
    }
    return "";
}

}  // namespace QVClient
