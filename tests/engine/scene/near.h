#pragma once

#include <gtest/gtest.h>

#include "engine/math/vec.h"

namespace engine {

inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    if (Vec3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.ToString() << " is not " << expected.ToString();
}

}  // namespace engine
