// Components with the fields of a typical piece of a screen.

#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace bench {

class Caption : public engine::Component {
public:
    AUTHORED std::string text;
    AUTHORED engine::Color color;
    AUTHORED engine::Vec2 size;
    AUTHORED int32_t fontSize = 0;
    AUTHORED bool wraps = false;
};

class Slot : public engine::Component {
public:
    AUTHORED engine::Ref<Caption> caption;
    AUTHORED engine::Ref<engine::Asset> picture;
    AUTHORED std::vector<float> delays;
};

}  // namespace bench
