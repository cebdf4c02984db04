// Shakes its object about the local position it rests at.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace ZR {

class ShakeScreen : public Component {
public:
    /// Takes the object's local position as `oriPos`.
    void OnCreate() override;
    void OnUpdate() override;

    /// A shake still running puts the object back at `oriPos` first.
    void Shake(float shakeTime, float strength, float posFixValue);
    void ResetPos();

    Vec3 oriPos{0, 0, 0};
    /// Time left; 0 when idle.
    float shakeTime = 0;
    float strength = 0;
    float posFixValue = 0;
};

}  // namespace ZR
