// Components of a boss battle's scene: its camera, the animator that turns the scene towards a side, and the markers
// that name a board position on a scene object. The scripts drive them.
//
//   scene:GetComponent(ZR.SceneAnimtor):PlayAnim(2)   -- "BossScenceSide2"

#pragma once

#include <cstdint>

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace engine {
class Animator;
}

namespace ZR {

class BossCamera : public Component {
public:
    /// Does nothing.
    void MoveCamera(int32_t side);
    /// `targetValue` x `time` + (1 - `time`) x `curValue`, unclamped.
    float Lerp(float curValue, float targetValue, float time);

    AUTHORED int32_t closedSide = 0;
};

class SceneAnimtor : public Component {
public:
    /// Sets the trigger of that side: -1 "idle", 1 and 2 their own, anything else the middle. Nothing while the
    /// animator's object is inactive.
    void PlayAnim(int32_t side);

    void OnStart() override;

    Ref<engine::Animator> anim;
};

/// Names a board position on its object.
class CameraNode : public Component {
public:
    AUTHORED int32_t side = 0;
    AUTHORED int32_t index = 0;
};

}  // namespace ZR
