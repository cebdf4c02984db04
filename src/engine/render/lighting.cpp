/*
 * Keeps lists of the enabled lights and atmospheres, which OnEnable and OnDisable maintain, and
 * picks from them the ones in force.
 */
#include "engine/render/lighting.h"

#include <algorithm>

#include "engine/object/list.h"
#include "engine/object/reset.h"

namespace engine {
namespace {

Resettable<std::vector<Ref<Light>>> lights{ResetStage::Engine};
Resettable<std::vector<Ref<Atmosphere>>> atmospheres{ResetStage::Engine};
Resettable<Ref<Atmosphere>> plainAtmosphere{ResetStage::Engine};

float Brightness(const Ref<Light>& light) {
    return (light->color.r + light->color.g + light->color.b) * light->intensity;
}

}  // namespace

Ref<Light> Light::Brightest() {
    // Compares the sum of the colour channels times intensity: white at 2 counts 6. Among equals,
    // the one enabled first wins.
    return lights->empty() ? nullptr : std::ranges::max(*lights, {}, &Brightness);
}

void Light::OnEnable() {
    lights->emplace_back(this);
}

void Light::OnDisable() {
    RemoveFirst(*lights, this);
}

Ref<Atmosphere> Atmosphere::Current() {
    if (!atmospheres->empty()) return atmospheres->back();
    // The fallback is made once and kept out of the list, so an enabled atmosphere takes
    // precedence.
    if (!*plainAtmosphere) *plainAtmosphere = MakeComponent<Atmosphere>();
    return *plainAtmosphere;
}

void Atmosphere::OnEnable() {
    atmospheres->emplace_back(this);
}

void Atmosphere::OnDisable() {
    RemoveFirst(*atmospheres, this);
}

}  // namespace engine
