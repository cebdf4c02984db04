// Comparisons for the engine's value types, and their printing in failures.
//
//   EXPECT_TRUE(IsNear(transform->Position(), Vec3(1, 2, 3)));

#pragma once

#include <ostream>

#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace engine {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of the
// printed types. The constraint leaves out types that are not trivially copyable or have no
// ToString.
template <class Value>
    requires(std::is_trivially_copyable_v<Value> && requires(const Value& value) { value.ToString(); })
void PrintTo(const Value& value, std::ostream* out) {
    *out << value.ToString();
}

}  // namespace engine

namespace testing_support {
namespace detail {

// The caller measures the distance, so each type brings its own measure. A distance that is NaN
// fails, since the comparison is then false.
template <class Value>
testing::AssertionResult Within(Value actual, Value expected, float distance, float tolerance) {
    if (distance <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.ToString() << " is " << distance << " from " << expected.ToString();
}

}  // namespace detail

inline testing::AssertionResult IsNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 1e-4f) {
    return detail::Within(actual, expected, engine::Vec2::Distance(actual, expected), tolerance);
}

inline testing::AssertionResult IsNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f) {
    return detail::Within(actual, expected, engine::Vec3::Distance(actual, expected), tolerance);
}

// The tolerance here is an angle between the two rotations, not a distance between their
// components.
inline testing::AssertionResult IsNear(engine::Quat actual, engine::Quat expected, float degrees = 0.01f) {
    return detail::Within(actual, expected, engine::Quat::Angle(actual, expected), degrees);
}

inline testing::AssertionResult IsNear(engine::Color actual, engine::Color expected, float tolerance = 1e-4f) {
    engine::Vec4 gap = (actual - expected).ToVec4();
    // Joins the length of the first three components with the fourth into one length over all
    // four: gaps of 0.3, 0, 0 and 0.4 give 0.5.
    return detail::Within(actual, expected, engine::Vec2(gap.XYZ().Length(), gap.w).Length(), tolerance);
}

}  // namespace testing_support
