// The sample's tower scripts, booted with its tables: each state of the run shows its screen or makes the choice that
// the sample has no screen for, and the server's answers reach the host.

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

TEST_F(SampleScriptsTest, AChoiceWithoutAScreenIsSentWithTheFirstOnOffer) {
    Lua("sent = {} Network.Request = function(name, id, fields) table.insert(sent, name .. ':' .. fields.hero) end");
    // The run moves on only while the tower's main screen shows: an answer that comes once the player has left it
    // makes no choice.
    Lua("UI.open.UIPanelInfiTower = {}");
    InfiProcedureService::Instance()->SetCurProcedure(E_INFIPROCEDURE::SEL_HERO);
    InfiProcedureService::Instance()->UIMSGRefreshProc(Table::LoadingType::None);
    EXPECT_EQ(Lua<std::string>("return sent[1]"), "InfiSelectHero:1");
    Lua("UI.open.UIPanelInfiTower = nil sent = {}");
    InfiProcedureService::Instance()->UIMSGRefreshProc(Table::LoadingType::None);
    EXPECT_EQ(Lua<std::string>("return #sent"), "0");
    TakeErrors();
}

}  // namespace
}  // namespace ZR
