/*
 * Keeps the time left as hundredths in a float and rewrites the label on each update until it
 * reaches 0.
 */
#include "ui/widgets/components/countdown.h"

#include <algorithm>

#include "engine/math/scalar.h"
#include "engine/time/clock.h"
#include "engine/ui/graphics/label.h"

namespace ZR {
namespace {

constexpr float kHundredths = 100;
constexpr int32_t kPerMinute = 6000;
/// Below this many hundredths the seconds take a leading zero.
constexpr int32_t kTenSeconds = 1000;

}  // namespace

void Countdown::StartCountdown(float seconds) {
    time = seconds * kHundredths;
    if (text) text->SetText(FormatTime(time));
}

void Countdown::StopCountdown() {
    time = 0;
}

std::string Countdown::FormatTime(float value) {
    // A script's negative time would otherwise read as "0:0-5".
    value = std::max(value, 0.f);
    // 9000 hundredths give 1 minute and a rest of 3000, so "1:30"; 6500 leave a rest of 500, under
    // ten seconds, so "1:05".
    const int32_t minutes = engine::Math::ToInt(value / kPerMinute);
    const int32_t rest = engine::Math::ToInt(value - static_cast<double>(minutes) * kPerMinute);
    const int32_t seconds = rest / static_cast<int32_t>(kHundredths);
    return Format(rest < kTenSeconds ? "{0}:0{1}" : "{0}:{1}", minutes, seconds);
}

void Countdown::OnUpdate() {
    if (time <= 0) return;
    // Held at 0, so the last update writes "0:00" and the next one returns early.
    time = std::max(0.f, time - engine::Clock::DeltaTime() * kHundredths);
    if (text) text->SetText(FormatTime(time));
}

}  // namespace ZR
