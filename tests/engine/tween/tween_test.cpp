/*
 * Checks tweens and sequences by stepping the engine in frames of a quarter second and comparing
 * what was written. The tweens change the fixture's two floats through getter and setter lambdas,
 * while their callbacks append words to a shared journal. A test sets a tween up, steps frames,
 * mostly through `Trace`, and then compares the values and the journal with strings that can be
 * worked out by hand.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/object/error.h"
#include "engine/time/clock.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tweens.h"
#include "support/engine/engine_fixture.h"

namespace engine {
namespace {

class TweenTest : public testing_support::EngineFixture {
protected:
    TweenTest() { SetFrameTime(0.25); }

    /// A linear tween of `number`, which writes its callbacks into the journal.
    Ref<Tween> Change(float& number, float end, float duration, std::string name = "") {
        Ref<Tween> tween =
            Tweens::To<float>({nullptr, [&] { return number; }, [&](float value) { number = value; }}, end, duration);
        tween->SetEase(Ease::Linear);
        Watch(tween, name);
        return tween;
    }

    // The callbacks copy `name` but reach `journal` through `this`, so the fixture must outlive
    // them. They replace whatever was assigned before, so a test sets its own callbacks
    // afterwards.
    void Watch(const Ref<Tween>& tween, const std::string& name) {
        tween->onStart = [=, this] { journal += name + "start "; };
        tween->onComplete = [=, this] { journal += name + "complete "; };
        tween->onRewind = [=, this] { journal += name + "rewind "; };
    }

    /// `x` after each of that many frames.
    std::string Trace(int frames) {
        std::string trace;
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            trace += Format("{0:0.##} ", x);
        }
        return trace;
    }

    // Reading empties the journal, so the next check sees only what was called since.
    std::string Journal() { return std::exchange(journal, {}); }

    float x = 0;
    float y = 0;
    std::string journal;
};

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndDiesAtItsEnd) {
    Ref<Tween> tween = Change(x, 18, 1);
    tween->SetDelay(0.375f);
    EXPECT_EQ(tween->Id(), -999);
    Step();
    EXPECT_TRUE(tween->IsPlaying() && !tween->HasPlayed());
    // Only 0.25 of the 0.375 seconds of delay have passed, so the start is not read yet and
    // becomes 10. The next frame lies 0.125 into the tween: 10 + 8 * 0.125 = 11.
    x = 10;
    EXPECT_EQ(Trace(5), "11 13 15 17 18 ");
    EXPECT_EQ(Journal(), "start complete ");
    EXPECT_TRUE(tween->IsComplete() && !tween->IsActive());

    // The tween was not kept, so it is dead after its end and a restart must not move `x`.
    tween->Restart();
    EXPECT_EQ(Trace(1), "18 ");
}

TEST_F(TweenTest, LoopsEasesAndClocks) {
    struct Case {
        std::function<void(Tween&)> setUp;
        const char* trace;
    };
    // A frame is a third of the 0.75 seconds, so a plain run gives 3, 6, 9. The default ease
    // starts with 9 * (1 - (2/3)^2) = 5. The curve is stretched over the tween and ends at 2,
    // hence 18. A restarting loop shows 0 at the seam instead of 9. Seeking past the end does not
    // kill the tween, and after a seek it stands still.
    const Case cases[] = {
        {[](Tween& tween) { tween.SetEase(Ease::Default); }, "5 8 9 9 9 9 9 "},
        {[](Tween& tween) { tween.SetEaseCurve(Curve::Linear(0, 0, 5, 2)); }, "6 12 18 18 18 18 18 "},
        {[](Tween& tween) { tween.SetLoops(2); }, "3 6 0 3 6 9 9 "},
        {[](Tween& tween) { tween.SetLoops(2, LoopKind::PingPong); }, "3 6 9 6 3 0 0 "},
        {[](Tween& tween) { tween.SetLoops(Tween::kEndless, LoopKind::PingPong); }, "3 6 9 6 3 0 3 "},
        {[](Tween& tween) { tween.SetTimeScale(0.5f); }, "1.5 3 4.5 6 7.5 9 9 "},
        {[](Tween& tween) { tween.SetClock(TweenClock::Manual), tween.Advance(0.5f); }, "6 6 6 6 6 6 6 "},
        {[](Tween& tween) { tween.Seek(9), tween.Seek(0.25f); }, "3 3 3 3 3 3 3 "},
        {[](Tween&) { Clock::SetTimeScale(0); }, "0 0 0 0 0 0 0 "},
        {[](Tween& tween) { Clock::SetTimeScale(0), tween.SetClock(TweenClock::Real); }, "3 6 9 9 9 9 9 "},
    };
    for (const auto& [setUp, trace] : cases) {
        x = 0;
        Clock::SetTimeScale(1);
        setUp(*Change(x, 9, 0.75f));
        EXPECT_EQ(Trace(7), trace);
        // The endless tween is still alive and would write to `x` during the next case.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, KeptTweenPlaysBackAndForth) {
    Ref<Tween> tween = Change(x, 4, 0.5f);
    tween->SetAutoKill(false);
    tween->SetDelay(0.25f);
    tween->Complete();
    // The second call finds the tween at its end already and must not add to the journal.
    tween->Complete();
    tween->PlayBackwards();
    EXPECT_EQ(Trace(3), "2 0 0 ");
    EXPECT_TRUE(tween->IsActive() && !tween->IsPlaying() && tween->Position() == 0);
    EXPECT_EQ(Journal(), "start complete rewind ");

    // With false the delay is not waited for again, so the first frame forward already shows 2.
    tween->Rewind(false);
    tween->PlayForward();
    EXPECT_EQ(Trace(2), "2 4 ");
    EXPECT_EQ(tween->CompletedLoops(), 1);
    x = 100;
    // The start of 0 was read in the first run and is kept, so the 100 is overwritten. The delay
    // counts again and takes up the first frame. A restart calls `onRewind`, but `onStart` is not
    // called a second time.
    tween->Restart();
    EXPECT_EQ(Trace(3), "0 2 4 ");
    EXPECT_EQ(Journal(), "complete rewind complete ");
}

TEST_F(TweenTest, BackwardsFromTheStartCountsAsPlayedSoThatNobodyWaitsForEver) {
    Ref<Tween> tween = Change(x, 4, 1);
    tween->PlayBackwards();
    EXPECT_EQ(Trace(1), "0 ");
    EXPECT_TRUE(tween->HasPlayed() && tween->Position() == 0 && !tween->IsPlaying());
}

TEST_F(TweenTest, KillingWithAndWithoutCompletion) {
    Change(x, 1, 1)->Kill();
    Ref<Tween> endless = Change(x, 2, 1);
    endless->SetLoops(Tween::kEndless);
    // An endless tween has no end to jump to, so it just dies, without a callback.
    endless->Kill(true);
    EXPECT_EQ(Trace(1) + Journal(), "0 ");
    Change(x, 3, 1)->Kill(true);
    EXPECT_EQ(Trace(1) + Journal(), "3 start complete ");

    Ref<SceneObject> target = SceneObject::Create();
    Change(x, 4, 1)->SetTarget(target);
    Change(y, 8, 1);
    Tweens::CompleteAllOf(target, false);
    EXPECT_EQ(Journal(), "");
    Change(x, 5, 1)->SetTarget(target);
    Tweens::KillAllOf(target);
    // The 4 comes from the tween completed silently above; the killed one never moved towards 5.
    // The tween of `y` has no target and runs on: 8 * 0.25 = 2.
    EXPECT_EQ(Trace(1), "4 ");
    EXPECT_EQ(y, 2);
}

TEST_F(TweenTest, DiesWithItsTargetAndLetsGoOfItsCallbacks) {
    Ref<SceneObject> target = SceneObject::Create();
    Ref<Tween> tween = Change(x, 4, 1);
    tween->SetTarget(target);
    // The callback holds its own tween. This cycle of references ends only if the dying tween
    // drops its callbacks.
    tween->onComplete = [tween] {};
    const Weak<Tween> weak = std::exchange(tween, nullptr);
    target->Destroy();
    EXPECT_EQ(Trace(2), "1 1 ");
    EXPECT_FALSE(weak);
}

TEST_F(TweenTest, CallbacksMayCommandTheirOwnTween) {
    Ref<Tween> tween = Change(x, 2, 0.5f);
    tween->onPause = [&] { tween->Play(); };
    tween->onComplete = [&] {
        tween->Restart();
        tween->onComplete = [&] {
            Tweens::KillAll();
            Change(x, 10, 0.5f);
            throw Error("careless");
        };
    };
    tween->Pause();
    // Pausing was undone by the callback, so frame one gives 1. Frame two completes and restarts,
    // back to 0. Frame four completes again at 2 and starts the tween to 10, which first moves in
    // frame five: 2 + 8 / 2 = 6. The error must not stop it.
    EXPECT_EQ(Trace(6), "1 0 1 2 6 10 ");
    EXPECT_TRUE(TakeError("careless"));

    tween = Change(x, 0, 1);
    tween->onStart = [&] { tween->Kill(); };
    EXPECT_EQ(Trace(1), "10 ");
}

TEST_F(TweenTest, ThrowingSetterIsLoggedOnceAndEndsTheTween) {
    // With 0 the setter fails as soon as there is progress, with 0.5 only after some good writes.
    for (float failsFrom : {0.f, 0.5f}) {
        Tweens::Progress(nullptr, [=](float progress) { progress > failsFrom ? throw Error("no") : 0; }, 1);
        Step(4);
        EXPECT_EQ(TakeErrors().size(), 1);
    }
}

TEST_F(TweenTest, NoLengthEndsInTheNextFrame) {
    for (float duration : {0.f, -1.f, std::nanf("")}) {
        // Without a length even endless loops must end after one frame instead of spinning.
        for (int32_t loops : {1, 3, Tween::kEndless}) {
            x = 0;
            Change(x, 7, duration)->SetLoops(loops);
            EXPECT_EQ(Trace(1) + Journal(), "7 start complete ");
        }
    }
    Watch(Make<TweenSequence>(), "");
    Step();
    EXPECT_EQ(Journal(), "start complete ");
}

TEST_F(TweenTest, SequencePlacesItsTweensAndUndoesThemInReverse) {
    Ref<TweenSequence> sequence = Make<TweenSequence>();
    sequence->Append(Change(x, 2, 0.5f, "a."));
    sequence->AppendInterval(0.25f);
    sequence->Append(Change(x, 10, 0.5f, "b."));
    Ref<Tween> joined = Change(y, 1, 0.25f, "c.");
    joined->SetDelay(0.5f);
    sequence->Join(joined);
    sequence->Insert(0, Change(y, 5, 0, "d."));
    sequence->SetAutoKill(false);
    Watch(sequence, "");
    // The sequence drives this tween now, so a direct command has no effect; `c.complete` still
    // comes at its place below.
    joined->Complete();
    // The first tween ends at 0.5, the interval at 0.75. The joined one starts there with the
    // second, waits 0.5 and runs 0.25, which gives 1.5.
    EXPECT_EQ(sequence->Duration(), 1.5f);

    EXPECT_EQ(Trace(6), "1 2 2 6 10 10 ");
    EXPECT_EQ(Journal(), "start a.start d.start d.complete a.complete b.start b.complete c.start c.complete complete ");
    sequence->PlayBackwards();
    EXPECT_EQ(Trace(6), "10 6 2 2 1 0 ");
    EXPECT_EQ(Journal(), "c.rewind b.rewind d.rewind a.rewind rewind ");
    // `d.` took `y` from 0 to 5 and `c.` from 5 to 1. Undone in any other order, `y` would end at
    // 5.
    EXPECT_EQ(y, 0);

    sequence->Complete(false);
    EXPECT_EQ(x + y, 11);
    sequence->Rewind();
    EXPECT_EQ(x + y, 0);
}

TEST_F(TweenTest, EndlessSequenceFinishesEachLoopAndDiesWithItsTargets) {
    Ref<SceneObject> target = SceneObject::Create();
    Ref<TweenSequence> inner = Make<TweenSequence>();
    for (float end : {3, 9}) {
        Ref<Tween> step = Change(x, end, 0.1875f);
        step->onStart = step->onRewind = nullptr;
        step->SetTarget(target);
        inner->Append(step);
    }
    Ref<TweenSequence> outer = Make<TweenSequence>();
    outer->Append(inner);
    outer->SetLoops(Tween::kEndless);
    // A loop lasts 0.375, so frame one is 0.0625 into the second step: 3 + 6 / 3 = 5. Frame three
    // falls on a seam and shows 0, but both steps it passed must still complete.
    EXPECT_EQ(Trace(4), "5 2 0 5 ");
    EXPECT_EQ(Journal(), "complete complete complete complete complete ");

    target->DestroyNow();
    EXPECT_EQ(Trace(1), "5 ");
    EXPECT_FALSE(outer->IsActive());
}

TEST_F(TweenTest, SequenceStopsAtOnceWhenOneOfItsTweensRewindsIt) {
    Ref<TweenSequence> sequence = Make<TweenSequence>();
    Ref<Tween> first = Change(x, 1, 0.1f);
    first->onComplete = [&] { sequence->Rewind(); };
    sequence->Append(first);
    sequence->Append(Change(y, 1, 0.1f));
    // One frame is longer than both tweens together. If the sequence went on after the rewind, `y`
    // would reach 1 and the sequence would die.
    Step();
    EXPECT_EQ(x + y, 0);
    EXPECT_TRUE(sequence->IsActive());
}

TEST_F(TweenTest, SequenceRefusesWhatItCannotPlace) {
    Ref<TweenSequence> sequence = Make<TweenSequence>();
    Ref<TweenSequence> inner = Make<TweenSequence>();
    Ref<Tween> endless = Change(x, 1, 1);
    endless->SetLoops(Tween::kEndless);
    sequence->Append(inner);
    // Refused are an endless tween, the sequence itself and one that already has a place. The
    // fourth error is the circle that the next line would close.
    for (const Ref<Tween>& tween : {endless, Ref<Tween>(sequence), Ref<Tween>(inner)}) sequence->Append(tween);
    inner->Append(sequence);
    EXPECT_EQ(TakeErrors().size(), 4);
    EXPECT_EQ(sequence->Duration(), 0);
}

}  // namespace
}  // namespace engine
