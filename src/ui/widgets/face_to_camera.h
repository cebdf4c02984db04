// Billboards: `FaceToCamera` takes the camera's whole rotation, `FaceToCameraBySide` turns only about the vertical.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

namespace ZR::Framework {

class FaceToCamera : public Component {
public:
    void OnStart() override;
    /// Follows the main camera whenever its object is active, and this one otherwise.
    void OnUpdate() override;
    void SetCamera(Ref<engine::Camera> camera);

    Ref<engine::Camera> camera3d;
    Ref<Transform> trans;
};

class FaceToCameraBySide : public Component {
public:
    void OnUpdate() override;
    /// Takes the main camera; the flag is not used.
    void SetCamera(bool resetRotation);

    Ref<engine::Camera> camera3d;
};

}  // namespace ZR::Framework
