/*
 * Computes the effect's position afresh on each update from the time flown, so errors do not add
 * up along the way. `StartTask` fixes the start, direction, speed and blend, and clears the two
 * finished flags. `OnUpdate` then runs the path and the lifetime independently: an effect that
 * arrives early waits on the target, and one that is too slow is ended on its way.
 */
#include "ui/widgets/effects/efx_curve.h"

#include "core/log/qv_log.h"
#include "engine/math/random.h"
#include "engine/particles/trail_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace ZR {

using namespace engine;

namespace {

/// Where the screen point lies on the canvas's plane, seen through its camera; the origin if it lies on none.
Vec3 OnCanvasPlane(Vec2 screenPoint, const PointContext2D& canvas) {
    if (!canvas.cam) return {};
    const Ray ray = canvas.cam->ScreenToRay(screenPoint);
    const std::optional<float> distance = ray.HitPlane(canvas.canvasTrans->Position(), canvas.canvasTrans->Forward());
    return distance ? ray.PointAt(*distance) : Vec3();
}

}  // namespace

// With 10 and 30 on the two curves, a factor of 0.25 and a multiplier of 1, the result is 10 + 20
// * 0.25 = 15.
float EfxCurve::MinMaxCurve::Evaluate(float time, float lerpFactor) const {
    const float low = curveMin.Evaluate(time);
    return (low + (curveMax.Evaluate(time) - low) * lerpFactor) * curveMultiplier;
}

void EfxCurve::StartTask(PointContext3D start, PointContext2D target, ParticleFinishCB cb, bool finishDes) {
    if (!target.canvasTrans) {
        QVClient::QVLog::Error("EfxCurve {0} has no canvas to fly to", Name());
        return;
    }
    finishCb = std::move(cb);
    if (postEfx) postEfx->SetActive(false);
    for (const Ref<TrailRenderer>& trail : trailList) {
        if (trail) trail->Clear();
    }
    m_elapsedTime = 0;
    m_pathFinished = m_taskFinished = false;

    const Vec2 screenPoint = start.cam ? start.cam->WorldToScreen(start.worldPos).XY() : start.worldPos.XY();
    m_startWorldPos = OnCanvasPlane(screenPoint, target);
    m_targetWorldPos = target.worldPos;
    // Start and target share one depth, so the flight's direction has no z part.
    m_startWorldPos.z = m_targetWorldPos.z;
    GetTransform()->SetPosition(m_startWorldPos);
    GetSceneObject()->SetActive(true);

    m_moveDir = (m_targetWorldPos - m_startWorldPos).Normalized();
    // At right angles to both the flight and the canvas's normal, so an offset along it bends the
    // path within the canvas's plane.
    m_offSetDir = Vec3::Cross(m_moveDir, target.canvasTrans->Forward());
    m_speed = Random::Shared().Float(MinSpeed, MaxSpeed);
    minMaxCurve = {minOffset, maxOffset, 1};
    m_minMaxLerpFactor = Random::Shared().Float(0, 1);
    m_finishDestroy = finishDes;
}

void EfxCurve::OnUpdate() {
    if (!m_pathFinished) StepPath();
    if (!m_taskFinished) StepLifetime();
    m_elapsedTime += Clock::DeltaTime();
}

void EfxCurve::StepPath() {
    const Ref<Transform> transform = GetTransform();
    // The direction to the target turns against the flight once the effect has passed it. The
    // sideways offset is at right angles to the flight and does not affect the sign.
    const Vec3 ahead = (m_targetWorldPos - transform->Position()).Normalized();
    const float length = Vec3::Distance(m_startWorldPos, m_targetWorldPos);
    // A flight that starts on its target, too near to have a direction, has arrived at once.
    if (Vec3::Dot(ahead, m_moveDir) < 0 || m_moveDir == Vec3()) {
        m_pathFinished = true;
        transform->SetPosition(m_targetWorldPos);
        if (postEfx) postEfx->SetActive(true);
        return;
    }
    const float flown = m_speed * m_elapsedTime;
    // The curves are read by the fraction flown: speed 100 after 0.5 seconds on a path of 200
    // reads them at 0.25.
    const float offset = minMaxCurve.Evaluate(flown / length, m_minMaxLerpFactor);
    transform->SetPosition(m_startWorldPos + m_moveDir * flown + m_offSetDir * offset);
}

void EfxCurve::StepLifetime() {
    if (m_elapsedTime < DurationTime) return;
    m_taskFinished = true;
    // Both are copied first because the callback may start a new flight, which overwrites them.
    // Hiding also comes before the callback, so that such a flight can show the object again.
    const ParticleFinishCB callback = finishCb;
    const bool destroy = m_finishDestroy;
    GetSceneObject()->SetActive(false);
    if (callback) callback();
    if (destroy) GetSceneObject()->Destroy();
}

void EfxCurve::OnDisable() {
    // A flight cut short by hiding is not resumed when the object is shown again, and its callback
    // is not called.
    m_pathFinished = m_taskFinished = true;
}

}  // namespace ZR
