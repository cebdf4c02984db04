// A value of up to four numbers that changes over time, packed for fast sampling. Clips and 2D skeletons are made of
// these.
//
//   KeyFrames rise = KeyFrames::Read(Json::Parse("[[0, [0, 0]], [2, [0, 10]]]"));
//   rise.Sample(1);   // (0, 5, 0, 0)

#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/quat.h"
#include "engine/object/annotations.h"

namespace engine {

class Json;

enum class NO_SCRIPT Interpolation { Step, Linear, Cubic };

/// Before the first key and after the last, their values hold.
class NO_SCRIPT KeyFrames {
public:
    static constexpr int32_t kMaxWidth = 4;

    /// `values` has `width` numbers for each time; for `Cubic` three times as many: the slope on arriving, the value,
    /// and the slope on leaving. Throws `Error` unless there is a key, all is finite and the times never fall.
    KeyFrames(Interpolation interpolation, int32_t width, std::vector<float> times, std::vector<float> values);

    /// Steps through the numbers 0, 1, 2 and so on: for picking from a list of things that cannot be blended.
    static KeyFrames Counting(std::vector<float> times);
    /// The "Keys" of docs/formats.md. Throws `Error`.
    static KeyFrames Read(const Json& json);

    int32_t Width() const { return width; }
    float EndTime() const { return times.back(); }

    /// The numbers beyond the width are 0.
    Vec4 Sample(float time) const;
    /// For keys that are quaternions.
    Quat SampleRotation(float time) const;

private:
    /// The last key that is not after a time, and how far it is from there to the next one, in 0..1.
    struct Place {
        size_t key;
        float progress;
    };

    Place Locate(float time) const;
    Vec4 Entry(size_t index) const;
    Vec4 CubicAt(Place place) const;

    Interpolation interpolation;
    int32_t width;
    std::vector<float> times;
    std::vector<float> values;
};

}  // namespace engine
