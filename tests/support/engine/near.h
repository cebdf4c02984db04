/*
 * Checks that two points lie within a distance of each other, by default 0.001, and prints both
 * when they do not.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/math/vec.h"

namespace testing_support {

inline testing::AssertionResult Near(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
    if (engine::Vec3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.ToString() << " is not " << expected.ToString();
}

}  // namespace testing_support
