// The account taken over by a second login at a random moment of a battle: the client that held the battle is told
// that the account logged in elsewhere and shows nothing of the battle changing behind its box, and the newer client,
// on a data folder of its own, takes the battle up where the server has it, with the whole of the battle's screen
// drawn. In half the cases the first client then logs in again from its login window and takes the battle back.

#include <optional>

#include "soak/support/battle_rejoins.h"

namespace soak {
namespace {

constexpr int32_t kSeeds = 1000;
constexpr int32_t kMostRound = 4;
constexpr int32_t kMostFightQuarters = 12;
constexpr const char* kLoggedInElsewhere = "你的账号在别处登录了。";
constexpr auto kStill = std::chrono::seconds(3);

/// What the battle's screen tells, as its labels read; "none" without the screen.
constexpr const char* kHudText =
    "local p = UI.open.UIPanelBattle if not p then return 'none' end local told = {} "
    "for _, key in ipairs({'Round', 'MyLife', 'MyMana', 'EnemyLife', 'EnemyMana', 'MyDeck', 'EnemyDeck'}) do "
    "told[#told + 1] = QVClient.LuaInterface.UIInterface.GetUILabelText(p:Child(key)) end "
    "return table.concat(told, ' | ')";

class TakeoverSoak : public BattleRejoins {
public:
    void Play() {
        Draws draws(CaseSeed());
        const int32_t seed = draws.Below(kSeeds) + 1;
        side = draws.Below(2) + 1;
        const int32_t round = draws.Below(kMostRound) + 1;
        const auto moment = static_cast<Moment>(draws.Below(kMoments));
        const int32_t quarters = draws.Below(kMostFightQuarters);
        const bool takenBack = draws.OneIn(2);
        Describe(engine::Format("seed {0} on side {1}, taken over {2} of round {3} ({4} quarter seconds in){5}", seed,
                                side, kMomentNames.at(static_cast<size_t>(moment)),
                                moment == Moment::InTheSwap ? 0 : round, quarters, takenBack ? ", and back" : ""));
        Servers().SetBattleSeed(seed);
        Servers().Order("battle_side", engine::Format(R"({{"side": {0}}})", side));
        InstallTheCase();

        ASSERT_NO_FATAL_FAILURE(StartPlayer(first, "first"));
        ASSERT_NO_FATAL_FAILURE(PlayUntil(*first, round, moment, quarters));
        ASSERT_NO_FATAL_FAILURE(StartPlayer(second, "second"));
        Count("takeovers");
        ASSERT_NO_FATAL_FAILURE(ExpectToldAndStill(*first));
        Count("taken over " + ExpectRejoined(*second));

        if (takenBack) {
            ASSERT_TRUE(first->Do("widget UIPanelMessageBox Ok", "Clicked Ok of UIPanelMessageBox"));
            ASSERT_TRUE(first->Until("UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil"))
                << "the box did not lead to the login window; " << first->Errors();
            ASSERT_TRUE(first->Do("login wren moor", "Logged in as wren"));
            ASSERT_NO_FATAL_FAILURE(ExpectToldAndStill(*second));
            Count("taken back " + ExpectRejoined(*first));
        }
        EXPECT_EQ(first->Process().Stop(), 0) << first->Errors();
        EXPECT_EQ(second->Process().Stop(), 0) << second->Errors();
    }

private:
    /// The client is told in a box that the account logged in elsewhere, and behind the box its battle stands still.
    static void ExpectToldAndStill(DrivenPlayer& player) {
        ASSERT_TRUE(player.Until(engine::Format(
            "UI.open.UIPanelMessageBox ~= nil and "
            "QVClient.LuaInterface.UIInterface.GetUILabelText(UI.open.UIPanelMessageBox:Child('Text')) == '{0}'",
            kLoggedInElsewhere)))
            << "the older client was not told; " << player.Errors();
        const std::string told = player.Ask(kHudText);
        std::this_thread::sleep_for(kStill);
        EXPECT_EQ(player.Ask(kHudText), told) << "the battle changed behind the box";
        EXPECT_EQ(player.Ask("return UI.WaitingBoxes()"), "0");
    }

    std::optional<DrivenPlayer> first, second;
};

}  // namespace
}  // namespace soak

int main(int argc, char** argv) {
    return soak::RunCampaign<soak::TakeoverSoak>(
        argc, argv,
        {"takeover",
         "100 takeovers",
         100,
         {"takeovers", "taken over at the swap", "taken over in the battle", "taken over at the result",
          "taken over at home after the end", "taken back at the swap", "taken back in the battle",
          "taken back at the result", "taken back at home after the end"}});
}
