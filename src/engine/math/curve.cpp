/*
 * Samples curves as cubic pieces between neighbouring keys. Evaluate folds an outside time back
 * into range if the curve repeats, finds the neighbours by binary search and leaves the blend to
 * Between. The search needs keys in ascending time: AddKey keeps that order, and code that writes
 * to the vector directly must do so too.
 */
#include "engine/math/curve.h"

#include <algorithm>

#include "engine/math/scalar.h"

namespace engine {
namespace {

float Between(const CurveKey& from, const CurveKey& to, float time) {
    float span = to.time - from.time;
    if (from.hold || !(span > 0)) return from.value;
    float t = (time - from.time) / span;
    float rise = to.value - from.value;
    float leaving = from.outSlope * span;
    float arriving = to.inSlope * span;
    // A Hermite cubic in nested form, its slopes first scaled to the 0..1 range of t. From 0 to 1
    // with level ends, t = 0.25 gives 0.15625.
    return from.value + t * (leaving + t * (3 * rise - 2 * leaving - arriving + t * (leaving + arriving - 2 * rise)));
}

}  // namespace

Curve Curve::Constant(float value) {
    return {{{0, value}}};
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    if (startTime == endTime) return {{{startTime, startValue}}};
    float slope = (endValue - startValue) / (endTime - startTime);
    return {{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}}};
}

Curve Curve::Smooth(float startTime, float startValue, float endTime, float endValue) {
    return {{{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    float start = keys.front().time;
    float end = keys.back().time;
    if (time < start || time > end) {
        // With keys from 1 to 3, a time of 3.5 becomes 1.5 here and 2.5 under PingPong.
        if (wrap == CurveWrap::Loop) time = start + Math::Wrap(time - start, end - start);
        if (wrap == CurveWrap::PingPong) time = start + Math::PingPong(time - start, end - start);
    }
    // Finds the first key strictly later, so a time exactly on a key belongs to the piece that
    // leaves it.
    auto next = std::ranges::upper_bound(keys, time, {}, &CurveKey::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    return Between(next[-1], *next, time);
}

float Curve::EndTime() const {
    return keys.empty() ? 0 : keys.back().time;
}

void Curve::AddKey(CurveKey key) {
    auto place = std::ranges::lower_bound(keys, key.time, {}, &CurveKey::time);
    if (place != keys.end() && place->time == key.time) {
        *place = key;
    } else {
        keys.insert(place, key);
    }
}

}  // namespace engine
