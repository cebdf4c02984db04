/*
 * Checks the player that runs timed event sequences for a caster: starting, stepping, wrapping,
 * stopping and clean-up. Play gives an id, Update moves each play on and calls the events whose
 * window it crosses, and a stopped play stays in the table until an update or the battle's end
 * removes it. Calls() hands back what was recorded since it was last asked, so a bare Calls()
 * throws earlier records away. The last test loads a sequence from JSON instead of building it in
 * code.
 */
#include <limits>

#include <gtest/gtest.h>

#include "battle/scene/sequence_fixture.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/sequences/move_events.h"
#include "engine/scene/asset_source.h"

namespace QVClient::Battle {
namespace {

using Seen = std::vector<std::string>;
using Direction = ActionWorkingData::PlayingDirection;

class ActionSequencePlayerTest : public SequenceFixture {};

// Play takes the caster, a speed, the sequence, a stop callback and a flag. With the flag true, a
// Once play stops by itself at its end. The events are given as name, start and length, so A
// covers 0 to 0.5 and B 0.5 to 1.
TEST_F(ActionSequencePlayerTest, AHeldOncePlayStartsInsidePlayEntersAtTheFirstStepAndStopsAfterItsEnd) {
    int stopped = 0;
    const uint32_t id = Player()->Play(
        7, 1, Sequence(1, WrapMode::Once, {{"A", 0, 0.5f}, {"B", 0.5f, 0.5f}}), [&stopped] { ++stopped; }, true);
    EXPECT_EQ(Calls(), (Seen{fmt::format("16.START#{}", id)}));
    EXPECT_TRUE(Player()->QueryDataIsActived(id));

    Player()->Update(0.25f);
    // The update arguments are the event's local time, its previous local time and its length. The
    // entering step updates twice with the same values.
    EXPECT_EQ(Calls(), (Seen{"A.enter", "A.update(0.25,0,0.5)", "A.update(0.25,0,0.5)"}));
    Player()->Update(0.5f);
    // The step goes from 0.25 to 0.75. A is cut at its end of 0.5 and exits before B enters at
    // local time 0.25.
    EXPECT_EQ(Calls(),
              (Seen{"A.update(0.5,0.25,0.5)", "A.exit", "B.enter", "B.update(0.25,0,0.5)", "B.update(0.25,0,0.5)"}));
    EXPECT_EQ(stopped, 0);
    // The end is sampled, then the play stops in the same step: its exits come before event 16.
    Player()->Update(0.5f);
    EXPECT_EQ(Calls(), (Seen{"B.update(0.5,0.25,0.5)", "B.exit", fmt::format("16.EXIT#{}", id)}));
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(Player()->GetIns(id));
    // The stop happened inside Update, which also removed the id, so a further Stop finds nothing.
    EXPECT_FALSE(Player()->Stop(id));
}

TEST_F(ActionSequencePlayerTest, AnUnheldOncePlayStaysActiveAtItsEndAndLaterStepsDoNothing) {
    // A runs from 0.5 to 1.5 in a sequence of length 1. Its first update is at local 0.5, where
    // the sequence ends, and its last is at its full length of 1 just before the exit.
    const uint32_t id = Player()->Play(7, 1, Sequence(1, WrapMode::Once, {{"A", 0.5f, 1}}), nullptr, false);
    Calls();
    Player()->Update(2);
    // An event that reaches beyond the length exits when the play reaches its end.
    EXPECT_EQ(Calls(), (Seen{"A.enter", "A.update(0.5,0,1)", "A.update(1,0,1)", "A.exit"}));
    Player()->Update(1);
    Player()->Update(1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Player()->QueryDataIsActived(id));
    // ElapsedTime is not cut at the length: 2 + 1 + 1 = 4.
    EXPECT_FLOAT_EQ(Player()->GetIns(id)->ElapsedTime, 4);
}

TEST_F(ActionSequencePlayerTest, ALoopNeverStopsWaitsWithoutLimitAndWrapsAsABackwardMove) {
    const uint32_t id = Player()->Play(7, 1, Sequence(1, WrapMode::Loop, {{"A", 0.5f, 0.25f}}), nullptr, true);
    // For a loop, 0 means no time limit.
    EXPECT_EQ(Player()->GetPlayMaxTimeAsTimeout(id, true), 0);
    Player()->Update(0.75f);
    Calls();
    // The overshoot is dropped: the loop restarts one step past its start.
    Player()->Update(0.5f);
    // 0.75 + 0.5 passes the end at 1. The new time is 0 + 0.5, not the remainder 0.25.
    EXPECT_FLOAT_EQ(Player()->GetIns(id)->CurrentTime(), 0.5f);
    Player()->Update(0.25f);
    EXPECT_FLOAT_EQ(Player()->GetIns(id)->CurrentTime(), 0.75f);
    Player()->Update(0.25f);
    // Landing exactly on the end wraps as well: 0.75 + 0.25 = 1 becomes 0.25.
    EXPECT_FLOAT_EQ(Player()->GetIns(id)->CurrentTime(), 0.25f);
    // The wrap from 0.75 to 0.5 enters A from its end and stops at its start, so A is not left.
    // The next step plays it forwards to its exit. The wrap from 0.75 to 0.25 crosses all of A, so
    // A.reverse follows.
    EXPECT_EQ(Calls(),
              (Seen{"A.reverseEnter", "A.update(0,0.25,0.25)", "A.update(0,0.25,0.25)", "A.update(0.25,0,0.25)",
                    "A.exit", "A.reverseEnter", "A.update(0,0.25,0.25)", "A.update(0,0.25,0.25)", "A.reverse"}));
    for (int i = 0; i < 20; ++i) Player()->Update(0.25f);
    EXPECT_TRUE(Player()->QueryDataIsActived(id));
}

// Steps of 0.5 on a length of 1 reach the first turn after two updates. The direction and the sign
// of the speed multiply, so the negative speed is paired with a backwards start and still moves
// towards the end.
TEST_F(ActionSequencePlayerTest, APingPongTurnsAtBothEndsTheOtherWayWithANegativeSpeed) {
    struct Case {
        float speed;
        int toEnd;
        Direction afterEnd;
        int toStart;
        Direction afterStart;
    };
    for (auto [speed, toEnd, afterEnd, toStart, afterStart] :
         {Case{1, 2, Direction::Backwards, 1, Direction::Forwards},
          Case{-1, 2, Direction::Forwards, 2, Direction::Backwards}}) {
        SCOPED_TRACE(speed);
        const uint32_t id = Player()->Play(7, 1, Sequence(1, WrapMode::PingPong), nullptr, true);
        Ref<ActionWorkingData> wd = Player()->GetIns(id);
        wd->PlayBackSpeed = speed;
        // A negative step backwards runs forwards.
        if (speed < 0) wd->CurPlayingDir = Direction::Backwards;
        for (int i = 0; i < toEnd; ++i) Player()->Update(0.5f);
        EXPECT_EQ(wd->CurPlayingDir, afterEnd);
        for (int i = 0; i < toStart; ++i) Player()->Update(0.5f);
        EXPECT_EQ(wd->CurPlayingDir, afterStart);
        EXPECT_TRUE(wd->isActive);
        Player()->Stop(id);
    }
}

// Stop only marks the play. Until the next Update the id is still in the table, so the calls on it
// answer true, but the callback and event 16 come only once.
TEST_F(ActionSequencePlayerTest, StopPauseAndSampleAnswerByWhetherTheIdIsStillInTheTable) {
    int stopped = 0;
    const uint32_t id =
        Player()->Play(7, 1, Sequence(2, WrapMode::Once, {{"A", 0, 0.5f}}), [&stopped] { ++stopped; }, true);
    EXPECT_TRUE(Player()->Pause(id));
    Player()->Update(0.25f);
    EXPECT_FLOAT_EQ(Player()->GetIns(id)->CurrentTime(), 0.25f);  // a paused play still advances
    Calls();

    EXPECT_TRUE(Player()->Stop(id));
    EXPECT_TRUE(Player()->Stop(id));
    // Stopping samples nothing: A gets no exit.
    EXPECT_EQ(Calls(), (Seen{fmt::format("16.EXIT#{}", id)}));
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(Player()->QueryDataIsActived(id));
    // A stopped play can still be sampled, and the time 5 is cut to the length 2.
    EXPECT_TRUE(Player()->Sample(id, 5));
    EXPECT_FLOAT_EQ(Player()->GetIns(id)->CurrentTime(), 2);
    Calls();

    // This update removes the stopped play, so from here the id is unknown and the time-out falls
    // back to the default.
    Player()->Update(0.25f);
    for (bool answer : {Player()->Stop(id), Player()->Pause(id), Player()->Sample(id), Player()->Sample(id, 1),
                        Player()->QueryDataIsActived(id)})
        EXPECT_FALSE(answer);
    EXPECT_FALSE(Player()->GetIns(id));
    EXPECT_FLOAT_EQ(Player()->GetPlayMaxTimeAsTimeout(id, true), ActionSequenceService::DEFAULT_PLAY_TIMEOUT);
    EXPECT_TRUE(Calls().empty());
}

// A starts at 0, where the play starts, yet it is not run: without a length the play only starts
// and ends.
TEST_F(ActionSequencePlayerTest, ASequenceWithoutLengthRunsNoEventAndEndsAtTheFirstStep) {
    const uint32_t id = Player()->Play(7, 1, Sequence(0, WrapMode::Once, {{"A", 0, 0}}), nullptr, true);
    EXPECT_EQ(Calls(), (Seen{fmt::format("16.START#{}", id)}));
    Player()->Update(0.1f);
    EXPECT_EQ(Calls(), (Seen{fmt::format("16.EXIT#{}", id)}));
}

TEST_F(ActionSequencePlayerTest, TheTimeOutIsTheWholeWindowAtTheGlobalSpeed) {
    const uint32_t id = Player()->Play(7, 0.25f, Sequence(3, WrapMode::Once), nullptr, true);
    ActionSequenceService::SetGlobalPlaySpeed(1.5f);
    // 3 / 1.5 = 2. The play's own speed of 0.25 does not count.
    EXPECT_FLOAT_EQ(Player()->GetPlayMaxTimeAsTimeout(id, true), 2);
    // An unknown id gets the default 0.5 undivided, while the play of length 0 below gets it
    // divided by the global speed.
    EXPECT_FLOAT_EQ(Player()->GetPlayMaxTimeAsTimeout(12345, true), 0.5f);
    const uint32_t empty = Player()->Play(7, 1, Sequence(0, WrapMode::Once), nullptr, true);
    EXPECT_FLOAT_EQ(Player()->GetPlayMaxTimeAsTimeout(empty, true), 0.5f / 1.5f);
}

// For caster 8 the factor 2 stretches length 1 to 2 and moves A from 0.5 to 1 to the window 1 to
// 2. Caster 7 keeps factor 1, so one shared asset runs at two lengths.
TEST_F(ActionSequencePlayerTest, PlaysOfOneAssetGetTheirOwnIdsAndTimesAndAScaleModeStretchesThem) {
    class Twice : public ILengthScaleMode {
    public:
        float GetScaleFactor(uint32_t caster) override { return caster == 8 ? 2 : 1; }
    };
    Ref<ActionSequence> sequence = Sequence(1, WrapMode::Once, {{"A", 0.5f, 0.5f}});
    sequence->ScaleMode = Make<Twice>();
    const uint32_t first = Player()->Play(7, 1, sequence, nullptr, true);
    const uint32_t second = Player()->Play(8, 2, sequence, nullptr, true);
    EXPECT_NE(first, second);
    Calls();
    Player()->Update(0.25f);
    EXPECT_FLOAT_EQ(Player()->GetIns(first)->CurrentTime(), 0.25f);
    EXPECT_FLOAT_EQ(Player()->GetIns(second)->CurrentTime(), 0.5f);
    EXPECT_FLOAT_EQ(Player()->GetIns(second)->Length(), 2);
    EXPECT_FLOAT_EQ(Player()->GetIns(second)->CfgTimeScaledFactor, 2);
    EXPECT_TRUE(Calls().empty());
    // Newest first: the stretched one enters at 1 of its 2 seconds, the other at 0.5 of 1.
    Player()->Update(0.5f);
    // The second play moves at speed 2: 0.5 + 1 = 1.5, which is 0.5 into its stretched A. The
    // first is at 0.75, or 0.25 into its own.
    EXPECT_EQ(Calls(), (Seen{"A.enter", "A.update(0.5,0,1)", "A.update(0.5,0,1)", "A.enter", "A.update(0.25,0,0.5)",
                             "A.update(0.25,0,0.5)"}));
}

// A loop has no end of its own, so here only the loss of its asset can stop it.
TEST_F(ActionSequencePlayerTest, ADestroyedAssetStopsItsPlayAtTheNextStep) {
    Ref<ActionSequence> sequence = Sequence(1, WrapMode::Loop);
    int stopped = 0;
    const uint32_t id = Player()->Play(7, 1, sequence, [&stopped] { ++stopped; }, true);
    Calls();
    sequence->DestroyNow();
    Player()->Update(0.1f);
    EXPECT_EQ(Calls(), (Seen{fmt::format("16.EXIT#{}", id)}));
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(Player()->GetIns(id));
}

// The first play ends in the first step, and its stop callback starts the follower while Update is
// still running. The follower must stay at 0 for that step.
TEST_F(ActionSequencePlayerTest, APlayStartedDuringAStepAdvancesFromTheNextAndTheBattleEndStopsNewestFirst) {
    uint32_t follower = kNoId;
    Ref<ActionSequence> next = Sequence(1, WrapMode::Loop);
    const uint32_t first = Player()->Play(
        7, 1, Sequence(0.5f, WrapMode::Once), [&] { follower = Player()->Play(7, 1, next, nullptr, true); }, true);
    const uint32_t loop = Player()->Play(8, 1, Sequence(1, WrapMode::Loop), nullptr, true);
    Player()->Update(0.5f);
    ASSERT_NE(follower, kNoId);
    EXPECT_FLOAT_EQ(Player()->GetIns(follower)->CurrentTime(), 0);
    Player()->Update(0.25f);
    EXPECT_FLOAT_EQ(Player()->GetIns(follower)->CurrentTime(), 0.25f);
    Calls();
    Player()->UnInitOnBattleEnd();
    EXPECT_EQ(Calls(), (Seen{fmt::format("16.EXIT#{}", follower), fmt::format("16.EXIT#{}", loop)}));
    EXPECT_FALSE(Player()->GetIns(first));
    EXPECT_FALSE(Player()->GetIns(follower));

    // A play that a stop at the battle's end starts does not outlive it.
    uint32_t late = kNoId;
    Player()->Play(7, 1, Sequence(1, WrapMode::Loop), [&] { late = Player()->Play(7, 1, next, nullptr, true); }, true);
    Player()->UnInitOnBattleEnd();
    // This shows that the callback did run; otherwise the check below would pass for an id never
    // given out.
    ASSERT_NE(late, kNoId);
    EXPECT_FALSE(Player()->GetIns(late));
    // One stopped before, still waiting for an update to be destroyed, goes as well.
    const uint32_t stopped = Player()->Play(7, 1, Sequence(1, WrapMode::Loop), nullptr, true);
    Player()->Stop(stopped);
    Player()->UnInitOnBattleEnd();
    EXPECT_FALSE(Player()->GetIns(stopped));
}

// The fixture's player is already initialised, so a second Init adds a second start report. One
// UnInit takes one away, and a start is then reported once.
TEST_F(ActionSequencePlayerTest, ASecondInitFiresEveryStartTwiceUntilUnInit) {
    Player()->Init();
    const uint32_t twice = Player()->Play(7, 1, Sequence(1, WrapMode::Once), nullptr, true);
    EXPECT_EQ(Calls(), (Seen{fmt::format("16.START#{}", twice), fmt::format("16.START#{}", twice)}));
    Player()->UnInit();
    const uint32_t once = Player()->Play(7, 1, Sequence(1, WrapMode::Once), nullptr, true);
    EXPECT_EQ(Calls(), (Seen{fmt::format("16.START#{}", once)}));
    EXPECT_FLOAT_EQ(ActionSequenceService::GlobalPlaySpeed(), 1);
}

// The test keeps its references to the working data and its context after the play is gone, to
// read what a pooled object still holds.
TEST_F(ActionSequencePlayerTest, AWorkingDataForgetsItsPlayWhenItGoesBack) {
    const uint32_t id = Player()->Play(7, 1, Sequence(1, WrapMode::Once, {{"A", 0, 1}}), [] {}, true);
    Ref<ActionWorkingData> wd = Player()->GetIns(id);
    Ref<SequenceContext> context = wd->GetContext<SequenceContext>(0);
    EXPECT_EQ(wd->GetContext<SequenceContext>(0), context);
    EXPECT_FALSE(wd->GetEventConfig(1));
    EXPECT_FALSE(wd->GetEventConfig(-1));
    EXPECT_TRUE(wd->GetEventConfig(0));
    Player()->Stop(id);
    // A step of no time is enough to remove the stopped play.
    Player()->Update(0);
    EXPECT_EQ(wd->InsID(), kNoId);
    EXPECT_EQ(wd->CasterEntityID, kNoId);
    // The cleared factor is the largest float, not 1.
    EXPECT_EQ(wd->CfgTimeScaledFactor, std::numeric_limits<float>::max());
    EXPECT_FALSE(wd->SeqConfig);
    EXPECT_TRUE(wd->AllSamplePointers().empty());
    EXPECT_FALSE(wd->OnStop);
    // The context is still held here, but it must no longer lead back to the working data.
    EXPECT_FALSE(context->Host());
}

}  // namespace
}  // namespace QVClient::Battle

namespace QVClient::Battle {
namespace {

// The $type tag picks the class of each object, and enum values are written by name. A null event
// keeps its place as an empty entry, so the size stays 3, and a null curve tests as false.
TEST_F(ActionSequencePlayerTest, ASequenceAndItsEventsLoadFromTypeTaggedJson) {
    WriteContent("hop.asset.json", R"({
        "$version": 1, "$type": "ActionSequence", "DefaultWrapMode": "Loop", "MaxLength": 1.5,
        "seqEvents": [
            {"$type": "MoveEvent", "EvtID": 0, "StartTime": 0.25, "Length": 0.5, "MaxHeight": 2,
             "moveType": "Direction", "speedCurve": [[0, 0], [1, 1]], "verticalCurve": null},
            {"$type": "UIMoveEvent", "EvtID": 1, "horizentalCurve": [[0, 0], [1, 1]], "ChangeDir": true},
            null
        ]
    })");
    const Ref<ActionSequence> hop = Content()->Load<ActionSequence>("hop.asset.json");
    ASSERT_TRUE(hop);
    EXPECT_EQ(hop->DefaultWrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(hop->MaxLength, 1.5f);
    ASSERT_EQ(hop->seqEvents.size(), 3u);
    const Ref<MoveEvent> move = Cast<MoveEvent>(hop->seqEvents[0]);
    ASSERT_TRUE(move);
    EXPECT_FLOAT_EQ(move->StartTime, 0.25f);
    EXPECT_FLOAT_EQ(move->MaxHeight, 2);
    EXPECT_EQ(move->moveType, MoveEventBase::MoveType::Direction);
    EXPECT_FLOAT_EQ(move->speedCurve.Evaluate(1), 1);
    EXPECT_FALSE(move->verticalCurve);
    const Ref<UIMoveEvent> uiMove = Cast<UIMoveEvent>(hop->seqEvents[1]);
    ASSERT_TRUE(uiMove);
    EXPECT_TRUE(uiMove->horizentalCurve);
    EXPECT_TRUE(uiMove->ChangeDir);
    EXPECT_FALSE(hop->seqEvents[2]);
}

}  // namespace
}  // namespace QVClient::Battle
