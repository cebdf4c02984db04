/*
 * Maps buff material modes to shader keywords and draws the random pause between a spell effect's
 * hits.
 */
#include "battle/scene/builders/effect_builders.h"

#include <algorithm>
#include <limits>

#include "engine/math/random.h"

namespace QVClient {

std::string ContinuedEffectBuilder::GetKeyWordByBuffMatMode(E_BUFFEFFECTMODE mode) {
    switch (mode) {
        case E_BUFFEFFECTMODE::MODE1: return "_BUFFMODE_TYPE1";
        case E_BUFFEFFECTMODE::MODE2: return "_BUFFMODE_TYPE2";
        default: return "";
    }
}

const SpellEffectBuilder::MinMaxFloat SpellEffectBuilder::MinMaxFloat::NotPlayInterval{0, 0};
const SpellEffectBuilder::MinMaxFloat SpellEffectBuilder::MinMaxFloat::WaitEventInterval{
    std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

bool SpellEffectBuilder::MinMaxFloat::IsEqualTo(float min, float max) const {
    return minInterval == min && maxInterval == max;
}

float SpellEffectBuilder::MinMaxFloat::GenInterval() const {
    // Equal bounds skip the draw, so both special intervals come back exactly: {0, 0} gives 0.
    if (minInterval == maxInterval) return minInterval;
    // Sorting the bounds accepts them in either order: {0.5, 0.2} draws between 0.2 and 0.5.
    return engine::Random::Shared().Float(std::min(minInterval, maxInterval), std::max(minInterval, maxInterval));
}

}  // namespace QVClient
