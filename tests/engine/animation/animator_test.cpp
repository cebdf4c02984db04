/*
 * Runs animator state machines written as JSON and checks the state they reach, where they put the
 * arm, and which notes their callbacks leave. A test loads a controller, sets parameters or plays
 * a state, lets time pass, then reads the result. Parameters, plays and layer weights act on the
 * arm once time moves, so a step or an advance comes before the check. The sliding clips last one
 * second and move evenly, so an expected x can be worked out from the time passed.
 */
#include "engine/animation/clip_mixer.h"
#include "engine/time/clock.h"
#include "stage_fixture.h"

namespace stage {
namespace {

using namespace engine;

class AnimatorTest : public StageFixture {
protected:
    // The arm's x tells which clip is at work: 0 for idle, 8 to 16 for open, 100 for far. Partway
    // through open it is 8 + 8 * t, so 12 after half a second.
    AnimatorTest() {
        Slide("idle", 0, 0, R"("wrap": "Loop",)");
        Slide("open", 8, 16, R"("events": [{"time": 1, "method": "Note", "argument": "opened"}],)");
        Slide("far", 100, 100);
    }

    // Numbers the files from 1, so that a new controller does not overwrite an earlier one, which
    // an override can still name as its base. The result is null if the JSON is refused.
    Ref<AnimatorController> Controller(std::string_view json) {
        const std::string path = Format("{0}.controller.json", ++controllers);
        WriteContent(path, json);
        return Content()->Load<AnimatorController>(path);
    }

    // Open leads back to Idle without a condition, which means at the end of its clip. Flee works
    // from any state and fades for a second, while Idle to Open switches at once.
    void UseDoor() {
        animator->controller = Controller(R"({
            "parameters": [["Open"], ["Flee"]],
            "layers": [{"name": "Base", "fromAnyState": [{"to": "Far", "when": [["Flee"]], "fade": 1}], "states": [
                {"name": "Idle", "clip": "idle.clip.json", "transitions": [{"to": "Open", "when": [["Open"]]}]},
                {"name": "Open", "clip": "open.clip.json", "transitions": [{"to": "Idle"}],
                 "behaviours": [{"$type": "Doorman"}]},
                {"name": "Far", "clip": "far.clip.json", "transitions": [{"to": "Idle", "when": [["Open"]], "fade": 1}]}]}]})");
    }

    std::string State(int32_t layer = 0) const { return animator->CurrentState(layer).name; }

    Ref<Animator> animator = root->AddComponent<Animator>();
    int controllers = 0;
};

TEST_F(AnimatorTest, ATriggerIsUsedUpAndTheStateLeadsBackAtItsEnd) {
    UseDoor();
    Step(3);
    EXPECT_EQ(State(), "Idle");
    animator->SetTrigger("Open");
    StepSeconds(0.5);
    EXPECT_EQ(State(), "Open");
    EXPECT_EQ(animator->CurrentState(0).normalizedTime, 0.5f);
    EXPECT_EQ(animator->CurrentClips(0).at(0)->Name(), "open");
    EXPECT_EQ(ArmX(), 12);
    // A waiting trigger reads as true; the transition that it caused has used it up.
    EXPECT_FALSE(animator->GetBool("Open"));

    StepSeconds(0.5);
    EXPECT_EQ(ArmX(), 16);
    // Long enough to enter Open again if the trigger had survived; the notes below show a single
    // visit.
    StepSeconds(2);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(TakeNotes(), (Notes{"enter Open #1", "opened", "exit Open"}));

    animator->SetTrigger("Open");
    animator->ResetTrigger("Open");
    Step();
    EXPECT_EQ(State(), "Idle");
}

// Both animators use one controller object, yet each sign hears just its own animator's behaviour,
// numbered #1.
TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehaviours) {
    UseDoor();
    const Ref<Animator> other = Spawn<Animator>();
    const Ref<Sign> otherSign = other->GetSceneObject()->AddComponent<Sign>();
    other->controller = animator->controller;
    animator->Play("Open");
    other->Play("Open");
    Step();
    EXPECT_EQ(otherSign->notes, Notes{"enter Open #1"});
    EXPECT_EQ(sign->notes, Notes{"enter Open #1"});
}

TEST_F(AnimatorTest, AFadeBlendsAndAnInterruptedOneDoesNotJump) {
    UseDoor();
    animator->SetTrigger("Flee");
    StepSeconds(0.5);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(ArmX(), 50);
    animator->SetTrigger("Open");
    StepSeconds(0.5);
    // The new fade starts from the blended pose at 50, not from Far's 100: halfway to Idle's 0
    // gives 25, where a jump to Far's own pose would give 50.
    EXPECT_EQ(ArmX(), 25);
    StepSeconds(0.5);
    EXPECT_FALSE(animator->IsInTransition(0));

    for (int frame = 0; frame < 50; ++frame) {
        const float before = ArmX();
        animator->SetTrigger("Flee");
        Step();
        // A one-second fade over at most 100 units moves less than 2 in a frame, even though the
        // trigger restarts the fade from the present pose every time.
        EXPECT_NEAR(ArmX(), before, 2);
        EXPECT_LT(animator->CurrentState(0).normalizedTime, 0.02f) << "a trigger restarts the present state";
    }
}

TEST_F(AnimatorTest, ConditionsTestEveryKindOfParameter) {
    struct Case {
        const char* when;
        bool holds;
    };
    // The comparisons are strict: Pace starts at 0.5, which is not below 0.5, and Level 3 is not
    // above 3. Conditions listed together must all hold, so the last case fails although Lit is
    // true.
    for (auto [when, holds] :
         {Case{R"(["Lit"])", true}, Case{R"(["Lit", "IsClear"])", false}, Case{R"(["Level", "Equals", 3])", true},
          Case{R"(["Level", "Differs", 3])", false}, Case{R"(["Pace", "Above", 0.25])", true},
          Case{R"(["Pace", "Below", 0.5])", false}, Case{R"(["Lit"], ["Level", "Above", 3])", false}}) {
        SCOPED_TRACE(when);
        // The doubled braces come out of Format as single ones; {0} takes the conditions.
        animator->controller = Controller(Format(R"({{
            "parameters": [["Lit", "Bool"], ["Level", "Int"], ["Pace", "Float", 0.5]],
            "layers": [{{"states": [{{"name": "A"}}, {{"name": "B", "clip": "far.clip.json"}}],
                        "fromAnyState": [{{"to": "B", "when": [{0}]}}]}}]}})",
                                                 when));
        animator->SetBool("Lit", true);
        animator->SetInt("Level", 3);
        StepSeconds(0.5);
        EXPECT_EQ(State(), holds ? "B" : "A");
        // The condition stays true on later frames, but unlike a fresh trigger it does not
        // re-enter the state it has already led to.
        if (holds) EXPECT_EQ(animator->CurrentState(0).normalizedTime, 0.5f) << "it is not entered over and over";
    }
}

TEST_F(AnimatorTest, AnExitTimeComesOnceInEachLap) {
    animator->controller = Controller(R"({"parameters": [["Go"]], "layers": [{"states": [
        {"name": "Idle", "clip": "idle.clip.json", "transitions": [{"to": "Far", "when": [["Go"]], "exitTime": 0.5}]},
        {"name": "Far", "clip": "far.clip.json"}]}]})");
    // Idle is now past this lap's exit time of 0.5, so the trigger has to wait for the next lap's,
    // at 1.5. A step that ends exactly there stays in Idle; the one after it leaves.
    StepSeconds(0.75);
    animator->SetTrigger("Go");
    StepSeconds(0.75);
    EXPECT_EQ(State(), "Idle");
    Step();
    EXPECT_EQ(State(), "Far");
}

TEST_F(AnimatorTest, ALayerCoversByItsWeightAndLetsGoAtZero) {
    Clip("talk", R"({"curves": [{"path": "Arm", "property": "position", "keys": [[0, [40, 0, 3]]]}]})");
    animator->controller = Controller(R"({"parameters": [["Both"]], "layers": [
        {"name": "Base", "states": [{"name": "Far", "clip": "far.clip.json"}, {"name": "Next"}],
         "fromAnyState": [{"to": "Next", "when": [["Both"]]}]},
        {"name": "Talk", "weight": 0, "states": [{"name": "Talk", "clip": "talk.clip.json"}, {"name": "Next"}],
         "fromAnyState": [{"to": "Next", "when": [["Both"]]}]}]})");
    EXPECT_EQ(animator->LayerIndex("Expression"), -1);
    // The index of an unknown layer may be passed straight on, with no effect on the layers that
    // exist.
    animator->SetLayerWeight(-1, 1);
    // At weight 0.5 the arm lies midway between (100, 0, 7) and (40, 0, 3), at (70, 0, 5).
    for (auto [weight, position] : {std::pair{0.5f, Vec3(70, 0, 5)}, {1, {40, 0, 3}}, {0, {100, 0, 7}}}) {
        animator->SetLayerWeight(animator->LayerIndex("Talk"), weight);
        Step();
        EXPECT_EQ(arm->LocalPosition(), position);
    }
    animator->SetTrigger("Both");
    Step();
    // One trigger moves both layers in the same step: the first to use it does not take it from
    // the other. Next has no clip, so the arm goes back to 0.
    EXPECT_EQ(State(0) + State(1), "NextNext");
    EXPECT_EQ(ArmX(), 0);
}

TEST_F(AnimatorTest, FloatsWeighTheClipsOfABlendedState) {
    Slide("near", -100, -100);
    animator->controller = Controller(R"({"parameters": [["X", "Float"], ["Y", "Float"]], "layers": [{"states": [
        {"name": "Tilt", "blendX": "X", "blendY": "Y",
         "blend": [["idle.clip.json", 0, 0], ["far.clip.json", 1, 0], ["near.clip.json", 0, 1]]}]}]})");
    // Between the blend points the weights are shared out: X at 0.25 gives a quarter of far's 100.
    // Beyond them the nearest clip holds, so X at 5 still gives 100.
    for (auto [tilt, x] : {std::pair{Vec2(0, 0), 0.f}, {{0.25f, 0}, 25}, {{5, 0}, 100}, {{0, 0.5f}, -50}}) {
        animator->SetFloat("X", tilt.x);
        animator->SetFloat("Y", tilt.y);
        Step();
        EXPECT_FLOAT_EQ(ArmX(), x);
    }
}

TEST_F(AnimatorTest, FollowsItsClockAndSpeed) {
    UseDoor();
    // Playing Open again starts it from 0, so the measurements do not add up.
    const auto afterQuarterSecond = [&] {
        animator->Play("Open");
        StepSeconds(0.25);
        return animator->CurrentState(0).normalizedTime;
    };
    Clock::SetTimeScale(0.5f);
    EXPECT_EQ(afterQuarterSecond(), 0.125f);
    animator->timeSource = TimeSource::Unscaled;
    animator->speed = 2;
    // Unscaled time ignores the halved clock, and the speed doubles the quarter second to 0.5.
    EXPECT_EQ(afterQuarterSecond(), 0.5f);
    animator->StartPlayback();
    EXPECT_EQ(afterQuarterSecond(), 0);
    animator->StopPlayback();
    animator->timeSource = TimeSource::Manual;
    EXPECT_EQ(afterQuarterSecond(), 0);
    animator->Advance(0.125f);
    // Speed still counts on manual time: 0.125 * 2 is a quarter of the clip, and 8 + 8 * 0.25 is
    // 10.
    EXPECT_EQ(ArmX(), 10);
    animator->Sample(animator->controller->Clips().at(1), 0.5f);
    EXPECT_EQ(ArmX(), 12);

    TakeNotes();
    animator->speed = 10'000;
    // One advance now covers 200 seconds, far past the event at 1 and the end of the clip.
    for (int step = 0; step < 3; ++step) animator->Advance(0.02f);
    EXPECT_EQ(TakeNotes(), (Notes{"opened", "exit Open"})) << "skipping ahead loses no event";
}

TEST_F(AnimatorTest, OnManualTimeASampledPoseStaysUntilTheNextSample) {
    UseDoor();
    animator->timeSource = TimeSource::Manual;
    animator->Play("Open");
    const Ref<AnimationClip> first = animator->controller->FirstClip();
    const Ref<AnimationClip> open = animator->controller->Clips().at(1);
    for (float time : {0.25f, 0.5f, 2.f}) {
        animator->Sample(open, std::min(time, open->Length()));
        Step(3);
        EXPECT_EQ(ArmX(), 8 + 8 * std::min(time, 1.f)) << time;
    }
    animator->Sample(first, 0);
    Step();
    EXPECT_EQ(ArmX(), 0);
    // Even the entry into Open, asked for by Play above, has not happened, because nothing
    // advanced the machine.
    EXPECT_EQ(TakeNotes(), Notes{}) << "sampling neither runs the machine nor passes events";
}

TEST_F(AnimatorTest, DisablingFreezesItAndDeactivatingRestartsIt) {
    UseDoor();
    // Starts a quarter of the way in; the five disabled seconds add nothing, so another quarter
    // second reaches 12.
    animator->Play("Open", Animator::kAnyLayer, 0.25f);
    animator->SetEnabled(false);
    StepSeconds(5);
    animator->SetEnabled(true);
    StepSeconds(0.25);
    EXPECT_EQ(ArmX(), 12);

    // The trigger is still waiting when the object is deactivated, and is dropped with the state:
    // otherwise the next step would head for Far.
    animator->SetTrigger("Flee");
    root->SetActive(false);
    root->SetActive(true);
    Step();
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(ArmX(), 0);
}

TEST_F(AnimatorTest, ItsCallbacksMayReplaceTheControllerOrDestroyIt) {
    // Destroying comes last, since the next round would need the root and its animator again.
    for (const bool destroys : {false, true}) {
        UseDoor();
        sign->onNote = [&] { destroys ? root->DestroyNow() : void(animator->controller = nullptr); };
        animator->SetTrigger("Open");
        StepSeconds(2);
        // Neither the event nor the exit follows, so the machine stops as soon as the callback
        // returns.
        EXPECT_EQ(TakeNotes(), Notes{"enter Open #1"});
    }
}

TEST_F(AnimatorTest, AMixerLiesOverTheControllerUntilItIsReleased) {
    UseDoor();
    const Ref<ClipMixer> mixer = Make<ClipMixer>(animator, 1, MixerWeights::Absolute);
    mixer->Connect(0, Content()->Load<AnimationClip>("far.clip.json"));
    mixer->SetWeight(0, 0.25f);
    mixer->Evaluate();
    Step();
    // A quarter of far's 100 over the controller's 0.
    EXPECT_EQ(ArmX(), 25);
    mixer->Release();
    Step();
    EXPECT_EQ(ArmX(), 0);
}

TEST_F(AnimatorTest, AnOverrideControllerSwapsClipsByName) {
    UseDoor();
    // The base is the file that UseDoor wrote, named 1 because it was this test's first
    // controller.
    animator->controller = Controller(R"({"base": "1.controller.json", "clips": {"idle": "far.clip.json"}})");
    Step();
    EXPECT_EQ(ArmX(), 100);
    EXPECT_EQ(animator->controller->FirstClip()->Name(), "far");
    // The swap belongs to the override; the base keeps its own clip.
    EXPECT_EQ(Content()->Load<AnimatorController>("1.controller.json")->FirstClip()->Name(), "idle");
}

TEST_F(AnimatorTest, UnknownNamesAreHarmless) {
    animator->SetTrigger("Early");
    EXPECT_EQ(animator->CurrentState(0).name, "");
    UseDoor();
    animator->SetTrigger("");
    animator->SetFloat("Tilt", 1);
    animator->SetFloat("Tilt", 2);
    // A missing name is logged once however often it is set, and an empty name is not logged.
    EXPECT_EQ(TimesLogged("no parameter \"Tilt\""), 1);
    EXPECT_EQ(TimesLogged("no parameter \"\""), 0);
    EXPECT_FALSE(animator->Play("Dance"));
    EXPECT_TRUE(animator->CurrentClips(3).empty());
}

TEST_F(AnimatorTest, AStateWhoseClipIsBrokenEndsAtOnce) {
    WriteContent("torn.clip.json", "{");
    animator->controller = Controller(R"({"layers": [{"states": [
        {"name": "Torn", "clip": "torn.clip.json", "transitions": [{"to": "Idle"}], "behaviours": [{"$type": "Doorman"}]},
        {"name": "Idle", "clip": "idle.clip.json"}]}]})");
    EXPECT_TRUE(TakeError("torn.clip.json"));
    Step(2);
    EXPECT_EQ(TakeNotes(), (Notes{"enter Torn #1", "exit Torn"}));
    // Of the two frames, one counts towards Idle: the torn state has no length to wait out.
    EXPECT_EQ(animator->CurrentState(0).normalizedTime, kFrameTime);
}

TEST_F(AnimatorTest, BrokenControllersAreLogged) {
    for (auto [json, message] : std::initializer_list<std::pair<const char*, const char*>>{
             {R"({"parameters": [["A"], ["A"]]})", "two parameters"},
             {R"({"layers": [{"name": "L", "states": [{"name": "S", "transitions": [{"to": "T"}]}]}]})",
              "layer \"L\": state \"S\": there is no state \"T\""},
             {R"({"layers": [{"states": [{"name": "S"}], "fromAnyState": [{"to": "S", "when": [["P"]]}]}]})",
              "no parameter \"P\""},
             {R"({"layers": [{"states": [{"name": "S", "speed": -1}]}]})", "speed"},
             {R"({"layers": [{"states": [{"name": "S", "behaviours": [{"$type": "Sign"}]}]}]})", "Sign"},
         }) {
        SCOPED_TRACE(json);
        // A fault anywhere in the file refuses the whole controller.
        EXPECT_FALSE(Controller(json));
        EXPECT_TRUE(TakeError(message));
    }
}

}  // namespace
}  // namespace stage
