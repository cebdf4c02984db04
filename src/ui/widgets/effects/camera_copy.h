// Makes the camera on its object a copy of another one, taken afresh before each of its renders.

#pragma once

#include "engine/render/camera.h"

namespace ZR {

class CameraCopy : public engine::Component, public engine::CameraListener {
public:
    AUTHORED engine::Ref<engine::Camera> FollowTarget;

    void OnStart() override;
    void OnBeforeRender() override;

private:
    void Follow();

    engine::Ref<engine::Camera> cam;
};

}  // namespace ZR
