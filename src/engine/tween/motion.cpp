/*
 * Turns a punch or a shake into a list of stops that swing from side to side, shrink where asked
 * and finish with the way home. The constructors fix all stops, random ones included, so `At`
 * gives the same place for the same progress.
 */
#include "engine/tween/motion.h"

#include <algorithm>

#include "engine/math/random.h"

namespace engine::detail {
namespace {

constexpr int32_t kMostSwings = 4096;

/// The last of them is the way home.
int32_t SwingCount(int32_t vibrato, float duration) {
    return Math::Clamp(Math::ToInt(static_cast<double>(vibrato) * duration), 2, kMostSwings);
}

}  // namespace

JoltPath::JoltPath(const Punch& punch, float duration) {
    const int32_t swings = SwingCount(punch.vibrato, duration);
    for (int32_t swing = 0; swing < swings - 1; ++swing) {
        const float side = swing % 2 == 0 ? 1 : -Math::Clamp01(punch.elasticity);
        // With 4 swings and an elasticity of 0.5, the factors are 1, -0.375 and 0.5.
        stops.push_back(punch.reach * (side * (1 - static_cast<float>(swing) / swings)));
    }
    stops.emplace_back();
}

JoltPath::JoltPath(const Shake& shake, float duration) {
    Random& random = Random::Shared();
    const int32_t swings = SwingCount(shake.vibrato, duration);
    float heading = random.Float(0, 360);
    for (int32_t swing = 0; swing < swings - 1; ++swing) {
        // Half a turn sends each swing roughly opposite to the last.
        heading += 180 + random.Float(-shake.randomness, shake.randomness);
        const float tilt = random.Float(-shake.randomness, shake.randomness);
        const float size = shake.fadeOut ? 1 - static_cast<float>(swing) / swings : 1;
        stops.push_back(Quat::FromEuler(0, tilt, heading) * Vec3::Right() * shake.strength * size);
    }
    stops.emplace_back();
}

Vec3 JoltPath::At(float progress) const {
    const int32_t swings = static_cast<int32_t>(stops.size()) - 1;
    const float place = Math::Clamp01(progress) * swings;
    // At progress 1 the floor equals `swings`, so without the limit `swing + 1` would run past the
    // last stop.
    const int32_t swing = std::min(Math::FloorToInt(place), swings - 1);
    return Vec3::Lerp(stops[swing], stops[swing + 1], Eased(Ease::OutQuad, place - swing));
}

}  // namespace engine::detail
