// The light and the air of the scene, which every shader can read.

#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine {

class Material;

/// A distant light that shines along its object's z axis. The brightest enabled one lights the scene.
class Light : public Component {
public:
    AUTHORED Color color = Color::White();
    AUTHORED float intensity = 1;
    /// From 0 to 1, for shaders that draw shadows of their own.
    AUTHORED float shadowStrength = 1;

    /// None if no light is enabled.
    static Ref<Light> Brightest();

    void OnEnable() override;
    void OnDisable() override;
};

/// A scene's ambient light, fog and sky. The one that was enabled last is in force.
class Atmosphere : public Component {
public:
    AUTHORED Color ambientLight{0.25f, 0.25f, 0.25f};
    AUTHORED bool fog = false;
    AUTHORED Color fogColor = Color::Gray();
    /// The distances between which fog goes from none to full.
    AUTHORED float fogStart = 0;
    AUTHORED float fogEnd = 300;
    /// Drawn on the inside of a box around the camera, behind everything else.
    AUTHORED Ref<Material> skyBox;

    /// Never none: while no scene has one, it is one with the defaults that is on no object.
    static Ref<Atmosphere> Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
