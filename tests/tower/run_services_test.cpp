// The run's silver, hero and camp as the host sees them: held values, questions answered by the scripts, and the
// camp's recovery text.

#include <gmock/gmock.h>

#include "engine/object/format.h"
#include "protocol/records/tower_nodes.h"
#include "tables/card.h"
#include "tables/logger.h"
#include "tables/zr_table.h"
#include "tower/infi_asset_service.h"
#include "tower/infi_camp_service.h"
#include "tower/infi_char_service.h"
#include "tower_fixture.h"

namespace ZR {
namespace {

// At difficulty 3 the cuts of rows 1 and 3 add up to 5 + 10 = 15; row 2 has another effect, so its
// 50 must not count. The Strings row lays out the recovery text: base percentage, hit points,
// signed change and color.
const std::map<std::string, std::string> kTables = {
    {"Strings", R"({ ID = 1200, Text = "{0}%|{1}|{2}|{3}" })"},
    {"InfiGlobal", R"({ Recover = 30, DropCardLimit = 2, RedColor = "#C8503C", GreenColor = "#64A050" })"},
    {"InfiDifficulty", R"({ ID = 1, DifficultyEffect = "LessRecover", Data01 = 5 },
                         { ID = 2, DifficultyEffect = "MoreElite", Data01 = 50 },
                         { ID = 3, DifficultyEffect = "LessRecover", Data01 = 10 })"},
    {"Heroes", R"({ ID = 4, Name = "Fen Walker" })"},
};

class RunServicesTest : public TowerFixture {
protected:
    RunServicesTest() : TowerFixture(kTables) { Heard(); }
};

TEST_F(RunServicesTest, SilverIsHeldAndEveryWriteTellsTheScripts) {
    const Ref<InfiAssetService> assets = InfiAssetService::Instance();
    assets->SetSilver(30);
    assets->SetSilver(30);
    EXPECT_EQ(assets->Silver(), 30);
    // The second write of 30 is announced like the first, so OnUpdateRes does not mean that the
    // amount differs.
    EXPECT_EQ(Heard(), "OnUpdateRes OnUpdateRes");
}

TEST_F(RunServicesTest, DeckAndTreasureQuestionsAreAnsweredByTheScriptsAtTheTimeOfAsking) {
    const Ref<InfiAssetService> assets = InfiAssetService::Instance();
    // The answers are set after the service is fetched, and the soul lists are changed again
    // below, so a copy taken earlier would give wrong results.
    Lua("run.cards = 3; run.full = true; run.has = { 7 }; run.treasures = { 501 }; run.souls = { 502 }");
    EXPECT_EQ(assets->GetCurCardCount(), 3);
    EXPECT_TRUE(assets->CheckHandCardCountLimit());
    EXPECT_TRUE(assets->IfHandCardExist(7));
    EXPECT_FALSE(assets->IfHandCardExist(8));
    EXPECT_TRUE(assets->IfAllCardUpgradeToMost() == false);
    EXPECT_TRUE(assets->IfTreasureExist(501));
    EXPECT_TRUE(assets->HasSoul());
    // With an id the question goes to another script function, HasSoulByID, which looks for that
    // soul; without one, any soul will do.
    EXPECT_TRUE(assets->HasSoul(502));
    EXPECT_FALSE(assets->HasSoul(503));
    EXPECT_FALSE(assets->HasBadSoul());
    Lua("run.badSouls = { 503 }");
    EXPECT_TRUE(assets->HasBadSoul(503));
}

TEST_F(RunServicesTest, TheHeroComesFromTheScriptsAndItsNameFromItsRow) {
    const Ref<InfiCharService> hero = InfiCharService::Instance();
    Lua("run.hero = 4; run.hp = 40; run.maxHp = 57");
    EXPECT_EQ(hero->CurHero(), 4);
    EXPECT_EQ(hero->CurHP(), 40);
    EXPECT_EQ(hero->MaxHP(), 57);
    EXPECT_EQ(hero->GetHeroName(), "Fen Walker");
    // A null record is accepted and changes nothing: the hit points still come from the scripts.
    hero->SyncNetData(nullptr);
    EXPECT_EQ(hero->CurHP(), 40);
    // A hero without a row gives an empty name and a logged error, so callers must be ready for an
    // empty string.
    Lua("run.hero = 9");
    EXPECT_EQ(hero->GetHeroName(), "");
    EXPECT_TRUE(TakeError("[infi hero] cannt find config hero ! hero id : 9"));
    // Unlike the hero id, the class is held by the host and is whatever was last set.
    hero->SetCurClass(2);
    EXPECT_EQ(hero->CurClass(), 2);
}

TEST_F(RunServicesTest, TheRecoveryTextAddsTheTreasuresBonusAndTakesTheDifficultysCut) {
    const Ref<InfiCampService> camp = InfiCampService::Instance();
    struct Case {
        int maxHp, bonus, difficulty;
        // The third part of the text is the bonus less the cuts, 10 - 15 = -5 in the first case,
        // while the first part stays at the base 30. The color follows the truncated hit points
        // and not the percentage: -1% of 50 gives 0 and stays green.
        const char* text;
    };
    // 30 + 10 - 15 of 57 is 14; a bonus of 0 shows "+0"; -1 of 50 truncates to 0; -3 of 50 is -1 and red.
    for (auto [maxHp, bonus, difficulty, text] :
         {Case{57, 10, 3, "30%|14|-5|#64A050"}, Case{50, 0, 0, "30%|15|+0|#64A050"},
          Case{50, -16, 3, "30%|0|-31|#64A050"}, Case{50, -18, 3, "30%|-1|-33|#C8503C"}}) {
        SCOPED_TRACE(text);
        Lua(engine::Format("run.maxHp = {0}; run.recover = {1}; run.diff = {2}", maxHp, bonus, difficulty));
        EXPECT_EQ(camp->GetRecoverShowText(), text);
    }
}

TEST_F(RunServicesTest, ADifficultyBeyondTheRowsIsCutAsTheHighestRowWithoutWalkingTheMissingIds) {
    const Ref<Table::Card> rows = ZRTable::Instance()->card();
    int missed = 0;
    // Counts each message that the card table logs while the text is worked out.
    const Table::Logger::Target count([&missed](Table::Logger::Level, std::string) { ++missed; });
    rows->TableLogger->AddTarget(count);
    // Rows 1 and 3 still give the cut of 15, so the text equals that of difficulty 3. Stepping
    // through every id up to this number would log misses and take very long.
    Lua("run.maxHp = 57; run.recover = 10; run.diff = 2000000000");
    EXPECT_EQ(InfiCampService::Instance()->GetRecoverShowText(), "30%|14|-5|#64A050");
    // The target holds a reference to the local counter, so it must be removed before the test
    // returns.
    rows->TableLogger->RemoveTarget(count);
    EXPECT_EQ(missed, 0);
}

TEST_F(RunServicesTest, TheCampsCountersComeFromTheServerAndLimitTheRemovals) {
    const Ref<InfiCampService> camp = InfiCampService::Instance();
    const auto inn = Make<Protocol::InfiInnInfo>();
    inn->delCardCount = 1;
    inn->freeDelCount = 2;
    inn->canRecover = true;
    camp->SyncFromNet(inn);
    // The count of free removals is taken from freeDelCount, not from delCardCount.
    EXPECT_EQ(camp->LeftFreeRemoveCnt, 2);
    EXPECT_TRUE(camp->RecoverItemPermission);
    EXPECT_TRUE(camp->CheckThisCampCnt());
    // The check reads the counter at each call, so raising it to 2 turns the answer without
    // another sync.
    camp->CurRemoveCnt = 2;
    EXPECT_FALSE(camp->CheckThisCampCnt());
}

}  // namespace
}  // namespace ZR
