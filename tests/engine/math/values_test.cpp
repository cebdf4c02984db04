/*
 * Checks the engine's number helpers and small value types by comparing calls on fixed inputs with
 * results worked out by hand, leaning on awkward input such as NaN, halves, zero lengths and
 * reversed bounds. Exact comparison stands where the result must be exact, a tolerance where
 * floating-point steps add up. The shared random generator is the one piece of global state
 * touched, and its test goes through the engine-wide reset.
 */
#include <cmath>
#include <set>

#include "engine/math/curve.h"
#include "engine/math/easing.h"
#include "engine/math/gradient.h"
#include "engine/math/random.h"
#include "engine/object/error.h"
#include "engine/object/reset.h"
#include "support/engine/math_checks.h"

namespace engine {
namespace {

using testing_support::IsNear;

TEST(ScalarTest, ConversionsAreDefinedForEveryValue) {
    EXPECT_EQ(Math::ToInt(-2.9f), -2);
    EXPECT_EQ(Math::ToInt(3e9f), INT32_MAX);
    EXPECT_EQ(Math::ToInt(-Math::Infinity), INT32_MIN);
    EXPECT_EQ(Math::ToInt(NAN), 0);
    EXPECT_EQ(Math::ToInt64(9223372036854775808.0), INT64_MAX);
    // Halves go to the even neighbour: 1.5 and 2.5 both give 2. Rounding them away from zero would
    // fail on 0.5, 2.5 and -2.5.
    for (auto [value, rounded] : {std::pair{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {-3.5f, -4}, {2.6f, 3}}) {
        EXPECT_EQ(Math::RoundToInt(value), rounded);
        EXPECT_EQ(Math::Round(value), static_cast<float>(rounded));
    }
}

TEST(ScalarTest, DivisionTruncatesAndNeverTraps) {
    EXPECT_EQ(Math::Divide(-7, 2), -3);
    EXPECT_EQ(Math::Remainder(-7, 2), -1);
    // The true quotient, 2147483648, does not fit, and the plain C++ division is undefined here,
    // so the result wraps to INT32_MIN.
    EXPECT_EQ(Math::Divide(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(Math::Remainder<int64_t>(INT64_MIN, -1), 0);
    // UINT32_MAX has the bits of -1, so special handling of a divisor of -1 must leave unsigned
    // types alone.
    EXPECT_EQ(Math::Divide(5u, UINT32_MAX), 0u);
    EXPECT_THROW(Math::Divide(1, 0), Error);
    EXPECT_THROW(Math::Remainder(1, 0), Error);
}

TEST(ScalarTest, WrappingWorksBelowZeroAndForNoLength) {
    EXPECT_EQ(Math::Wrap(-1, 4), 3);
    EXPECT_EQ(Math::PingPong(5, 4), 3);
    EXPECT_EQ(Math::PingPong(5, 0), 0);
    EXPECT_EQ(Math::AngleBetween(350, 10), 20);
    EXPECT_EQ(Math::AngleBetween(10, 350), -20);
}

TEST(ScalarTest, SmoothingDoesNotDependOnTheFrameRateOrOvershoot) {
    auto afterOneSecond = [](int frames, float velocity) {
        float value = 0;
        for (int frame = 0; frame < frames; ++frame) value = Math::SmoothTowards(value, 10, velocity, 1, 1.f / frames);
        return value;
    };
    EXPECT_NEAR(afterOneSecond(100, 0), afterOneSecond(2, 0), 1e-3);
    EXPECT_EQ(afterOneSecond(10, 1000), 10);
}

TEST(CurveTest, FollowsItsKeysAndSlopes) {
    EXPECT_EQ(Curve().Evaluate(1), 0);
    EXPECT_EQ(Curve::Constant(3).Evaluate(-5), 3);
    EXPECT_FLOAT_EQ(Curve::Linear(1, 10, 5, 30).Evaluate(2), 15);
    // A quarter of the way along, 3t² - 2t³ is 0.15625, and 32 times that is 5.
    EXPECT_FLOAT_EQ(Curve::Smooth(0, 0, 4, 32).Evaluate(1), 5);

    Curve steps;
    // The keys come out of order and 1 comes twice; the curve ends up with one key per time. With
    // hold set, 1.9 still shows the value of the key at 1.
    for (float time : {2.f, 0.f, 1.f, 1.f}) steps.AddKey({.time = time, .value = time * 10, .hold = true});
    EXPECT_EQ(steps.keys.size(), 3u);
    EXPECT_EQ(steps.EndTime(), 2);
    EXPECT_EQ(steps.Evaluate(1.9f), 10);
    EXPECT_EQ(steps.Evaluate(NAN), 20);
}

TEST(CurveTest, WrapsBeyondItsEnds) {
    struct Case {
        CurveWrap wrap;
        float before;
        float after;
    };
    // The curve runs from 1 to 5, so 0 and 6 lie one unit outside. Loop reads them as 4 and 2,
    // giving 3 and 1; PingPong mirrors them to 2 and 4, giving 1 and 3.
    for (auto [wrap, before, after] :
         {Case{CurveWrap::Clamp, 0, 4}, Case{CurveWrap::Loop, 3, 1}, Case{CurveWrap::PingPong, 1, 3}}) {
        Curve curve = Curve::Linear(1, 0, 5, 4);
        curve.wrap = wrap;
        EXPECT_FLOAT_EQ(curve.Evaluate(0), before);
        EXPECT_FLOAT_EQ(curve.Evaluate(6), after);
        // The end belongs to the curve: looping must not turn 5 into 1, which would give 0.
        EXPECT_FLOAT_EQ(curve.Evaluate(5), 4);
    }
}

TEST(EasingTest, MatchesTheClassicCurves) {
    struct Case {
        Ease ease;
        float progress;
        float value;
    };
    // The value 99 names no curve and falls back to the default one. InBack and OutElastic leave
    // the range 0 to 1 on the way, so results must not be clamped.
    const Case cases[] = {
        {Ease::Default, 0.5f, 0.75f},       {Ease::Linear, 0.3f, 0.3f},          {Ease::InOutSine, 0.25f, 0.14645f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::InOutQuart, 0.75f, 0.96875f}, {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutCirc, 0.5f, 0.86603f},    {Ease::OutElastic, 0.15f, 1.35355f}, {Ease::InBack, 0.5f, -0.0877f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.95f, 0.98453f},  {static_cast<Ease>(99), 0.5f, 0.75f},
    };
    for (auto [ease, progress, value] : cases)
        EXPECT_NEAR(Eased(ease, progress), value, 1e-4) << static_cast<int>(ease);
}

TEST(EasingTest, EveryCurveRunsFrom0To1WithoutAJump) {
    constexpr int Steps = 2000;
    for (int number = 0; number <= static_cast<int>(Ease::InOutBounce); ++number) {
        auto at = [&](int step) { return Eased(static_cast<Ease>(number), static_cast<float>(step) / Steps); };
        EXPECT_EQ(at(0), 0);
        EXPECT_EQ(at(Steps), 1);
        // The bound leaves room for the steepest honest step: OutCirc rises by about 0.032 in its
        // first 1/2000.
        for (int step = 0; step < Steps; ++step) ASSERT_NEAR(at(step), at(step + 1), 0.04) << number << " at " << step;
    }
}

TEST(ColorTest, ReadsHexAndNames) {
    for (auto [text, hex] : {std::pair{"#f80", "FF8800FF"},
                             {"#F808", "FF880088"},
                             {"#12aB56", "12AB56FF"},
                             {"#12345678", "12345678"},
                             {"Orange", "FFA500FF"}}) {
        EXPECT_EQ(Color::Parse(text).value().ToHex(), hex);
    }
    for (const char* text : {"", "#", "123456", "#12345", "#12345g", "#-12345", "reddish"}) {
        EXPECT_FALSE(Color::Parse(text)) << text;
    }
    // Red sits in the lowest byte and alpha in the highest. Channels are clamped, NaN counts as 0,
    // and 0.5 becomes 128, or 0x80.
    EXPECT_EQ(Color(2, -1, NAN, 0.5f).Packed(), 0x800000FFu);
}

TEST(ColorTest, BlendsStopAtTheirEndsUnlessToldOtherwise) {
    const Color from = Color::Black(), to{1, 0.5f, 0, 0};
    EXPECT_EQ(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_EQ(Color::Lerp(from, to, 3), to);
    EXPECT_EQ(Color::Lerp(from, to, -1), from);
    EXPECT_EQ(Color::LerpUnclamped(from, to, 2), Color(2, 1, 0, -1));
    EXPECT_EQ(Math::Lerp(2, 4, 1.5f), 4);
    EXPECT_EQ(Math::LerpUnclamped(2, 4, 1.5f), 5);
}

TEST(ColorTest, GradientsBlendBetweenTheirStops) {
    // Two stops share 0.6, which makes a hard edge where the later one wins. At 0.3 a quarter of
    // the way to Clear is done, leaving 0.75 of red and of alpha.
    Gradient gradient{{{0.2f, Color::Red()}, {0.6f, Color::Clear()}, {0.6f, Color::Blue()}}};
    EXPECT_EQ(gradient.Evaluate(0), Color::Red());
    EXPECT_TRUE(IsNear(gradient.Evaluate(0.3f), {0.75f, 0, 0, 0.75f}));
    EXPECT_EQ(gradient.Evaluate(0.6f), Color::Blue());
    EXPECT_EQ(Gradient().Evaluate(0), Color::White());
}

TEST(RandomTest, ASeedFixesTheSequenceAndAResetStartsItOver) {
    EXPECT_EQ(Random(7).Bits(), Random(7).Bits());
    EXPECT_NE(Random(7).Bits(), Random(8).Bits());
    // Seeding with 7 first is what lets the last check tell a reset generator from an untouched
    // one.
    Random::Shared().Seed(7);
    ResetAll();
    EXPECT_EQ(Random::Shared().Bits(), Random(0).Bits());
}

TEST(RandomTest, RangesAreCoveredAndNeverLeft) {
    Random random;
    std::set<int> upward, downward, halves;
    for (int draw = 0; draw < 200; ++draw) {
        // The first bound is included and the second is not, in either direction, so (2, -1)
        // yields 0, 1 and 2.
        upward.insert(random.Int(-1, 2));
        downward.insert(random.Int(2, -1));
        halves.insert(random.Int(INT32_MIN, INT32_MAX) < 0);
        ASSERT_NEAR(random.Float(2, 4), 3, 1);
        ASSERT_LE(random.InsideUnitSphere().Length(), 1.0001f);
    }
    EXPECT_EQ(upward, (std::set{-1, 0, 1}));
    EXPECT_EQ(downward, (std::set{0, 1, 2}));
    EXPECT_EQ(halves.size(), 2u);
    EXPECT_EQ(random.Int(5, 5), 5);
}

}  // namespace
}  // namespace engine
