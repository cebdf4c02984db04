// The heroes as the scripts feed them, the claimed rewards of each account, the new-hero markers and the answers of
// the hero screens.

#include <gmock/gmock.h>

#include "boot/update/patcher/game_patcher.h"
#include "core/settings/game_local_data_manager.h"
#include "net/login/qv_game_account_mgr.h"
#include "player/qv_game_hero_mgr.h"
#include "player_fixture.h"
#include "tables/rows/decks.h"
#include "tables/rows/heroes.h"

namespace QVClient {
namespace {

using testing::ElementsAre, testing::IsEmpty;
using ZR::GameLocalDataManager, ZR::ZRHero, Table::LockType;

// Hero 2 has job 0, which fits every job, and no favour, which keeps it out of GetAllHero. Heroes
// 1 and 3 belong to one job each.
constexpr auto kHeroes = R"(
    { ID = 1, Jobs = { 1 }, HaveFavor = "yes" },
    { ID = 2, Jobs = { 0 }, HaveFavor = "no" },
    { ID = 3, Jobs = { 2 }, HaveFavor = "yes" })";

// NeedEXP is a running total: level 3 spans 500 - 300 = 200 points. HandNum is equal throughout
// and so never shows up as changed, and the first row leaves out UnlockOther2, which then reads as
// 0.
constexpr auto kLevels = R"(
    { Level = 1, NeedEXP = 120, MaxHp = 30, HandNum = 4 },
    { Level = 2, NeedEXP = 300, MaxHp = 32, HandNum = 4, UnlockOther2 = 1 },
    { Level = 3, NeedEXP = 500, MaxHp = 32, HandNum = 4, UnlockOther2 = 1 })";

// The tests use three unlock states: 0 is locked, 1 becomes LockType::Challenge and 2 is unlocked.
// The favour of 40 serves later as the former value of a changed hero.
Ref<Protocol::HeroSimple> HeroRecord(int32_t hero, int32_t unlockState) {
    const auto record = Make<Protocol::HeroSimple>();
    record->hero = hero;
    record->unlockState = unlockState;
    record->favor = 40;
    record->favorLv = 1;
    record->curSkin = 101;
    return record;
}

// Creates rewardInfo even for an empty reward list; a test that needs a library without it sets it
// to null afterwards.
Ref<Protocol::HeroLibrarySimple> Library(std::vector<Ref<Protocol::HeroSimple>> heroes, std::vector<int32_t> rewards) {
    const auto library = Make<Protocol::HeroLibrarySimple>();
    library->heros->assign(heroes.begin(), heroes.end());
    library->rewardInfo = Make<Protocol::HeroFavorRewardInfo>();
    library->rewardInfo->rewardId->assign(rewards.begin(), rewards.end());
    return library;
}

// Keeps the order of the list, so the comparisons check the order of the heroes too.
std::vector<int32_t> IdsOf(const List<Ref<ZRHero>>& heroes) {
    std::vector<int32_t> ids;
    for (const Ref<ZRHero>& hero : heroes) ids.push_back(hero->heroId);
    return ids;
}

class HeroMgrTest : public PlayerFixture {
protected:
    HeroMgrTest() {
        ZR::Framework::GamePatcher::serverTag = "moor";
        Start({{"Heroes", kHeroes},
               {"Class", "{ ID = 1 }, { ID = 2 }, { ID = 3 }"},
               {"CharacterLevel", kLevels},
               {"Strings", R"({ ID = 99, Text = "Life" }, { ID = 109, Text = "Charm" })"}});
    }
    // The tag is static and outlives the fixture, and a test may change it again, so it is put
    // back here.
    ~HeroMgrTest() override { ZR::Framework::GamePatcher::serverTag = savedTag; }

    // Member initialisers run before the constructor's body, so this catches the tag before "moor"
    // overwrites it. Moving the saving into the body after that assignment would lose the former
    // value.
    const std::string savedTag = ZR::Framework::GamePatcher::serverTag;
    const Ref<QVGameHeroMgr> heroes = QVGameHeroMgr::Ins();
};

TEST_F(HeroMgrTest, TheLibraryReplacesTheHeroesWithTheirEquipment) {
    const auto equip = Make<Protocol::HeroEquipSimple>();
    equip->hero = 1;
    // Only hero 1 has an equipment record. Hero 3 must get four empty slots of its own instead of
    // a null list.
    equip->equips->assign({0, 5001, 0, 0});
    const auto library = Library({HeroRecord(1, 2), HeroRecord(3, 0)}, {3});
    const auto favour = Make<Protocol::HeroDailyFavor>();
    library->dailyFavors->push_back(favour);
    heroes->Init(library, MakeList<Ref<Protocol::HeroEquipSimple>>({equip}));

    EXPECT_THAT(IdsOf(*heroes->GetHasHero()), ElementsAre(1, 3));
    // The hero takes over the list of the record itself, while the dereferenced checks compare
    // contents.
    EXPECT_EQ(heroes->Get(1)->equipList, equip->equips);
    EXPECT_THAT(*heroes->Get(3)->equipList, ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(heroes->Get(3)->curSkin, 101);
    EXPECT_EQ(heroes->dailyFavors, library->dailyFavors);
    EXPECT_TRUE(heroes->CheckHasEquip(1));
    // Slots that hold 0 are empty, so a list of four zeros counts as no equipment; one other id,
    // like 5001 above, is enough.
    EXPECT_FALSE(heroes->CheckHasEquip(3));
    // Hero 3 came with state 0: it is held, yet not unlocked.
    EXPECT_THAT(IdsOf(*heroes->GetUnlockHero()), ElementsAre(1));
    // Loading a library fires no event at the scripts.
    EXPECT_EQ(Heard(), "");

    const auto gear = MakeList<int32_t>({0, 0, 7, 0});
    heroes->InitHeroEquip(3, gear);
    EXPECT_EQ(heroes->Get(3)->equipList, gear);
    EXPECT_TRUE(heroes->CheckHasEquip(3));
    // Without a list from the scripts the hero keeps its equipment.
    heroes->InitHeroEquip(3, nullptr);
    EXPECT_TRUE(TakeError("No equipment for hero 3"));
    EXPECT_EQ(heroes->Get(3)->equipList, gear);
    EXPECT_TRUE(heroes->CheckHasEquip(3));
}

TEST_F(HeroMgrTest, ClaimedRewardsGrowForOneAccountAndStartAfreshForTheNext) {
    // For the same account a second library adds to the claimed rewards instead of replacing them,
    // and a reward named twice stays single: {3, 4}, then {4, 5}, then 5 give 3, 4, 5.
    heroes->Init(Library({}, {3, 4}));
    heroes->Init(Library({}, {4, 5}));
    heroes->SetFavorRewardList(5);
    EXPECT_THAT(*heroes->rewardList, ElementsAre(3, 4, 5));

    // Another login, on another server, whose library lists no reward.
    ZR::Framework::GamePatcher::serverTag = "tide";
    // A null rewardInfo must be accepted and must still drop the rewards of the former login.
    const auto none = Library({}, {});
    none->rewardInfo = nullptr;
    heroes->Init(none);
    EXPECT_THAT(*heroes->rewardList, IsEmpty());
    heroes->Init(Library({}, {9}));
    EXPECT_THAT(*heroes->rewardList, ElementsAre(9));

    // Another account on the same server.
    QVGameAccountMgr::Ins()->SetUIDLocal("40417");
    // The server tag is unchanged here, so the user id alone has to separate the accounts.
    heroes->Init(Library({}, {2}));
    EXPECT_THAT(*heroes->rewardList, ElementsAre(2));
    QVGameAccountMgr::Ins()->SetUIDLocal("");
}

TEST_F(HeroMgrTest, TheScriptsFormIsReadWholeOrNotAtAll) {
    heroes->SyncFromLuaTable(Lua<binding::LuaTable>(R"(return {
        heros = { { hero = 1, unlockState = 2, favor = 3, favorLv = 4, curSkin = 5 } },
        dailyFavors = { { hero = 1, totalFavor = 10, battleFavor = 2 } },
        rewardInfo = { rewardId = { 8 } } })"));
    EXPECT_EQ(heroes->Get(1)->favorLv, 4);
    // The scripts' form carries no equipment, so the hero starts with four empty slots.
    EXPECT_THAT(*heroes->Get(1)->equipList, ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(heroes->dailyFavors->at(0)->totalFavor, 10);
    EXPECT_THAT(*heroes->rewardList, ElementsAre(8));

    // One fault each: no rewardInfo, a hero without curSkin, a number where a daily favour table
    // belongs, and a text as reward id.
    const std::string_view broken[] = {
        "{ heros = {}, dailyFavors = {} }",
        "{ heros = { { hero = 3, unlockState = 2, favor = 3, favorLv = 4 } }, dailyFavors = {}, rewardInfo = { "
        "rewardId = {} } }",
        "{ heros = {}, dailyFavors = { 7 }, rewardInfo = { rewardId = {} } }",
        "{ heros = {}, dailyFavors = {}, rewardInfo = { rewardId = { 'x' } } }",
    };
    for (std::string_view table : broken) {
        SCOPED_TRACE(table);
        EXPECT_THROW(heroes->SyncFromLuaTable(Lua<binding::LuaTable>(Format("return {0}", table))), engine::Error);
        // Hero 1 from the good table must survive. Storing the heroes before the rest is read
        // would leave an empty list or hero 3 here.
        EXPECT_THAT(IdsOf(*heroes->GetHasHero()), ElementsAre(1));
    }
}

TEST_F(HeroMgrTest, AChangedHeroKeepsItsFormerValuesAndNewHeroesAreMarked) {
    heroes->Init(Library({HeroRecord(1, 1), HeroRecord(3, 2)}, {}));
    // The marker has a key for each hero, formed by putting the id into RP_NEWGIRL.
    const auto marker = [](int32_t id) {
        return GameLocalDataManager::HasKey(Format(GameLocalDataManager::RP_NEWGIRL, id));
    };

    // Hero 3 was already unlocked, so this is a mere change of values: no marker, while the cache
    // keeps a copy with the former favour of 40 beside the hero's new 50.
    heroes->SetHeroByLuaData(3, 2, 50, 2, 7);
    EXPECT_FALSE(marker(3));
    EXPECT_EQ(heroes->GetPreChangeHeroCache()->favor, 40);
    EXPECT_EQ(heroes->Get(3)->favor, 50);
    EXPECT_FALSE(heroes->CheckNewGirl());

    // Hero 1 goes from state 1 to 2 and gets its own marker. RP_NEWHERO stays unset because the
    // hero was already in the library.
    heroes->SetHeroByLuaData(1, 2, 41, 1, 101);
    EXPECT_TRUE(marker(1));
    EXPECT_FALSE(GameLocalDataManager::HasKey(GameLocalDataManager::RP_NEWHERO));
    EXPECT_EQ(heroes->GetPreChangeHeroCache()->lockType, LockType::Challenge);
    EXPECT_TRUE(heroes->CheckNewGirl());
    heroes->ClearPreChangeHeroCache();

    // Hero 2 was not held before, so both markers are set, it joins at the end of the list, and
    // there are no former values to cache.
    heroes->SetHeroByLuaData(2, 2, 0, 0, 0);
    EXPECT_TRUE(marker(2));
    EXPECT_TRUE(GameLocalDataManager::HasKey(GameLocalDataManager::RP_NEWHERO));
    EXPECT_FALSE(heroes->GetPreChangeHeroCache());
    EXPECT_THAT(IdsOf(*heroes->GetHasHero()), ElementsAre(1, 3, 2));
    EXPECT_THAT(*heroes->Get(2)->equipList, ElementsAre(0, 0, 0, 0));
    EXPECT_EQ(Heard(), "OnHeroUpdateRes OnHeroUpdateRes OnHeroUpdateRes");

    heroes->SetHero(HeroRecord(1, 0));
    EXPECT_EQ(heroes->Get(1)->lockType, LockType::Lock);
    // The hero table has no row 9, so the record is neither stored nor marked.
    heroes->SetHero(HeroRecord(9, 2));
    EXPECT_FALSE(heroes->Get(9));
    EXPECT_FALSE(marker(9));
    Heard();
}

TEST_F(HeroMgrTest, JobsAndFavourHeroes) {
    // Without a library the heroes come from the table rows with favour, as locked entries whose
    // equipment list is empty rather than four zeros.
    EXPECT_THAT(IdsOf(*heroes->GetAllHero()), ElementsAre(1, 3));
    EXPECT_EQ(heroes->GetAllHero()->at(0)->lockType, LockType::Lock);
    EXPECT_THAT(*heroes->GetAllHero()->at(0)->equipList, IsEmpty());
    EXPECT_THAT(*heroes->GetHasHero(), IsEmpty());

    heroes->Init(Library({HeroRecord(1, 2), HeroRecord(2, 2)}, {}));
    // Once a hero is held, the full list hands out that same object instead of a locked entry.
    EXPECT_EQ(heroes->GetAllHero()->at(0), heroes->Get(1));
    // Job 0 asks for every held hero. Jobs 1 and 2 find their own heroes and hero 2, which fits
    // any job; hero 3 is missing for job 2 because it is not held.
    EXPECT_THAT(IdsOf(*heroes->GetHasHeroByJob(0)), ElementsAre(1, 2));
    EXPECT_THAT(IdsOf(*heroes->GetHasHeroByJob(1)), ElementsAre(1, 2));
    EXPECT_THAT(IdsOf(*heroes->GetHasHeroByJob(2)), ElementsAre(2));
    // Differs from the call above in more than one letter: it answers hero 3, which the library
    // lacks, and leaves out hero 2 with its job 0.
    EXPECT_THAT(IdsOf(*heroes->GetHasHerosByJob(2)), ElementsAre(3));
    std::vector<int32_t> jobs;
    const auto classes = heroes->GetHasHeroJob();
    for (const auto& row : *classes) jobs.push_back(row->ID());
    EXPECT_THAT(jobs, ElementsAre(1, 2, 3));
}

TEST_F(HeroMgrTest, LevelsTheirProgressAndTheirChangedAttributes) {
    // The levels are the account's.
    const Ref<QVGameAccountMgr> account = QVGameAccountMgr::Ins();
    account->SetLevel(1);
    account->SetExp(30);
    // 30 of 120 is 0.25, which a float holds exactly, so a plain equality check is enough.
    EXPECT_EQ(heroes->GetExpRatio(), 0.25f);
    EXPECT_EQ(Make<ZRHero>()->ExpRatio(), 0.25f);
    EXPECT_EQ(heroes->GetExp(), "30/120");
    // Level() answers the account's level plus one, while GetLevelInfo() gives the row of the
    // level itself.
    EXPECT_EQ(Make<ZRHero>()->Level(), 2);
    EXPECT_EQ(Make<ZRHero>()->GetLevelInfo(), heroes->GetLevelInfo(1));
    EXPECT_EQ(heroes->GetTotalLevel(), 1);
    account->SetLevel(3);
    account->SetExp(350);
    // Progress counts within the level: 350 - 300 = 50 of 500 - 300 = 200.
    EXPECT_EQ(heroes->GetExpRatio(), 0.25f);
    EXPECT_EQ(heroes->GetExp(), "50/200");
    EXPECT_EQ(Make<ZRHero>()->GetLevelInfo(), heroes->GetLevelInfo(3));
    // The table ends at level 3; Level() still answers for an account beyond it.
    account->SetLevel(5);
    EXPECT_EQ(Make<ZRHero>()->Level(), 6);

    // Each entry pairs the old value with the new one. NeedEXP also differs between the rows but
    // is not listed, which is why levels 2 and 3 below show no change.
    const auto changed = heroes->GetChangedAttributes(1, 3);
    const std::vector<std::pair<HeroAttribute, std::vector<int32_t>>> listed(changed.begin(), changed.end());
    EXPECT_THAT(listed, ElementsAre(std::pair(HeroAttribute::MaxHp, std::vector{30, 32}),
                                    std::pair(HeroAttribute::UnlockOther2, std::vector{0, 1})));
    EXPECT_TRUE(heroes->GetChangedAttributes(2, 3).empty());
    EXPECT_EQ(heroes->GetStringByAttribute(HeroAttribute::MaxHp), "Life");
    EXPECT_EQ(heroes->GetStringByAttribute(HeroAttribute::UnlockOther2), "Charm");
    EXPECT_EQ(heroes->GetStringByAttribute(HeroAttribute(11)), "");
}

}  // namespace
}  // namespace QVClient
