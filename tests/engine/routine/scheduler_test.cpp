/*
 * Runs coroutines that write letters into one shared text, steps frames of a fixed 0.25 s, and
 * compares the text with an exact string, so both the moment and the order of what happens are
 * checked. A small letter usually marks the start of a routine and its capital the point where its
 * wait was over. Take empties the text, so an expectation covers what was written since the last
 * Take. The last test drops fixed strings and lets routines act at random on schedulers and on
 * each other while a few promises are checked.
 */
#include "engine/routine/scheduler.h"

#include <cmath>

#include "engine/math/random.h"
#include "engine/object/error.h"
#include "engine/routine/component_routines.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "support/engine/engine_fixture.h"

namespace engine {
namespace {

/// Its routines write what they do into one text.
class Diary : public Component {
public:
    /// Writes its letter, waits, and writes it again in upper case.
    Routine Around(char letter, Wait wait) {
        // Written inside the call to Run, since a routine goes to its first wait at once.
        text += letter;
        co_yield wait;
        text += static_cast<char>(std::toupper(letter));
    }

    // Does not end by itself, so a test has to kill it or let it end with its scheduler.
    Routine Forever(char letter) {
        while (true) {
            text += letter;
            co_yield Wait::NextRun();
        }
    }

    Routine Doing(Delegate<void()> step) {
        co_yield Wait::NextRun();
        // Lives across the step and is read after it. If a kill from within the step freed the
        // routine at once, the read below would touch freed memory.
        std::string local = "a text that is too long to lie in place";
        step();
        text += local.front();
        // A routine killed in its step ends here and leaves no '!'; another one goes straight on.
        co_yield Wait::Now();
        text += '!';
    }

    // The full stop appears after the nested routine has come to its end, and not at all if this
    // one is killed first.
    Routine Nesting(Routine nested) {
        co_yield nested;
        text += '.';
    }

    std::string Take() { return std::exchange(text, {}); }

    std::string text;
};

class SchedulerTest : public testing_support::EngineFixture {
protected:
    // A quarter second has an exact binary form, so sums of frames meet waits such as 0.5 or 1
    // without rounding.
    SchedulerTest() { Clock::SetFixedFrameTime(0.25f); }

    Ref<Scheduler> scheduler = Scheduler::Create("First");
    Ref<Scheduler> other = Scheduler::Create("Second");
    Ref<Diary> diary = SceneObject::Create("Diary")->AddComponent<Diary>();
};

TEST_F(SchedulerTest, FirstStepRunsInsideTheCallAndSegmentsInFrameOrder) {
    // Keeps the manual routine out of the stepped frame, so that its M comes from RunManualSegment
    // alone.
    scheduler->SetManualRunsEachFrame(false);
    scheduler->Run(diary->Around('e', {}), Segment::EndOfFrame);
    scheduler->Run(diary->Around('r', {}), Segment::RealTime);
    scheduler->Run(diary->Around('m', {}), Segment::Manual);
    scheduler->Run(diary->Around('d', Wait::EndOfFrame()));
    scheduler->Run(diary->Around('f', {}));
    scheduler->Run(diary->Around('x', Wait::FixedStep()));
    RoutineHandle ended = scheduler->Run(diary->Around('n', Wait::Now()));
    // Wait::Now does not leave the call, so N follows n directly.
    EXPECT_EQ(diary->Take(), "ermdfxnN");
    // The handle of an ended routine stays valid; it just no longer runs. Running a null routine
    // gives an invalid handle.
    EXPECT_TRUE(ended.IsValid() && !ended.IsRunning());
    EXPECT_FALSE(scheduler->Run(nullptr).IsValid());

    Step();
    // A frame goes through the fixed step, Frame, RealTime and the end of the frame. The d routine
    // belongs to Frame but waited for the end of the frame, so it goes on there, ahead of E.
    EXPECT_EQ(diary->Take(), "XFRDE");
    scheduler->RunManualSegment();
    EXPECT_EQ(diary->Take(), "M");
}

TEST_F(SchedulerTest, NextFrameSkipsTheRunThatIsStillDueInThisOne) {
    struct Starter : Component {
        void OnUpdate() override {
            // Starts the two routines in the first update alone; later updates return here.
            if (std::exchange(started, true)) return;
            scheduler->Run(diary->Around('f', Wait::NextFrame()));
            scheduler->Run(diary->Around('r', Wait::NextRun()));
        }
        Ref<Scheduler> scheduler;
        Ref<Diary> diary;
        bool started = false;
    };
    Ref<Starter> starter = diary->GetSceneObject()->AddComponent<Starter>();
    starter->scheduler = scheduler;
    starter->diary = diary;
    Step();
    // Updates come before the Frame segment of the same frame. That run is still due when the
    // routines start, so NextRun is over in it while NextFrame lets it pass.
    EXPECT_EQ(diary->Take(), "frR");
    Step();
    EXPECT_EQ(diary->Take(), "F");
}

TEST_F(SchedulerTest, ANextFrameMadeInAnEarlierFrameIsOverAtTheNextRun) {
    const Wait made = Wait::NextFrame();
    Step();
    // The wait remembers the frame it was made in. That frame is over, so the next run will do,
    // but the routine still does not go on inside the call.
    scheduler->Run(diary->Around('f', made));
    scheduler->Run(diary->Around('n', Wait::NextFrame()));
    EXPECT_EQ(diary->Take(), "fn");
    Step();
    EXPECT_EQ(diary->Take(), "FN");
}

TEST_F(SchedulerTest, TimedWaitsFollowTheirSegmentsClock) {
    // Game time now gains 0.125 s a frame: one second takes f eight frames, while r, on real time,
    // needs four and u, with half a real second, two.
    Clock::SetTimeScale(0.5f);
    scheduler->SetManualRunsEachFrame(false);
    // Gets the last reading and returns the new one. Two manual runs bring it 1.2 further, which
    // is past the wait of 1.
    scheduler->SetManualClock([](float last) { return last + 0.6f; });
    scheduler->Run(diary->Around('f', Wait::Seconds(1)));
    scheduler->Run(diary->Around('r', Wait::Seconds(1)), Segment::RealTime);
    scheduler->Run(diary->Around('u', Wait::RealSeconds(0.5f)));
    scheduler->Run(diary->Around('m', Wait::Seconds(1)), Segment::Manual);
    // A wait that is not a number is over at the next run instead of lasting for ever.
    scheduler->Run(diary->Around('n', Wait::Seconds(NAN)));
    diary->Take();
    for (const char* expected : {"N", "U", "", "R", "", "", "", "F"}) {
        Step();
        EXPECT_EQ(diary->Take(), expected);
    }
    for (const char* expected : {"", "M"}) {
        scheduler->RunManualSegment();
        EXPECT_EQ(diary->Take(), expected);
    }
}

TEST_F(SchedulerTest, ManualSegmentRunsEachFrameUntilItsOwnerTakesOver) {
    // Without a clock of its own, the manual segment keeps game time: 0.125 s a frame here.
    Clock::SetTimeScale(0.5f);
    scheduler->Run(diary->Around('a', Wait::Seconds(0.25f)), Segment::Manual);
    scheduler->Run(diary->Around('f', {}));
    other->Run(diary->Around('o', {}), Segment::Manual);
    other->SetManualRunsEachFrame(false);
    diary->Take();
    // F goes on in the first frame and A in the second, after 2 * 0.125 s. O stays away until its
    // scheduler is run by hand.
    for (const char* expected : {"F", "A", ""}) {
        Step();
        EXPECT_EQ(diary->Take(), expected);
    }
    other->RunManualSegment();
    EXPECT_EQ(diary->Take(), "O");

    // A clock of its own is read at each run, automatic or not.
    scheduler->SetManualClock([](float last) { return last + 1; });
    // The clock gains 1 a run, so the wait of 1.5 is over at the second.
    scheduler->Run(diary->Around('c', Wait::Seconds(1.5f)), Segment::Manual);
    EXPECT_EQ(diary->Take(), "c");
    for (const char* expected : {"", "C"}) {
        Step();
        EXPECT_EQ(diary->Take(), expected);
    }
}

TEST_F(SchedulerTest, AfterReadsTheRunningSegmentEvenPastANestedStart) {
    Clock::SetTimeScale(0);
    // Puts real time two seconds ahead of the halted game time, so a reading of the wrong clock
    // would show: the wait would then be over too soon.
    Step(8);
    scheduler->Run(diary->Doing([&] {
        scheduler->Run(diary->Around('f', {}));
        // The start of f just before this entered the Frame segment. After must again read
        // RealTime, in which the enclosing step runs, so R comes two frames after this step, in
        // the third.
        scheduler->Run(diary->Around('r', scheduler->After(0.5f)), Segment::RealTime);
    }),
                   Segment::RealTime);
    Step(2);
    EXPECT_EQ(diary->Take(), "fra!F");
    Step();
    EXPECT_EQ(diary->Take(), "R");
}

TEST_F(SchedulerTest, WaitersAreReleasedHoweverTheRoutineEnds) {
    // The last ending destroys the second scheduler, so it has to stay last: the other two still
    // need it.
    const Delegate<void(RoutineHandle)> endings[] = {
        [](RoutineHandle handle) { handle.Kill(); },
        [&](RoutineHandle) { other->KillAll(); },
        [&](RoutineHandle) { other->GetSceneObject()->DestroyNow(); },
    };
    for (const auto& end : endings) {
        // An endless wait, so nothing but the endings can release w.
        RoutineHandle awaited = other->Run(diary->Around('a', Wait::Seconds(INFINITY)));
        scheduler->Run(diary->Around('w', Wait::For(awaited)));
        // The routine belongs to the other scheduler, so this one finds nothing to kill and
        // returns 0.
        EXPECT_EQ(scheduler->Kill(awaited), 0);
        Step(2);
        EXPECT_EQ(diary->Take(), "aw");
        end(awaited);
        Step();
        EXPECT_EQ(diary->Take(), "W");
    }
}

TEST_F(SchedulerTest, WhatWaitsForAnEndGoesOnOnlyInALaterRun) {
    // Waiting for it, held or keyed behind it: whether a waiter stands before or after the routine, it never goes on
    // in the run in which that routine ended. A segment that has yet to run in this frame is another run, and one that
    // has ended before the wait began is over at the next run. Those released together go on after the rest and in
    // the order in which they began to wait, wherever they stood.
    RoutineHandle ended = scheduler->Run(diary->Around('n', Wait::Now()));
    scheduler->Run(diary->Around('e', Wait::For(ended)));
    RoutineHandle before = scheduler->Run(diary->Around('b', {}));
    RoutineHandle awaited =
        scheduler->RunKeyed(diary->Around('a', Wait::Seconds(0.25f)), RoutineKey::Tag("k"), TagRule::Abort);
    scheduler->Run(diary->Around('w', Wait::For(awaited)));
    other->Run(diary->Around('r', Wait::For(awaited)), Segment::RealTime);
    other->Run(diary->Around('o', Wait::For(awaited)));
    scheduler->Run(diary->Around('h', {})).HoldUntilDone(awaited);
    scheduler->RunKeyed(diary->Around('k', {}), RoutineKey::Tag("k"), TagRule::Wait);
    // The first to start is the last to be held, so its B comes last among those released
    // together.
    before.HoldUntilDone(awaited);
    scheduler->Run(diary->Forever('f'));
    EXPECT_EQ(diary->Take(), "nNebawrohf");
    Step();
    // A ends in this run, so w, h, k and b stay silent in it. The Frame run of the other scheduler
    // and the RealTime run are still to come, hence O and R in the same frame.
    EXPECT_EQ(diary->Take(), "EAfOR");
    Step();
    // f runs first, then the released ones in the order in which they began to wait. The keyed k
    // starts here and writes K one run later.
    EXPECT_EQ(diary->Take(), "fWHkB");
    Step();
    EXPECT_EQ(diary->Take(), "fK");
    scheduler->KillAll();
}

TEST_F(SchedulerTest, ExceptionEndsOnlyItsRoutine) {
    RoutineHandle failing = scheduler->Run(diary->Doing([] { throw Error("in a step"); }));
    scheduler->Run(diary->Around('w', Wait::For(failing)));
    // The first question comes within Run and is answered with false; the second, in the first
    // frame, throws and ends the routine before its C.
    scheduler->Run(diary->Around('c', Wait::Until([asked = 0]() mutable {
                                     if (++asked > 1) throw Error("in a condition");
                                     return false;
                                 })));
    Step(2);
    // The failure counts as an end like any other, so the routine waiting for it goes on one run
    // later.
    EXPECT_EQ(diary->Take(), "wcW");
    EXPECT_TRUE(TakeError("in a step"));
    EXPECT_TRUE(TakeError("in a condition"));
}

TEST_F(SchedulerTest, RoutineKilledDuringItsOwnStepFinishesOnlyThatStep) {
    // The step is finished after the kill, so its a is still written but no '!'.
    scheduler->Run(diary->Doing([] { RoutineHandle::Current().Kill(); }));
    // Destroys the scheduler that is running this very step. The routine started after it on the
    // same scheduler gets no further than its first o.
    other->Run(diary->Doing([&] { other->GetSceneObject()->DestroyNow(); }));
    other->Run(diary->Forever('o'));
    Step(2);
    EXPECT_EQ(diary->Take(), "oaa");
}

TEST_F(SchedulerTest, ConditionIsAskedAtOnceAndThenInEachRun) {
    bool open = true;
    scheduler->Run(diary->Around('a', Wait::Until([&] { return open; })));
    scheduler->Run(diary->Around('b', Wait::While([&] { return open; })));
    Step();
    // The condition of a already holds, so A follows inside the call; b finds its condition
    // against it and waits.
    EXPECT_EQ(diary->Take(), "aAb");
    open = false;
    Step();
    EXPECT_EQ(diary->Take(), "B");
}

TEST_F(SchedulerTest, TagRulesDecideBetweenRivals) {
    const struct {
        TagRule rule;
        const char* expected;
    } cases[] = {{TagRule::Abort, "aA"}, {TagRule::Overwrite, "abB"}, {TagRule::Wait, "aAbB"}};
    for (auto [rule, expected] : cases) {
        RoutineHandle first = scheduler->RunKeyed(diary->Around('a', Wait::Seconds(1)), RoutineKey::Tag("7"), rule);
        RoutineHandle second = scheduler->RunKeyed(diary->Around('b', {}), RoutineKey::Tag("7"), rule);
        // Under Abort the second routine is refused and the caller gets the handle of the first.
        EXPECT_EQ(first == second, rule == TagRule::Abort);
        // Six frames are what Wait needs: A comes in the fourth after one second, b starts in the
        // fifth and B follows in the sixth.
        Step(6);
        EXPECT_EQ(diary->Take(), expected);
    }

    for (const RoutineKey& key :
         {RoutineKey::Tag("7"), RoutineKey::Layer(7), RoutineKey::Of(nullptr), RoutineKey::Of(nullptr)}) {
        // Tag "7" and layer 7 are different keys, and a key of no object matches nothing, not even
        // its like. All four routines therefore run.
        scheduler->RunKeyed(diary->Forever('k'), key, TagRule::Abort);
    }
    EXPECT_EQ(diary->Take(), "kkkk");
    scheduler->KillAll();

    // An object's key is its own, whatever its name, and no number or tag matches it.
    Ref<SceneObject> card = SceneObject::Create("Card");
    Ref<SceneObject> twin = SceneObject::Create("Card");
    const RoutineKey keys[] = {RoutineKey::Of(card), RoutineKey::Of(card), RoutineKey::Of(twin),
                               RoutineKey::Layer(static_cast<uint32_t>(card->InstanceId())),
                               RoutineKey::Tag(ToText(card->InstanceId()))};
    for (char letter = 'a'; const RoutineKey& key : keys)
        scheduler->RunKeyed(diary->Forever(letter++), key, TagRule::Abort);
    // The letter b is missing because its key is that of a. The twin has the same name but a key
    // of its own, and the id of the card as a layer or tag does not match either.
    EXPECT_EQ(diary->Take(), "acde");
    scheduler->RunKeyed(diary->Forever('o'), RoutineKey::Of(card), TagRule::Overwrite);
    Step();
    // Overwrite ended a and wrote o at once; the next run gives c, d, e and again o.
    EXPECT_EQ(diary->Take(), "ocdeo");
}

TEST_F(SchedulerTest, WaitForAnOperationEndsWhenItIsDone) {
    Ref<AsyncOperation> unloading = Scenes::UnloadAsync(Scenes::Create("Extra"));
    ASSERT_TRUE(unloading);
    scheduler->Run(diary->Around('u', Wait::For(unloading)));
    scheduler->Run(diary->Around('n', Wait::For(Ref<AsyncOperation>())));
    // A null operation has nothing to wait for, so N comes within the call, as does D further down
    // for an operation already done.
    EXPECT_EQ(diary->Take(), "unN");
    Step();
    EXPECT_TRUE(unloading->IsDone());
    EXPECT_EQ(diary->Take(), "U");
    scheduler->Run(diary->Around('d', Wait::For(unloading)));
    EXPECT_EQ(diary->Take(), "dD");
}

TEST_F(SchedulerTest, SlaveSharesItsMastersPauseAndEnd) {
    RoutineHandle master = scheduler->Run(diary->Around('m', Wait::Seconds(0.5f)));
    RoutineHandle slave = other->Run(diary->Forever('s'));
    master.Link(slave);
    // Links in both directions form a ring. Pausing or resuming must go round it once and count
    // two routines.
    slave.Link(master);
    EXPECT_EQ(master.Pause(), 2);
    Step(3);
    EXPECT_EQ(master.Resume(), 2);
    Step(2);
    // The wait goes on counting through the pause: three frames make 0.75 s, so M comes in the
    // first frame after Resume. The master then ends and takes the slave along before its
    // scheduler runs, hence a single s.
    EXPECT_EQ(diary->Take(), "msM");

    // A routine linked to a master that has already ended ends at once, after its first l. Linking
    // to an empty handle changes nothing, so f goes on.
    master.Link(other->Run(diary->Forever('l')));
    RoutineHandle().Link(other->Run(diary->Forever('f')));
    Step();
    EXPECT_EQ(diary->Take(), "lff");
}

TEST_F(SchedulerTest, HeldRoutineWaitsForAllOthers) {
    RoutineHandle main = scheduler->Run(diary->Around('m', {}));
    // Holding a routine for itself must be ignored, or it would never go on.
    main.HoldUntilDone(main);
    for (float seconds : {0.25f, 0.75f}) main.HoldUntilDone(scheduler->Run(diary->Around('o', Wait::Seconds(seconds))));
    Step(4);
    // The others end in frames 1 and 3, and m goes on in the run after the last of them, in frame
    // 4.
    EXPECT_EQ(diary->Take(), "mooOOM");
}

TEST_F(SchedulerTest, PauseMarksOnlyTheRoutinesThatExist) {
    scheduler->Run(diary->Around('p', Wait::Seconds(0.5f)));
    scheduler->PauseAll();
    scheduler->Run(diary->Around('n', {}));
    Step(4);
    // Four frames outlast the half second of p, yet it stays paused. n started after PauseAll and
    // is not touched by it.
    EXPECT_EQ(diary->Take(), "pnN");
    scheduler->ResumeAll();
    Step();
    EXPECT_EQ(diary->Take(), "P");
}

TEST_F(SchedulerTest, PausedOrHeldRoutineStillWaitsForItsMomentOfTheFrame) {
    RoutineHandle holder = scheduler->Run(diary->Around('h', Wait::Seconds(0.75f)));
    scheduler->Run(diary->Around('x', Wait::FixedStep())).HoldUntilDone(holder);
    RoutineHandle paused = scheduler->Run(diary->Around('e', Wait::EndOfFrame()));
    paused.Pause();
    Step(2);
    paused.Resume();
    scheduler->Run(diary->Around('f', {}));
    EXPECT_EQ(diary->Take(), "hxef");
    Step();
    // The wait of e was over long ago, but once resumed it still goes on at the end of the frame,
    // behind F.
    EXPECT_EQ(diary->Take(), "HFE");
    Step();
    // The holder ended after the fixed step of its frame had passed, so x goes on in the fixed
    // step of the next one.
    EXPECT_EQ(diary->Take(), "X");
}

TEST_F(SchedulerTest, NestedRoutineRunsToItsEndOrDiesWithItsCaller) {
    scheduler->Run(diary->Nesting(diary->Around('a', Wait::Now())));
    scheduler->Run(diary->Nesting(diary->Around('b', Wait::Seconds(0.5f))));
    scheduler->Run(diary->Nesting(diary->Forever('c'))).Kill();
    Step(3);
    // The first nesting finishes within its call. The one around c is killed right after its
    // start, which kills c as well: no second c and no full stop.
    EXPECT_EQ(diary->Take(), "aA.bcB.");
}

TEST_F(SchedulerTest, RepetitionCallsUntilItsEndAndThenReports) {
    const struct {
        // With linkOnDone, killing the repetition also drops onDone; without it, D is still
        // reported after a kill. No c appears in the killed cases, so the first call is not made
        // inside Repeat.
        bool linked, killed;
        const char* expected;
    } cases[] = {{true, false, "ccD"}, {true, true, ""}, {false, true, "D"}};
    for (auto [linked, killed, expected] : cases) {
        RoutineHandle calls = scheduler->Repeat({.length = 1,
                                                 .interval = 0.5f,
                                                 .call = [&] { diary->text += 'c'; },
                                                 .onDone = [&] { diary->text += 'D'; },
                                                 .linkOnDone = linked});
        if (killed) calls.Kill();
        // Two seconds, twice the length, so a call too many would show in the text.
        Step(8);
        EXPECT_EQ(diary->Take(), expected);
    }
}

TEST_F(SchedulerTest, MemberRoutineKeepsItsObjectUntilItEnds) {
    Ref<Diary> unattached = Make<Diary>();
    Weak<Diary> watched = unattached;
    // Takes away the test's own reference, so from here on the running routine keeps the object
    // alive. The kill releases it and the weak reference turns empty.
    RoutineHandle handle = scheduler->Run(std::exchange(unattached, nullptr)->Forever('x'));
    Step();
    EXPECT_EQ(watched->text, "xx");
    handle.Kill();
    EXPECT_FALSE(watched);
}

TEST_F(SchedulerTest, RoutinesBoundToAnObjectEndWithItsActivity) {
    Ref<SceneObject> object = diary->GetSceneObject();
    StartRoutine(diary, diary->Forever('c'));
    scheduler->Run(WhileActive(object, diary->Forever('w')));
    CallLater(diary, 1, [&] { diary->text += 'L'; });
    // Switching off the component does not end its routines; the activity of its object decides.
    diary->SetEnabled(false);
    Step();
    EXPECT_EQ(diary->Take(), "cwwc");

    // Off and on again with no run in between: the routine from StartRoutine ends at once, while
    // the one in WhileActive is checked when it runs and goes on.
    object->SetActive(false);
    object->SetActive(true);
    Step();
    EXPECT_EQ(diary->Take(), "w");

    object->SetActive(false);
    Step(2);
    EXPECT_FALSE(StartRoutine(diary, diary->Forever('n')).IsValid());
    EXPECT_TRUE(TakeError("not active"));
    object->SetActive(true);
    StartRoutine(diary, diary->Forever('s'));
    StopRoutines(diary);
    Step();
    // The call is due after one second, the fourth frame counted from the start, and comes
    // although the object is inactive then. The s was written on starting, before StopRoutines
    // ended its routine.
    EXPECT_EQ(diary->Take(), "Ls");
}

/// Routines that do something drastic to any routine or scheduler at each step, and check what they were promised.
class Chaos {
public:
    // Shared by all the routines, as their functions are static. The test fills these before the
    // first step and empties them at the end.
    static inline std::vector<Ref<Scheduler>> schedulers;
    static inline std::vector<RoutineHandle> handles;
    static inline std::vector<std::pair<RoutineHandle, RoutineHandle>> links;
    static inline int budget = 0;

    static Routine Step(int32_t depth) {
        while (true) {
            Act(depth);
            // Copied before the wait, since other steps may change the list of handles in the
            // meantime.
            const RoutineHandle awaited = Pick();
            switch (Random::Shared().Int(0, 8)) {
                case 0: co_yield Wait::NextRun(); break;
                // The range reaches below zero, so waits that are over from the outset occur too.
                case 1: co_yield Wait::Seconds(Random::Shared().Float(-0.1f, 0.6f)); break;
                case 2:
                    // Waiting for itself is waiting for the next run.
                    co_yield Wait::For(awaited);
                    EXPECT_TRUE(awaited == RoutineHandle::Current() || !awaited.IsRunning());
                    break;
                case 3: co_yield Wait::Until([] { return Random::Shared().Int(0, 3) == 0; }); break;
                case 4: co_yield Wait::EndOfFrame(); break;
                case 5: co_yield Wait::FixedStep(); break;
                case 6:
                    // Limits the nesting. At depth 4 nothing is awaited here, and the loop acts
                    // and draws again.
                    if (depth < 4) co_yield Step(depth + 1);
                    break;
                default:
                    if (Random::Shared().Int(0, 4) == 0) co_return;
                    co_yield Wait::NextRun();
            }
        }
    }

    static void Act(int32_t depth) {
        // Starting a routine runs its first step inside Run, and that step acts too. Without a
        // budget, starts could nest without end within one frame.
        if (budget-- <= 0) return;
        Ref<Scheduler> scheduler = PickScheduler();
        RoutineHandle one = Pick(), other = Pick();
        constexpr Segment kSegments[] = {Segment::Frame, Segment::RealTime, Segment::EndOfFrame, Segment::Manual};
        const Segment segment = kSegments[Random::Shared().Int(0, 4)];
        switch (Random::Shared().Int(0, 13)) {
            case 0:
            // The new routine has already acted by the time its handle joins the list.
            case 1: handles.push_back(scheduler->Run(Step(depth), segment)); break;
            case 2: {
                const auto rule = static_cast<TagRule>(Random::Shared().Int(0, 3));
                handles.push_back(
                    scheduler->RunKeyed(Step(depth), RoutineKey::Layer(Random::Shared().Int(0, 3)), rule, segment));
                break;
            }
            case 3: one.Kill(); break;
            case 4: one.Pause(); break;
            case 5: one.Resume(); break;
            case 6:
                one.Link(other);
                // Remembered so that the test can check after a frame that no slave outlives its
                // master.
                links.emplace_back(one, other);
                break;
            case 7: one.HoldUntilDone(other); break;
            case 8: scheduler->KillAll(); break;
            case 9: Random::Shared().Int(0, 2) ? scheduler->PauseAll() : scheduler->ResumeAll(); break;
            // May start a manual run from within a step of the same scheduler.
            case 10: scheduler->RunManualSegment(); break;
            case 11: RoutineHandle::Current().Kill(); break;
            default:
                if (Random::Shared().Int(0, 4) == 0) {
                    scheduler->GetSceneObject()->DestroyNow();
                    // Replaces the destroyed scheduler at once, so PickScheduler has one to choose
                    // from.
                    schedulers.push_back(Scheduler::Create("Chaos"));
                }
        }
    }

    static RoutineHandle Pick() {
        // May give an empty handle or that of an ended routine, as the list is cleared of those
        // once a frame. The actions have to bear both.
        return handles.empty() ? RoutineHandle() : handles[Random::Shared().Int(0, std::ssize(handles))];
    }

    static Ref<Scheduler> PickScheduler() {
        // References to destroyed schedulers test as false and are dropped before the choice. At
        // least one must remain, or the index would have no valid value.
        std::erase_if(schedulers, [](const Ref<Scheduler>& scheduler) { return !scheduler; });
        return schedulers[Random::Shared().Int(0, std::ssize(schedulers))];
    }
};

TEST_F(SchedulerTest, AnythingMayBeDoneFromInsideAnyStep) {
    Chaos::schedulers = {scheduler, other, Scheduler::Default()};
    for (int frame = 0; frame < 400; ++frame) {
        Chaos::budget = 40;
        // A new routine in each frame keeps things going after a KillAll.
        Chaos::handles.push_back(Chaos::PickScheduler()->Run(Chaos::Step(0)));
        Step();
        for (const auto& [master, slave] : Chaos::links) ASSERT_TRUE(master.IsRunning() || !slave.IsRunning());
        // Links are dropped after the check and once their slave has ended, as nothing more can go
        // wrong with them.
        std::erase_if(Chaos::links, [](const auto& link) { return !link.second.IsRunning(); });
        std::erase_if(Chaos::handles, [](RoutineHandle handle) { return !handle.IsRunning(); });
    }
    // Routines still alive can no longer act once this is 0. The lists are static and would
    // otherwise keep their schedulers and handles beyond this test.
    Chaos::budget = 0;
    Chaos::schedulers.clear();
    Chaos::handles.clear();
    Chaos::links.clear();
}

}  // namespace
}  // namespace engine
