/*
 * Exercises the small helpers that present a story: typed text, fades, a screen shake, background
 * moves and named animations. The tests start a helper by a call or through its public fields,
 * advance the frame clock, and read the label, image or transform that it writes to. The
 * typewriter also depends on the GlobalDefines table, so settings are loaded before a text is
 * shown. The animation manager differs in that its owner must advance its clock through Update.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "story/clips/dialogue/type_text_effect.h"
#include "story/clips/scene/animation_manager.h"
#include "story/clips/scene/back_ground_move.h"
#include "story/clips/scene/fade_picture.h"
#include "story/clips/scene/shake_screen.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"

namespace ZR {
namespace {

// Adds the table settings and the label that the typewriter tests need; the other tests spawn
// their helpers directly.
class PresentationHelpersTest : public testing_support::GameFixture {
protected:
    // Installs GlobalDefines as the only table given, with these rows, and loads it. It must run
    // before Show, which depends on the speed settings.
    void LoadSettings(std::string rows) {
        testing_support::InstallTables({{"GlobalDefines", std::move(rows)}});
        testing_support::LoadTables();
    }

    // Puts a new label on the typewriter's own object and keeps it in the member. The typewriter
    // is not told about it here: it writes to the label passed to Show.
    Ref<TypeTextEffect> Typewriter() {
        Ref<TypeTextEffect> typewriter = Spawn<TypeTextEffect>();
        label = typewriter->GetSceneObject()->AddComponent<engine::Label>();
        return typewriter;
    }

    // Null until Typewriter is called, then the label of the latest typewriter.
    Ref<engine::Label> label;
};

TEST_F(PresentationHelpersTest, CutsKeepColourAndSizeTagsWhole) {
    LoadSettings(R"({ Key = "TextDisplaySpeedSwitch", Value = "0" })");
    Ref<TypeTextEffect> typewriter = Typewriter();
    const std::string coloured = "ab<color=#FF0000>cd</color>ef";
    const std::string sized = "<size=20>xy</size>z";
    struct Case {
        const std::string& text;
        int32_t cut;
        std::string expected;
    };
    // The cut counts the characters of the source, tags included. In the coloured text the opening
    // tag fills positions 2 to 16, so a cut of 4 lands inside it and returns the whole tag with a
    // closing one. A cut of 18 takes in the c at position 17, and 21 lands inside the closing tag,
    // which is returned whole. A cut beyond the end returns the full text.
    for (const auto& [text, cut, expected] : {
             Case{coloured, 1, "a"},
             Case{coloured, 4, "ab<color=#FF0000></color>"},
             Case{coloured, 18, "ab<color=#FF0000>c</color>"},
             Case{coloured, 21, "ab<color=#FF0000>cd</color>"},
             Case{coloured, 28, "ab<color=#FF0000>cd</color>e"},
             Case{coloured, 100, coloured},
             Case{sized, 3, "<size=20></size>"},
             Case{sized, 10, "<size=20>x</size>"},
             Case{sized, 13, "<size=20>xy</size>"},
             Case{sized, 19, sized},
             // A slash in a span's text starts its closing tag: the rest of the span comes at once.
             Case{"<c=1>a/b</c>c", 7, "<c=1>a/b</c>"},
             // Two spans: the second is handled like the first.
             Case{"<c=1>a</c><c=2>b</c>", 16, "<c=1>a</c><c=2>b</color>"},
             // A character beyond the first plane is never cut in half.
             Case{"a\xF0\x9F\x98\x80z", 2, "a"},
             Case{"plain", 0, ""},
         }) {
        SCOPED_TRACE(text + " at " + std::to_string(cut));
        EXPECT_EQ(typewriter->SubString(text, cut), expected);
    }
}

TEST_F(PresentationHelpersTest, TypesOverItsTimeAndCallsBackOnce) {
    // With the switch at 0, the seconds passed to Show decide how long the typing takes.
    LoadSettings(R"({ Key = "TextDisplaySpeedSwitch", Value = "0" })");
    Ref<TypeTextEffect> typewriter = Typewriter();
    int ended = 0;
    typewriter->Show(label, "abcdefgh", 0.5f, [&] { ++ended; });
    EXPECT_EQ(label->Text(), "");
    // Eight letters over 0.5 seconds make four letters after 0.25.
    StepSeconds(0.25);
    EXPECT_EQ(label->Text(), "abcd");
    EXPECT_TRUE(typewriter->isStart);
    StepSeconds(0.25);
    EXPECT_EQ(label->Text(), "abcdefgh");
    EXPECT_FALSE(typewriter->isStart);
    // Further frames after the end would reveal a callback that is repeated.
    Step(5);
    EXPECT_EQ(ended, 1);

    // A time of 0 or less shows the whole text in the first frame.
    typewriter->Show(label, "xyz", 0, [&] { ++ended; });
    Step();
    EXPECT_EQ(label->Text(), "xyz");
    EXPECT_EQ(ended, 2);

    // Showing all ends the typing in the next frame, with the callback.
    typewriter->Show(label, "long line", 10, [&] { ++ended; });
    Step();
    typewriter->ShowAll();
    // The full text is on the label straight away; only the callback waits for the next frame.
    EXPECT_EQ(label->Text(), "long line");
    EXPECT_TRUE(typewriter->isShowAll);
    Step();
    EXPECT_EQ(ended, 3);

    // Stop and Clear end it without a callback.
    typewriter->Show(label, "abcdefgh", 1, [&] { ++ended; });
    // Half of the one second types four of the eight letters, and Stop leaves those on the label.
    StepSeconds(0.5);
    typewriter->Stop();
    StepSeconds(1);
    EXPECT_EQ(label->Text(), "abcd");
    typewriter->Show(label, "abcdefgh", 1, [&] { ++ended; });
    Step();
    typewriter->Clear();
    // Two seconds is longer than the whole typing time, so an empty label means that Clear ended
    // the run as well as wiping the text.
    StepSeconds(2);
    EXPECT_EQ(label->Text(), "");
    EXPECT_EQ(ended, 3);
}

TEST_F(PresentationHelpersTest, ARestartAskedForFromOutsideTypesTheTextAgainWithoutACallback) {
    LoadSettings(R"({ Key = "TextDisplaySpeedSwitch", Value = "0" })");
    Ref<TypeTextEffect> typewriter = Typewriter();
    int ended = 0;
    // Chinese text counts one unit to a character.
    typewriter->Show(label, "荒原之夜", 0.25f, [&] { ++ended; });
    // Twice the typing time, so the first run has ended and called back once before the restart is
    // requested.
    StepSeconds(0.5);
    EXPECT_EQ(label->Text(), "荒原之夜");
    // The request is only a flag. The next frame clears it and marks the typing as started, and
    // the frame after that begins again from an empty label.
    typewriter->reset = true;
    Step();
    EXPECT_FALSE(typewriter->reset);
    EXPECT_TRUE(typewriter->isStart);
    Step();
    EXPECT_EQ(label->Text(), "");
    // Half of the 0.25 seconds shows two of the four characters.
    StepSeconds(0.125);
    EXPECT_EQ(label->Text(), "荒原");
    StepSeconds(0.25);
    EXPECT_EQ(label->Text(), "荒原之夜");
    // Still 1 from the first run: the restarted one finished without calling back.
    EXPECT_EQ(ended, 1);
}

// The label shares the typewriter's object but was never passed to Show, so ShowAll has no text
// and no label to work with.
TEST_F(PresentationHelpersTest, ShowingAllBeforeAnyShowWritesNothing) {
    Ref<TypeTextEffect> typewriter = Typewriter();
    label->SetText("before");
    typewriter->ShowAll();
    Step(3);
    EXPECT_EQ(label->Text(), "before");
    EXPECT_FALSE(typewriter->isStart);
}

// In speed mode the time is the text's length divided by the speed, and the 100 seconds passed to
// Show are ignored. For 48 letters, speed 12 gives 4 seconds; 0 and -3 are not usable speeds, so
// 24 applies and gives 2.
TEST_F(PresentationHelpersTest, SpeedModeTypesByLengthAndDefaultsTo24) {
    struct Case {
        const char* speed;
        float seconds;
    };
    for (auto [speed, seconds] : {Case{"12", 4}, Case{"0", 2}, Case{"-3", 2}}) {
        SCOPED_TRACE(speed);
        // Both settings are static and outlive a typewriter. Setting them to -1 makes the next one
        // take its values from the table; otherwise the second case would still use the first
        // case's speed.
        TypeTextEffect::textDisplaySpeed = -1;
        TypeTextEffect::textDisplaySwitch = -1;
        LoadSettings(std::string(R"({ Key = "TextDisplaySpeedSwitch", Value = "1" }, { Key = "TextDisplaySpeed", )") +
                     "Value = \"" + speed + "\" }");
        Ref<TypeTextEffect> typewriter = Typewriter();
        typewriter->Show(label, std::string(48, 'a'), 100, {});
        // Show works out the time itself, so no frame has to pass.
        EXPECT_FLOAT_EQ(typewriter->timeLen, seconds);
    }
}

// The three times given to StartFade are the fade in, the hold and the fade out, in that order.
// The type decides how the picture starts and whether it ends shown or hidden.
TEST_F(PresentationHelpersTest, FadesThroughItsPhasesAndEndsByType) {
    Ref<FadePicture> fade = Spawn<FadePicture>();
    Ref<engine::Image> image = fade->GetSceneObject()->AddComponent<engine::Image>();
    // Uneven colour channels make it noticeable if a fade changes more than the alpha.
    image->SetColor({0.5f, 0.25f, 1, 1});

    // Out with a fade in: it first fades in from 0, holds, fades out and is hidden.
    fade->StartFade(image, 0.5f, 0.5f, 0.5f, FadePicture::FadeType::Out);
    EXPECT_EQ(image->Alpha(), 1);
    // With phases of 0.5 seconds each, 0.25 is halfway in, 0.75 is within the hold, 1.25 is
    // halfway out and 1.55 is just past the end. The halfway checks allow 0.05 because frames need
    // not land exactly on the middle.
    StepSeconds(0.25);
    EXPECT_NEAR(image->Alpha(), 0.5f, 0.05f);
    StepSeconds(0.5);
    EXPECT_EQ(image->Alpha(), 1);
    StepSeconds(0.5);
    EXPECT_NEAR(image->Alpha(), 0.5f, 0.05f);
    StepSeconds(0.3);
    EXPECT_FALSE(fade->startFade);
    EXPECT_FALSE(image->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_EQ(image->Alpha(), 0);
    EXPECT_EQ(image->GetColor().r, 0.5f);

    // In with a fade out: it fades out, then snaps back, shown.
    fade->StartFade(image, 0, 0, 0.25f, FadePicture::FadeType::In);
    // The picture was hidden by the fade before, so StartFade has to activate it again.
    EXPECT_TRUE(image->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_EQ(image->Alpha(), 0);
    // The fade in and the hold take no time, so the first frame is already in the fade out and the
    // alpha has jumped from 0 to near 1.
    Step();
    EXPECT_GT(image->Alpha(), 0.5f);
    StepSeconds(0.5);
    EXPECT_EQ(image->Alpha(), 1);
    EXPECT_TRUE(image->GetSceneObject()->IsActiveInHierarchy());

    // Stop leaves the alpha as it is.
    fade->StartFade(image, 1, 0, 0, FadePicture::FadeType::InToOut);
    // Halfway through a fade in of one second, so the alpha that Stop must keep lies between the
    // two ends.
    StepSeconds(0.5);
    fade->Stop();
    float held = image->Alpha();
    StepSeconds(2);
    EXPECT_EQ(image->Alpha(), held);
    EXPECT_TRUE(image->GetSceneObject()->IsActiveInHierarchy());
}

TEST_F(PresentationHelpersTest, ARawImageFadesLikeAnImageAndAnUnknownTypeLeavesItAlone) {
    Ref<FadePicture> fade = Spawn<FadePicture>();
    // The picture sits on an object of its own, apart from the fader, so hiding it does not
    // deactivate the fader.
    Ref<engine::RawImage> picture = SceneObject::Create("Picture")->AddComponent<engine::RawImage>();
    picture->GetSceneObject()->SetActive(false);
    fade->StartFade(picture, 0.25f, 0.25f, 0.25f, FadePicture::FadeType::InToOut);
    EXPECT_TRUE(picture->GetSceneObject()->IsActive());
    EXPECT_EQ(picture->Alpha(), 0);
    // The hold lasts from 0.25 to 0.5, and 0.375 is its middle. Another 0.5 seconds passes the end
    // at 0.75, where this type hides the picture.
    StepSeconds(0.375);
    EXPECT_EQ(picture->Alpha(), 1);
    StepSeconds(0.5);
    EXPECT_FALSE(fade->startFade);
    EXPECT_FALSE(picture->GetSceneObject()->IsActive());

    picture->SetAlpha(0.5f);
    // The value 7 matches none of the types used in these tests. The fade is marked as started,
    // yet the hidden picture is not shown and its alpha stays at 0.5, a value that neither end of
    // a fade would give.
    fade->StartFade(picture, 0, 0, 0.25f, static_cast<FadePicture::FadeType>(7));
    EXPECT_TRUE(fade->startFade);
    EXPECT_FALSE(picture->GetSceneObject()->IsActive());
    EXPECT_EQ(picture->Alpha(), 0.5f);
}

TEST_F(PresentationHelpersTest, ShakeEndsAtItsOriginEvenWhenRestarted) {
    Ref<ShakeScreen> shake = Spawn<ShakeScreen>();
    Ref<Transform> transform = shake->GetTransform();
    transform->SetLocalPosition({1, 2, 3});
    shake->Shake(0.5f, 4, 0.5f);
    Step(3);
    EXPECT_NE(transform->LocalPosition(), (Vec3{1, 2, 3}));
    // A shake started during another keeps the first origin.
    shake->Shake(0.25f, 4, 0.5f);
    // The transform is displaced at this moment. Taking its current position as the new origin
    // would leave it off its place when the second shake ends.
    EXPECT_EQ(shake->oriPos, (Vec3{1, 2, 3}));
    StepSeconds(0.5);
    EXPECT_EQ(shake->shakeTime, 0);
    // Compared exactly, because the end of a shake writes the origin back instead of merely coming
    // close to it.
    EXPECT_EQ(transform->LocalPosition(), (Vec3{1, 2, 3}));

    // A shake of no duration must not move the transform at all.
    shake->Shake(0, 4, 1);
    Step(3);
    EXPECT_EQ(transform->LocalPosition(), (Vec3{1, 2, 3}));
}

// Front, back and group each move by their own duration from the shared part, so one can have
// landed while another is still on its way.
TEST_F(PresentationHelpersTest, BackgroundMoveLandsOnTargetsAndSkipsZeroDurations) {
    Ref<BackGroundMove> move = Spawn<BackGroundMove>();
    auto part = Make<Framework::TimeLineStep::BackgroundMovePart>();
    part->frontDuration = 0.5f;
    part->backDuration = 0;
    part->bgGroupDuration = 0.25f;
    part->bgGroupRotationElaspedTime = 0.25f;
    Ref<Transform> front = engine::SceneObject::Create("Front")->GetTransform();
    Ref<Transform> back = engine::SceneObject::Create("Back")->GetTransform();
    Ref<Transform> group = engine::SceneObject::Create("Group")->GetTransform();
    move->part = part;
    move->frontMoveTrans = front;
    move->tarFrontPos = {10, 0, 0};
    move->backMoveTrans = back;
    move->tarBackPos = {5, 5, 5};
    move->BGGroupMoveTrans = group;
    move->tarBGGroupPos = {0, 4, 0};
    move->tarRotation = {0, 90, 0};
    // Targets and transforms are all set by now, but nothing may move until startMove is true.
    Step(4);
    EXPECT_EQ(front->LocalPosition(), (Vec3{0, 0, 0}));  // not started yet
    move->startMove = true;
    StepSeconds(0.25);
    // Half of the front's 0.5 seconds covers half of the way from 0 to 10, while the group's 0.25
    // seconds are over and it has arrived, fully turned.
    EXPECT_NEAR(front->LocalPosition().x, 5, 0.01f);
    EXPECT_EQ(group->LocalPosition(), (Vec3{0, 4, 0}));
    EXPECT_NEAR(group->LocalRotation().ToEuler().y, 90, 0.01f);
    StepSeconds(1);
    EXPECT_EQ(front->LocalPosition(), (Vec3{10, 0, 0}));
    // A duration of 0 means no move, not an immediate jump: the back stays where it was.
    EXPECT_EQ(back->LocalPosition(), (Vec3{0, 0, 0}));
    // A transform destroyed meanwhile is skipped.
    front->GetSceneObject()->Destroy();
    // Rewinding the elapsed time makes the front's move due again; otherwise the finished move
    // would not show how the update treats a destroyed transform.
    move->frontElaspedTime = 0;
    Step(2);
}

// An alias registered twice keeps the later name, and a name without an alias stands for itself.
// This animator has no clips, so the duration is 0.
TEST_F(PresentationHelpersTest, AnimationManagerResolvesAliasesAndPlaysOnlyWhenActive) {
    Ref<engine::Animator> animator = Spawn<engine::Animator>();
    auto manager = Make<AnimationManager>(animator);
    manager->RegisterAnimationName("greet", "Wave");
    manager->RegisterAnimationName("greet", "Bow");
    EXPECT_EQ(manager->GetAnimationNameInternal("greet"), "Bow");
    EXPECT_EQ(manager->GetAnimationNameInternal("idle"), "idle");
    EXPECT_EQ(manager->GetAnimationDuration("greet"), 0);

    manager->PlayAnimation("greet");
    // The resolved name is remembered, not the alias that was passed in.
    EXPECT_EQ(manager->lastname, "Bow");
    // The clock and the speed get values that a play request should reset. The request on the
    // inactive object does reset both, but it leaves lastname at the animation played before.
    manager->elapsedScaleTime = 3;
    animator->speed = 0.5f;
    animator->GetSceneObject()->SetActive(false);
    manager->PlayAnimation("idle", 2);
    EXPECT_EQ(manager->lastname, "Bow");
    EXPECT_EQ(animator->speed, 1);
    EXPECT_EQ(manager->elapsedScaleTime, 0);
    // The owner advances the clock itself; the name is a free label.
    manager->Update(0.25f);
    manager->Update(0.5f);
    // Update adds up the times it is given, 0.25 and 0.5, since the reset above.
    EXPECT_FLOAT_EQ(manager->elapsedScaleTime, 0.75f);
    EXPECT_EQ(manager->Name(), "");
    manager->SetName("Box");
    EXPECT_EQ(manager->Name(), "Box");

    // A manager without an animator accepts the same calls: playing records no name, and a
    // duration is 0.
    auto without = Make<AnimationManager>(nullptr);
    without->PlayAnimation("greet");
    EXPECT_EQ(without->GetAnimationDuration("greet"), 0);
    EXPECT_FALSE(without->lastname);
    EXPECT_FALSE(without->GetCurrentAnimationName());
}

}  // namespace
}  // namespace ZR
