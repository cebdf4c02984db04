// Length scale modes of a sequence: how one play of it is stretched from its caster.

#pragma once

#include <cstdint>

#include "battle/scene/sequences/action_sequence.h"

namespace QVClient::Battle {

/// Stretches a play by the distance from the caster to its target, measured against a reference distance.
class ScaleByDistance : public ILengthScaleMode {
public:
    /// 1 without a reference distance, without a target, or with the two at one point.
    float GetScaleFactor(uint32_t casterEntityId) override;

    /// World units.
    AUTHORED float ReferenceDistance = 0;
};

}  // namespace QVClient::Battle
