#include "engine/math/easing.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace engine {
namespace {

float Elastic(float t) {
    constexpr float Period = 0.3f;
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Math::Pi / Period);
}

float Back(float t) {
    constexpr float TenPercentOvershoot = 1.70158f;
    return t * t * ((TenPercentOvershoot + 1) * t - TenPercentOvershoot);
}

/// A dropped ball, backwards. Each bounce lasts half as long as the one before.
float Bounce(float t) {
    constexpr float LengthInFalls = 2.75f;
    float fromApex = (1 - t) * LengthInFalls;
    float halfWidth = 1;
    while (fromApex > halfWidth && halfWidth > 0.125f) {
        fromApex -= 1.5f * halfWidth;
        halfWidth /= 2;
    }
    return halfWidth * halfWidth - fromApex * fromApex;
}

/// The "in" form of each family, in the order of `Ease`. The other two forms are mirror images of it.
constexpr float (*Families[])(float) = {
    [](float t) { return 1 - std::cos(t * Math::Pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    Elastic,
    Back,
    Bounce,
};

enum class Form { In, Out, InOut };
constexpr int FormCount = 3;

}  // namespace

float Eased(Ease ease, float progress) {
    if (!(progress > 0)) return 0;
    if (progress >= 1) return 1;
    if (ease == Ease::Linear) return progress;
    if (ease < Ease::InSine || ease > Ease::InOutBounce) ease = Ease::OutQuad;

    int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    auto in = Families[index / FormCount];
    auto form = static_cast<Form>(index % FormCount);
    if (form == Form::In) return in(progress);
    if (form == Form::Out) return 1 - in(1 - progress);
    return progress < 0.5f ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
}

}  // namespace engine
