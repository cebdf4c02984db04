// Flies an effect from a point of the world, seen on a UI canvas, to a point on that canvas: along the straight line,
// bent sideways by a random blend of two offset curves, then hides itself, calls back and, if asked, destroys itself.
//
//   curve->StartTask({unit->Position(), Camera::Main()}, {slot->Position(), uiCamera, canvas}, Done, true);

#pragma once

#include "engine/math/curve.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

namespace engine {
class TrailRenderer;
}

namespace ZR {

using ParticleFinishCB = engine::Delegate<void()>;

struct PointContext3D {
    engine::Vec3 worldPos;
    /// None when `worldPos` is already a point of the screen.
    engine::Ref<engine::Camera> cam;
};

struct PointContext2D {
    engine::Vec3 worldPos;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> canvasTrans;
};

class EfxCurve : public engine::Component {
public:
    AUTHORED std::vector<engine::Ref<engine::TrailRenderer>> trailList;
    /// The sideways offset over the path, by the fraction flown, at the two ends of the blend.
    AUTHORED engine::Curve maxOffset;
    AUTHORED engine::Curve minOffset;
    /// Hidden while flying, shown on arrival.
    AUTHORED engine::Ref<engine::SceneObject> postEfx;
    /// World units per second.
    AUTHORED float MinSpeed = 100;
    AUTHORED float MaxSpeed = 155;
    /// Seconds from the start to the end, arrived or not.
    AUTHORED float DurationTime = 1;

    /// Replaces a flight that is under way, whose callback is dropped.
    void StartTask(PointContext3D start, PointContext2D target, ParticleFinishCB cb, bool finishDes);

    void OnUpdate() override;
    void OnDisable() override;

private:
    /// Two curves and the factor that blends them.
    struct MinMaxCurve {
        engine::Curve curveMin;
        engine::Curve curveMax;
        float curveMultiplier = 1;

        float Evaluate(float time, float lerpFactor) const;
    };

    void StepPath();
    void StepLifetime();

    ParticleFinishCB finishCb;
    float m_speed = 0;
    float m_elapsedTime = 0;
    bool m_pathFinished = true;
    bool m_taskFinished = true;
    engine::Vec3 m_startWorldPos;
    engine::Vec3 m_targetWorldPos;
    engine::Vec3 m_moveDir;
    engine::Vec3 m_offSetDir;
    bool m_finishDestroy = false;
    MinMaxCurve minMaxCurve;
    float m_minMaxLerpFactor = 0;
};

}  // namespace ZR
