// The player's heroes as the scripts feed them from the server, the favour gained today and the favour rewards
// claimed, and the answers of the hero screens: level progress, level attributes, heroes by job and new-hero markers.
//
//   QVGameHeroMgr::Ins()->Init(enterReply->heroLibrary, enterReply->heroEquips);
//   for (const Ref<ZR::ZRHero>& hero : *QVGameHeroMgr::Ins()->GetHasHeroByJob(job)) Show(hero);

#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "binding/lua_handle.h"
#include "core/runtime/singleton.h"
#include "engine/object/map.h"
#include "player/zr_hero.h"
#include "protocol/records/heroes.h"

namespace Table {
class ClassDefine;
}

namespace QVClient {

/// What a level row sets, each named after its column.
enum class HeroAttribute : int32_t {
    MaxHp,
    MaxMana,
    TemMana,
    Attack,
    HandNum,
    Draw,
    HeroSkillCD,
    UnlockWeapon,
    UnlockArmor,
    UnlockOther1,
    UnlockOther2,
};

class QVGameHeroMgr : public QVSingleton<QVGameHeroMgr> {
public:
    QVGameHeroMgr();

    // The heroes need no set-up, and both of these throw.
    void Init() override;
    void UnInit() override;

    /// Replaces the heroes, each with four empty equipment slots unless `equips` gives its own list, and the daily
    /// favours with the library's list; adds the claimed rewards. The claimed rewards of another account or server
    /// are dropped first.
    void Init(Ref<Protocol::HeroLibrarySimple> library, Ref<List<Ref<Protocol::HeroEquipSimple>>> equips = {});
    /// `Init` from the scripts' form of the library, without equipment. A table that lacks a key throws before
    /// anything changes.
    void SyncFromLuaTable(binding::LuaTable table);
    /// Every hero of that id takes this very list.
    void InitHeroEquip(int32_t heroId, Ref<List<int32_t>> equips);
    /// Updates or adds the hero, keeps its values before the change, sets the new-hero markers and tells the scripts
    /// with "OnHeroUpdateRes".
    void SetHeroByLuaData(int32_t id, int32_t lockType, int32_t favor, int32_t favorLv, int32_t curSkin);
    NO_SCRIPT void SetHero(Ref<Protocol::HeroSimple> record);
    void SetFavorRewardList(int32_t rewardId);
    void ClearPreChangeHeroCache();
    NO_SCRIPT int32_t GetTotalLevel();

    Ref<ZR::ZRHero> Get(int32_t id);
    /// The list itself.
    Ref<List<Ref<ZR::ZRHero>>> GetHasHero();
    Ref<List<Ref<ZR::ZRHero>>> GetUnlockHero();
    /// Heroes of the job; job 0, or a hero whose jobs hold 0, matches every job.
    Ref<List<Ref<ZR::ZRHero>>> GetHasHeroByJob(int32_t job);
    Ref<List<Ref<ZR::ZRHero>>> GetHasHerosByJob(int32_t job);
    /// One for each favour hero of the table: the player's own, or a locked stand-in that is not kept.
    Ref<List<Ref<ZR::ZRHero>>> GetAllHero();
    /// The classes that have a hero of the player's.
    Ref<List<Ref<Table::ClassDefine>>> GetHasHeroJob();
    Ref<ZR::ZRHero> GetPreChangeHeroCache();
    /// Whether an unlocked hero still carries its new-hero marker.
    bool CheckNewGirl();
    bool CheckHasEquip(int32_t heroId);

    Ref<Table::CharacterLevelDefine> GetLevelInfo(int32_t level);
    /// The account's progress through its level, from 0 to 1.
    float GetExpRatio();
    /// Such as "30/120": the experience gained in the level, and what the level takes.
    std::string GetExp();
    /// The attributes that differ between the two levels, in attribute order, each with its two values.
    engine::OrderedMap<HeroAttribute, std::vector<int32_t>> GetChangedAttributes(int32_t beforeLevel, int32_t newLevel);
    /// Empty for a value that names no attribute.
    std::string GetStringByAttribute(HeroAttribute attribute);

    /// The claimed favour rewards, each once.
    const Ref<List<int32_t>> rewardList = MakeList<int32_t>();
    Ref<List<Ref<Protocol::HeroDailyFavor>>> dailyFavors = MakeList<Ref<Protocol::HeroDailyFavor>>();

private:
    /// The experience at which the level starts, and at which it ends.
    std::pair<int32_t, int32_t> LevelBounds(int32_t level);
    void ApplyChange(const Ref<ZR::ZRHero>& hero, int32_t id, int32_t lockType, int32_t favor, int32_t favorLv,
                     int32_t curSkin);
    Ref<List<Ref<ZR::ZRHero>>> OfJob(const List<Ref<ZR::ZRHero>>& heroes, int32_t job);

    const Ref<List<Ref<ZR::ZRHero>>> heroList = MakeList<Ref<ZR::ZRHero>>();
    Ref<ZR::ZRHero> preChangeHeroCache;
    /// The user id and server tag of the last `Init`.
    std::optional<std::pair<std::string, std::string>> initAccount;
};

}  // namespace QVClient
