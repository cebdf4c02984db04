// Hides its node whenever it is enabled from outside, and shows it again, with everything below it, after a delay.
//
// `delayRetain` enables pass first without a delay. The delay can be drawn at random, and then each draw starts from
// the one before, so it drifts towards `max_delayTime`.

#pragma once

#include "engine/scene/component.h"

class Delay : public engine::Component {
public:
    void OnEnable() override;
    /// Hides the node and its subtree and schedules `DelayFunc` on game time, which runs while they are hidden.
    void DelayRun();
    void DelayFunc();

    AUTHORED float delayTime = 1;
    AUTHORED float max_delayTime = 2;
    AUTHORED bool open_range = false;
    /// Makes the delay last real seconds.
    AUTHORED bool isUnscaleTime = false;
    AUTHORED int32_t delayRetain = 0;
};
