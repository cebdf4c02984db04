// The client, the program itself in a child process, killed at a random moment of a battle against the stand-in
// server, as a crash or a pulled plug would end it, and started again: it must log in, rejoin the battle and show
// the server's board, hands, mana and life.

#include <optional>
#include <sstream>
#include <thread>

#include "soak/support/campaign.h"
#include "support/game/battle_driver.h"
#include "support/game/driven_player.h"

namespace soak {
namespace {

using testing_support::DrivenPlayer;

constexpr int32_t kSeeds = 1000;
constexpr int32_t kMostRound = 4;
/// Where in the round the kill comes.
enum class Moment { InTheSwap, AsTheDeploymentBegins, AfterADrag, InTheFight };
constexpr int32_t kMoments = 4;
constexpr int32_t kMostFightQuarters = 12;
/// How long a restarted client may take to show the server's board once it is back in the battle.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(250);
constexpr int kMostPresses = 40;

class KillsSoak : public testing_support::BattleDriver {
public:
    KillsSoak() : BattleDriver(Drawing::Off) {}

    void Play() {
        Draws draws(CaseSeed());
        const int32_t seed = draws.Below(kSeeds) + 1;
        side = draws.Below(2) + 1;
        const int32_t round = draws.Below(kMostRound) + 1;
        const auto moment = static_cast<Moment>(draws.Below(kMoments));
        const int32_t quarters = draws.Below(kMostFightQuarters);
        static constexpr std::array kNames{"in the swap", "as the deployment begins", "after a drag", "in the fight"};
        Describe(engine::Format("seed {0} on side {1}, killed {2} of round {3} ({4} quarter seconds in)", seed, side,
                                kNames.at(static_cast<size_t>(moment)), moment == Moment::InTheSwap ? 0 : round,
                                quarters));
        Servers().SetBattleSeed(seed);
        Servers().Order("battle_side", engine::Format(R"({{"side": {0}}})", side));
        package = TempFolder() + "/package";
        data = TempFolder() + "/data";
        InstallPackage(testing_support::BuiltSample(true), package, Servers().WebUrl());

        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(player->Do("widget UIPanelUIMain Battle", "Clicked Battle of UIPanelUIMain"));
        ASSERT_TRUE(player->Until(DrivenPlayer::kSwapShown)) << player->Errors();
        if (moment != Moment::InTheSwap) {
            ASSERT_TRUE(player->Do("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
            ASSERT_NO_FATAL_FAILURE(PlayUntil(round, moment, quarters));
        }
        player->Process().Kill();
        Count("kills");
        Servers().Order("connections", R"({"count": 0})");

        ASSERT_NO_FATAL_FAILURE(Start());
        // Back in the battle: at its swap, at a deployment, or at its result.
        ASSERT_TRUE(player->Until(engine::Format("{0} or {1} or {2}", DrivenPlayer::kSwapShown,
                                                 DrivenPlayer::kInDeployment, DrivenPlayer::kAtTheResult)))
            << "the battle did not come back; " << player->Errors();
        if (player->Ask(engine::Format("return {0}", DrivenPlayer::kSwapShown)) == "true") {
            // The hand is the swap's until it is kept: the board is compared at the deployment after it.
            ASSERT_TRUE(player->Do("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
            Count("rejoined at the swap");
            ASSERT_TRUE(
                player->Until(engine::Format("{0} or {1}", DrivenPlayer::kInDeployment, DrivenPlayer::kAtTheResult)))
                << "no deployment after the swap; " << player->Errors();
        }
        if (player->Ask(engine::Format("return {0}", DrivenPlayer::kAtTheResult)) == "true") {
            EXPECT_FALSE(Servers().BattleState("wren")["result"].Items().empty());
            Count("rejoined at the result");
        } else {
            ASSERT_NO_FATAL_FAILURE(ExpectTheServersBoard());
            Count("rejoined in the battle");
        }
        EXPECT_EQ(player->Process().Stop(), 0) << player->Errors();
        Count("restarts");
    }

private:
    /// Starts the program on the case's folders, runs its update and logs in.
    void Start() {
        player.reset();
        player.emplace(package, data,
                       engine::Format("{0}/case{1}-client{2}.log", OutputFolder(), CaseNumber(), starts++));
        ASSERT_TRUE(player->StartAndLogIn("wren", "moor"));
    }

    /// Plays to the moment of the round: the swap kept, and at each deployment the cheapest unit that the true hand
    /// pays for dragged to a free slot, then the start.
    void PlayUntil(int32_t round, Moment moment, int32_t quarters) {
        for (int32_t now = 1;; ++now) {
            ASSERT_TRUE(player->Until(
                engine::Format("{0} or ({1} and BattleScreen.Call('BattleDataInterface', 'GetCurRoundNum') == {2})",
                               DrivenPlayer::kAtTheResult, DrivenPlayer::kInDeployment, now)))
                << "no deployment in round " << now << "; " << player->Errors();
            if (player->Ask(engine::Format("return {0}", DrivenPlayer::kAtTheResult)) == "true") return;
            if (now == round && moment == Moment::AsTheDeploymentBegins) return;
            if (const int32_t unit = Affordable(); unit != 0) {
                ASSERT_TRUE(player->Do(engine::Format("drag {0} {1}", unit, FreeSlot()),
                                       engine::Format("Dragged {0} to slot", unit)));
            }
            if (now == round && moment == Moment::AfterADrag) return;
            ASSERT_NO_FATAL_FAILURE(PressStart());
            if (now == round) {
                std::this_thread::sleep_for(kPoll * quarters);
                return;
            }
        }
    }

    /// Presses the start button until the deployment goes to the server, as a player presses it again while the
    /// board is still being laid out and the button takes no press.
    void PressStart() {
        constexpr std::string_view kSent = "Send Msg ID : DEPLOYMENT_COMPLETE_REQ";
        const size_t sent = Times(player->Process().Log(), kSent);
        for (int pressed = 0; Times(player->Process().Log(), kSent) == sent; ++pressed) {
            ASSERT_LT(pressed, kMostPresses) << "the start button takes no press; " << player->Errors();
            ASSERT_TRUE(player->Do("widget UIPanelBattle Start", "Clicked Start of UIPanelBattle"));
            std::this_thread::sleep_for(kPoll * 2);
        }
    }

    static size_t Times(std::string_view text, std::string_view part) {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    Json OwnSide() { return Servers().BattleState("wren")["sides"][engine::Format("{0}", side)]; }

    int32_t Affordable() {
        const Json own = OwnSide();
        int32_t chosen = 0, cheapest = 0;
        for (const Json& card : own["hand"].Items()) {
            const int32_t cost = card["cost"].AsInt();
            if (card["spell"].AsBool() || cost > own["mana"].AsInt()) continue;
            if (!chosen || cost < cheapest) std::tie(chosen, cheapest) = std::pair{card["uid"].AsInt(), cost};
        }
        return FreeSlot() < kSlots ? chosen : 0;
    }

    int32_t FreeSlot() {
        std::vector<bool> taken(kSlots);
        const Json own = OwnSide();
        for (const Json& unit : own["board"].Items()) {
            if (unit["index"].AsInt() < kSlots) taken.at(unit["index"].AsInt()) = true;
        }
        return static_cast<int32_t>(std::find(taken.begin(), taken.end(), false) - taken.begin());
    }

    /// The model of the restarted client comes to equal the server's truth once its deployment has been laid out.
    void ExpectTheServersBoard() {
        std::string shown, truth;
        for (const auto deadline = std::chrono::steady_clock::now() + kPatience;
             std::chrono::steady_clock::now() < deadline;) {
            std::ostringstream told;
            told << Truth(kOwnSide, side) << " | " << Truth(kEnemySide, side);
            truth = told.str();
            shown = player->Battle();
            if (shown == truth) return;
            std::this_thread::sleep_for(kPoll);
        }
        ADD_FAILURE() << "the restarted client shows " << shown << " where the server has " << truth << "; "
                      << player->Errors();
    }

    std::optional<DrivenPlayer> player;
    std::string package, data;
    int32_t side = kOwnSide;
    int32_t starts = 0;
};

}  // namespace
}  // namespace soak

int main(int argc, char** argv) {
    return soak::RunCampaign<soak::KillsSoak>(
        argc, argv,
        {"kills",
         "100 kills",
         100,
         {"restarts", "kills", "rejoined at the swap", "rejoined in the battle", "rejoined at the result"}});
}
