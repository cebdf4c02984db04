// The label colours of a toggle, which the scripts apply as the toggle changes.

#pragma once

#include "core/runtime/prelude.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace ZR {

class UIToggleTextColor : public Component {
public:
    AUTHORED Color SelectColor = Color::Red();
    AUTHORED Color UnSelectColor = Color::White();
};

}  // namespace ZR
