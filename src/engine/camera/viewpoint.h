// A place to look from. It draws nothing: a `CameraBrain` moves a real camera to the viewpoint that is live.
//
//   closeUp->priority = 20;
//   closeUp->GetSceneObject()->SetActive(true);   // the brain blends over to it
//
// After the late updates of a frame, the enabled viewpoints advance, and then the brains.

#pragma once

#include "engine/math/quat.h"
#include "engine/scene/component.h"

namespace engine {

/// The settings of `Camera` that have these names.
struct CameraLens {
    AUTHORED float fieldOfView = 60;
    AUTHORED float orthographicSize = 5;
    AUTHORED float nearPlane = 0.3f;
    AUTHORED float farPlane = 1000;
};

/// In the world.
struct CameraPose {
    Vec3 position;
    Quat rotation;
    CameraLens lens;

    static CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t);
};

/// A derived class that overrides `OnEnable` or `OnDisable` calls this one's.
class Viewpoint : public Component {
public:
    /// The highest is live; among equals, the one that was enabled last.
    AUTHORED int32_t priority = 10;

    /// Of the enabled ones that no `BlendListCamera` directs; none if there are none.
    static Ref<Viewpoint> Foremost();

    /// Where it looks from now, whether it is enabled or not.
    virtual CameraPose Pose() const = 0;
    virtual void Advance(float seconds) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
