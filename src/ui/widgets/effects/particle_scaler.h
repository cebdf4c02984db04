// Keeps the start lifetimes that the particle systems under its object had when it was made, so that content can
// scale them by name, and scales the widths of the trails.

#pragma once

#include <vector>

#include "engine/scene/component.h"

class ParticleScaler : public engine::Component {
public:
    /// Sets each system's start lifetime to the recorded one times the scale. Systems added since keep theirs.
    void StartLifeSystems(float scale);
    /// Of the active trails only.
    void ScaleTrailRenderers(float scaleFactor);
    // These two leave everything as it is.
    void ScaleShurikenSystems(float scaleFactor);
    void ScaleLegacySystems(float scaleFactor);

    void OnCreate() override;

private:
    std::vector<float> life_time_array;
};
