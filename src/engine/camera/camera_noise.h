#pragma once

#include "engine/camera/viewpoint.h"

namespace engine {

/// Perlin noise along three axes, each on its own.
struct NoiseWave {
    /// The farthest it goes.
    AUTHORED Vec3 amplitude;
    /// About how often in a second it turns round.
    AUTHORED float frequency = 1;
};

/// The character of a shake: waves that add up, along and about the camera's own axes. It is loaded as a data asset.
class NoiseProfile final : public Asset {
public:
    AUTHORED std::vector<NoiseWave> position;
    /// In degrees.
    AUTHORED std::vector<NoiseWave> rotation;
};

/// While it is enabled, it shakes the view of the `VirtualCamera` beside it, but not that one's object.
class CameraNoise final : public Component {
public:
    AUTHORED Ref<NoiseProfile> profile;
    AUTHORED float amplitudeGain = 1;
    /// A change alters the pace and makes no jump.
    AUTHORED float frequencyGain = 1;

    /// Its camera does this.
    void Advance(float seconds);
    CameraPose Shaken(CameraPose pose) const;

private:
    double phase = 0;
};

}  // namespace engine
