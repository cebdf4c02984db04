// A battle against the stand-in server with the link failing under it once: the connection cut while a message or
// a request is under way (which is lost with it), messages or requests held back for seconds, or sent twice, at any
// step of any phase, with the player on either side. The battle must end, and at every deployment (the first after a
// reconnect above all) the client's model of both sides equals the server's truth.
//
//   Draws draws(CaseSeed());
//   const Planned planned = Plan(draws);
//   PlayOne(seed, side, planned);   // from the home screen to the result and home again

#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "battle/model/players/battle_formation.h"
#include "soak/support/campaign.h"
#include "support/game/battle_driver.h"

namespace soak {

constexpr int32_t kSeeds = 1000;
constexpr int32_t kAutoFromRound = 4;
constexpr int32_t kMostLagSeconds = 12;
constexpr int32_t kMostAfter = 3;
/// A battle whose deployment or result has not come in this many frames has stalled.
constexpr int kStallFrames = 30'000;
/// How long the automatic fight may take to confirm a deployment.
constexpr int kConfirmFrames = 600;
/// How long a reconnect may take to lay both boards anew.
constexpr int kLayFrames = 600;
/// The play cursor of a round's actions once the player has confirmed its deployment.
constexpr int32_t kConfirmedIndex = -1;

/// What the link does to one message or request of the battle.
enum class Mishap { None, CutReply, CutRequest, LagReplies, LagRequests, RepeatReply, RepeatRequest };

struct Planned {
    Mishap mishap = Mishap::None;
    int32_t id = 0;
    int32_t after = 0;
    int32_t seconds = 0;
};

// What the server sends in a battle, and what the client asks.
constexpr std::array kReplies{25002, 25004, 25010, 25005, 25007, 25011, 25008, 20004};
constexpr std::array kRequests{25001, 25003, 25006, 20003};

inline std::string Describe(const Planned& planned, int32_t seed, int32_t side) {
    static constexpr std::array kNames{"nothing",
                                       "a cut in place of the message",
                                       "a cut in place of the request",
                                       "a lag from the message",
                                       "a lag from the request",
                                       "the message twice",
                                       "the request twice"};
    return engine::Format("seed {0} on side {1}, {2} {3} after {4} (lag {5} s)", seed, side,
                          kNames.at(static_cast<size_t>(planned.mishap)), planned.id, planned.after, planned.seconds);
}

class MishapBattle : public testing_support::BattleDriver {
public:
    MishapBattle() : BattleDriver(Drawing::Off) {}

protected:
    /// How many reconnects the last battle took.
    int reconnectsInLast = 0;
    /// How the last battle ended: its result's title, and both sides' lives and boards.
    std::string playedTitle;
    std::vector<std::string> playedEnding;

    /// Both sides' lives and boards as the client's model holds them.
    static std::vector<std::string> Ending() {
        std::vector<std::string> ending;
        for (const int32_t camp : {kOwnSide, kEnemySide}) {
            const testing_support::SideView view = Model(camp);
            ending.push_back(engine::Format("life {0}", view.life));
            ending.insert(ending.end(), view.board.begin(), view.board.end());
        }
        return ending;
    }

    static Planned Plan(Draws& draws) {
        Planned planned;
        planned.mishap = static_cast<Mishap>(draws.Below(static_cast<int32_t>(Mishap::RepeatRequest) + 1));
        const bool onReply = planned.mishap == Mishap::CutReply || planned.mishap == Mishap::LagReplies ||
                             planned.mishap == Mishap::RepeatReply;
        planned.id = onReply ? kReplies.at(static_cast<size_t>(draws.Below(kReplies.size())))
                             : kRequests.at(static_cast<size_t>(draws.Below(kRequests.size())));
        // Only these come once a round; the others once a battle.
        const bool eachRound = planned.id == 25010 || planned.id == 25005 || planned.id == 25007 ||
                               planned.id == 25011 || planned.id == 25006;
        planned.after = eachRound ? draws.Below(kMostAfter + 1) : 0;
        planned.seconds = draws.Below(kMostLagSeconds) + 1;
        if (planned.mishap == Mishap::None) planned.id = 0;
        return planned;
    }

    void Order(const Planned& planned) {
        const std::string id = engine::Format(R"("id": {0}, "after": {1})", planned.id, planned.after);
        const std::string lag = engine::Format(R"(, "seconds": {0})", planned.seconds);
        switch (planned.mishap) {
            case Mishap::None: return;
            case Mishap::CutReply: Servers().Order("cut_at", "{" + id + "}"); break;
            case Mishap::CutRequest: Servers().Order("cut_request", "{" + id + "}"); break;
            case Mishap::LagReplies: Servers().Order("lag", "{" + id + lag + "}"); break;
            case Mishap::LagRequests: Servers().Order("lag_requests", "{" + id + lag + "}"); break;
            case Mishap::RepeatReply: Servers().Order("repeat_after", "{" + id + "}"); break;
            case Mishap::RepeatRequest: Servers().Order("repeat_request", "{" + id + "}"); break;
        }
        Count("mishaps");
    }

    void PlayOne(int32_t seed, int32_t side, const Planned& planned) {
        PlayMishapBattle(seed, side, planned);
        // A link that failed leaves its errors, also in a battle that failed a check; any other error is a fault.
        for (const std::string& error : TakeErrors()) {
            const bool ofTheLink =
                error.find("cut the connection") != std::string::npos || error.find("WebSocket") != std::string::npos;
            EXPECT_TRUE(ofTheLink) << error;
        }
        Servers().Order("battle_side", "{}");
    }

    /// The battle from the home screen to its result and home again, its checks on the way.
    void PlayMishapBattle(int32_t seed, int32_t side, const Planned& planned) {
        Servers().SetBattleSeed(seed);
        Servers().Order("battle_side", engine::Format(R"({{"side": {0}}})", side));
        const int reconnectsBefore = TimesLogged("Reconnect Success");
        Order(planned);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        ASSERT_NO_FATAL_FAILURE(SwapWhenAsked());

        int32_t deployed = 0;
        int reconnects = reconnectsBefore;
        for (;;) {
            ASSERT_TRUE(StepUntil(
                [&] {
                    if (Open("UIPanelBattleResult")) return true;
                    if (Open("UIPanelBattleChangeCard") && SwapShown()) return true;
                    // A reconnect may open the same round's deployment again, which the player takes up anew.
                    return InDeployment() && (Round() > deployed || (Round() == deployed && Unconfirmed()));
                },
                kStallFrames))
                << "stalled after round " << deployed << "; " << Standing();
            if (Open("UIPanelBattleResult")) break;
            if (Open("UIPanelBattleChangeCard")) {
                // A reconnect before the swap was taken offers it again.
                ASSERT_NO_FATAL_FAILURE(SwapWhenAsked());
                continue;
            }
            deployed = Round();
            // The deal's cards fly into the fan as the deployment begins.
            StepSeconds(0.5f);
            const int now = TimesLogged("Reconnect Success");
            const bool afterReconnect = now > reconnects;
            reconnects = now;
            // A reconnect lays both boards anew, unit by unit, as the deployment begins: the check waits for that.
            if (afterReconnect) (void)StepUntil([] { return LaidOut(kOwnSide) && LaidOut(kEnemySide); }, kLayFrames);
            if (!InDeployment()) continue;
            for (const int32_t each : {kOwnSide, kEnemySide}) {
                EXPECT_EQ(Model(each), Truth(each, side))
                    << "side " << each << " in round " << deployed << (afterReconnect ? ", after a reconnect" : "");
            }
            if (HasFailure()) return;
            Count(afterReconnect ? "deployments after a reconnect" : "deployments");
            if (deployed >= kAutoFromRound) {
                // As a player would, by what the button shows: a reconnect may have turned it off.
                if (!Lua<bool>("return UI.open.UIPanelBattle.auto == true"))
                    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
            } else {
                ASSERT_NO_FATAL_FAILURE(FillTheBoard(side));
                if (InDeployment() && Widget("UIPanelBattle", "Start")) ClickWidget("UIPanelBattle", "Start");
            }
            // The deployment goes to the server, or is left for the automatic fight to confirm.
            (void)StepUntil([] { return !InDeployment() || !Unconfirmed(); }, kConfirmFrames);
        }
        reconnectsInLast = TimesLogged("Reconnect Success") - reconnectsBefore;
        Count("reconnects", reconnectsInLast);
        // A mishap whose message never came (the battle ended first) does not outlive its battle.
        if (Servers().Order("calm").AsInt() > 0) Count("mishaps that never came");
        StepSeconds(1);
        playedTitle = Text("UIPanelBattleResult", "Title");
        playedEnding = Ending();
        ASSERT_TRUE(Servers().BattleState("wren")["result"].Has("1")) << "the client shows a result the server has not";
        ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    }

    /// Whether the board shows each unit that the side's data holds as standing, with its attack and life, and no
    /// other. A unit that stood before the reconnect is shown at once, and takes the data's values only when the lay
    /// reaches its slot, after the slots before it have loaded what they show.
    static bool LaidOut(int32_t side) {
        const auto player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
        if (!player) return true;
        std::vector<std::string> held;
        for (const Ref<QVClient::Battle::BattleFormation>& entry : player->GetFormation()) {
            if (!entry || !entry->hasCard || !entry->card || !entry->isBorned) continue;
            const auto& card = entry->card;
            held.push_back(Unit(entry->index, card->CardUID, card->CardTypeID, card->AP, card->HP()));
        }
        std::vector<std::string> shown;
        for (const int32_t index : Places()) {
            if (const auto card = UnitAt(side, index))
                shown.push_back(Unit(index, card->CardUID, card->CardTypeID, card->AP, card->HP()));
        }
        std::sort(held.begin(), held.end());
        std::sort(shown.begin(), shown.end());
        return held == shown;
    }

    /// Whether the deployment under way is still the player's to confirm.
    static bool Unconfirmed() {
        const auto record = BattleDataManager::Ins()->BattleData();
        const auto round = record ? record->CurrentNormalRound() : nullptr;
        const auto list = round ? round->ActActionList : nullptr;
        return list && list->CurPlayIndex() < kConfirmedIndex;
    }

    void SwapWhenAsked() {
        ASSERT_TRUE(
            StepUntil([] { return SwapShown() || Open("UIPanelBattleResult") || InDeployment(); }, kStallFrames))
            << "no swap; " << Standing();
        if (!SwapShown()) return;
        StepSeconds(0.5f);
        if (SwapShown()) ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleChangeCard", "Confirm"));
        StepSeconds(0.5f);
    }
};

}  // namespace soak
