// The base of every presentation builder: the authored asset that says which model a board object uses, where it is
// first placed, and which action sequence it plays for each sequence tag.

#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/runtime/prelude.h"
#include "engine/scene/asset.h"

namespace QVClient {

namespace Battle {
class ActionSequence;
class IHangType;
}  // namespace Battle

/// Size class of a board object, by which hit effects are chosen.
enum class E_HITEFXSIZE : int32_t {
    SMALL = 0,
    MEDIUM = 1,
    LARGE = 2,
    MAX = 3,
};

class ActionSeqBuilder : public engine::Asset {
public:
    /// The sequences an entity can play. `MAX` as the required current tag of a play means any tag.
    enum class E_SEQTAG : int32_t {
        INVALID = -1,
        ATTACK = 0,
        IDLE = 1,
        CALL = 2,
        CAST = 3,
        READY = 4,
        BEHIT = 5,
        BACK = 6,
        DEAD = 7,
        FLYATTACK = 8,
        PENETRATE = 9,
        SWEEP = 10,
        ATTACK2 = 11,
        CAST2 = 12,
        COUNTER = 13,
        SPELL_USING = 14,
        SPELL_EFFECTIVE = 15,
        SPELL_HIT = 16,
        GLOBAL_DISSOLVE = 17,
        GLOBAL_FANBAN = 18,
        GLOBAL_BACKHAND = 19,
        FAN_LIGHT = 20,
        FAN_IDLE = 21,
        FAN_SPELLSELECTION = 22,
        FAN_READY = 23,
        FAN_GUIDE_NOTICE_STATIC = 24,
        KOUPAI_PUT = 25,
        KOUPAI_APPEAR = 26,
        KOUPAI_DIE = 27,
        SWEEP_PENETRATE = 28,
        PASSIVE_SPELL_LOOP = 29,
        PASSIVE_SPELL_END = 30,
        KOUPAI_DISAPPEAR = 31,
        KOUPAI_BORN = 32,
        READY_IDLE = 33,
        GLOBAL_BEDEVOUR = 34,
        AUDIO_PLAY = 35,
        GLOBAL_VICTIM_TARVEN_BLACKHOLE = 36,
        UIEFFECT_EFFECTIVE = 37,
        MagicCardEffect_None = 38,
        MagicCardEffect_Water = 39,
        MagicCardEffect_Fire = 40,
        MagicCardEffect_Wind = 41,
        MagicCardEffect_Earth = 42,
        MagicCardEffect_Wood = 43,
        MagicCardEffect_Metal = 44,
        MagicCardEffect_Sun = 45,
        MagicCardEffect_Moon = 46,
        MagicCardEffect_Soul = 47,
        MagicCardEffect_Thunder = 48,
        GLOBAL_PULLCARD_FATIGUE = 49,
        GLOBAL_HERO_DEAD = 50,
        FAN_SPELLSELECTION_BOSS = 51,
        RESULT_DEAD = 52,
        FAN_GUIDESELECTION = 53,
        FAN_GUIDESELECTION_BOSS = 54,
        KOUPAI_REMAIN = 55,
        FAN_GUIDE_NOTICE = 56,
        FAN_GUIDESELECTION_BLUE = 57,
        FAN_GUIDESELECTION_BLUE_BOSS = 58,
        GLOBAL_DISAPPEAR_BY_HUGE = 59,
        GLOBAL_APPEAR_BY_HUGE = 60,
        HUGE_EXIT = 61,
        MAX = 62,
    };

    /// The resource path released when the entity made from this builder is returned; set by the builder loader.
    std::string ResPath;
    /// Where a new entity is first placed; none leaves it where it was made.
    AUTHORED Ref<Battle::IHangType> initPosType;
    /// The sequence per tag; empty in a new asset.
    AUTHORED std::map<E_SEQTAG, Ref<Battle::ActionSequence>> SeqDefine;
    AUTHORED E_HITEFXSIZE hitEfxSize = E_HITEFXSIZE::SMALL;

    ActionSeqBuilder();
    ~ActionSeqBuilder() override;
};

}  // namespace QVClient
