/*
 * Packs keys from JSON or ready vectors into flat arrays of numbers, and samples them by time.
 * Read flattens the keys, and the constructor then checks width, counts, finiteness and order, as
 * it does for Counting. Sampling finds a key and a progress with Locate, then blends the entries
 * there, relying on those checks without repeating them.
 */
#include "engine/animation/key_frames.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/codec/json_document.h"
#include "engine/math/color.h"
#include "engine/object/format.h"

namespace engine {
namespace {

constexpr size_t kEntriesOfCubicKey = 3;

bool AllFinite(const std::vector<float>& numbers) {
    return std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); });
}

// Gives one number for a bool or a plain number, four for a colour's text and one per item for a
// list, so the kind of value decides a key's width.
std::vector<float> ReadNumbers(const Json& value) {
    if (value.IsBool()) return {value.AsBool() ? 1.f : 0.f};
    if (value.IsText()) {
        const auto color = Color::Parse(value.AsText());
        if (!color) throw Error(Format("\"{0}\" is no colour", value.AsText()));
        return {color->r, color->g, color->b, color->a};
    }
    if (!value.IsArray()) return {value.AsFloat()};
    std::vector<float> numbers;
    for (const Json& item : value.Items()) numbers.push_back(item.AsFloat());
    return numbers;
}

/// What is left out counts as zeros.
void AppendEntry(std::vector<float>& values, const Json& entry, size_t width) {
    const std::vector<float> numbers = entry.IsNull() ? std::vector<float>(width) : ReadNumbers(entry);
    if (numbers.size() != width) throw Error(Format("a key has {0} numbers, and the first {1}", numbers.size(), width));
    values.insert(values.end(), numbers.begin(), numbers.end());
}

KeyFrames ReadKeys(const Json& keys, Interpolation interpolation) {
    if (keys.Items().empty()) throw Error("there are no keys");
    const Json& first = keys.At(0).At(1);
    // The first key sets the width that the others must match. A width of 0 or above 4 gets
    // through here and is refused by the constructor.
    const size_t width = ReadNumbers(first).size();
    // Flags are not blended, so they step even under "Cubic", and a key with slopes is then
    // refused.
    if (first.IsBool()) interpolation = Interpolation::Step;
    const bool hasSlopes = interpolation == Interpolation::Cubic;

    std::vector<float> times;
    std::vector<float> values;
    for (const Json& key : keys.Items()) {
        if (key.Size() != 2 && !(hasSlopes && key.Size() == 4)) {
            throw Error("a key is a time and a value, and may have two slopes if it is cubic");
        }
        times.push_back(key.At(0).AsFloat());
        // A key is written as time, value, arriving slope, leaving slope, but the value is stored
        // between its slopes: [1, 5, 2, 3] becomes 2, 5, 3.
        if (hasSlopes) AppendEntry(values, key[2], width);
        AppendEntry(values, key[1], width);
        if (hasSlopes) AppendEntry(values, key[3], width);
    }
    return {interpolation, static_cast<int32_t>(width), std::move(times), std::move(values)};
}

Quat AsQuat(Vec4 numbers) {
    return {numbers.x, numbers.y, numbers.z, numbers.w};
}

}  // namespace

KeyFrames::KeyFrames(Interpolation interpolation, int32_t width, std::vector<float> keyTimes,
                     std::vector<float> keyValues)
    : interpolation(interpolation), width(width), times(std::move(keyTimes)), values(std::move(keyValues)) {
    if (width < 1 || width > kMaxWidth) throw Error(Format("a value has 1 to 4 numbers, not {0}", width));
    if (times.empty()) throw Error("there are no keys");
    const size_t entries = times.size() * (interpolation == Interpolation::Cubic ? kEntriesOfCubicKey : 1);
    if (values.size() != entries * width) throw Error("the values do not fit the times");
    if (!AllFinite(times) || !AllFinite(values)) throw Error("a number is not finite");
    // Equal times pass and make a jump. The finite check has to come first, as NaN has no order.
    if (!std::ranges::is_sorted(times)) throw Error("the times are not in order");
}

KeyFrames KeyFrames::Counting(std::vector<float> times) {
    std::vector<float> indices(times.size());
    std::iota(indices.begin(), indices.end(), 0.f);
    return {Interpolation::Step, 1, std::move(times), std::move(indices)};
}

KeyFrames KeyFrames::Read(const Json& json) {
    if (!json.IsObject()) return ReadKeys(json, Interpolation::Linear);
    const auto interpolation = json.Size() == 1 ? ParseEnum<Interpolation>(json.Members().front().key) : std::nullopt;
    if (!interpolation) throw Error("expected one member, \"Step\", \"Linear\" or \"Cubic\"");
    return ReadKeys(json.Members().front().value, *interpolation);
}

Vec4 KeyFrames::Sample(float time) const {
    const Place place = Locate(time);
    if (interpolation == Interpolation::Cubic) return CubicAt(place);
    // The last key always comes with progress 0, so this also keeps the blend from reading an
    // entry past the end.
    if (place.progress == 0) return Entry(place.key);
    return Vec4::LerpUnclamped(Entry(place.key), Entry(place.key + 1), place.progress);
}

Quat KeyFrames::SampleRotation(float time) const {
    const Place place = Locate(time);
    // Blending the four numbers separately does not keep the unit length, so it is restored here.
    if (interpolation == Interpolation::Cubic) return AsQuat(CubicAt(place)).Normalized();
    if (place.progress == 0) return AsQuat(Entry(place.key));
    return Quat::SlerpUnclamped(AsQuat(Entry(place.key)), AsQuat(Entry(place.key + 1)), place.progress);
}

KeyFrames::Place KeyFrames::Locate(float time) const {
    // Finds the first key later than the time, so the last of several keys at one time counts and
    // the division below is never by zero. With times 0, 2, 2, 5, time 2 gives key 2 at progress
    // 0, and time 3 gives key 2 at 1/3.
    const size_t next = std::ranges::upper_bound(times, time) - times.begin();
    if (next == 0) return {0, 0};
    const size_t key = next - 1;
    if (next == times.size() || interpolation == Interpolation::Step) return {key, 0};
    return {key, (time - times[key]) / (times[next] - times[key])};
}

Vec4 KeyFrames::Entry(size_t index) const {
    const float* numbers = &values[index * width];
    return {numbers[0], width > 1 ? numbers[1] : 0, width > 2 ? numbers[2] : 0, width > 3 ? numbers[3] : 0};
}

Vec4 KeyFrames::CubicAt(Place place) const {
    const size_t value = place.key * kEntriesOfCubicKey + 1;
    if (place.progress == 0) return Entry(value);
    const float t = place.progress;
    const float span = times[place.key + 1] - times[place.key];
    // Slopes are per second, so the span turns them into slopes per unit of progress. With flat
    // slopes and a rise of 10, progress 0.25 adds (30 - 20 * 0.25) * 0.25 * 0.25 = 1.5625.
    const Vec4 leaving = Entry(value + 1) * span;
    const Vec4 arriving = Entry(value + 2) * span;
    const Vec4 rise = Entry(value + kEntriesOfCubicKey) - Entry(value);
    return Entry(value) + (leaving + (rise * 3 - leaving * 2 - arriving + (leaving + arriving - rise * 2) * t) * t) * t;
}

}  // namespace engine
