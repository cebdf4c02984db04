// Tells the arena reward animation, each time an authored clip activates it, that the items burst.

#pragma once

#include "engine/scene/component.h"

namespace ZR {

class BurstTrigger : public engine::Component {
public:
    void OnEnable() override;
};

}  // namespace ZR
