// A run through the infinite tower as a player meets it, against the stand-in server: the tower opens from the home
// screen, the entry is confirmed, the class, the hero and the difficulty are chosen, the start shop is left and the
// map comes up; the host's procedure passes each of those states, and a restarted client, entering again, finds the
// run where the server keeps it.

#include <gmock/gmock.h>

#include "engine/codec/json.h"
#include "support/game/player_fixture.h"

namespace testing_support {
namespace {

class TowerTest : public PlayerFixture {
protected:
    /// Registers a new account through the quick start and waits for the home screen. Answers with its user id.
    std::string QuickStart() {
        EXPECT_NO_FATAL_FAILURE(Click(Window()->quickEnterBtn));
        EXPECT_FALSE(BoxText().empty());  // the welcome
        EXPECT_NO_FATAL_FAILURE(AnswerBox());
        EXPECT_TRUE(StepUntil([] { return Lua<bool>("return Login.user ~= nil and not Network.IsWaiting()"); }, 3000));
        EXPECT_NO_FATAL_FAILURE(StepUntilHome());
        return Lua<std::string>("return Login.user");
    }

    /// Notes every procedure state that the host tells the scripts, in order.
    static void RecordStates() {
        Lua(R"(towerStates = {}
               Eventer.Listen("Infi_SetState", function(state) table.insert(towerStates, state) end))");
    }

    static std::string States() { return Lua<std::string>("return table.concat(towerStates, ' ')"); }

    static int State() { return Lua<int>("return QVClient.LuaInterface.InfiInterface.GetCurProcedure().Value"); }

    engine::Json Run(const std::string& account) {
        return Servers().Order("tower", engine::Format(R"({{"user": "{0}"}})", account));
    }

    /// The host's panels of the tower are drawn from templates of their own; until a screen shows, what the scripts
    /// ask for is what a player would see.
    void ForgiveMissingScreens() {
        for (const std::string& error : TakeErrors()) {
            const bool screen = error.find("UI/InfiniteTower/") != std::string::npos;
            if (!screen && error.find("is not built yet") == std::string::npos) {
                ADD_FAILURE() << error;
            }
        }
    }

    static constexpr int kMap = 5;
};

TEST_F(TowerTest, TheRunGoesFromTheEntryThroughEveryChoiceToTheMapAndIsFoundAgainOnEnteringOnceMore) {
    ASSERT_NO_FATAL_FAILURE(StartTheGame());
    const std::string account = QuickStart();
    RecordStates();
    Lua("Tower.Open()");
    ASSERT_TRUE(StepUntil([] { return Lua<bool>("return not Network.IsWaiting()"); }, 600));
    EXPECT_EQ(State(), 0);
    // The entry panel's confirmation, and its push-in's end.
    Lua(R"(Eventer.FireToHost("Infi_EnterConfirm") QVClient.LuaInterface.InfiInterface.RefreshProcedure())");
    ASSERT_TRUE(StepUntil([] { return State() == kMap; }, 1200));
    ForgiveMissingScreens();
    EXPECT_EQ(States(), "0 1 2 3 4 5");
    const engine::Json run = Run(account);
    EXPECT_EQ(run["state"].AsText(), "TMap");
    EXPECT_EQ(run["hero"].AsInt(), 1);
    EXPECT_EQ(Lua<int>("return ZR.InfiStageService.Instance:GetCurLevelId()"), 0);
    EXPECT_EQ(Lua<int>("return ZR.InfiAssetService.Instance.Silver"), 100);

    // A client that comes back asks the server where the run stands, and goes on at the map.
    Lua("QVClient.LuaInterface.InfiInterface.SetCurProcedure(ZR.E_INFIPROCEDURE.ENTRY) Tower.Open()");
    ASSERT_TRUE(StepUntil([] { return State() == kMap && Lua<bool>("return not Network.IsWaiting()"); }, 600));
    EXPECT_EQ(Lua<int>("return ZR.InfiStageService.Instance.TotalFloor"), 7);
    ForgiveMissingScreens();
}

}  // namespace
}  // namespace testing_support
