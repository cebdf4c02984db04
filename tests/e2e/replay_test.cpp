// The replay of a battle as a player reaches it: a short battle played by pointer from the home screen to its result,
// then the home screen's replay of it, which plays the record that the client kept to the same end board, or which the
// player leaves on the way, back to the home screen. Each account on a client replays its own battles and reaches
// only what it has unlocked itself, and a record that stops before its battle's end plays to its last step and then
// says that the replay has ended.

#include "protocol/records/replay.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "battle/flow/battle_record_manager.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_state_machine_base.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/events/ui_event_system.h"
#include "net/login/windows/ui_login.h"
#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

class ReplayTest : public BattleDriver {
protected:
    static constexpr int32_t kCreateRoom = 10009;
    /// A quarter of a second: how soon a replay that is left shows its result, which leads home by itself.
    static constexpr int kLeaveFrames = 8;

    /// What the board shows, slot by slot of both sides: each unit's unique id, attack and life; and each hero's life.
    static std::string ShownBoard() {
        const auto battles = BattleDataManager::Ins();
        std::string board;
        for (int32_t side : {1, 2}) {
            board += engine::Format("side {0} life {1}:", side,
                                    Lua<int32_t>(engine::Format(
                                        "return BattleScreen.Call('BattleDataInterface', 'GetPlayerHP', {0})", side)));
            for (int32_t index = 0; index < kSlots; ++index) {
                BattlePosPointer place(side, index);
                const auto entity = battles->BattleFullField() ? battles->BattleFullField()->GetEntity(place) : nullptr;
                const auto card = entity ? battles->GetZRCard(entity->EntityId()) : nullptr;
                if (card) board += engine::Format(" {0}={1} {2}/{3}", index, card->CardUID, card->AP, card->HP());
            }
            board += "; ";
        }
        return board;
    }

    /// A short battle fought by itself from the home screen to its result and home again, which leaves a record.
    void FightAShortBattle() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
        ASSERT_TRUE(StepUntil([] { return InDeployment(); })) << Standing();
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
        ASSERT_NO_FATAL_FAILURE(PressStart());
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
        StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    /// The own hand as the player sees it, from left to right: each card's unique id. From a hero's fall on the hands
    /// are off the screen, and the hand counts as it was laid when it left.
    static std::vector<int32_t> HandFromTheLeft() {
        std::vector<std::pair<float, int32_t>> placed;
        const auto list = QVClient::Battle::GoCacheMgr::Ins()->GetHandCardList(kOwnSide);
        if (!list) return {};
        for (const Ref<ZR::HandCard>& card : list->GetHandCardList()) {
            if (!card || !card->GetCard() || card->GetCard()->IsHeroSkillCard()) continue;
            if (!card->GetSceneObject()->IsActive()) continue;
            placed.emplace_back(card->GetTransform()->Position().x, card->GetCard()->CardUID);
        }
        std::ranges::sort(placed);
        std::vector<int32_t> uids;
        uids.reserve(placed.size());
        for (const auto& [x, uid] : placed) uids.push_back(uid);
        return uids;
    }

    /// Registers a new account at the login window, which then enters the home screen with it.
    void RegisterAndEnter(std::string_view name, std::string_view password) {
        const Ref<QVClient::UILogin> login = Window();
        ASSERT_TRUE(login);
        Click(login->registerBtn);
        const Ref<QVClient::UIRegister> registration = login->uiRegister;
        ASSERT_NO_FATAL_FAILURE(Type(registration->idInput, name));
        ASSERT_NO_FATAL_FAILURE(Type(registration->pwInput, password));
        ASSERT_NO_FATAL_FAILURE(Type(registration->rePWInput, password));
        Click(registration->okBtn);
        ASSERT_EQ(BoxText(), "账号已经建好，荒原在等你。");
        ASSERT_NO_FATAL_FAILURE(AnswerBox());
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        ASSERT_EQ(Text("UIPanelUIMain", "Name"), name);
    }

    /// A battle from the home screen given up in its first deployment, at the speed that it begins with, which
    /// leaves a record that ends in a loss.
    void GiveUpABattle() {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
        ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
        ASSERT_TRUE(StepUntil([] { return InDeployment(); })) << Standing();
        EXPECT_EQ(Text("UIPanelBattle", "SpeedText"), "加速");
        StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Surrender"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox());
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
        StepSeconds(1);
        ASSERT_EQ(Text("UIPanelBattleResult", "Title"), "失败");
        EXPECT_EQ(Text("UIPanelBattleResult", "Reason"), "你投降了");
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    /// What a replay showed: the result's title and the reason under it (empty where none shows), the name that the
    /// versus show gave the player, and the speed button's label.
    struct Replayed {
        std::string title, reason, name, speed;
    };

    /// The home screen's replay, played to its result and left to the home screen.
    Replayed ReplayToTheEnd() {
        Replayed seen;
        EXPECT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
        EXPECT_TRUE(StepUntil(
            [&] {
                if (Open("UIPanelBattleStartVs") && seen.name.empty())
                    seen.name = Text("UIPanelBattleStartVs", "MyName");
                if (Open("UIPanelBattle") && seen.speed.empty()) seen.speed = Text("UIPanelBattle", "SpeedText");
                return Open("UIPanelBattleResult");
            },
            20000))
            << Standing();
        EXPECT_TRUE(BattleDataManager::Ins()->IfRecordProtoType());
        StepSeconds(1);
        seen.title = Text("UIPanelBattleResult", "Title");
        if (Lua<bool>("return "
                      "QVClient.LuaInterface.UIInterface.GameObjIsActive(UI.open.UIPanelBattleResult:Child('Reason'))"))
            seen.reason = Text("UIPanelBattleResult", "Reason");
        EXPECT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        EXPECT_NO_FATAL_FAILURE(StepUntilHome());
        return seen;
    }

    /// Whether the battle screen shows a button by its key.
    static bool Shows(std::string_view key) {
        return Lua<bool>(
            engine::Format("local p = UI.open.UIPanelBattle return p ~= nil and "
                           "QVClient.LuaInterface.UIInterface.GameObjIsActive(p:Child('{0}'))",
                           key));
    }

    /// The board as the server holds it, in the same form, with the local side first.
    std::string TrueBoard(int32_t serverSide) {
        const Json truth = Servers().BattleState("wren");
        std::string board;
        for (int32_t side : {serverSide, 3 - serverSide}) {
            const Json held = truth["sides"][engine::Format("{0}", side)];
            board +=
                engine::Format("side {0} life {1}:", side == serverSide ? 1 : 2, std::max(0, held["life"].AsInt()));
            for (const Json& unit : held["board"].Items()) {
                if (unit["index"].AsInt() >= kSlots) continue;
                board += engine::Format(" {0}={1} {2}/{3}", unit["index"].AsInt(), unit["uid"].AsInt(),
                                        unit["atk"].AsInt(), unit["life"].AsInt());
            }
            board += "; ";
        }
        return board;
    }
};

TEST_F(ReplayTest, TheHomeScreenReplaysTheLastBattleToTheBoardItEndedOn) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // Before any battle there is nothing to replay.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    EXPECT_EQ(BoxText(), "还没有可以回放的战斗。");
    ASSERT_NO_FATAL_FAILURE(AnswerBox());

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment(); })) << Standing();
    StepSeconds(1);

    // The short battle is won in its second round by a unit put in the first.
    const int32_t unit = AffordableUnit();
    ASSERT_NE(unit, 0);
    const Ref<ZR::HandCard> card = HandCardOf(unit);
    ASSERT_TRUE(card);
    Mouse().Press(card->GetSceneObject());
    Mouse().SlideTo(QVClient::Battle::GoCacheMgr::Ins()->GetSlotFanBanInitTrans(1, 0)->GetSceneObject(), 20);
    Mouse().Release();
    StepSeconds(1);
    // The start button lights again once the unit's put has played, as the player sees.
    ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, static_cast<int>(3 / kClientFrameTime))) << Standing();
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(StepUntil([] { return BattleDataManager::Ins()->IfActingState(); })) << Standing();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
    StepSeconds(1);
    Screenshot("replay-battle-result");
    const std::string played = ShownBoard();
    EXPECT_EQ(played, TrueBoard(1));
    const std::vector<int32_t> hand = HandFromTheLeft();
    EXPECT_FALSE(hand.empty());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    Screenshot("replay-home");

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattle"));
    ASSERT_TRUE(StepUntil([] { return BattleDataManager::Ins()->IfRecordProtoType(); })) << Standing();
    StepSeconds(2);
    Screenshot("replay-playing");
    // A replay has nothing to give up and no deployment to leave to the server; its way out is its own.
    EXPECT_TRUE(Open("UIPanelBattleReplayLeave"));
    for (const char* key : {"Surrender", "Auto"}) {
        EXPECT_FALSE(Lua<bool>(std::string("return QVClient.LuaInterface.UIInterface.GameObjIsActive("
                                           "UI.open.UIPanelBattle:Child('") +
                               key + "'))"))
            << key;
    }
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
    StepSeconds(1);
    Screenshot("replay-result");
    EXPECT_EQ(ShownBoard(), played);
    EXPECT_EQ(HandFromTheLeft(), hand);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
}

TEST_F(ReplayTest, TheReplayPressedWithTheFightButtonWaitsAndTheBattleAskedForIsPlayed) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // A battle to its end, so that there is a record to replay.
    ASSERT_NO_FATAL_FAILURE(FightAShortBattle());

    // The replay pressed in the frame of the fight button would play its record over the battle that the server sets
    // up, whose record would then replay neither: it waits, and the battle asked for is the one that is played.
    Mouse().Click(Widget("UIPanelUIMain", "Battle"));
    Mouse().Click(Widget("UIPanelUIMain", "Replay"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleChangeCard"));
    EXPECT_FALSE(BattleDataManager::Ins()->IfRecordProtoType()) << Standing();
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattle"); })) << Standing();
    EXPECT_FALSE(Open("UIPanelBattleReplayLeave"));
    for (const char* key : {"Surrender", "Auto"}) {
        EXPECT_TRUE(Lua<bool>(std::string("return QVClient.LuaInterface.UIInterface.GameObjIsActive("
                                          "UI.open.UIPanelBattle:Child('") +
                              key + "'))"))
            << key;
    }
}

TEST_F(ReplayTest, AReplayLeftByItsButtonReturnsToTheHomeScreenAtOnceAndTheGameGoesOn) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(FightAShortBattle());
    const size_t rooms = Received(kCreateRoom);

    // Left at each moment of it as the player sees it: while the opening's versus show covers the board, while the
    // opening hand's swap shows, once the opening is over, and a second into its fight.
    struct Moment {
        const char* name;
        std::function<bool()> reached;
    };
    const std::vector<Moment> moments{
        {"the versus show", [] { return Open("UIPanelBattleStartVs") && Open("UIPanelBattle"); }},
        {"the swap", [] { return !Open("UIPanelBattleStartVs") && Open("UIPanelBattleChangeCard"); }},
        {"after the opening", [] { return !Open("UIPanelBattleStartVs") && !Open("UIPanelBattleChangeCard"); }},
        {"in the fight", [] { return BattleDataManager::Ins()->IfActingState(); }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattle"));
        ASSERT_TRUE(StepUntil([] { return BattleDataManager::Ins()->IfRecordProtoType(); })) << Standing();
        ASSERT_TRUE(StepUntil(moment.reached)) << Standing();
        if (&moment == &moments.back()) StepSeconds(1);
        ASSERT_FALSE(Open("UIPanelBattleResult")) << "the replay ended before it was left";
        EXPECT_EQ(Text("UIPanelBattleReplayLeave", "LeaveText"), "离开回放");
        Screenshot(engine::Format("replay-leave-{0}", &moment - moments.data()));
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleReplayLeave", "Leave"));
        ASSERT_TRUE(Lua<bool>("return BattleScreen.replayLeft")) << "the click did not reach the button";
        // At once: the opening, the swap or the round's fight under way does not play out first, which would take
        // seconds in which the way out seems to have missed the click.
        EXPECT_TRUE(StepUntil([] { return Open("UIPanelBattleResult") || !Open("UIPanelBattle"); }, kLeaveFrames))
            << "the replay played on after it was left; " << Standing();
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
        EXPECT_FALSE(Open("UIPanelBattle"));
        EXPECT_FALSE(Open("UIPanelBattleReplayLeave"));
        EXPECT_FALSE(Open("UIPanelBattleResult"));
        EXPECT_FALSE(Open("UIPanelMessageBox"));
    }
    Screenshot("replay-left-home");
    // Nothing went to the server, and a battle asked for after it is fought as ever.
    EXPECT_EQ(Received(kCreateRoom), rooms);
    ASSERT_NO_FATAL_FAILURE(FightAShortBattle());
    EXPECT_EQ(Received(kCreateRoom), rooms + 1);
}

TEST_F(ReplayTest, AReplayIsLeftInOneClickInEachOfItsPhasesSlowAndFastAndEveryWayOutLeadsHome) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(FightAShortBattle());

    using Phase = QVClient::Battle::QVBattleStateMachineBase::E_STATEENUM;
    const auto phase = [] {
        const auto machine = BattleDataManager::Ins()->BattleProcStateMachine();
        return machine ? static_cast<Phase>(machine->QueryCurrentStateId()) : Phase::MAX;
    };
    const auto leaveSeen = [] {
        const Ref<SceneObject> leave = Widget("UIPanelBattleReplayLeave", "Leave");
        return leave && !ScreenSpot::WhyUnseen(leave) && PressReaches(leave);
    };
    // The first moment is the versus show that covers the battle while it still loads, before its screen opens.
    struct Moment {
        const char* name;
        std::function<bool()> reached;
    };
    const std::vector<Moment> moments{
        {"its first frames", [] { return Open("UIPanelBattleStartVs") && !Open("UIPanelBattle"); }},
        {"Pre", [&] { return phase() == Phase::Pre && Open("UIPanelBattle"); }},
        {"ChangeCard", [&] { return phase() == Phase::ChangeCard; }},
        {"Deal", [&] { return phase() == Phase::Deal; }},
        {"Embattle", [&] { return phase() == Phase::Embattle; }},
        {"Acting", [&] { return phase() == Phase::Acting; }},
        {"Result", [&] { return phase() == Phase::Result && Open("UIPanelBattleResult"); }},
    };
    for (const bool fast : {false, true}) {
        for (const Moment& moment : moments) {
            SCOPED_TRACE(engine::Format("{0}, {1}", moment.name, fast ? "fast" : "slow"));
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
            ASSERT_TRUE(StepUntil([&] { return moment.reached() && leaveSeen(); }, 20000))
                << "the way out is not there; " << Standing();
            if (Open("UIPanelBattle") && fast != Lua<bool>("return UI.open.UIPanelBattle.fast == true")) {
                ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Speed"));
                Step();
                ASSERT_TRUE(StepUntil([&] { return moment.reached() && leaveSeen(); }, 20000)) << Standing();
            }
            ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleReplayLeave", "Leave"));
            ASSERT_TRUE(Lua<bool>("return BattleScreen.replayLeft")) << "the click did not reach the button";
            EXPECT_TRUE(StepUntil([] { return Open("UIPanelBattleResult") || !Open("UIPanelBattle"); }, kLeaveFrames))
                << "the replay played on after it was left; " << Standing();
            ASSERT_NO_FATAL_FAILURE(StepUntilHome());
            for (const char* panel : {"UIPanelBattle", "UIPanelBattleStartVs", "UIPanelBattleReplayLeave",
                                      "UIPanelBattleResult", "UIPanelMessageBox"})
                EXPECT_FALSE(Open(panel)) << panel;
        }
    }

    // Released in the first frame of the opening's phase, before anything of it has run: the versus show that the
    // battlefield's load opened still goes, and the way leads home.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    ASSERT_TRUE(StepUntil([&] { return phase() == Phase::Init && leaveSeen(); }, 20000)) << Standing();
    PointerDriver mouse = Mouse();
    mouse.Press(Widget("UIPanelBattleReplayLeave", "Leave"));
    ASSERT_TRUE(StepUntil([&] { return phase() != Phase::Init; }, 20000)) << Standing();
    ASSERT_EQ(phase(), Phase::Pre);
    EXPECT_FALSE(BattleDataManager::Ins()->BattleData()->Opening.battleScreenAsked)
        << "the press came after the opening had asked for the battle screen";
    mouse.Release();
    ASSERT_TRUE(Lua<bool>("return BattleScreen.replayLeft")) << "the click did not reach the button";
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult"));
    EXPECT_FALSE(Open("UIPanelBattleStartVs")) << "the versus show stays over the result";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());

    // A replay ended in its opening by other means than its button shows its result above the board, whose own way on
    // leads home.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    ASSERT_TRUE(StepUntil([&] { return phase() == Phase::Pre && Open("UIPanelBattle"); }, 20000)) << Standing();
    StepSeconds(1);
    ASSERT_EQ(phase(), Phase::Pre);
    QVClient::Battle::BattleRecordManager::SkipCurrent();
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult"));
    StepSeconds(1);
    EXPECT_FALSE(Open("UIPanelBattleStartVs")) << "the versus show stays over the result";
    Screenshot("replay-ended-in-its-opening");
    const Ref<SceneObject> onward = Widget("UIPanelBattleResult", "Continue");
    ASSERT_TRUE(onward);
    EXPECT_TRUE(PressReaches(onward)) << "the result's way on is covered";
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
}

TEST_F(ReplayTest, WhenTheWayOutOrTheSwapsOkIsDrawnAPressThereReachesIt) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // A battle's own opening: from the versus show to the swap's end, its OK takes the press wherever it shows.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    std::vector<std::string> missed;
    const auto watch = [&missed](std::string_view panel, std::string_view key, std::string_view moment) {
        const Ref<SceneObject> widget = Widget(panel, key);
        if (!widget || ScreenSpot::WhyUnseen(widget)) return;
        const std::string at =
            engine::Format("{0} {1}{2}", key, moment, Open("UIPanelBattleStartVs") ? " (versus)" : "");
        if (!PressReaches(widget) && (missed.empty() || missed.back() != at)) missed.push_back(at);
    };
    const auto swapReady = [] {
        const Ref<SceneObject> ok = Widget("UIPanelBattleChangeCard", "Confirm");
        return ok && !ScreenSpot::WhyUnseen(ok) && !Open("UIPanelBattleStartVs");
    };
    ASSERT_TRUE(StepUntil([&] {
        watch("UIPanelBattleChangeCard", "Confirm", "in the swap");
        return swapReady();
    })) << Standing();
    EXPECT_THAT(missed, testing::IsEmpty());
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment(); })) << Standing();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());

    // Its replay: the way out takes the press at every frame that it shows, from the versus show to the result.
    missed.clear();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattle"));
    ASSERT_TRUE(StepUntil(
        [&] {
            watch("UIPanelBattleReplayLeave", "Leave", "in the replay");
            return Open("UIPanelBattleResult");
        },
        20000))
        << Standing();
    EXPECT_THAT(missed, testing::IsEmpty());
}

TEST_F(ReplayTest, ABattleOfSeveralRoundsFoughtOnAutoReplaysToTheBoardAndTheHandInTheOrderItEndedWith) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto(true));
    const int32_t rounds = Round();
    const std::string played = ShownBoard();
    const std::vector<int32_t> hand = HandFromTheLeft();
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattle"));
    ASSERT_TRUE(StepUntil([] { return BattleDataManager::Ins()->IfRecordProtoType(); })) << Standing();
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 60000));
    StepSeconds(1);
    EXPECT_EQ(Round(), rounds);
    EXPECT_EQ(ShownBoard(), played);
    EXPECT_EQ(HandFromTheLeft(), hand);
}

TEST_F(ReplayTest, EachAccountOnAClientReplaysItsOwnBattlesAndReachesOnlyWhatItHasUnlocked) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // Wren wins the moor's first night, faster than it plays at first, which opens the saltings to him; the client
    // keeps his choice of speed.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment(); })) << Standing();
    ASSERT_EQ(Text("UIPanelBattle", "SpeedText"), "加速");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Speed"));
    ASSERT_EQ(Text("UIPanelBattle", "SpeedText"), "1.2 倍速");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
    StepSeconds(1);
    ASSERT_EQ(Text("UIPanelBattleResult", "Title"), "胜利");
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    ASSERT_TRUE(Lua<bool>("return PVEDataMgr.CheckChapterUnlock(2)"));
    ASSERT_NO_FATAL_FAILURE(LogOut());

    // A new account on the same client has fought nothing and opened nothing.
    ASSERT_NO_FATAL_FAILURE(RegisterAndEnter("heron", "reeds"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    EXPECT_EQ(BoxText(), "还没有可以回放的战斗。");
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    EXPECT_FALSE(Open("UIPanelBattle"));
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
    EXPECT_EQ(BoxText(), "赢下荒原初夜，盐沼才会开放。");
    Screenshot("replay-heron-campaign-locked");
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    EXPECT_FALSE(Open("UIPanelChapterGame"));

    // Its own battle, given up, is the one that it replays, at the speed that it has chosen: none yet.
    ASSERT_NO_FATAL_FAILURE(GiveUpABattle());
    const Replayed herons = ReplayToTheEnd();
    EXPECT_EQ(herons.title, "失败");
    EXPECT_EQ(herons.reason, "你投降了") << "the one who gave the battle up is told so in its replay too";
    EXPECT_EQ(herons.name, "heron");
    EXPECT_EQ(herons.speed, "加速");
    ASSERT_NO_FATAL_FAILURE(LogOut());

    // Wren, back on the client, replays his own won battle at his own speed, and his saltings are open again.
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    const Replayed wrens = ReplayToTheEnd();
    EXPECT_EQ(wrens.title, "胜利");
    EXPECT_EQ(wrens.reason, "");
    EXPECT_EQ(wrens.name, "wren");
    EXPECT_EQ(wrens.speed, "1.2 倍速");
    EXPECT_TRUE(Lua<bool>("return PVEDataMgr.CheckChapterUnlock(2)"));
}

TEST_F(ReplayTest, ARecordThatStopsBeforeItsBattleEndsPlaysToItsLastStepAndSaysSoAndNoReplayOffersTheStartButton) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(FightAShortBattle());
    // The record as it stood when the last round's deployment had begun, as one of a battle left on the way.
    const Ref<Protocol::BattleRecord> record = LastRecord();
    ASSERT_TRUE(record);
    auto& units = *record->battleInfo;
    constexpr int32_t kDeploymentStart = 25005;
    int32_t deployments = 0;
    size_t kept = 0;
    for (size_t at = 0; at < units.size(); ++at) {
        if (units[at]->msgid != kDeploymentStart) continue;
        ++deployments;
        kept = at + 1;
    }
    ASSERT_GT(deployments, 0);
    ASSERT_LT(kept, units.size());
    units.resize(kept);

    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattle"));
    // Every frame of it, deployments and all, shows no start, undo, surrender or auto button: a replay takes none.
    std::string shown;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const char* key : {"Start", "Return", "Surrender", "Auto"}) {
                if (Shows(key) && shown.find(key) == std::string::npos)
                    shown += engine::Format("{0} in round {1}; ", key, Round());
            }
            return Open("UIPanelMessageBox");
        },
        20000))
        << Standing();
    EXPECT_EQ(shown, "");
    EXPECT_EQ(BoxText(), "回放到这里就结束了：这场战斗只记录到这一步。");
    EXPECT_EQ(Round(), deployments);
    EXPECT_FALSE(Open("UIPanelBattleResult"));
    Screenshot("replay-played-out");
    ASSERT_NO_FATAL_FAILURE(AnswerBox());
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    EXPECT_FALSE(Open("UIPanelBattle"));
    EXPECT_FALSE(Open("UIPanelBattleReplayLeave"));
    EXPECT_FALSE(Open("UIPanelBattleResult"));
}

TEST_F(ReplayTest, ABattleTakenUpAgainAtALoginReplaysFromItsStartToTheBoardItEndedOn) {
    Servers().PickBattleScenario("short");
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
    ASSERT_TRUE(StepUntil([] { return InDeployment(); })) << Standing();
    // Left by a logout in its first deployment, the battle is taken up again at the next login and played to its end.
    const size_t logouts = Received(15018);
    Lua("ZR.ZRRoot.Instance:Logout()");
    ASSERT_TRUE(StepUntil([&] { return Received(15018) == logouts + 1; }));
    ASSERT_NO_FATAL_FAILURE(StepUntilLoginWindow());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
    ASSERT_TRUE(StepUntil([] { return InDeployment() && Open("UIPanelBattle"); }, 6000)) << Standing();
    ASSERT_TRUE(StepUntil(TheStartButtonIsLitOrGone, 600)) << Standing();
    StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
    StepSeconds(1);
    const std::string title = Text("UIPanelBattleResult", "Title");
    const std::string played = ShownBoard();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());

    // Its replay plays it whole, from its swap to its result, as though it had never been left.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Replay"));
    ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleResult") || Open("UIPanelMessageBox"); }, 20000))
        << Standing();
    EXPECT_FALSE(Open("UIPanelMessageBox")) << BoxText();
    EXPECT_TRUE(BattleDataManager::Ins()->IfRecordProtoType());
    StepSeconds(1);
    EXPECT_EQ(Text("UIPanelBattleResult", "Title"), title);
    EXPECT_EQ(ShownBoard(), played);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
    ASSERT_NO_FATAL_FAILURE(StepUntilHome());
}

}  // namespace
}  // namespace testing_support
