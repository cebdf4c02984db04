/*
 * Checks what battle notices look like once they arrive in Lua. The boot script installs a
 * listener there, and Heard returns what it received as text, with the event name followed by its
 * arguments.
 */
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "lua/qv_lua_manager.h"
#include "support/game/script_fixture.h"

namespace QVClient::Battle {
namespace {

class BattleApiNoticesTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since BootScript works on the environment it prepares.
        ScriptFixture::SetUp();
        BootScript({{"GlobalDefines", R"({ Key = "SummonerMaxHP", Value = "30" })"}}, kHearingEventer);
    }
};

TEST_F(BattleApiNoticesTest, DeckCountsAndWarningsReachLuaAsTheyShould) {
    BattleAPI::FireEventSelCardNum(2, true, false);
    BattleAPI::FireEventPlayerWarning(BattlePosPointer(1, 0), "ignored");
    // True arrives as 1. The warning leaves no entry at all, so the deck update stands alone.
    EXPECT_EQ(Heard(), "PlayerDeckUpdateEvent(2,1,0,0)");
}

TEST_F(BattleApiNoticesTest, ManaNoticeSplitsTheTemporaryMana) {
    Ref<BattlePlayerData> own = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(1);
    ASSERT_TRUE(own);
    own->SelectHero(1);
    own->SetMaxSp(10);
    own->SetCurSp(3, 1);
    BattleAPI::FireEventUIBattleSelPlayerSP(1);
    // Camp 1 has 3 mana, of which the notice lists 1 separately as temporary, and a maximum of 10,
    // giving (1,3,1,10).
    EXPECT_EQ(Heard(), "SelPlayerSP(1,0,0,0) Battle_UpdateManaShow(1,3,1,10)");
}

TEST_F(BattleApiNoticesTest, TreasureNoticeGoesOnlyFromATowerBattle) {
    QVLuaManager::OnShowBattleInfiTreasureEffect(1001);
    EXPECT_FALSE(BattleDataManager::Ins()->IfInBattlePhaseNow());
    for (auto [type, heard] :
         {std::pair{BattleType::PVE, ""}, {BattleType::INFI, "Battle_TyrPlayInfiTreasureUsed(1001,0,0,0)"}}) {
        // The first pass expects silence, which also covers the call made above before any battle
        // type was saved.
        BattleDataManager::Ins()->BattleData()->SaveBattleTokenInfo("b", "r", type, false);
        QVLuaManager::OnShowBattleInfiTreasureEffect(1001);
        EXPECT_EQ(Heard(), heard);
    }
}

}  // namespace
}  // namespace QVClient::Battle
