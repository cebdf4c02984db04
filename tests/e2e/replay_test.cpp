// The replay of a battle as a player reaches it: a short battle played by pointer from the home screen to its result,
// then the home screen's replay of it, which plays the record that the client kept to the same end board, or which the
// player leaves on the way, back to the home screen.

#include <functional>
#include <vector>

#include <gmock/gmock.h>

#include "battle/hud/hand/hand_card.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/scene/scene_object.h"
#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

class ReplayTest : public BattleDriver {
protected:
    static constexpr int32_t kCreateRoom = 10009;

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
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Start"));
        ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
        StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleResult", "Continue"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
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
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Start"));
    ASSERT_TRUE(StepUntil([] { return BattleDataManager::Ins()->IfActingState(); })) << Standing();
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
    ASSERT_NO_FATAL_FAILURE(StepUntilOpen("UIPanelBattleResult", 20000));
    StepSeconds(1);
    Screenshot("replay-battle-result");
    const std::string played = ShownBoard();
    EXPECT_EQ(played, TrueBoard(1));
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

}  // namespace
}  // namespace testing_support
