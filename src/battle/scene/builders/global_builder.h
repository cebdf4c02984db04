// The battle-wide presentation settings: the hit effect and hit sound tables, per-tag play speeds, hero death slow
// motion, hand-card tween times, the global interaction sounds, and the global sequences in its sequence table.

#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/effects/hang_types.h"
#include "battle/scene/sequences/sequence_events.h"
#include "tables/rows/skills.h"

namespace engine {
class AudioClip;
}

namespace QVClient {

enum class E_HITEFXCOND : int32_t {
    COMMON = 0,
    CRITICAL = 1,
    MAX = 2,
};

/// A global battle interaction sound.
enum class E_BATTLEAUDIO : int32_t {
    CARD_SELECTED = 0,
    COUNTDOWN = 1,
    EMBATTLE = 2,
    CLICK_UNIT = 3,
};

namespace Battle {

class HitEffectUnit : public Object {
public:
    AUTHORED std::string blueprintPath;
    AUTHORED Ref<IHangType> hangType;
    /// Life time in seconds.
    AUTHORED float length = 0;
};

/// Picks a hit effect by hit condition and target size.
class HitEffectInfo : public Object {
public:
    /// None for condition `MAX`, size `MAX`, or an empty cell.
    Ref<HitEffectUnit> Query(E_HITEFXCOND cond, E_HITEFXSIZE targetSize);

    AUTHORED std::vector<Ref<HitEffectUnit>> hitEffects;
    /// By condition, then size: a 1-based position in `hitEffects`, 0 for none.
    AUTHORED std::array<std::array<int32_t, 3>, 2> listIndex{};
};

/// An effect's settings as assets may carry them; nothing reads them.
class EffectConfig : public Object {
public:
    AUTHORED Ref<SceneObject> blueprint;
    AUTHORED Ref<IHangType> hangType;
    AUTHORED float length = 0;
    AUTHORED bool controlByLogic = false;
    AUTHORED bool waitParticlesDie = false;
    AUTHORED bool chainEffet = false;
};

class HitSoundData : public Object {
public:
    AUTHORED Ref<engine::AudioClip> clip;
};

/// Picks a hit sound by the attack's and the victim's material.
class HitSoundConfig : public Object {
public:
    /// None for attack type `Max` (15), victim type `Max` (6), or an empty cell.
    Ref<HitSoundData> GetHidSound(int32_t attackType, int32_t victimType);

    AUTHORED std::vector<Ref<HitSoundData>> hitSounds;
    /// By attack type (15 rows), then victim type (6 columns): a 1-based position in `hitSounds`, 0 for none.
    AUTHORED std::array<std::array<int32_t, 6>, 15> hitSoundMap{};
};

}  // namespace Battle

/// Loaded from "Card/GlobalBuilder/GlobalBuilder".
class GlobalBuilder : public ActionSeqBuilder {
public:
    GlobalBuilder();

    AUTHORED Ref<Battle::HitEffectInfo> hitEfxInfo;
    AUTHORED Ref<Battle::HitSoundConfig> hitSoundConfig;
    /// Play-speed scale per sequence tag.
    AUTHORED std::map<E_SEQTAG, float> seqSpeed;
    AUTHORED float HeroDieTimeScale = 0.1f;
    /// Seconds of slow motion when a hero dies.
    AUTHORED float HeroDieSlotMotionLasting = 1.0f;
    AUTHORED float BattleHandCardTweenTime = 0.1f;
    AUTHORED float BattleHandCardFlybackTime = 0.3f;
    AUTHORED std::map<E_BATTLEAUDIO, std::string> battleAudioClipPath;
    /// Buff effect kinds whose cast sequence is not played.
    AUTHORED std::vector<Table::ActiveEffect> castSeqPlayFilter;
};

}  // namespace QVClient
