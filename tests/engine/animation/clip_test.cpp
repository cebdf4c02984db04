/*
 * Checks animation clips on a small object tree: sampled directly, blended by weight in a
 * ClipMixer and played through time by a ClipPlayer. The tests write a clip as JSON, load it, let
 * it act on the tree and read back transforms, fields or the notes its events left on the sign.
 * Slide clips move the arm's x evenly over one second, so an expected x is plain arithmetic on the
 * time reached. Time moves by frames with Step and StepSeconds, or by an exact amount with
 * Advance.
 */
#include <cmath>

#include "engine/animation/clip_mixer.h"
#include "engine/animation/clip_player.h"
#include "engine/object/bytes.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/templates/instantiate.h"
#include "stage_fixture.h"

namespace stage {
namespace {

using namespace engine;

using ClipTest = StageFixture;

TEST_F(ClipTest, KeysAreInterpolatedAndHoldBeyondTheirEnds) {
    struct Case {
        const char* keys;
        float time;
        float value;
    };
    // At 1.5 the first curve is a quarter of the way from 2 to 6, hence 3. Of two keys at the same
    // time the later counts, and booleans hold like steps. Cubic keys without slopes are flat, so
    // a quarter of the way gives 8 * (3/16 - 2/64) = 1.25. With slopes, a key is time, value,
    // slope in, slope out; 4 on both sides of the gap makes a straight line, 2 at 0.5.
    for (auto [keys, time, value] : {
             Case{"[[1, 2], [3, 6]]", 0, 2},
             Case{"[[1, 2], [3, 6]]", 1.5f, 3},
             Case{"[[1, 2], [3, 6]]", 9, 6},
             Case{"[[1, 2], [1, 6]]", 1, 6},
             Case{R"({"Step": [[0, 2], [2, 6]]})", 1.9f, 2},
             Case{"[[0, false], [2, true]]", 1.9f, 0},
             Case{R"({"Cubic": [[0, 0], [2, 8]]})", 0.5f, 1.25f},
             Case{R"({"Cubic": [[0, 0, 0, 4], [2, 8, 4, 0]]})", 0.5f, 2},
         }) {
        SCOPED_TRACE(keys);
        EXPECT_FLOAT_EQ(KeyFrames::Read(Json::Parse(keys)).Sample(time).x, value);
    }
}

TEST_F(ClipTest, DrivesTransformsAndLeavesTheOtherAxesAlone) {
    arm->SetLocalEulerAngles({10, 0, 0});
    const Ref<AnimationClip> clip = Clip("wave", R"({"curves": [
        {"path": "Arm", "property": "position.y", "keys": [[0, 0], [2, 4]]},
        {"path": "Arm", "property": "rotation.y", "keys": [[0, 0], [2, 720]]},
        {"path": "Arm", "property": "rotation.z", "keys": [[0, 20]]},
        {"property": "rotation", "keys": [[0, [0, 0, 0, 1]], [1, [0, 1, 0, 0]]]},
        {"property": "scale", "keys": [[0, [1, 1, 1]], [1, [5, 9, 1]]]}]})");
    EXPECT_EQ(clip->Name(), "wave");
    // The longest curve sets the length; those that end at 1 hold their last value until then.
    EXPECT_EQ(clip->Length(), 2);

    // This is an eighth of the arm's two seconds, so y is 4 / 8 and the angle 720 / 8 = 90. It is
    // a quarter of the root's single second, so the half turn gives 45 degrees. Single angles are
    // blended as numbers and may pass a full circle; whole quaternions turn evenly along the arc.
    clip->Sample(root, 0.25f);
    EXPECT_EQ(arm->LocalPosition(), Vec3(0, 0.5f, 7));
    EXPECT_TRUE(Quat::Near(arm->LocalRotation(), Quat::FromEuler(10, 90, 20)));
    EXPECT_TRUE(Quat::Near(root->GetTransform()->LocalRotation(), Quat::FromEuler(0, 45, 0)));
    EXPECT_EQ(root->GetTransform()->LocalScale(), Vec3(2, 3, 1));
}

TEST_F(ClipTest, DrivesFieldsSwitchesAndShaderValues) {
    WriteContent("face.png", AsText(Make<PixelTexture>(2, 2)->EncodePng()));
    const Ref<MeshRenderer> renderer = root->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(Material::DefaultSprite()->Copy());
    renderer->SharedMaterial()->SetColor("_Glow", Color::Red());
    const Ref<AnimationClip> clip = Clip("show", R"({"curves": [
        {"component": "Sign", "property": "color", "keys": [[0, "#FF0000"], [1, "#0000FF00"]]},
        {"component": "Sign", "property": "count", "keys": [[0, 0], [1, 11]]},
        {"component": "Sign", "property": "caption", "texts": [[0, "ready"], [0.5, "go"]]},
        {"component": "Sign", "property": "picture", "assets": [[0, null], [0.5, "face.png"]]},
        {"component": "Sign", "property": "enabled", "keys": [[0, true], [0.5, false]]},
        {"component": "MeshRenderer", "property": "material._Glow.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Arm", "property": "active", "keys": [[0, true], [0.5, false]]}]})");

    // Three quarters of the way to a transparent blue leaves red and alpha at 0.25, and 8.25 lands
    // in the integer field as 8. Texts, assets and switches hold the key before, here the one at
    // 0.5.
    clip->Sample(root, 0.75f);
    EXPECT_EQ(sign->color, Color(0.25f, 0, 0.75f, 0.25f));
    EXPECT_EQ(sign->count, 8);
    EXPECT_EQ(sign->caption, "go");
    EXPECT_TRUE(sign->picture);
    EXPECT_FALSE(sign->Enabled());
    EXPECT_FALSE(arm->GetSceneObject()->IsActive());
    const Ref<PropertyBlock> block = Make<PropertyBlock>();
    renderer->GetPropertyBlock(block);
    // The clip drives alpha alone, through the renderer's property block; the red is filled in
    // from the material's colour.
    EXPECT_EQ(block->GetColor("_Glow"), Color(1, 0, 0, 0.25f));

    clip->Sample(root, 0.75f);
    EXPECT_EQ(sign->timesChanged, 1) << "it hears once of a batch, and not at all if nothing changed";
    // Going back undoes the switches too: the null key clears the picture, and the arm is found
    // and woken although it is inactive by now.
    clip->Sample(root, 0);
    EXPECT_EQ(sign->caption, "ready");
    EXPECT_FALSE(sign->picture);
    EXPECT_TRUE(arm->GetSceneObject()->IsActive());
}

TEST_F(ClipTest, SamplingPastTheEndFollowsTheWrap) {
    struct Case {
        const char* wrap;
        float time;
        float x;
    };
    // Loop at exactly 1 shows the end and not the start, 2.25 is a quarter into the third round,
    // and PingPong at 1.25 is on its way back at 0.75, so x is 6. A time that is no number counts
    // as the start.
    for (auto [wrap, time, x] :
         {Case{"Once", 1.25f, 8}, Case{"Once", -1, 0}, Case{"Loop", 1, 8}, Case{"Loop", 2.25f, 2},
          Case{"PingPong", 1.25f, 6}, Case{"ClampForever", 3, 8}, Case{"Loop", NAN, 0}}) {
        SCOPED_TRACE(Format("{0} at {1}", wrap, time));
        Slide(wrap, 0, 8, Format(R"("wrap": "{0}",)", wrap))->Sample(root, time);
        EXPECT_EQ(ArmX(), x);
    }
}

TEST_F(ClipTest, BrokenFilesAreLoggedWithTheirPlace) {
    int number = 0;
    for (auto [json, message] : std::initializer_list<std::pair<const char*, const char*>>{
             {R"({"version": 2})", "version"},
             {R"({"loop": true})", "\"loop\" is unknown"},
             {R"({"length": -1})", "length: -1 is no time"},
             {R"({"wrap": "Twice"})", "\"Twice\""},
             {R"({"from": "none.clip.json"})", "none.clip.json"},
             {R"({"length": 1, "events": [{"time": 2, "method": "Late"}]})", "\"Late\" comes after the end"},
             {R"({"curves": [{"property": "position", "keys": []}]})", "curves[0]: there are no keys"},
             {R"({"curves": [{"property": "position", "keys": [[0, 1]]}]})", "3 numbers"},
             {R"({"curves": [{"property": "position.w", "keys": [[0, 1]]}]})", "no property"},
             {R"({"curves": [{"property": "scale.x", "keys": [[1, 0], [0, 1]]}]})", "not in order"},
             {R"({"curves": [{"property": "scale.x", "keys": [[0, 0], [1, [1, 2]]]}]})", "a key has 2 numbers"},
             {R"({"curves": [{"component": "Ghost", "property": "x", "keys": [[0, 1]]}]})", "Ghost"},
         }) {
        SCOPED_TRACE(json);
        // A new name for each case keeps the count below to the entries of that one file.
        const std::string name = Format("bad{0}", ++number);
        EXPECT_FALSE(Clip(name, json));
        EXPECT_TRUE(TakeError(message));
        EXPECT_EQ(TimesLogged(name + ".clip.json"), 1);
    }
}

TEST_F(ClipTest, WhatCannotBeBoundIsLoggedOnceAndTheRestPlays) {
    const Ref<ClipPlayer> player = root->AddComponent<ClipPlayer>();
    // Three curves and the event find no target; only the last curve does. Looping keeps the
    // player sampling, so an error logged in every frame would show in the count.
    player->clip = Clip("odd", R"({"wrap": "Loop", "events": [{"time": 1, "method": "Vanish"}], "curves": [
        {"path": "Leg", "property": "position.x", "keys": [[0, 5]]},
        {"component": "Sign", "property": "size", "keys": [[0, 1]]},
        {"component": "Sign", "property": "caption", "keys": [[0, 1]]},
        {"path": "Arm", "property": "position.x", "keys": [[0, 3]]}]})");
    player->Play();
    StepSeconds(1);
    EXPECT_EQ(ArmX(), 3);
    EXPECT_EQ(TimesLogged("finds no object at \"Leg\""), 1);
    EXPECT_TRUE(TakeError("no field \"size\""));
    EXPECT_TRUE(TakeError("\"caption\" is no number"));
    EXPECT_TRUE(TakeError("animation event \"Vanish\""));

    // The next frame has to get by without the arm it was driving. Switching the player off and on
    // then makes it look up its targets afresh, which finds the new leg.
    arm->GetSceneObject()->DestroyNow();
    const Ref<SceneObject> leg = SceneObject::Create("Leg", root);
    Step();
    player->SetEnabled(false);
    player->SetEnabled(true);
    Step();
    EXPECT_EQ(leg->GetTransform()->LocalPosition().x, 5) << "enabling looks for the objects again";
    TakeErrors();
}

using ClipMixerTest = StageFixture;

TEST_F(ClipMixerTest, BlendsByNormalisedWeightsOnlyWhenAsked) {
    const Ref<ClipMixer> mixer = Make<ClipMixer>(root->AddComponent<Animator>(), 2);
    mixer->Connect(0, Slide("a", 4, 8));
    mixer->Evaluate();
    EXPECT_EQ(ArmX(), 4) << "a lone clip shows even before it has any weight";

    mixer->Connect(1, Slide("b", 20, 40));
    // The weights 0.375 and 0.125 add up to 0.5 and are scaled to 0.75 and 0.25. Input 0 at its
    // end gives 8, input 1 halfway gives 30, so the blend is 6 + 7.5 = 13.5.
    mixer->SetTime(0, 1);
    mixer->SetWeight(0, 0.375f);
    mixer->SetTime(1, 0.5f);
    mixer->SetWeight(1, 0.125f);
    // There is no such input, and the call must leave the other weights as they are.
    mixer->SetWeight(-1, 1);
    // Frames alone must not move the arm; new times and weights show at the next Evaluate.
    Step(3);
    EXPECT_EQ(ArmX(), 4);
    mixer->Evaluate();
    EXPECT_EQ(ArmX(), 8 * 0.75f + 30 * 0.25f);

    EXPECT_TRUE(mixer->Disconnect(0));
    EXPECT_FALSE(mixer->Disconnect(0));
    EXPECT_FALSE(mixer->Disconnect(2));
    mixer->Evaluate();
    EXPECT_EQ(ArmX(), 30);

    root->DestroyNow();
    mixer->Evaluate();
}

TEST_F(ClipMixerTest, RotationsBlendTheShortWayAndRestFillsWhatAClipLacks) {
    const Ref<ClipMixer> mixer = Make<ClipMixer>(root->AddComponent<Animator>(), 2);
    mixer->Connect(0, Clip("left", R"({"curves": [{"path": "Arm", "property": "rotation.y", "keys": [[0, 350]]},
                                                  {"path": "Arm", "property": "position.z", "keys": [[0, 1]]}]})"));
    mixer->Connect(1, Clip("right", R"({"curves": [{"path": "Arm", "property": "rotation.y", "keys": [[0, 30]]}]})"));
    // Equal weights make halves. 350 degrees is -10, so the middle to 30 is 10 by the short way
    // and 190 by the long one. The right clip has no z and counts with the arm's rest value,
    // giving (1 + 7) / 2 = 4.
    mixer->SetWeight(0, 1);
    mixer->SetWeight(1, 1);
    mixer->Evaluate();
    EXPECT_TRUE(Quat::Near(arm->LocalRotation(), Quat::FromEuler(0, 10, 0)));
    EXPECT_EQ(arm->LocalPosition().z, 4);

    // With no clip left that drives z, it returns to rest instead of keeping the last blend.
    mixer->Disconnect(0);
    mixer->Evaluate();
    EXPECT_EQ(arm->LocalPosition().z, 7);
}

class ClipPlayerTest : public StageFixture {
protected:
    static constexpr const char* kEvents = R"("events": [{"time": 0, "method": "Note", "argument": "start"},
        {"time": 0.5, "method": "Note", "argument": "half"}, {"time": 1, "method": "Note", "argument": "end"}],)";

    Ref<ClipPlayer> player = root->AddComponent<ClipPlayer>();
};

TEST_F(ClipPlayerTest, EventsArePassedOnceEachInOrder) {
    struct Case {
        ClipWrap wrap;
        std::vector<float> steps;
        Notes heard;
    };
    player->AddClip(Slide("a", 0, 8, kEvents), "A");
    // A step of 0 or a stay at the end repeats no event. A step over a million rounds is cut down
    // to the events of one. Stepping back by 0.5 from 0.25 passes the start and enters the round
    // before through its end. PingPong stands at 0.75, then at 1.5, which is 0.5 on the way back,
    // then at 2.25, so it passes half twice.
    for (const auto& [wrap, steps, heard] : {
             Case{ClipWrap::Once, {0, 0.5f, 0, 0.25f}, {"start", "half"}},
             Case{ClipWrap::Once, {100, 100}, {"start", "half", "end"}},
             Case{ClipWrap::ClampForever, {1, 1}, {"start", "half", "end"}},
             Case{ClipWrap::Loop, {0.5f, 0.5f, 0.5f}, {"start", "half", "end", "start", "half"}},
             Case{ClipWrap::Loop, {1e6f}, {"half", "end", "start"}},
             Case{ClipWrap::Loop, {0.75f, -0.5f, -0.5f}, {"start", "half", "half", "start", "end"}},
             Case{ClipWrap::PingPong, {0.75f, 0.75f, 0.75f}, {"start", "half", "end", "half", "start"}},
         }) {
        SCOPED_TRACE(EnumName(wrap));
        // The cases share one state: Stop takes it back to its start, and the wrap set on it
        // overrides the clip's own.
        player->Stop();
        player->GetState("A")->wrap = wrap;
        player->Play("A");
        for (float step : steps) player->Advance(step);
        EXPECT_EQ(TakeNotes(), heard);
    }
}

TEST_F(ClipPlayerTest, PlaysToTheLastPoseAndThenTheQueue) {
    player->AddClip(Slide("a", 0, 8), "ENTER");
    player->AddClip(Slide("b", 100, 164, R"("wrap": "Loop",)"), "IDLE");
    EXPECT_EQ(player->GetClip("ENTER")->Name(), "ENTER");
    player->PlayQueued("ENTER");
    player->PlayQueued("IDLE");
    StepSeconds(0.5);
    // An unknown name must not disturb what plays or what is queued.
    player->Play("Nothing");
    EXPECT_EQ(ArmX(), 4);
    StepSeconds(0.5);
    EXPECT_EQ(ArmX(), 8);
    EXPECT_FALSE(player->IsPlaying("ENTER"));
    // IDLE climbs 64 a second and began when ENTER ended, so 2.25 seconds put it a quarter into
    // its third round, at 100 + 16. A frame is 1/64 of a second and adds 1.
    StepSeconds(2.25);
    EXPECT_EQ(ArmX(), 116);

    player->Play("IDLE");
    Step();
    EXPECT_EQ(ArmX(), 117) << "what plays already goes on";
    player->Stop();
    Step();
    EXPECT_EQ(ArmX(), 117);

    player->GetState("ENTER")->enabled = true;
    player->GetState("ENTER")->time = 0.25;
    player->Sample();
    EXPECT_EQ(ArmX(), 2);
}

TEST_F(ClipPlayerTest, EveryStateCanBeShownAtItsStartAndQueuedAfreshOnTheNextShowing) {
    player->AddClip(Slide("enter", 0, 8), "ENTER");
    player->AddClip(Slide("idle", 100, 164, R"("wrap": "Loop",)"), "IDLE");
    player->AddClip(Slide("push", 50, 60), "PUSHIN");
    const auto show = [&] {
        root->SetActive(true);
        player->PlayQueued("ENTER");
        player->PlayQueued("IDLE");
    };
    // Play alone would let a state that is already playing go on, so its time is set back by hand.
    // Switching it off after Sample keeps the pose but leaves nothing playing.
    const auto hide = [&] {
        for (const Ref<ClipState>& state : player->States()) {
            player->Play(state->name);
            state->time = 0;
            state->enabled = true;
            player->Sample();
            state->enabled = false;
        }
        root->SetActive(false);
    };
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        show();
        StepSeconds(0.5);
        EXPECT_EQ(ArmX(), 4);
        StepSeconds(0.75);
        EXPECT_EQ(ArmX(), 116);
        player->Play(player->GetClip("PUSHIN")->Name());
        StepSeconds(0.5);
        EXPECT_EQ(ArmX(), 55) << "the push starts from its own start";
        EXPECT_EQ(player->GetState("PUSHIN")->Length(), 1);
        hide();
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(ArmX(), 50) << "the last state's first pose is shown";
        StepSeconds(1);
        EXPECT_EQ(ArmX(), 50);
    }
}

TEST_F(ClipPlayerTest, RewindShowsTheFirstPoseUnlessSomethingElseIsPlayed) {
    player->AddClip(
        Clip("fade", R"({"curves": [{"component": "Sign", "property": "color.a", "keys": [[0, 0], [1, 1]]}]})"),
        "Fade");
    player->AddClip(Slide("a", 5, 8), "Enter");
    player->Rewind();
    Step();
    EXPECT_EQ(ArmX(), 5);
    EXPECT_FALSE(player->IsPlaying());

    // Play comes before the next frame and replaces the rewound pose. The sign starts opaque and
    // nothing here raises its alpha, so a Fade pose shown even once would leave it at 0.
    player->Rewind("Fade");
    player->Play("Enter");
    StepSeconds(2);
    EXPECT_EQ(sign->color.a, 1);
}

TEST_F(ClipPlayerTest, AClipThatDeactivatesItsObjectIsStillHeardAndStartsAgainWithIt) {
    player->clip = Clip("close", R"({"events": [{"time": 0.5, "method": "SetCount", "argument": 3}],
                                     "curves": [{"property": "active", "keys": [[0, true], [0.5, false]]}]})");
    for (int round = 0; round < 2; ++round) {
        sign->count = 0;
        // Waking the root starts the player's own clip from its beginning without a call to Play.
        // At 0.5 the pose switches the object off in the same frame in which the event falls due,
        // and the event must still arrive.
        root->SetActive(false);
        root->SetActive(true);
        StepSeconds(0.25);
        EXPECT_TRUE(root->IsActive());
        StepSeconds(0.25);
        EXPECT_FALSE(root->IsActive());
        EXPECT_EQ(sign->count, 3);
    }
}

TEST_F(ClipPlayerTest, AnEventMayReplayOrDestroyThePlayer) {
    player->AddClip(Slide("a", 0, 8, R"("events": [{"time": 1, "method": "Note", "argument": "end"}],)"), "A");
    // The note is stored before this is called, so the first end finds one note and plays again,
    // and the second destroys the root from inside the player's own call. The third second runs
    // without a player.
    sign->onNote = [this] { sign->notes.size() == 1 ? void(player->Play("A")) : root->DestroyNow(); };
    player->Play("A");
    StepSeconds(3);
    EXPECT_EQ(sign->notes.size(), 2u);
    EXPECT_FALSE(root);
}

TEST_F(ClipPlayerTest, AnEventThatAdvancesItsOwnPlayerDoesNotRunAway) {
    player->AddClip(
        Slide("a", 0, 8, R"("wrap": "Loop", "events": [{"time": 0, "method": "Advance", "argument": 1.5}],)"), "A");
    player->Play("A");
    // The event at 0 calls Advance on the player itself, and that step passes the next start,
    // where the same event waits. It must not fire again from within: 0.25 + 1.5 = 1.75 leaves
    // 0.75 of a round, which is 6.
    player->Advance(0.25f);
    EXPECT_EQ(ArmX(), 6);
}

TEST_F(ClipPlayerTest, AnEmptyOrMissingClipEndsAtOnce) {
    player->AddClip(Clip("empty", R"({"events": [{"time": 0, "method": "Note", "argument": "end"}],
                                      "curves": [{"path": "Arm", "property": "position.x", "keys": [[0, 2]]}]})"),
                    "Empty");
    // The one key and the event are both at 0, so the clip has no length; a single frame still
    // shows its pose and passes on its event.
    player->Play("Empty");
    Step();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(ArmX(), 2);
    EXPECT_EQ(TakeNotes(), Notes{"end"});

    player->AddClip(nullptr, "Lost");
    EXPECT_TRUE(TakeError("Lost"));
    EXPECT_FALSE(player->Play("Lost"));
}

TEST_F(ClipPlayerTest, AStatePlayerIsAuthoredWithStatesThatEachInstanceOwns) {
    Slide("flash", 0, 8);
    WriteContent("hit.template.json", R"({"children": [{"name": "Arm"}], "components": {"StatePlayer": {
        "clip": "flash.clip.json", "states": [{"name": "Loop", "clip": "flash.clip.json", "wrap": "Loop", "speed": 2}]}}})");
    const Ref<SceneObject> original = Content()->Load<SceneObject>("hit.template.json");
    const Ref<StatePlayer> one = Instantiate(original)->GetComponent<StatePlayer>();
    const Ref<StatePlayer> two = Instantiate(original)->GetComponent<StatePlayer>();
    EXPECT_EQ(one->GetClip("Default")->Name(), "flash");
    two->Play("Loop");
    // The default clip starts by itself and reaches 6. The other instance runs at double speed to
    // 1.5, half of its second round, which is 4. Had the two shared their states, playing one
    // would have changed the other.
    StepSeconds(0.75);
    EXPECT_TRUE(one->IsPlaying("Default"));
    EXPECT_FALSE(one->IsPlaying("Loop"));
    EXPECT_EQ(one->GetTransform()->FindChild("Arm")->LocalPosition().x, 6);
    EXPECT_EQ(two->GetTransform()->FindChild("Arm")->LocalPosition().x, 4);
}

}  // namespace
}  // namespace stage
