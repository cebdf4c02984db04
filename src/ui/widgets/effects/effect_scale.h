// A scale pulse: the target grows to `toScale`, rests, and shrinks back to the scale it had at the start, through the
// tween registry, so that a battle's end stops it.

#pragma once

#include "engine/scene/transform.h"

namespace ZR {

class EffectScale : public engine::Component {
public:
    AUTHORED engine::Ref<engine::Transform> target;
    /// Seconds of growing.
    AUTHORED float timeStart = 1;
    /// Seconds of shrinking back.
    AUTHORED float timeEnd = 1;
    /// Seconds of rest between the two.
    AUTHORED float timeStop = 0.5f;
    AUTHORED float toScale = 1.2f;

    /// Each call starts a pulse of its own.
    void Play();

    void OnStart() override;

private:
    void ScaleBack();

    engine::Vec3 originalScale{1, 1, 1};
};

}  // namespace ZR
