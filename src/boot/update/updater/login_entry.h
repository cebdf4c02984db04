#pragma once

#include "core/runtime/prelude.h"
#include "engine/scene/component.h"

namespace ZR::Framework {

/// Hands a login scene over to the scripts' login procedure.
class LoginEntry : public Component {
public:
    void OnStart() override;
};

}  // namespace ZR::Framework
