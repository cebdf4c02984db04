/*
 * Looks up hit effects and hit sounds through index tables whose cells hold 1-based list
 * positions, and gives a new GlobalBuilder empty tables to start with.
 */
#include "battle/scene/builders/global_builder.h"

#include "engine/audio/audio_clip.h"

namespace QVClient {

namespace Battle {

Ref<HitEffectUnit> HitEffectInfo::Query(E_HITEFXCOND cond, E_HITEFXSIZE targetSize) {
    if (cond == E_HITEFXCOND::MAX || targetSize == E_HITEFXSIZE::MAX) return nullptr;
    const auto row = static_cast<int32_t>(cond);
    const auto column = static_cast<int32_t>(targetSize);
    if (row < 0 || row >= static_cast<int32_t>(listIndex.size())) return nullptr;
    if (column < 0 || column >= static_cast<int32_t>(listIndex[row].size())) return nullptr;
    // CRITICAL with LARGE reads listIndex[1][2]; a 3 there picks hitEffects[2].
    const int32_t k = listIndex[row][column];
    if (k < 1 || k > static_cast<int32_t>(hitEffects.size())) return nullptr;
    return hitEffects[k - 1];
}

Ref<HitSoundData> HitSoundConfig::GetHidSound(int32_t attackType, int32_t victimType) {
    if (attackType < 0 || attackType >= static_cast<int32_t>(hitSoundMap.size())) return nullptr;
    if (victimType < 0 || victimType >= static_cast<int32_t>(hitSoundMap[attackType].size())) return nullptr;
    const int32_t n = hitSoundMap[attackType][victimType];
    // Rejects 0, the empty cell, and also a position past the end of the list, so a table that
    // outgrew its sounds yields null.
    if (n < 1 || n > static_cast<int32_t>(hitSounds.size())) return nullptr;
    return hitSounds[n - 1];
}

}  // namespace Battle

GlobalBuilder::GlobalBuilder()
    : hitEfxInfo(Make<Battle::HitEffectInfo>()), hitSoundConfig(Make<Battle::HitSoundConfig>()) {}

}  // namespace QVClient
