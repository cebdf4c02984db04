// Holds the character-touch screen's animator for the authored screen; no code reads it.

#pragma once

#include "engine/animation/animator.h"
#include "engine/scene/component.h"

class GirlTouchBlueprintCache : public engine::Component {
public:
    AUTHORED engine::Ref<engine::Animator> animator;
};
