// Battles as players play them, by pointer alone: the player on the second side against the server, the wait for an
// opponent that the player stops, and two players, each in a client of their own, matched against each other until one
// wins and the other loses.

#include <functional>

#include <gmock/gmock.h>

#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/io/folder.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/game/battle_driver.h"
#include "support/game/other_client.h"

namespace testing_support {
namespace {

// The other player is the program itself in a child process, driven by orders.
class DuelTest : public WithOtherClient<BattleDriver> {
protected:
    /// Drags the card of the own hand to the own slot, as a player's pointer does.
    void DragToSlot(int32_t uid, int32_t slot, std::string_view picture) {
        const Ref<ZR::HandCard> card = HandCardOf(uid);
        ASSERT_TRUE(card) << "the hand shows no card " << uid;
        const auto target = QVClient::Battle::GoCacheMgr::Ins()->GetSlotFanBanInitTrans(kOwnSide, slot);
        ASSERT_TRUE(target);
        Mouse().Press(card->GetSceneObject());
        Mouse().SlideTo(target->GetSceneObject(), 20);
        if (!picture.empty()) Screenshot(picture);
        Mouse().Release();
        StepSeconds(1);
        const Ref<ZR::HandCard> left = HandCardOf(uid);
        EXPECT_FALSE(left && left->GetSceneObject()->IsActiveInHierarchy()) << "the card stayed in the hand";
        // As a player waits for the card to land: the start button lights again once the put has played, which on a
        // busy machine may take longer than the second above.
        ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, static_cast<int>(10 / kClientFrameTime))) << Standing();
    }

    /// The swap shows and is confirmed as dealt; with `closes`, until its panel has gone.
    void ConfirmTheSwap(std::string_view picture, bool closes = true) {
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
        ASSERT_TRUE(StepUntil([] { return SwapShown(); })) << Standing();
        StepSeconds(0.5f);
        Screenshot(picture);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleChangeCard", "Confirm"));
        if (closes) ASSERT_TRUE(StepUntil([] { return !Open("UIPanelBattleChangeCard"); })) << Standing();
    }

    /// Whether this client has done its part of the step and waits for the other's: its deployment sent while the
    /// other's is not, or its show of the fight ended while the other's is not. The other plays in real time and this
    /// one on its stepped clock, so that meanwhile this client's clock stands still, or its time-outs would run out
    /// while the other is still at work.
    bool WaitingForTheOther(std::string_view user, std::string_view theOther) {
        const Json seats = Servers().BattleState(user)["seats"];
        const Json own = seats[std::string(user)], others = seats[std::string(theOther)];
        const std::string step = own["step"].AsText(), otherStep = others["step"].AsText();
        if (step == "AFTER_DEPLOYMENT") return otherStep == "BEFORE_DEPLOYMENT";
        return step == "SHOW" && own["shown"].BoolOr(false) && !others["shown"].BoolOr(false);
    }

    /// Steps this client, a quarter second at a time, until the condition holds; while it waits for the other, with
    /// its clock still.
    testing::AssertionResult StepAlongWith(std::string_view theOther, const std::function<bool()>& done) {
        const Patience patience(kAlongWaits);
        for (int tried = 0; patience.Lasts(tried); ++tried) {
            if (done()) return testing::AssertionSuccess();
            if (WaitingForTheOther("wren", theOther)) {
                StepStillFor(kFramesAWait);
            } else {
                StepSeconds(0.25f);
            }
        }
        return testing::AssertionFailure() << "not there after " << kAlongWaits << " waits; " << Standing()
                                           << "; the other's errors: " << OtherErrors();
    }
    static constexpr int kAlongWaits = 4000;

    /// The mana grows by one each round; by the third every deck can pay for a unit.
    static constexpr int32_t kRoundsToDeploy = 3;
};

TEST_F(DuelTest, OnTheSecondSideAgainstTheServerFromTheHomeScreenToTheResultAndHome) {
    Servers().PickBattleScenario("second");
    // A battle that fatigue ends in its last deal, which plays up to the hero that falls.
    Servers().SetBattleSeed(1);
    constexpr int32_t kServerSide = 2;
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleStartVs"));
    StepSeconds(0.5f);
    Screenshot("duel-second-versus");
    ASSERT_EQ(Servers().BattleState("wren")["seats"]["wren"]["side"].AsInt(), kServerSide);
    ASSERT_NO_FATAL_FAILURE(ConfirmTheSwap("duel-second-swap"));

    int32_t unit = 0;
    for (int32_t round = 1; round <= kRoundsToDeploy && unit == 0; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(StepUntil([round] { return InDeployment() && Round() == round; })) << Standing();
        StepSeconds(1);
        if (round == 1) Screenshot("duel-second-deployment");
        unit = AffordableUnit("wren", kServerSide);
        if (unit != 0) ASSERT_NO_FATAL_FAILURE(DragToSlot(unit, 0, "duel-second-dragging"));
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_TRUE(StepUntil([] { return BattleDataManager::Ins()->IfActingState(); })) << Standing();
    }
    ASSERT_NE(unit, 0) << "no unit could be paid for in " << kRoundsToDeploy << " rounds";
    StepSeconds(1.5f);
    Screenshot("duel-second-fight");
    const Json own = Servers().BattleState("wren")["sides"][engine::Format("{0}", kServerSide)];
    bool placed = false;
    for (const Json& standing : own["board"].Items()) placed = placed || standing["uid"].AsInt() == unit;
    EXPECT_TRUE(placed || !own["cemetery"].Items().empty()) << "the server has no unit " << unit;

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 30000));
    StepSeconds(1);
    Screenshot("duel-second-result");
    const Json end = Servers().BattleState("wren");
    EXPECT_NE(end["result"][engine::Format("{0}", kServerSide)].AsInt(), 0);
    // The model shows no life below none.
    EXPECT_EQ(Lua<int32_t>("return BattleScreen.Call('BattleDataInterface', 'GetPlayerHP', 1)"),
              std::max(0, end["sides"][engine::Format("{0}", kServerSide)]["life"].AsInt()))
        << end.ToString();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    Screenshot("duel-second-home-again");
}

TEST_F(DuelTest, TheDuelShowsItsWaitForAnOpponentUntilThePlayerStopsIt) {
    constexpr int32_t kMatchRequest = 10015, kCancelRequest = 10013;
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    for (size_t asked = 1; asked <= 2; ++asked) {
        SCOPED_TRACE(asked);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Duel"));
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelMatching"));
        ASSERT_TRUE(
            StepUntil([&] { return Received(kMatchRequest) == asked && !Lua<bool>("return Network.IsWaiting()"); }));
        // The wait goes on after the server's answer, and covers the home screen, whose buttons ask for nothing more.
        StepSeconds(1);
        EXPECT_TRUE(Open("UIPanelMatching"));
        EXPECT_EQ(Text("UIPanelMatching", "Text"), "正在寻找对手……");
        EXPECT_EQ(Text("UIPanelMatching", "StopText"), "不等了");
        if (asked == 1) Screenshot("duel-waiting");
        Mouse().Click(Widget("UIPanelUIMain", "Duel"));
        StepSeconds(0.5f);
        EXPECT_EQ(Received(kMatchRequest), asked);

        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelMatching", "Stop"));
        ASSERT_TRUE(StepUntil([] { return !Open("UIPanelMatching"); }));
        EXPECT_EQ(Received(kCancelRequest), asked);
        EXPECT_TRUE(Open("UIPanelUIMain"));
        EXPECT_FALSE(Open("UIPanelMessageBox"));
    }
    Screenshot("duel-wait-stopped");
    // Stopped, the search is over: no battle begins.
    StepSeconds(2);
    EXPECT_FALSE(Open("UIPanelBattleStartVs"));
    EXPECT_FALSE(BattleDataManager::Ins()->IfInBattlePhaseNow());
}

TEST_F(DuelTest, TwoPlayersInClientsOfTheirOwnAreMatchedAndFightUntilOneWinsAndTheOtherLoses) {
    constexpr std::string_view kOther = "tamsin";
    constexpr int32_t kMatchRequest = 10015;
    // Both clients play the whole battle; with less life it is over in a few rounds.
    Servers().PickBattleScenario("brief");
    Servers().Order("web_account", R"({"name": "tamsin", "password": "moor"})");
    ASSERT_NO_FATAL_FAILURE(StartTheOther());
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());

    ASSERT_NO_FATAL_FAILURE(TakeTheOtherThroughTheUpdate());
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("login tamsin moor", "Logged in as tamsin"));
    ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil and ZR.ZRRoot.Instance.isHomeAnimaEnd"));
    // The scripts send one request at a time: the home screen's own go first.
    ASSERT_TRUE(UntilTheOther("return not Network.IsWaiting()"));
    Screenshot("duel-home");

    // Who asks first is the first side.
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelUIMain Duel", "Clicked Duel of UIPanelUIMain"));
    StepStillUntil([&] { return Received(kMatchRequest) == 1; });
    // The first waits, and shows it, until the second asks too.
    ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelMatching ~= nil", true));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Duel"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleStartVs"));
    EXPECT_FALSE(Open("UIPanelMatching"));
    ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelMatching == nil", true));
    StepSeconds(0.5f);
    Screenshot("duel-versus");
    // Each names the other as the enemy, and each side speaks a line of its own.
    EXPECT_EQ(Text("UIPanelBattleStartVs", "TheirName"), kOther);
    EXPECT_FALSE(Text("UIPanelBattleStartVs", "MyTalk").empty());
    EXPECT_NE(Text("UIPanelBattleStartVs", "TheirTalk"), Text("UIPanelBattleStartVs", "MyTalk"));
    ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelBattle ~= nil", true));
    EXPECT_EQ(OtherAnswers("local p = UI.open.UIPanelBattle return p and "
                           "QVClient.LuaInterface.UIInterface.GetUILabelText(p:Child('EnemyName')) or 'closed'"),
              "wren");
    const Json seats = Servers().BattleState("wren")["seats"];
    ASSERT_EQ(seats[std::string(kOther)]["side"].AsInt(), 1);
    ASSERT_EQ(seats["wren"]["side"].AsInt(), 2);

    // The opening hands are dealt once both have swapped.
    ASSERT_NO_FATAL_FAILURE(ConfirmTheSwap("duel-swap", false));
    ASSERT_TRUE(UntilTheOther(engine::Format("return {0}", DrivenPlayer::kSwapShown), true));
    StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleChangeCard Confirm", "Clicked Confirm"));
    ASSERT_TRUE(StepUntil([] { return !Open("UIPanelBattleChangeCard"); })) << Standing();

    // Round after round each player drags the cheapest unit it can pay for to its first slot, once, and both start,
    // until the battle ends. From the second round both play sped up.
    const std::string otherInDeployment =
        "return UI.open.UIPanelBattleResult ~= nil or (QVClient.Battle.BattleDataManager.Ins.IfEmbattleState and "
        "BattleScreen.Call('BattleDataInterface', 'GetCurRoundNum') == {0})";
    const auto over = [] { return Open("UIPanelBattleResult"); };
    const std::string othersSpeed =
        "return QVClient.LuaInterface.UIInterface.GetUILabelText(UI.open.UIPanelBattle:Child('SpeedText'))";
    int32_t unit = 0, otherUnit = 0;
    for (int32_t round = 1; round <= kMostRounds && !over(); ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(StepAlongWith(kOther, [&] { return over() || (InDeployment() && Round() == round); }));
        if (over()) break;
        ASSERT_TRUE(UntilTheOther(engine::Format(otherInDeployment, round), true));
        StepSeconds(1);
        if (round == 1) {
            Screenshot("duel-deployment");
            // Neither player has pressed the speed button: both battles play, and show, the battle's own speed.
            EXPECT_FALSE(BattleDataManager::Ins()->IsGameSpeedUp());
            EXPECT_EQ(Text("UIPanelBattle", "SpeedText"), "加速");
            EXPECT_EQ(OtherAnswers(othersSpeed), "加速");
        }
        if (round == 2) {
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Speed"));
            ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattle Speed", "Clicked Speed of UIPanelBattle"));
            EXPECT_TRUE(BattleDataManager::Ins()->IsGameSpeedUp());
            EXPECT_EQ(Text("UIPanelBattle", "SpeedText"), "1.2 倍速");
            EXPECT_EQ(OtherAnswers(othersSpeed), "1.2 倍速");
        }
        if (unit == 0) {
            unit = AffordableUnit("wren", 2);
            if (unit != 0) ASSERT_NO_FATAL_FAILURE(DragToSlot(unit, 0, "duel-dragging"));
        }
        if (otherUnit == 0) {
            otherUnit = AffordableUnit(kOther, 1);
            if (otherUnit != 0) {
                ASSERT_NO_FATAL_FAILURE(OrderTheOther(engine::Format("drag {0} 0", otherUnit),
                                                      engine::Format("Dragged {0} to slot 0", otherUnit)));
            }
        }
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_NO_FATAL_FAILURE(PressTheOthersStart());
        ASSERT_TRUE(StepAlongWith(kOther, [&] { return over() || BattleDataManager::Ins()->IfActingState(); }));
        if (round == 1) {
            StepSeconds(1.5f);
            Screenshot("duel-fight");
        }
    }
    ASSERT_NE(unit, 0);
    ASSERT_NE(otherUnit, 0);
    // Each unit went to the server from its own client's drag.
    for (const auto& [user, side, uid] : {std::tuple{std::string_view("wren"), 2, unit}, {kOther, 1, otherUnit}}) {
        const Json held = Servers().BattleState(user)["sides"][engine::Format("{0}", side)];
        bool placed = false;
        for (const Json& standing : held["board"].Items()) placed = placed || standing["uid"].AsInt() == uid;
        EXPECT_TRUE(placed || !held["cemetery"].Items().empty()) << user << " has no unit " << uid;
    }
    bool otherDone = false;
    const Patience patience(kAlongWaits);
    for (int tried = 0; patience.Lasts(tried) && !otherDone; ++tried) {
        StepStillFor(kFramesAWait);
        otherDone = OtherAnswers("return UI.open.UIPanelBattleResult ~= nil") == "true";
    }
    ASSERT_TRUE(Open("UIPanelBattleResult")) << Standing();
    ASSERT_TRUE(otherDone) << OtherErrors();
    StepSeconds(1);
    Screenshot("duel-result");

    constexpr int32_t kWin = 1, kLoss = 2;
    const Json result = Servers().BattleState("wren")["result"];
    const int32_t own = result["2"].AsInt(), others = result["1"].AsInt();
    EXPECT_TRUE((own == kWin && others == kLoss) || (own == kLoss && others == kWin)) << result.ToString();
    const auto title = [](int32_t outcome) { return std::string(outcome == kWin ? "胜利" : "失败"); };
    EXPECT_EQ(Text("UIPanelBattleResult", "Title"), title(own));
    EXPECT_EQ(OtherAnswers("return QVClient.LuaInterface.UIInterface.GetUILabelText("
                           "UI.open.UIPanelBattleResult:Child('Title'))"),
              title(others));

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(OrderTheOther("widget UIPanelBattleResult Continue", "Clicked Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_TRUE(UntilTheOther("return UI.open.UIPanelUIMain ~= nil and UI.open.UIPanelBattle == nil"));
    Screenshot("duel-home-again");
    EXPECT_EQ(other->Stop(), 0);

    // Its replay names the same enemy.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleStartVs"));
    EXPECT_EQ(Text("UIPanelBattleStartVs", "TheirName"), kOther);
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattle") && !Open("UIPanelBattleStartVs"); })) << Standing();
    EXPECT_EQ(Text("UIPanelBattle", "EnemyName"), kOther);
}

}  // namespace
}  // namespace testing_support
