/*
 * Constructs a GlobalBuilder with its own HitEffectInfo and HitSoundConfig, so both references are
 * set from the start and no separate set-up call has to supply them.
 */
#include "battle/scene/global_builder.h"

#include "battle/model/unbuilt.h"
#include "engine/audio/audio_clip.h"

namespace QVClient {

namespace Battle {

Ref<HitEffectUnit> HitEffectInfo::Query(E_HITEFXCOND, E_HITEFXSIZE) {
    BATTLE_UNBUILT();
    return {};
}

Ref<HitSoundData> HitSoundConfig::GetHidSound(int32_t, int32_t) {
    BATTLE_UNBUILT();
    return {};
}

}  // namespace Battle

GlobalBuilder::GlobalBuilder()
    : hitEfxInfo(Make<Battle::HitEffectInfo>()), hitSoundConfig(Make<Battle::HitSoundConfig>()) {}

}  // namespace QVClient
