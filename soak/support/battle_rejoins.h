// What the campaigns that take a running battle up again share: a driven client (the program in a child process) that
// plays a battle against the stand-in server to a chosen moment, and the checks that a client that has come back into
// the battle shows the server's board and the whole of the battle's screen as a player sees it.
//
//   class KillsSoak : public soak::BattleRejoins {
//       void Play() {
//           DrivenPlayer& player = StartPlayer(first, "first");
//           ... PlayUntil(player, round, Moment::InTheFight, quarters); ...
//           ExpectRejoined(player);
//       }
//   };

#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "soak/support/campaign.h"
#include "support/game/battle_driver.h"
#include "support/game/driven_player.h"

namespace soak {

class BattleRejoins : public testing_support::BattleDriver {
public:
    using DrivenPlayer = testing_support::DrivenPlayer;

    /// Where in the round a case stops its player.
    enum class Moment { InTheSwap, AsTheDeploymentBegins, AfterADrag, InTheFight };
    static constexpr int32_t kMoments = 4;
    static constexpr std::array kMomentNames{"in the swap", "as the deployment begins", "after a drag", "in the fight"};

    /// What a player sees of a deployment, for `DrivenPlayer::Seen`.
    static constexpr const char* kDeploymentSeen =
        "UIPanelBattle Round MyName MyLife MyMana EnemyName EnemyLife EnemyMana MySkillCard MyDeck EnemyDeck Start "
        "Auto Speed Surrender hand";

    BattleRejoins() : BattleDriver(Drawing::Off) {}

protected:
    /// The case's package, installed for its clients to share.
    void InstallTheCase() {
        // A press of the start button is told by the sent deployment, which only the detailed log shows: the server
        // info switches it on, as a player's run has it off.
        Servers().Order("web_info", R"({"ENABLE_GAMELOGGER": "1"})");
        package = TempFolder() + "/package";
        InstallPackage(testing_support::BuiltSample(true), package, Servers().WebUrl());
    }

    /// Starts the program on the package and that data folder, runs its update and logs in as Wren.
    void StartPlayer(std::optional<DrivenPlayer>& player, std::string_view name) {
        player.reset();
        const std::string data = engine::Format("{0}/{1}-data", TempFolder(), name);
        player.emplace(package, data,
                       engine::Format("{0}/case{1}-{2}{3}.log", OutputFolder(), CaseNumber(), name, starts++));
        ASSERT_TRUE(player->StartAndLogIn("wren", "moor"));
    }

    /// Plays to the moment of the round: the swap kept, and at each deployment the cheapest unit that the true hand
    /// pays for dragged to a free slot, then the start. It stops early at the result.
    void PlayUntil(DrivenPlayer& player, int32_t round, Moment moment, int32_t quarters) {
        ASSERT_TRUE(player.Do("widget UIPanelUIMain Battle", "Clicked Battle of UIPanelUIMain"));
        ASSERT_TRUE(player.Until(DrivenPlayer::kSwapShown)) << player.Errors();
        if (moment == Moment::InTheSwap) return;
        ASSERT_TRUE(player.Do("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
        for (int32_t now = 1;; ++now) {
            ASSERT_TRUE(player.Until(
                engine::Format("{0} or ({1} and BattleScreen.Call('BattleDataInterface', 'GetCurRoundNum') == {2})",
                               DrivenPlayer::kAtTheResult, DrivenPlayer::kInDeployment, now)))
                << "no deployment in round " << now << "; " << player.Errors();
            if (player.Ask(engine::Format("return {0}", DrivenPlayer::kAtTheResult)) == "true") return;
            if (now == round && moment == Moment::AsTheDeploymentBegins) return;
            if (const int32_t unit = Affordable(); unit != 0) {
                ASSERT_TRUE(player.Do(engine::Format("drag {0} {1}", unit, FreeSlot()),
                                      engine::Format("Dragged {0} to slot", unit)));
            }
            if (now == round && moment == Moment::AfterADrag) return;
            ASSERT_NO_FATAL_FAILURE(PressStart(player));
            if (now == round) {
                std::this_thread::sleep_for(kPoll * quarters);
                return;
            }
        }
    }

    /// Presses the start button until the deployment goes to the server, as a player presses it again while the
    /// board is still being laid out and the button takes no press.
    static void PressStart(DrivenPlayer& player) {
        constexpr std::string_view kSent = "Send Msg ID : DEPLOYMENT_COMPLETE_REQ";
        const size_t sent = Times(player.Process().Log(), kSent);
        for (int pressed = 0; Times(player.Process().Log(), kSent) == sent; ++pressed) {
            ASSERT_LT(pressed, kMostPresses) << "the start button takes no press; " << player.Errors();
            ASSERT_TRUE(player.Do("widget UIPanelBattle Start", "Clicked Start of UIPanelBattle"));
            std::this_thread::sleep_for(kPoll * 2);
        }
    }

    /// The client that has logged in again comes back into the battle: at its swap, whose hand it keeps, at a
    /// deployment, whose board and whole screen it shows as the server has them, or at its result. It answers with
    /// where it came back, for the counts.
    std::string ExpectRejoined(DrivenPlayer& player) {
        const std::string inTheBattle = engine::Format("{0} or {1} or {2}", DrivenPlayer::kSwapShown,
                                                       DrivenPlayer::kInDeployment, DrivenPlayer::kAtTheResult);
        if (!player.Until(engine::Format("{0} or {1}", inTheBattle, kAtHome))) {
            ADD_FAILURE() << "the battle did not come back; " << player.Errors();
            return "lost";
        }
        if (player.Ask(engine::Format("return {0}", kAtHome)) == "true" && !BattleEnded()) {
            // The home screen opens under the loading window before a running battle is entered: the battle must
            // follow, and a home screen that stays while the server's battle runs is the fault.
            if (!player.Until(inTheBattle)) {
                ADD_FAILURE() << "the home screen shows while the battle runs; " << player.Errors();
                return "lost";
            }
        }
        if (player.Ask(engine::Format("return {0}", kAtHome)) == "true") {
            // A battle that ended before the login is not named by the entry's reply: the home screen shows.
            std::string seen;
            for (const auto deadline = std::chrono::steady_clock::now() + kPatience;
                 std::chrono::steady_clock::now() < deadline && seen != "yes";) {
                seen = player.Seen("UIPanelUIMain Battle");
            }
            EXPECT_EQ(seen, "yes");
            return "at home after the end";
        }
        std::string where = "in the battle";
        if (player.Ask(engine::Format("return {0}", DrivenPlayer::kSwapShown)) == "true") {
            // The hand is the swap's until it is kept: the board is compared at the deployment after it.
            if (!player.Do("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm")) {
                ADD_FAILURE() << "the swap takes no click; " << player.Errors();
                return "lost";
            }
            where = "at the swap";
            if (!player.Until(engine::Format("{0} or {1}", DrivenPlayer::kInDeployment, DrivenPlayer::kAtTheResult))) {
                ADD_FAILURE() << "no deployment after the swap; " << player.Errors();
                return "lost";
            }
        }
        if (player.Ask(engine::Format("return {0}", DrivenPlayer::kAtTheResult)) == "true") {
            EXPECT_TRUE(BattleEnded());
            EXPECT_EQ(player.Seen("UIPanelBattleResult Continue"), "yes");
            return "at the result";
        }
        ExpectTheServersBoard(player);
        ExpectTheDeploymentSeen(player);
        return where;
    }

    /// The model of the client comes to equal the server's truth once its deployment has been laid out.
    void ExpectTheServersBoard(DrivenPlayer& player) {
        std::string shown, truth;
        for (const auto deadline = std::chrono::steady_clock::now() + kPatience;
             std::chrono::steady_clock::now() < deadline;) {
            std::ostringstream told;
            told << Truth(kOwnSide, side) << " | " << Truth(kEnemySide, side);
            truth = told.str();
            shown = player.Battle();
            if (shown == truth) return;
            std::this_thread::sleep_for(kPoll);
        }
        ADD_FAILURE() << "the client shows " << shown << " where the server has " << truth << "; " << player.Errors();
    }

    /// The player sees the deployment's screen whole, its hand too, once it is laid out: a model that equals the
    /// server's is no battle that a player can play if nothing draws it.
    static void ExpectTheDeploymentSeen(DrivenPlayer& player) {
        std::string seen;
        for (const auto deadline = std::chrono::steady_clock::now() + kPatience;
             std::chrono::steady_clock::now() < deadline;) {
            seen = player.Seen(kDeploymentSeen);
            if (seen == "yes") return;
            // Out of the deployment by itself (the automatic fight, the count-down): nothing is owed then.
            if (player.Ask(engine::Format("return {0}", DrivenPlayer::kInDeployment)) != "true") return;
            std::this_thread::sleep_for(kPoll);
        }
        ADD_FAILURE() << "the player does not see the deployment: " << seen << "; " << player.Errors();
    }

    static size_t Times(std::string_view text, std::string_view part) {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    /// Whether the server's battle has its result (an object by side, empty while it runs).
    bool BattleEnded() { return Servers().BattleState("wren")["result"].Size() != 0; }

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

    static constexpr const char* kAtHome = "(UI.open.UIPanelUIMain ~= nil and UI.open.UIPanelBattle == nil)";

    /// How long a client that is back in the battle may take to show it.
    static constexpr auto kPatience = std::chrono::seconds(60);
    static constexpr auto kPoll = std::chrono::milliseconds(250);
    static constexpr int kMostPresses = 40;

    std::string package;
    /// The server's side of Wren.
    int32_t side = kOwnSide;
    int32_t starts = 0;
};

}  // namespace soak
