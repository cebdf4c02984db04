// Tells the arena reward animation, each time an authored clip activates it, that the items burst.

#pragma once

#include "engine/scene/component.h"

namespace ZR {

class ArenaRewardAnimControl;

class BurstTrigger : public engine::Component {
public:
    void OnEnable() override;

    AUTHORED engine::Ref<ArenaRewardAnimControl> animControl;
};

}  // namespace ZR
