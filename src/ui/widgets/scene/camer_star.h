// The end flag of the home screen's star-camera animation, which an event of that animation sets.

#pragma once

#include "engine/scene/component.h"

class CamerStar : public engine::Component {
public:
    /// Called by name from the animation.
    void SetEnd(int32_t b);
    /// Only 1 counts as ended.
    bool IsEnd();

    int32_t end = 0;
};
