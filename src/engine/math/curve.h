// A number that changes over time, authored as keys and the slopes at them.
//
//   float height = jump.Evaluate(elapsed / duration);

#pragma once

#include <vector>

#include "engine/object/annotations.h"

namespace engine {

struct CurveKey {
    AUTHORED float time = 0;
    AUTHORED float value = 0;
    /// The change per unit of time on arriving and on leaving.
    AUTHORED float inSlope = 0;
    AUTHORED float outSlope = 0;
    /// Holds the value until the next key.
    AUTHORED bool hold = false;

    bool operator==(const CurveKey& other) const = default;
};

/// What a curve does before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };

/// Cubic between neighbouring keys.
struct Curve {
    /// In the order of their times.
    AUTHORED std::vector<CurveKey> keys;
    AUTHORED CurveWrap wrap = CurveWrap::Clamp;

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    /// Starts and ends level.
    static Curve Smooth(float startTime, float startValue, float endTime, float endValue);

    bool operator==(const Curve& other) const = default;

    /// 0 for a curve without keys.
    float Evaluate(float time) const;
    bool IsEmpty() const { return keys.empty(); }
    /// The time of the last key; 0 without keys.
    float EndTime() const;

    /// Inserts it in order, in place of a key at the same time.
    void AddKey(CurveKey key);
};

}  // namespace engine
