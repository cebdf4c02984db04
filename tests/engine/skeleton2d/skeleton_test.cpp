/*
 * Checks skeletal animation by building one small puppet from JSON and comparing numbers and
 * pixels with positions worked out by hand. The fixture writes two disc sprites and the skeleton,
 * then loads them into a player. The timing tests drive that player directly and read the quads it
 * produces, so they need no camera. The drawing tests place three more puppets in the world or on
 * a canvas, and both go through the same pixel checks. Time moves by explicit Advance calls,
 * except at the end of the canvas test, where frames drive it.
 */
#include <cmath>

#include "engine/object/bytes.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/templates/instantiate.h"
#include "engine/skeleton2d/skeleton_view.h"
#include "engine/ui/canvas/canvas.h"
#include "support/engine/render_fixture.h"

namespace engine {
namespace {

using testing_support::IsColor;

// The two colours tell parts apart in pixel checks: face and hands are skin, body and limbs are
// coat.
constexpr Color kSkin{1, 0.8f, 0.6f};
constexpr Color kCoat{0.2f, 0.4f, 0.9f};

/// Its arm hangs from (20, 70), and rises to the side by a quarter turn in "wave".
constexpr std::string_view kPuppet = R"({
    "mix": 0.5,
    "bones": {
        "hip": {}, "neck": {"parent": "hip", "position": [0, 80]},
        "arm": {"parent": "hip", "position": [20, 70]}, "forearm": {"parent": "arm", "position": [0, -30]},
        "other arm": {"parent": "hip", "position": [-20, 70], "rotation": -20}},
    "pictures": {
        "body": {"sprite": "coat.png", "position": [0, 40], "scale": [1.2, 2.2]},
        "limb": {"sprite": "coat.png", "position": [0, -15], "scale": [0.4, 1]},
        "face": {"sprite": "skin.png", "position": [0, 16]},
        "hand": {"sprite": "skin.png", "position": [0, -32], "scale": [0.4, 0.4]},
        "eye": {"sprite": "skin.png", "position": [7, 20], "scale": [0.2, 0.2]},
        "lid": {"sprite": "skin.png", "position": [7, 20], "scale": [0.3, 0.06]}},
    "slots": {
        "body": {"bone": "hip", "picture": "body"}, "arm": {"bone": "arm", "picture": "limb"},
        "forearm": {"bone": "forearm", "picture": "limb"}, "hand": {"bone": "forearm", "picture": "hand"},
        "other arm": {"bone": "other arm", "picture": "limb"}, "other hand": {"bone": "other arm", "picture": "hand"},
        "face": {"bone": "neck", "picture": "face"}, "eye": {"bone": "neck", "picture": "eye", "color": "#000000"}},
    "animations": {
        "enter": {"bones": {"hip": {"position": [[0, [-64, 0]], [1, [0, 0]]]}}},
        "sway": {"bones": {"hip": {"position": [[0, [8, 0]], [2, [24, 0]]]}}},
        "wave": {"bones": {"arm": {"rotation": [[0, 0], [1, 90]]}, "forearm": {"rotation": [[0, 0], [1, 90]]},
                           "neck": {"rotation": {"Cubic": [[0, 0], [1, 15]]}}}},
        "blink": {"slots": {"eye": {"picture": [[0, "eye"], [0.5, "lid"], [2, null]]},
                            "face": {"color": [[0, "#FFFFFF"], [2, "#FF0000"]]}}},
        "still": {}}})";

// Slot order matters to the tests: quads come in that order, so quad 0 is the body and quad 3 the
// hand of the moving arm.
class SkeletonTest : public testing_support::RenderFixture {
protected:
    SkeletonTest() : RenderFixture(480, 160) {
        // The sprites are written before the skeleton is loaded, because loading it looks them up;
        // a missing one fails the load.
        WriteDisc("skin.png", kSkin);
        WriteDisc("coat.png", kCoat);
        WriteContent("puppet.skeleton.json", kPuppet);
        player = Make<SkeletonPlayer>(Content()->Load<Skeleton>("puppet.skeleton.json"));
    }

    void WriteDisc(std::string_view path, Color color) {
        constexpr int32_t kSize = 36;
        const Ref<PixelTexture> disc = Make<PixelTexture>(kSize, kSize);
        for (int32_t y = 0; y < kSize; ++y) {
            for (int32_t x = 0; x < kSize; ++x) {
                // The distance from the pixel's centre to the rim, positive inside. Clamped to
                // 0..1 it serves as alpha, which gives a soft edge about one pixel wide: the
                // centre gets 1, and a corner, at 18 - 24.7, gets 0.
                const float inside = kSize / 2.f - std::hypot(x + 0.5f - kSize / 2.f, y + 0.5f - kSize / 2.f);
                disc->SetPixel(x, y, color.WithAlpha(Math::Clamp01(inside)));
            }
        }
        WriteContent(path, AsText(disc->EncodePng()));
    }

    Vec3 MiddleOf(size_t quad) {
        // Corners 0 and 2 are opposite, so their mean is the middle even of a turned quad. The
        // call to at() throws if fewer quads are shown.
        const auto& corners = player->Quads(Color::White()).at(quad).corners;
        return (corners[0].position + corners[2].position) / 2;
    }
    /// To a hundredth, which hides the rounding in its corners.
    float HipX() { return std::round(MiddleOf(0).x * 100) / 100; }

    /// Three puppets, at x = 80, 240 and 400, stopped at the start, the middle and the end of a wave.
    void ExpectWavingPuppets(std::string_view picture, const std::function<Ref<SkeletonPlayer>(float x)>& show) {
        // The puppets get 0, 0.5 and 1 second. Blink goes on track 1 so that it leaves the wave
        // running, and the arm pose still comes from the wave.
        for (int at = 0; at < 3; ++at) {
            const Ref<SkeletonPlayer> shown = show(80 + 160.f * at);
            shown->SetAnimation(1, "blink", false);
            shown->Advance(0.5f * at);
        }
        Step();
        SavePicture(picture);
        // The first puppet's hip is at (80, 20) and its body picture 40 higher, hence (80, 60).
        // Its arm adds (20, 70), the forearm (0, -30) and the hand (0, -32), which ends at (100,
        // 28).
        EXPECT_TRUE(IsColor(ScreenPixel(80, 60), kCoat));
        EXPECT_TRUE(IsColor(ScreenPixel(100, 28), kSkin)) << "the hand hangs";
        EXPECT_TRUE(IsColor(ScreenPixel(87, 120), Color::Black())) << "later slots lie in front";
        // The third puppet's shoulder is at (420, 90). A quarter turn carries the forearm's (0,
        // -30) to (30, 0), and the second quarter turn points the hand up by 32: (450, 122).
        EXPECT_TRUE(IsColor(ScreenPixel(450, 122), kSkin)) << "the hand is raised";
        // Where this hand would hang, the background must show, so both callers need a gray
        // camera.
        EXPECT_TRUE(IsColor(ScreenPixel(420, 28), Color::Gray()));
    }

    Ref<SceneObject> Place(std::string_view component, Ref<SceneObject> parent, Vec3 position) {
        const std::string path = Format("{0}.template.json", component);
        // Doubled braces come out of Format as single ones. Manual time keeps Step from moving the
        // pose, and without looping the wave holds its last pose at 1 second instead of starting
        // over.
        WriteContent(path, Format(R"({{"components": {{"{0}": {{"skeleton": "puppet.skeleton.json",
            "startingAnimation": "wave", "loop": false, "timeSource": "Manual"}}}}}})",
                                  component));
        const Ref<SceneObject> object = Instantiate(Content()->Load<SceneObject>(path), parent);
        Step();
        object->GetTransform()->SetPosition(position);
        return object;
    }

    Ref<SkeletonPlayer> player;
};

// Follows one track through a queue: enter takes 1 second, sway loops every 2 seconds, and the
// skeleton's mix of 0.5 seconds blends one into the other.
TEST_F(SkeletonTest, AQueuedAnimationFollowsWithAMixAndLoops) {
    player->ClearTracks();
    player->SetEmptyAnimation(0, 0);
    player->QueueAnimation(0, "enter", false, 0);
    player->QueueAnimation(0, "sway", true, player->FindAnimation("enter")->Duration());
    EXPECT_EQ(HipX(), -64) << "nothing was showing, so nothing is mixed";
    player->Advance(0.25f);
    EXPECT_EQ(HipX(), -48);

    // At 1.25 seconds sway is 0.25 in, where its own position is 10. Half of the mix has passed
    // and enter ended at 0, so the hip is at 5.
    player->Advance(1);
    EXPECT_EQ(player->CurrentAnimation(0)->Name(), "sway");
    EXPECT_EQ(player->TrackTime(0), 0.25f);
    EXPECT_EQ(HipX(), 5);
    // Sway's track time is now 3, which is 1 second into its second lap: halfway from 8 to 24.
    player->Advance(2.75f);
    EXPECT_EQ(HipX(), 16);

    // Without a delay the next animation waits for the lap to end at 4. The check at 3.75 would
    // also catch a start moved forward by the mix, which would come at 3.5.
    player->QueueAnimation(0, "enter", false);
    player->Advance(0.75f);
    EXPECT_EQ(player->CurrentAnimation(0)->Name(), "sway") << "it ends its lap first";
    player->Advance(60);
    EXPECT_EQ(HipX(), 0);
}

TEST_F(SkeletonTest, HigherTracksCoverOnlyWhatTheyHaveKeysFor) {
    player->SetAnimation(0, "sway", false);
    player->SetAnimation(1, "wave", false);
    player->Advance(2);
    // Sway ends at 24 and holds. The raised hand is 20 + 30 to the right of the hip and 70 + 32
    // above it.
    EXPECT_TRUE(Vec3::Distance(MiddleOf(3), {24 + 50, 102, 0}) < 0.01f);

    // Track 2 held nothing before, so enter applies in full at once and hides sway's hip position.
    player->SetAnimation(2, "enter", false);
    EXPECT_EQ(HipX(), -64);
    player->Advance(1);
    // Fading to an empty animation uncovers the track below. A quarter of the way, enter's 0 and
    // sway's 24 give 0.75 * 0 + 0.25 * 24 = 6.
    player->SetEmptyAnimation(2, 1);
    player->Advance(0.25f);
    EXPECT_EQ(HipX(), 6);
    player->ClearTracks();
    EXPECT_EQ(HipX(), 0);
}

TEST_F(SkeletonTest, SlotsChangeTheirPicturesAndColours) {
    player->SetAnimation(0, "blink", false);
    EXPECT_EQ(player->Quads(Color::White()).size(), 8u);
    // At 2 seconds the eye's picture is null, so its slot yields no quad and the face becomes the
    // last. The face's red is multiplied by the tint, which brings in the alpha of 0.5.
    player->Advance(2);
    const auto& quads = player->Quads({1, 1, 1, 0.5f});
    EXPECT_EQ(quads.size(), 7u);
    EXPECT_EQ(quads.back().corners[0].color, Color(1, 0, 0, 0.5f).Packed());

    const uint32_t version = player->Version();
    player->Advance(1);
    EXPECT_EQ(player->Version(), version) << "a pose that holds needs no new mesh";
}

TEST_F(SkeletonTest, BadRequestsAndEmptyAnimationsAreHarmless) {
    // An animation without keys lasts no time, so looping it must not divide by its duration. A
    // NaN step must not reach the pose either.
    player->SetAnimation(0, "still", true);
    player->Advance(1);
    player->Advance(NAN);
    EXPECT_EQ(HipX(), 0);
    EXPECT_FALSE(player->SetAnimation(0, "fly", true));
    EXPECT_TRUE(TakeError("no animation \"fly\""));
    EXPECT_FALSE(player->QueueAnimation(1'000'000, "sway", true));
    EXPECT_TRUE(TakeError("no track"));
    // Behind an animation of no length there is nothing to wait for, so the queued one is current
    // without an Advance.
    player->QueueAnimation(0, "sway", true);
    EXPECT_EQ(player->CurrentAnimation(0)->Name(), "sway");

    // A renderer with no skeleton must get through a frame and still have a player that can be
    // asked.
    const Ref<SkeletonRenderer> bare = Spawn<SkeletonRenderer>();
    MakePixelCamera();
    Step();
    EXPECT_FALSE(bare->Player()->FindAnimation("sway"));
}

TEST_F(SkeletonTest, BrokenFilesAreLoggedWithTheirPlace) {
    int number = 0;
    for (auto [json, message] : std::initializer_list<std::pair<const char*, const char*>>{
             {R"({"bones": {"a": {"parent": "a"}}})", "bones[a]: there is no bone \"a\""},
             {R"({"bones": {"a": {"turn": 1}}})", "\"turn\" is unknown"},
             {R"({"pictures": {"p": {"sprite": "lost.png"}}})", "lost.png"},
             {R"({"bones": {"a": {}}, "slots": {"s": {"bone": "a", "picture": "p"}}})", "no picture \"p\""},
             {R"({"bones": {"a": {}}, "animations": {"x": {"bones": {"a": {"scale": [[0, 2]]}}}}})",
              "animations[x]: bones[a]: scale: expected values of 2 numbers"},
         }) {
        // A new number for each case gives it its own path, so no load can return the result of an
        // earlier one.
        const std::string path = Format("{0}.skeleton.json", ++number);
        WriteContent(path, json);
        EXPECT_FALSE(Content()->Load<Skeleton>(path));
        EXPECT_TRUE(TakeError(message));
    }
}

TEST_F(SkeletonTest, IsDrawnInTheWorld) {
    MakePixelCamera(Color::Gray());
    ExpectWavingPuppets("skeleton_world", [&](float x) {
        const auto renderer = Place("SkeletonRenderer", nullptr, {x, 20, 0})->GetComponent<SkeletonRenderer>();
        // One skeleton unit per world unit makes the pixel positions shared with the canvas test
        // hold here.
        renderer->pixelsPerUnit = 1;
        return renderer->Player();
    });
}

TEST_F(SkeletonTest, IsDrawnOnACanvasAndMovesWithTheFrames) {
    MakePixelCamera(Color::Gray());
    const Ref<SceneObject> canvas = Spawn<Canvas>()->GetSceneObject();
    ExpectWavingPuppets("skeleton_canvas", [&](float x) {
        return Place("SkeletonGraphic", canvas, {x, 20, 0})->GetComponent<SkeletonGraphic>()->Player();
    });

    const Ref<SkeletonGraphic> first = canvas->GetComponentInChildren<SkeletonGraphic>();
    // The first puppet was left at the start of its wave. Four frames at 16 times the speed finish
    // the one-second wave if a frame lasts at least 1/64 second, and the hand then stands at (80 +
    // 50, 20 + 102).
    first->timeSource = TimeSource::Game;
    first->speed = 16;
    Step(4);
    EXPECT_TRUE(IsColor(ScreenPixel(130, 122), kSkin));
}

}  // namespace
}  // namespace engine
