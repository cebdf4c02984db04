// The sample's tower scripts, booted with its tables: each state of the run shows its screen, and the server's answers
// reach the host.

#include <gmock/gmock.h>

#include "tables/rows/interface.h"
#include "tower/infi_procedure_service.h"
#include "tower/infi_stage_service.h"
#include "tower_fixture.h"

namespace ZR {
namespace {

class SampleScriptsTest : public testing_support::ScriptFixture {
protected:
    SampleScriptsTest() { BootSample(); }
};

TEST_F(SampleScriptsTest, TheTowersRowsAndScriptsLoadAndTheMapOfAReplyReachesTheHost) {
    EXPECT_TRUE(Lua<bool>("return Tower ~= nil"));
    Lua(R"(Eventer.Fire("InfiSelectStageRequest", 1))");  // queued; the answer is what the test hands over
    InfiStageService::Instance()->SyncLuaNetData(Lua<binding::LuaTable>(R"lua(return {
        totalFloor = 7, canEnter = false, curStage = { floor = 1, index = 0, nextStages = { 1 }, type = 0, pathId = 1 },
        stages = { { floor = 2, index = 1, nextStages = { 2 }, type = 1, pathId = 2 } } })lua"));
    int32_t level = 0;
    EXPECT_TRUE(InfiStageService::Instance()->ValidMapSlotIndex(2, level));
    EXPECT_EQ(level, 1);
    TakeErrors();  // no server to send to
}

TEST_F(SampleScriptsTest, EachChoiceOfTheRunOpensItsScreenWhileTheTowerShows) {
    // Nothing is chosen for the player any more: each state of the run's start opens its own screen and sends nothing
    // until the player picks.
    Lua("sent = {} Network.Request = function(name) table.insert(sent, name) end");
    Lua("opened = {} UI.Open = function(name) table.insert(opened, name) end UI.Close = function() end");
    // The run moves on only while the tower's main screen shows: an answer that comes once the player has left it
    // opens nothing over the home screen.
    Lua("UI.open.UIPanelInfiTower = {}");
    const std::pair<E_INFIPROCEDURE, const char*> states[] = {
        {E_INFIPROCEDURE::SEL_CLASS, "UIPanelInfiSelClass"},
        {E_INFIPROCEDURE::SEL_HERO, "UIPanelInfiSelHero"},
        {E_INFIPROCEDURE::SEL_DIFFICULTY, "UIPanelInfiSelDifficulty"},
        {E_INFIPROCEDURE::START_SHOP, "UIPanelInfiShop"}};
    for (const auto& [procedure, screen] : states) {
        SCOPED_TRACE(screen);
        InfiProcedureService::Instance()->SetCurProcedure(procedure);
        InfiProcedureService::Instance()->UIMSGRefreshProc(Table::LoadingType::None);
        EXPECT_EQ(Lua<std::string>("return opened[#opened]"), screen);
        EXPECT_EQ(Lua<int32_t>("return #sent"), 0);
    }
    Lua("UI.open.UIPanelInfiTower = nil opened = {}");
    InfiProcedureService::Instance()->UIMSGRefreshProc(Table::LoadingType::None);
    EXPECT_EQ(Lua<int32_t>("return #opened + #sent"), 0);
    TakeErrors();
}

}  // namespace
}  // namespace ZR
