// Seeded battles played to their end, the first rounds by dragging units from the hand and the rest by automatic
// fight: at every deployment the client's model of both sides, the units that the board shows and the cards that the
// hand's fan shows equal the stand-in server's truth, and at the end both lives and boards do.

#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

/// Units are dragged to the board until this round, which turns automatic fight on.
constexpr int32_t kAutoFromRound = 4;

class SeededBattleTest : public BattleDriver, public testing::WithParamInterface<int32_t> {
protected:
    void ExpectTheTruth(std::string_view when) {
        SCOPED_TRACE(when);
        for (const int32_t side : {kOwnSide, kEnemySide}) {
            SCOPED_TRACE(engine::Format("side {0}", side));
            const SideView truth = Truth(side);
            EXPECT_EQ(Model(side), truth);
            std::vector<std::string> places;
            places.reserve(truth.board.size());
            for (const std::string& unit : truth.board)
                places.push_back(unit.substr(0, unit.find(':', unit.find(':') + 1)));
            EXPECT_EQ(Shown(side), places) << "the board's figures";
            if (side == kOwnSide) EXPECT_EQ(Fan(), truth.hand) << "the hand's fan";
        }
    }

    bool Deploy(int32_t round) {
        // The deal's cards fly into the fan as the deployment begins; automatic fight waits longer.
        StepSeconds(0.5f);
        ExpectTheTruth("as the deployment begins");
        lastDeal = {round, Truth(kEnemySide)};
        if (round >= kAutoFromRound) {
            if (round == kAutoFromRound) ClickWidget("UIPanelBattle", "Auto");
            return true;
        }
        FillTheBoard();
        return false;
    }

    /// The round of the last deployment and the opponent as its deal left it: the server tells the opponent's mana
    /// only at a deal, so what it spends in the last deployment never reaches the client once the battle has ended.
    std::pair<int32_t, SideView> lastDeal;

    /// The mana that the box of a side must show at the end: the own side's as it stands, the opponent's as the last
    /// deal told it, unless the battle ended in a deal after it.
    SideView ManaShownAtTheEnd(int32_t side) {
        const SideView truth = Truth(side);
        if (side == kOwnSide || Servers().BattleState("wren")["round"].AsInt() != lastDeal.first) return truth;
        return lastDeal.second;
    }

    /// Both sides' lives and boards.
    static std::vector<std::string> Ending(const SideView& own, const SideView& enemy) {
        std::vector<std::string> ending;
        for (const SideView* view : {&own, &enemy}) {
            ending.push_back(engine::Format("life {0}", view->life));
            ending.insert(ending.end(), view->board.begin(), view->board.end());
        }
        return ending;
    }
};

TEST_P(SeededBattleTest, EveryRoundAgreesWithTheServersTruthAndTheReplayEndsOnTheSameBoard) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().SetBattleSeed(GetParam());
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd([this](int32_t round) { return Deploy(round); }));
    ASSERT_TRUE(Servers().BattleState("wren")["result"].Has("1"));
    // The last deployment's spending is not told again once the battle has ended: lives and boards are.
    const std::vector<std::string> played = Ending(Model(kOwnSide), Model(kEnemySide));
    EXPECT_EQ(played, Ending(Truth(kOwnSide), Truth(kEnemySide))) << "at the end";
    for (const int32_t side : {kOwnSide, kEnemySide}) {
        const SideView shown = ManaShownAtTheEnd(side);
        EXPECT_EQ(Text("UIPanelBattle", side == kOwnSide ? "MyMana" : "EnemyMana"),
                  Lua<std::string>(engine::Format("return UI.Text(90128, {0}, {1})", shown.mana, shown.maxMana)))
            << "the mana of side " << side << " at the end";
    }
    const Ref<Protocol::BattleRecord> record = LastRecord();
    ASSERT_TRUE(record);
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());

    ASSERT_TRUE(BattleDataManager::Ins()->RequestEnterPlayRecordState(record, 1));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleResult"); }, 60000));
    StepSeconds(1);
    EXPECT_EQ(Ending(Model(kOwnSide), Model(kEnemySide)), played) << "the replay's end";
}

class ReconnectedBattleTest : public SeededBattleTest {};

TEST_F(ReconnectedBattleTest, TheReplayOfABattleThatTookAReconnectStillReachesItsResult) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().SetBattleSeed(3);
    Servers().Order("resend");
    // Turning automatic fight on is lost with the connection, while the round's deployment stands.
    Servers().Order("cut_request", R"({"id": 20003})");
    // As a player would, by what the button shows: the reconnect turns it off, since the server never heard it.
    const auto turnAutoOn = [this] {
        if (InDeployment() && Round() >= kAutoFromRound && Widget("UIPanelBattle", "Auto") &&
            !Lua<bool>("return UI.open.UIPanelBattle.auto == true"))
            ClickWidget("UIPanelBattle", "Auto");
    };
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(
        [&](int32_t round) {
            if (round < kAutoFromRound) return Deploy(round);
            turnAutoOn();
            return true;
        },
        [&] {
            Step();
            turnAutoOn();
        }));
    ASSERT_GT(TimesLogged("Reconnect Success"), 0);
    // The cut leaves its errors; any other is a fault.
    for (const std::string& error : TakeErrors()) {
        EXPECT_TRUE(error.find("cut the connection") != std::string::npos ||
                    error.find("WebSocket") != std::string::npos)
            << error;
    }
    const Ref<Protocol::BattleRecord> record = LastRecord();
    ASSERT_TRUE(record);
    ASSERT_TRUE(std::ranges::any_of(*record->battleInfo, [](const auto& unit) { return unit->msgid == 20002; }))
        << "the record keeps the reconnection reply";
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());

    ASSERT_TRUE(BattleDataManager::Ins()->RequestEnterPlayRecordState(record, 1));
    EXPECT_TRUE(StepUntil([] { return Open("UIPanelBattleResult"); }, 60000)) << Standing();
}

/// A request of the automatic fight lost with the connection: the one that turns it on (20003), or a deployment that
/// it sends (25006; the first three rounds are deployed by hand).
struct AutoCut {
    int32_t id;
    int32_t after;
    int32_t seed;
    /// The server's side of the player.
    int32_t side;
};
constexpr AutoCut kAutoCuts[] = {
    {20003, 0, 3, 1}, {25006, 3, 5, 1}, {25006, 4, 11, 1}, {20003, 0, 11, 2}, {25006, 3, 3, 2}, {25006, 4, 5, 2},
};

class AutoCutBattleTest : public SeededBattleTest {
protected:
    /// How long the client may take to lay out what a reconnect brought.
    static constexpr int kSettleFrames = 120;
};

TEST_P(AutoCutBattleTest, AfterACutRequestOfTheAutomaticFightAndTheReconnectBothSidesAgreeWithTheServersTruth) {
    const AutoCut cut = kAutoCuts[GetParam()];
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().SetBattleSeed(cut.seed);
    Servers().Order("battle_side", engine::Format(R"({{"side": {0}}})", cut.side));
    Servers().Order("resend");
    Servers().Order("cut_request", engine::Format(R"({{"id": {0}, "after": {1}}})", cut.id, cut.after));
    int reconnects = 0;
    const auto turnAutoOn = [this] {
        if (InDeployment() && Round() >= kAutoFromRound && Widget("UIPanelBattle", "Auto") &&
            !Lua<bool>("return UI.open.UIPanelBattle.auto == true"))
            ClickWidget("UIPanelBattle", "Auto");
    };
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(
        [&](int32_t round) {
            StepSeconds(0.5f);
            for (const int32_t each : {kOwnSide, kEnemySide})
                EXPECT_EQ(Model(each), Truth(each, cut.side)) << "side " << each << " as round " << round << " begins";
            if (round < kAutoFromRound) {
                FillTheBoard(cut.side);
                return false;
            }
            turnAutoOn();
            return true;
        },
        [&] {
            Step();
            // The deployment that a reconnect opens again, before the automatic fight confirms it: the heroes' lives
            // are the server's at once, whatever the boards still lay out.
            if (const int now = TimesLogged("Reconnect Success"); now > reconnects && InDeployment()) {
                reconnects = now;
                const auto lives = [&] {
                    return std::pair(Model(kOwnSide).life, Model(kEnemySide).life) ==
                           std::pair(Truth(kOwnSide, cut.side).life, Truth(kEnemySide, cut.side).life);
                };
                (void)StepUntil(lives, kSettleFrames);
                for (const int32_t each : {kOwnSide, kEnemySide})
                    EXPECT_EQ(Model(each).life, Truth(each, cut.side).life) << "side " << each << " after a reconnect";
            }
            turnAutoOn();
        }));
    EXPECT_GT(reconnects, 0);
    EXPECT_EQ(Ending(Model(kOwnSide), Model(kEnemySide)),
              Ending(Truth(kOwnSide, cut.side), Truth(kEnemySide, cut.side)))
        << "at the end";
    for (const std::string& error : TakeErrors()) {
        EXPECT_TRUE(error.find("cut the connection") != std::string::npos ||
                    error.find("WebSocket") != std::string::npos)
            << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, AutoCutBattleTest, testing::Range(0, static_cast<int32_t>(std::size(kAutoCuts))));

/// A connection cut while the fight of a round is shown, or the deal after it: the server has fought the round and has
/// dealt the next one too (drawing from an empty deck hurts the hero), before the client has shown them to their end.
struct ShowCut {
    int32_t round;
    /// Whether the cut falls in the deal after the fight rather than in the fight's show.
    bool inTheDeal;
    /// Frames of the show before the cut.
    int32_t frames;
    int32_t seed;
    /// The server's side of the player.
    int32_t side;
};
constexpr ShowCut kShowCuts[] = {
    {4, false, 20, 3, 1}, {3, false, 90, 5, 1}, {4, false, 45, 11, 2}, {2, false, 40, 3, 2}, {3, true, 1, 3, 1},
    {4, true, 10, 5, 1},  {3, true, 30, 11, 2}, {4, true, 5, 3, 2},    {4, false, 1, 5, 2},  {3, false, 2, 11, 1},
};

class ShowCutBattleTest : public SeededBattleTest {
protected:
    static constexpr int kSettleFrames = 120;
};

TEST_P(ShowCutBattleTest, AfterACutInTheFightsShowAndTheReconnectBothSidesAgreeWithTheServersTruth) {
    const ShowCut cut = kShowCuts[GetParam()];
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    Servers().SetBattleSeed(cut.seed);
    Servers().Order("battle_side", engine::Format(R"({{"side": {0}}})", cut.side));
    Servers().Order("resend");
    int showing = 0, reconnects = 0;
    bool cutDone = false, sawTheFight = false;
    const auto turnAutoOn = [this] {
        if (InDeployment() && Round() >= kAutoFromRound && Widget("UIPanelBattle", "Auto") &&
            !Lua<bool>("return UI.open.UIPanelBattle.auto == true"))
            ClickWidget("UIPanelBattle", "Auto");
    };
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(
        [&](int32_t round) {
            StepSeconds(0.5f);
            // The deployment that the reconnect opened lays out the server's board, which may take a moment longer.
            (void)StepUntil(
                [&] {
                    return Model(kOwnSide) == Truth(kOwnSide, cut.side) &&
                           Model(kEnemySide) == Truth(kEnemySide, cut.side);
                },
                kSettleFrames);
            for (const int32_t each : {kOwnSide, kEnemySide})
                EXPECT_EQ(Model(each), Truth(each, cut.side)) << "side " << each << " as round " << round << " begins";
            if (round < kAutoFromRound) {
                FillTheBoard(cut.side);
                return false;
            }
            turnAutoOn();
            return true;
        },
        [&] {
            Step();
            if (!cutDone) {
                const bool acting = BattleDataManager::Ins()->IfActingState() && Round() == cut.round;
                sawTheFight |= acting;
                const bool dealing = sawTheFight && !acting && !InDeployment();
                if ((cut.inTheDeal ? dealing : acting) && ++showing == cut.frames) {
                    cutDone = true;
                    Servers().Order("cut");
                }
            }
            if (const int now = TimesLogged("Reconnect Success"); now > reconnects && InDeployment()) {
                reconnects = now;
                const auto lives = [&] {
                    return std::pair(Model(kOwnSide).life, Model(kEnemySide).life) ==
                           std::pair(Truth(kOwnSide, cut.side).life, Truth(kEnemySide, cut.side).life);
                };
                (void)StepUntil(lives, kSettleFrames);
                for (const int32_t each : {kOwnSide, kEnemySide})
                    EXPECT_EQ(Model(each).life, Truth(each, cut.side).life)
                        << "side " << each << " after a reconnect; " << Standing();
            }
            turnAutoOn();
        }));
    EXPECT_TRUE(cutDone) << "the battle ended before the fight of round " << cut.round;
    EXPECT_GT(reconnects, 0);
    EXPECT_EQ(Ending(Model(kOwnSide), Model(kEnemySide)),
              Ending(Truth(kOwnSide, cut.side), Truth(kEnemySide, cut.side)))
        << "at the end";
    for (const std::string& error : TakeErrors()) {
        EXPECT_TRUE(error.find("cut the connection") != std::string::npos ||
                    error.find("WebSocket") != std::string::npos)
            << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, ShowCutBattleTest, testing::Range(0, static_cast<int32_t>(std::size(kShowCuts))));

/// Seeds whose battles differ in their deaths, in collisions and by spells, and in the opponent's spells and skill.
INSTANTIATE_TEST_SUITE_P(Seeds, SeededBattleTest, testing::Values(3, 5, 11));

}  // namespace
}  // namespace testing_support
