// Turns its object steadily about the world axes, in degrees per second of game time.

#pragma once

#include "engine/scene/component.h"

class self_roate : public engine::Component {
public:
    void OnUpdate() override;

    AUTHORED float x = 0;
    AUTHORED float y = 0;
    AUTHORED float z = 0;
};
