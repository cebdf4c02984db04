/*
 * Plays sequences of recording events by hand and compares the exact list of hook calls that each
 * sampled time produces. A test builds a sequence, starts it through the player, empties the
 * shared call list and samples a time; the hooks then write their names and local times into that
 * list. Event times are binary fractions such as 0.0625, so the formatted numbers come out exact.
 * The later tests leave the player's sampling aside and check time pointers, finish rules, phases
 * and hit targets directly.
 */
#include "battle/scene/sequences/sequence_time_pointers.h"

#include <gtest/gtest.h>

#include "battle/scene/sequence_fixture.h"
#include "battle/scene/sequences/effect_events.h"
#include "engine/object/error.h"

namespace QVClient::Battle {
namespace {

using Seen = std::vector<std::string>;

class SequenceTimePointersTest : public SequenceFixture {
protected:
    /// A held play of one second that moves only when sampled.
    uint32_t Held(std::vector<std::tuple<std::string, float, float>> events) {
        // The last argument keeps the play from moving by itself, and the Calls() after it
        // discards whatever the start has logged, so a test's first expectation holds only what
        // its own Sample caused.
        const uint32_t id = Player()->Play(7, 1, Sequence(1, WrapMode::Once, std::move(events)), nullptr, false);
        Calls();
        return id;
    }
};

// Hooks get times relative to the event: 0.5 on the play is 0.5 - 0.25 = 0.25 inside A. The
// repeated sample passes that value as both current and previous time, and A is neither entered
// again nor left.
TEST_F(SequenceTimePointersTest, SamplingOneTimeTwiceOnlyUpdatesWithEqualTimes) {
    const uint32_t id = Held({{"A", 0.25f, 0.5f}});
    Player()->Sample(id, 0.5f);
    Calls();
    Player()->Sample(id, 0.5f);
    EXPECT_EQ(Calls(), (Seen{"A.update(0.25,0.25,0.5)"}));
}

// The events are listed out of order on purpose: A spans 0.0625 to 0.1875, Z sits at 0.25 and B
// spans 0.5 to 0.75. Each is updated twice at its full length, with 0 as the previous time, before
// it exits. Z has no length but still gets the whole round of calls.
TEST_F(SequenceTimePointersTest, AJumpForwardRunsEveryPassedEventWholeInTimeOrder) {
    const uint32_t id = Held({{"B", 0.5f, 0.25f}, {"A", 0.0625f, 0.125f}, {"Z", 0.25f, 0}});
    Player()->Sample(id, 0.875f);
    EXPECT_EQ(Calls(), (Seen{"A.enter", "A.update(0.125,0,0.125)", "A.update(0.125,0,0.125)", "A.exit", "Z.enter",
                             "Z.update(0,0,0)", "Z.update(0,0,0)", "Z.exit", "B.enter", "B.update(0.25,0,0.25)",
                             "B.update(0.25,0,0.25)", "B.exit"}));
}

// At 0.625 A is already over and B is 0.125 into its span. On the way back B, still open, is just
// updated to 0 and reversed, while A has exited and so must be re-entered from its end before it
// can be reversed.
TEST_F(SequenceTimePointersTest, GoingBackToTheStartReversesEveryEnteredEventLatestFirst) {
    const uint32_t id = Held({{"A", 0.125f, 0.25f}, {"B", 0.5f, 0.25f}});
    Player()->Sample(id, 0.625f);
    Calls();
    Player()->Sample(id, 0);
    EXPECT_EQ(Calls(), (Seen{"B.update(0,0.125,0.25)", "B.reverse", "A.reverseEnter", "A.update(0,0.25,0.25)",
                             "A.update(0,0.25,0.25)", "A.reverse"}));
    // Forwards again, both enter anew.
    Player()->Sample(id, 0.25f);
    // 0.25 lies 0.125 into A and before B's start at 0.5, so just A is called.
    EXPECT_EQ(Calls(), (Seen{"A.enter", "A.update(0.125,0,0.25)", "A.update(0.125,0,0.25)"}));
}

// Over would run until 1.75, past the play's length of 1. Its end is pulled in to the end of the
// play, where it gets a last update with its full length of 1 and exits.
TEST_F(SequenceTimePointersTest, EventsAtOrBeyondTheEndOfThePlay) {
    const uint32_t id = Held({{"Late", 1.5f, 0.25f}, {"AtEnd", 1, 0.25f}, {"Over", 0.75f, 1}});
    Player()->Sample(id, 1);
    // One starting beyond the length never enters; one at the length enters and, being longer than 0, never exits.
    EXPECT_EQ(Calls(), (Seen{"Over.enter", "Over.update(0.25,0,1)", "AtEnd.enter", "AtEnd.update(0,0,0.25)",
                             "Over.update(1,0,1)", "Over.exit"}));
    // Over has exited and needs a reverse enter first; AtEnd never exited, so it is reversed
    // without one. The 0.25 in Over's last update is its local time at the end of the play, 1 -
    // 0.75.
    Player()->Sample(id, 0.5f);
    EXPECT_EQ(Calls(), (Seen{"Over.reverseEnter", "Over.update(0,1,1)", "AtEnd.update(0,0,0.25)", "AtEnd.reverse",
                             "Over.update(0,0.25,1)", "Over.reverse"}));
}

// The empty entry is put in front of A, so stopping at it instead of going on would lose A as
// well.
TEST_F(SequenceTimePointersTest, AnEmptyEntryIsLoggedAndSkipped) {
    Ref<ActionSequence> sequence = Sequence(1, WrapMode::Once, {{"A", 0, 0.5f}});
    sequence->seqEvents.insert(sequence->seqEvents.begin(), nullptr);
    const uint32_t id = Player()->Play(7, 1, sequence, nullptr, true);
    EXPECT_TRUE(TakeError("Seq Event is Null ! SeqConfig : test.sequence"));
    // A brings one pointer for its start and one for its end; the empty entry adds none.
    EXPECT_EQ(Player()->GetIns(id)->AllSamplePointers().size(), 2u);
    Calls();
    Player()->Update(0.25f);
    EXPECT_EQ(Calls().front(), "A.enter");
}

// With a scale of 2, the start moves from 0.5 to 1, the length grows from 0.25 to 0.5 and the end
// lands on 1.5. The event itself is not rewritten, so its own EndTime() stays at 0.75.
TEST_F(SequenceTimePointersTest, PointersTakeTheirTimesFromTheEventAndTheScale) {
    Ref<ActionSeqEvent> event = Make<RecordingEvent>("A", calls);
    event->StartTime = 0.5f;
    event->Length = 0.25f;
    Ref<StartTimePointer> start = Make<StartTimePointer>(event, 2);
    Ref<EndTimePointer> end = Make<EndTimePointer>(event, 2);
    EXPECT_FLOAT_EQ(event->EndTime(), 0.75f) << "the event's own end is unscaled";
    EXPECT_FLOAT_EQ(start->time(), 1);
    EXPECT_FLOAT_EQ(start->lastTargetStartTime, 1);
    EXPECT_FLOAT_EQ(end->time(), 1.5f);
    EXPECT_FLOAT_EQ(end->TargetLength(), 0.5f);
    EXPECT_FLOAT_EQ(end->ScaleFactor(), 2);
    EXPECT_FLOAT_EQ(start->ScaleFactor(), 2);
    EXPECT_FLOAT_EQ(start->TargetEndTime(), 1.5f);
    EXPECT_FLOAT_EQ(end->TargetEndTime(), 1.5f);
    Ref<ActionWorkingData> unused = Make<ActionWorkingData>();
    EXPECT_THROW(end->Update(*unused, 1, 0), engine::Error);
}

TEST_F(SequenceTimePointersTest, DurationModesEndByTheirOwnRuleAndPhaseConfigsCannotBePlayed) {
    // An empty, held play serves just to get working data whose clock the test can set by hand.
    const Ref<ActionWorkingData> wd =
        Player()->GetIns(Player()->Play(7, 1, Sequence(2, WrapMode::Once, {}), nullptr, false));
    ASSERT_TRUE(wd);
    Ref<ActionPhaseFinish> fixed = Make<ActionPhaseFinish>();
    fixed->relativeTime = 1;
    Ref<ContinueFinish> continued = Make<ContinueFinish>();
    continued->Duration = 0.5f;
    Ref<InstantFinish> instant = Make<InstantFinish>();
    EXPECT_FLOAT_EQ(fixed->GetEndTime(0.25f), 1) << "a fixed end ignores the start";
    EXPECT_FLOAT_EQ(continued->GetEndTime(0.25f), 0.75f);
    EXPECT_FLOAT_EQ(instant->GetEndTime(0.25f), 0.25f);
    struct Case {
        float now;
        bool fixedDone, continuedDone;
    };
    for (auto [now, fixedDone, continuedDone] :
         {Case{0, false, true}, Case{0.75f, false, true}, Case{1, true, false}}) {
        SCOPED_TRACE(now);
        wd->SetCurrentTime(now);
        EXPECT_EQ(fixed->IfFinish(*wd, 0.25f), fixedDone);
        EXPECT_EQ(continued->IfFinish(*wd, 0.25f), continuedDone);
        EXPECT_TRUE(instant->IfFinish(*wd, 0.25f));
    }

    // For both kinds entering and leaving throw, while an update must pass without an error.
    std::vector<Ref<ActionPhaseBase>> phases{Make<ActionPhaseContinue>(), Make<ActionPhaseEventDriven>()};
    for (const Ref<ActionPhaseBase>& phase : phases) {
        EXPECT_THROW(phase->onEnter(*wd), engine::Error);
        EXPECT_THROW(phase->onExit(*wd), engine::Error);
        phase->onUpdate(*wd, 0.25f);
    }
    // An event kind that overrides nothing is passed over silently, in either direction.
    Ref<ActionSeqEvent> plain = Make<ActionSeqEvent>();
    plain->OnEnter(*wd, 0);
    plain->OnReverseEnter(*wd, 0);
    plain->OnReverse(*wd, 0);
}

// An idList that was never assigned has to read as holding no targets, not fail.
TEST_F(SequenceTimePointersTest, AHitWithoutAreaTargetsContainsNone) {
    ActionSeqHitEvent hit;
    EXPECT_FALSE(hit.AOETargetContains(5));
    hit.idList = std::vector<uint32_t>{4, 5};
    EXPECT_TRUE(hit.AOETargetContains(5));
    EXPECT_FALSE(hit.AOETargetContains(6));
}

}  // namespace
}  // namespace QVClient::Battle
