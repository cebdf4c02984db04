// The client, the program itself in a child process, killed at a random moment of a battle against the stand-in
// server, as a crash or a pulled plug would end it, and started again: it must log in, rejoin the battle and show
// the server's board, hands, mana and life.

#include <sstream>
#include <thread>

#include "soak/support/campaign.h"
#include "support/game/battle_driver.h"

namespace soak {
namespace {

using testing_support::ClientProcess;
using testing_support::SideView;

constexpr int32_t kSeeds = 1000;
constexpr int32_t kMostRound = 4;
/// Where in the round the kill comes.
enum class Moment { InTheSwap, AsTheDeploymentBegins, AfterADrag, InTheFight };
constexpr int32_t kMoments = 4;
constexpr int32_t kMostFightQuarters = 12;
/// How long a restarted client may take to show the server's board once it is back in the battle.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(250);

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
        static constexpr std::array kMoments{"in the swap", "as the deployment begins", "after a drag", "in the fight"};
        Describe(engine::Format("seed {0} on side {1}, killed {2} of round {3} ({4} quarter seconds in)", seed, side,
                                moment == Moment::InTheSwap ? kMoments.at(0) : kMoments.at(static_cast<size_t>(moment)),
                                moment == Moment::InTheSwap ? 0 : round, quarters));
        Servers().SetBattleSeed(seed);
        Servers().Order("battle_side", engine::Format(R"({{"side": {0}}})", side));
        package = TempFolder() + "/package";
        data = TempFolder() + "/data";
        InstallPackage(testing_support::BuiltSample(true), package, Servers().WebUrl());

        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(Do("widget UIPanelUIMain Battle", "Clicked Battle of UIPanelUIMain"));
        ASSERT_TRUE(Until(kSwapShown)) << Errors();
        if (moment != Moment::InTheSwap) {
            ASSERT_NO_FATAL_FAILURE(Do("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
            ASSERT_NO_FATAL_FAILURE(PlayUntil(round, moment, quarters));
        }
        client->Kill();
        Count("kills");
        Servers().Order("connections", R"({"count": 0})");

        ASSERT_NO_FATAL_FAILURE(Start());
        // Back in the battle: at its swap, at a deployment, or at its result.
        ASSERT_TRUE(
            Until(engine::Format("return {0} or {1} or UI.open.UIPanelBattleResult ~= nil", kSwapShown, kInDeployment)))
            << "the battle did not come back; " << Errors();
        if (Ask("return " + std::string(kSwapShown)) == "true") {
            // The hand is the swap's until it is kept: the board is compared at the deployment after it.
            ASSERT_NO_FATAL_FAILURE(Do("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
            Count("rejoined at the swap");
            ASSERT_TRUE(Until(engine::Format("return {0} or UI.open.UIPanelBattleResult ~= nil", kInDeployment)))
                << "no deployment after the swap; " << Errors();
        }
        if (Ask("return UI.open.UIPanelBattleResult ~= nil") == "true") {
            EXPECT_FALSE(Servers().BattleState("wren")["result"].Items().empty());
            Count("rejoined at the result");
        } else {
            ASSERT_NO_FATAL_FAILURE(ExpectTheServersBoard());
            Count("rejoined in the battle");
        }
        EXPECT_EQ(client->Stop(), 0) << Errors();
        Count("restarts");
    }

private:
    static constexpr const char* kSwapShown =
        "(UI.open.UIPanelBattleChangeCard ~= nil and QVClient.LuaInterface.UIInterface.GameObjIsActive("
        "UI.open.UIPanelBattleChangeCard:Child('Content')))";
    static constexpr const char* kInDeployment = "QVClient.Battle.BattleDataManager.Ins.IfEmbattleState";

    /// Starts the program on the case's folders, runs its update, agreeing to each download, and logs in.
    void Start() {
        client.reset();
        searched = 0;
        client.emplace(std::vector<std::string>{"--package", package, "--data", data},
                       engine::Format("{0}/client-{1}.log", OutputFolder(), starts++),
                       std::vector<std::string>{ClientProcess::DrivenProgram()});
        int agreed = 0;
        for (const auto deadline = std::chrono::steady_clock::now() + kPatience;;) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the update did not end; " << Errors();
            const std::string log = client->Log();
            if (log.find("SetCurStage: StartingGame") != std::string::npos) break;
            if (Times(log, "SetCurStage: PatchConfirming") > agreed) {
                ASSERT_NO_FATAL_FAILURE(Do("click Updater/Confirm/Panel/Ok", "Clicked Updater"));
                ++agreed;
            }
            ASSERT_TRUE(client->IsRunning()) << Errors();
            std::this_thread::sleep_for(kPoll);
        }
        ASSERT_TRUE(Until("return UI ~= nil and UI.open.UILogin ~= nil and UI.open.UIPanelLoadingWindow == nil"))
            << Errors();
        ASSERT_NO_FATAL_FAILURE(Do("login wren moor", "Logged in as wren"));
    }

    /// Plays to the moment of the round: the swap kept, and at each deployment the cheapest unit that the true hand
    /// pays for dragged to a free slot, then the start.
    void PlayUntil(int32_t round, Moment moment, int32_t quarters) {
        for (int32_t now = 1;; ++now) {
            ASSERT_TRUE(
                Until(engine::Format("return UI.open.UIPanelBattleResult ~= nil or ({0} and "
                                     "BattleScreen.Call('BattleDataInterface', 'GetCurRoundNum') == {1})",
                                     kInDeployment, now)))
                << "no deployment in round " << now << "; " << Errors();
            if (Ask("return UI.open.UIPanelBattleResult ~= nil") == "true") return;
            if (now == round && moment == Moment::AsTheDeploymentBegins) return;
            if (const int32_t unit = Affordable(); unit != 0) {
                ASSERT_NO_FATAL_FAILURE(
                    Do(engine::Format("drag {0} {1}", unit, FreeSlot()), engine::Format("Dragged {0} to slot", unit)));
            }
            if (now == round && moment == Moment::AfterADrag) return;
            ASSERT_NO_FATAL_FAILURE(Do("widget UIPanelBattle Start", "Clicked Start of UIPanelBattle"));
            if (now == round) {
                std::this_thread::sleep_for(kPoll * quarters);
                return;
            }
        }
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
            shown = Battle();
            if (shown == truth) return;
            std::this_thread::sleep_for(kPoll);
        }
        ADD_FAILURE() << "the restarted client shows " << shown << " where the server has " << truth << "; "
                      << Errors();
    }

    std::string Battle() { return Answer("battle", "Battle "); }

    std::string Ask(std::string_view code) { return Answer(engine::Format("lua {0}", code), "Lua answer "); }

    /// Gives the order, numbered, and answers with what the client logs for it.
    std::string Answer(const std::string& order, std::string_view mark) {
        const int32_t number = ++questions;
        const std::size_t space = order.find(' ');
        const std::string name = space == std::string::npos ? order : order.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : order.substr(space + 1);
        client->Order(engine::Format("{0} {1}{2}{3}", name, number, rest.empty() ? "" : " ", rest));
        const std::string tag = engine::Format("{0}{1}: ", mark, number);
        std::string answer = "no answer";
        (void)client->WaitForLog([&](const std::string& log) {
            const std::size_t at = log.find(tag, searched);
            if (at == std::string::npos) return false;
            const std::size_t end = log.find('\n', at);
            if (end == std::string::npos) return false;
            answer = log.substr(at + tag.size(), end - at - tag.size());
            return true;
        });
        return answer;
    }

    /// Asks until the Lua text gives true.
    [[nodiscard]] bool Until(const std::string& code) {
        const std::string asked = code.starts_with("return ") ? code : "return " + code;
        for (const auto deadline = std::chrono::steady_clock::now() + kPatience;
             std::chrono::steady_clock::now() < deadline;) {
            if (Ask(asked) == "true") return true;
            if (!client->IsRunning()) return false;
            std::this_thread::sleep_for(kPoll);
        }
        return false;
    }

    void Do(const std::string& order, std::string_view done) {
        const std::size_t before = client->Log().size();
        client->Order(order);
        ASSERT_TRUE(client->WaitForLog([&](const std::string& log) {
            return log.find(done, before) != std::string::npos;
        })) << order
            << "; " << Errors();
    }

    std::string Errors() const {
        std::string errors;
        const std::string log = client ? client->Log() : "";
        for (size_t at = log.find("rror"); at != std::string::npos; at = log.find("rror", at + 1)) {
            const size_t begin = log.rfind('\n', at);
            errors += log.substr(begin == std::string::npos ? 0 : begin, 200);
            if (errors.size() > 1000) break;
        }
        return errors.empty() ? "no errors" : errors;
    }

    static int Times(std::string_view text, std::string_view part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    std::optional<ClientProcess> client;
    std::string package, data;
    int32_t side = kOwnSide;
    int32_t questions = 0;
    int32_t starts = 0;
    size_t searched = 0;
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
