/*
 * Counts calls to Update and, once a second's worth of ticks has passed, publishes the count and
 * starts over.
 */
#include "core/runtime/framework/fps.h"

#include "engine/time/date_time.h"

namespace ZR::Framework {

void FPS::Start() {
    start = engine::DateTime::Now().Ticks();
}

void FPS::Update() {
    ++frame;
    if (engine::DateTime::Now().Ticks() - start < engine::TimeSpan::TicksPerSecond) return;
    Start();
    fps = std::exchange(frame, 0);
}

int32_t FPS::Get() const {
    return fps;
}

}  // namespace ZR::Framework
