/*
 * Plays the round, field-warning and talk acts one at a time on a hand-built action list and
 * checks what was heard, which tiles were readied and how much battle time went by. A test adds
 * the action under test and then its followers, and PlayAt moves the play index past that action
 * and starts its act. The returned handle tells whether the act ended at once or is still running.
 * Followers have to be in the list before PlayAt, because the acts decide by what comes after
 * them. The pause length enters through the fixture's constructor, so other delays are tested by
 * deriving from RoundActsTest.
 */
#include "act_fixture.h"
#include "battle/acts/main/battle_main_round_acts.h"
#include "battle/acts/main/battle_main_talk.h"
#include "battle/acts/main/battle_main_twinkle.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/slot_events.h"

namespace QVClient::Battle {
namespace {

constexpr const char* kRoundBegin = "Battle_ShowRoundBeginTip BattleHistory_ShowNextLog(1,0,0,0)";

class RoundActsTest : public ActFixture {
protected:
    // The delay is passed as text, so a derived fixture can also hand over something that is not a
    // number.
    explicit RoundActsTest(std::string beginDelayTime = "0.5") : ActFixture(std::move(beginDelayTime)) {}

    /// Plays the act of the action as the walk would, with the following actions still to come.
    template <class T>
    RoutineHandle PlayAt(const Ref<ClientAction>& action) {
        // The index stands one past the action, so the entries from there on are the ones still to
        // come.
        list->SetCurPlayIndex(action->Index + 1);
        return BattleAPI::PlayFiber<T>(action, list, false)->CurrentHandler();
    }
};

TEST_F(RoundActsTest, TheRoundEndIsShownOnlyWhenMoreThanFieldWarningsFollow) {
    struct Case {
        const char* what;
        std::vector<AttackType> following;
        const char* shown;
    };
    const Case cases[] = {
        {"it is the last", {}, ""},
        {"only field warnings follow", {AttackType::FieldWarn, AttackType::FieldWarn}, ""},
        {"a death follows",
         {AttackType::FieldWarn, AttackType::Dead},
         "Battle_ShowRoundEndTip BattleHistory_ShowNextLog(1,0,0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is shared by the cases, so leftovers would count as followers of the next round
        // end.
        list->Value()->clear();
        const Ref<ClientAction> end = Add(AttackType::RoundEndStep);
        for (AttackType type : c.following) Add(type);
        EXPECT_FALSE(PlayAt<BattleMainRoundEnd>(end).IsRunning());
        EXPECT_EQ(Heard(), c.shown);
    }
}

TEST_F(RoundActsTest, TheRoundBeginAndTheFightStepShowTheSameTip) {
    EXPECT_FALSE(PlayAt<BattleMainRoundBegin>(Add(AttackType::RoundBeginStep)).IsRunning());
    EXPECT_EQ(Heard(), kRoundBegin);
    EXPECT_FALSE(PlayAt<BattleMainRoundFightStep>(Add(AttackType::RoundFightStep)).IsRunning());
    // The same text can be expected twice because Heard() starts afresh after each call.
    EXPECT_EQ(Heard(), kRoundBegin);
}

TEST_F(RoundActsTest, AFieldWarningReadiesItsTilesAndPausesUnlessTheStretchEndsThere) {
    const auto ready = Hear<EventBattleFanbanReady>();
    const BattlePosPointer own(1, 1), enemy(2, 4);
    // Neither follower leads to a pause: the act has ended by the time PlayAt returns, with its
    // log call made and no tile readied.
    for (AttackType next : {AttackType::FieldWarn, AttackType::RoundEndStep}) {
        list->Value()->clear();
        const Ref<ClientAction> warning = Add(AttackType::FieldWarn, {own, enemy});
        Add(next);
        EXPECT_FALSE(PlayAt<BattleMainTwinkle>(warning).IsRunning());
        EXPECT_EQ(Heard(), "BattleHistory_ShowNextLog(0,1,0,0)");
    }
    list->Value()->clear();
    EXPECT_FALSE(PlayAt<BattleMainTwinkle>(Add(AttackType::FieldWarn, {own, enemy})).IsRunning()) << "the last";
    EXPECT_EQ(Heard(), "BattleHistory_ShowNextLog(0,1,0,0)");
    EXPECT_TRUE(ready->empty());

    list->Value()->clear();
    const Ref<ClientAction> warning = Add(AttackType::FieldWarn, {own, enemy});
    Add(AttackType::Attack);
    const RoutineHandle act = PlayAt<BattleMainTwinkle>(warning);
    // Both tiles are readied before the first frame runs, while the log call waits until the pause
    // is over.
    ASSERT_EQ(ready->size(), 2u);
    EXPECT_TRUE(ready->at(0).posPointer.IsEqualTo(own));
    EXPECT_TRUE(ready->at(1).posPointer.IsEqualTo(enemy));
    EXPECT_EQ(Heard(), "");
    const float started = TimingMgr::Ins()->BattleTime();
    FramesUntilDone(act);
    EXPECT_NEAR(TimingMgr::Ins()->BattleTime() - started, 0.5f, 2 * kStep);
    EXPECT_EQ(Heard(), "BattleHistory_ShowNextLog(0,1,0,0)");
}

TEST_F(RoundActsTest, ATalkIsShownOverItsSpeakerOneBubbleAfterAnother) {
    const BattlePosPointer speaker(2, 1);
    const Ref<ClientAction> talk = Add(AttackType::Talk);
    talk->talk = MemObjPool<BattleActionTalk>::GetObj();
    talk->talk->field = speaker;
    talk->talk->talkIDs = {11, 12, 13};
    EXPECT_FALSE(PlayAt<BattleMainTalk>(talk).IsRunning()) << "nobody stands there to speak";

    Stand(speaker, Make<FanBuilder>());
    const RoutineHandle act = PlayAt<BattleMainTalk>(talk);
    EXPECT_TRUE(act.IsRunning());
    // Three talk IDs take three frames, one for each bubble.
    EXPECT_EQ(FramesUntilDone(act), 3);
}

/// A field warning's pause is a length of the battle clock at the battle's speed.
class SpedUpRoundActsTest : public RoundActsTest {
protected:
    SpedUpRoundActsTest() : RoundActsTest("1.5") {}
};

TEST_F(SpedUpRoundActsTest, APauseOfOneAndAHalfSecondsLastsOneAtOneAndAHalfTimesTheSpeed) {
    // The pause of 1.5 is divided by the speed of 1.5, which leaves 1.0 on the battle clock.
    TimingMgr::Ins()->SetBattleSpeedSource([] { return 1.5f; });
    const Ref<ClientAction> warning = Add(AttackType::FieldWarn, {BattlePosPointer(1, 0), BattlePosPointer(2, 0)});
    Add(AttackType::Attack);
    const float started = TimingMgr::Ins()->BattleTime();
    FramesUntilDone(PlayAt<BattleMainTwinkle>(warning));
    EXPECT_NEAR(TimingMgr::Ins()->BattleTime() - started, 1.0f, 2 * kStep);
    // The timing manager is a singleton, so the speed source is taken off again before another
    // test uses it.
    TimingMgr::Ins()->SetBattleSpeedSource(nullptr);
}

class UnreadableDelayRoundActsTest : public RoundActsTest {
protected:
    UnreadableDelayRoundActsTest() : RoundActsTest("soon") {}
};

TEST_F(UnreadableDelayRoundActsTest, AnUnreadablePauseIsNoPause) {
    const Ref<ClientAction> warning = Add(AttackType::FieldWarn, {BattlePosPointer(1, 0), BattlePosPointer(2, 0)});
    Add(AttackType::Attack);
    // "soon" cannot be read as a number, so the act ends within a frame although an attack
    // follows, which would otherwise call for the pause.
    EXPECT_LE(FramesUntilDone(PlayAt<BattleMainTwinkle>(warning)), 1);
}

}  // namespace
}  // namespace QVClient::Battle
