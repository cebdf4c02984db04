/*
 * Moves a smoothed position, lerpVec, after an aimed one, delta, and hands its x and z to the
 * animator on each fixed step. Changes in the acceleration reading push delta; while `started` is
 * set lerpVec closes in on it, otherwise both drift back to the centre. OnCreate takes the first
 * reading, so the attitude the device has then counts as no tilt.
 */
#include "ui/widgets/acceleration_2d.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/timing_mgr.h"
#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace ZR::Framework {

using QVClient::TimingMgr;

namespace {

/// A change of tilt smaller than this is the hand's own tremor.
constexpr float kTiltThreshold = 0.1f;
/// The lag under which following may end, and over which it starts.
constexpr float kLagThreshold = 0.1f;
constexpr float kFollowFactor = 0.2f;
constexpr float kDriftPerSecond = 0.2f;
constexpr float kSettleSeconds = 0.27f;
constexpr float kSpeedDecayPerSecond = 0.1f;

float Step(float change) {
    return std::abs(change) > kTiltThreshold ? (change > 0 ? 1.f : -1.f) : 0.f;
}

}  // namespace

void Acceleration2D::OnCreate() {
    animator = GetComponent<engine::Animator>();
    lastAcc = engine::Input::Acceleration();
}

void Acceleration2D::OnFixedUpdate() {
    const float dt = engine::Clock::FixedDeltaTime();
    const Vec3 a = engine::Input::Acceleration();
    startedElapsed += dt;

    // The device's y drives the z axis.
    Vec3 input{Step(a.x - lastAcc.x), 0, Step(a.y - lastAcc.y)};
    // The reference reading moves only when a step counts, so a slow tilt adds up: from 0, a
    // reading of 0.06 gives no step, and 0.12 then gives 1 and becomes the new reference.
    if (input.x != 0) {
        lastAcc.x = a.x;
        curspeed = 1;
    }
    if (input.z != 0) {
        lastAcc.y = a.y;
        curspeed = 1;
    }
    curspeed = std::max(curspeed - kSpeedDecayPerSecond * dt, MAX_SPEED);
    // A tilt on both axes, (1, 0, 1), is shortened to about 0.71 each, so a diagonal is no faster.
    if (input.SquaredLength() > 1) input = input.Normalized();
    delta += input * speed * dt;
    delta.x = std::clamp(delta.x, -1.f, 1.f);
    delta.z = std::clamp(delta.z, -1.f, 1.f);

    const float lag = Vec3::Distance(lerpVec, delta);
    if (lag < kLagThreshold && started && startedElapsed > 1) {
        started = false;
        if (handler.IsValid() && handler.IsRunning()) TimingMgr::StopProcedureFiber(handler);
        handler = TimingMgr::RunProcedureFiber(DelayStop());
    }
    if (lag > kLagThreshold && !started) {
        started = true;
        startedElapsed = 0;
    }
    if (started) {
        // The share grows with the lag: at a lag of 0.5 and a curspeed of 1 it is 0.1, which moves
        // lerpVec by 0.05.
        lerpVec = Vec3::Lerp(lerpVec, delta, lag / curspeed * kFollowFactor);
    } else {
        lerpVec -= delta * kDriftPerSecond * dt;
        delta = lerpVec;
    }
    if (animator) {
        animator->SetFloat("X", lerpVec.x);
        animator->SetFloat("Y", lerpVec.z);
    }
}

Routine Acceleration2D::DelayStop() {
    co_yield TimingMgr::ProcedureWaitTime(kSettleSeconds, false);
    // Following may have begun again during the wait, and lerpVec must not jump then.
    if (!started) lerpVec = delta;
}

}  // namespace ZR::Framework
