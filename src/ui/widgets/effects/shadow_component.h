// Publishes the battle's shadow colour, light direction and fade as global shader values, every frame while enabled.
// It belongs on the light object "RealTimeShadowLight"; the battle switches it with the character shadow setting. Only
// one is registered: another that comes into the scene destroys its own object.

#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace ZR {

class ShadowComponent : public engine::Component {
public:
    AUTHORED engine::Color shadowColor{0.5f, 0.5f, 0.5f, 1};
    AUTHORED float FadeStart = 0;
    AUTHORED float FadeExp = 4;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    int32_t shadowColorPropId = 0;
    int32_t shadowLightDirPropId = 0;
    int32_t fadeParam = 0;
};

}  // namespace ZR
