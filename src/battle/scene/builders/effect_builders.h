// The builders of effects: a spell's or skill's effect as the skill cast plays it, and the lasting effect of a buff.

#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "battle/scene/builders/action_seq_builder.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"

namespace QVClient {

/// A yes-or-no setting stored with yes first.
enum class E_COMMONBOOL : int32_t {
    YES = 0,
    NO = 1,
};

class EffectBuilder : public ActionSeqBuilder {};

/// The lasting effect of a buff on a unit: its icon, how the HUD shows it and how it tints the unit's materials.
class ContinuedEffectBuilder : public EffectBuilder {
public:
    enum class E_BUFFTYPE : int32_t {
        BUFF = 0,
        DEBUFF = 1,
    };
    enum class E_BUFFHUDTYPE : int32_t {
        HIDE = 0,
        STATUS = 1,
        ABILITY = 2,
    };
    enum class E_BUFFEFFECTMODE : int32_t {
        NONE = 0,
        MODE1 = 1,
        MODE2 = 2,
    };

    /// The shader keyword of a material mode: "_BUFFMODE_TYPE1", "_BUFFMODE_TYPE2", or empty for any other mode.
    static std::string GetKeyWordByBuffMatMode(E_BUFFEFFECTMODE mode);

    /// Stored with the asset; nothing reads it.
    AUTHORED int32_t EffectChanel = 0;
    AUTHORED std::string BuffIconPath;
    AUTHORED E_BUFFTYPE buffType = E_BUFFTYPE::BUFF;
    AUTHORED E_BUFFHUDTYPE hudType = E_BUFFHUDTYPE::HIDE;
    AUTHORED E_BUFFEFFECTMODE buffMatMode = E_BUFFEFFECTMODE::NONE;
    AUTHORED engine::Color buffColor;
    AUTHORED float buffIntensity = 0;
    AUTHORED engine::Curve buffEffectCurve;
};

/// The effect of a spell or skill, as the skill-cast act plays it.
class SpellEffectBuilder : public EffectBuilder {
public:
    enum class E_EffectType : int32_t {
        NORMAL = 0,
        AOE = 1,
        POPUP = 2,
        FIRSTHIT_SPURT = 3,
    };
    enum class E_UltraCutinType : int32_t {
        DEFAULT = 0,
        SPEEDUP = 1,
    };

    /// The bounds of the pause after each hit. A draw of 0 or less means no pause.
    struct MinMaxFloat {
        AUTHORED float minInterval = 0;
        AUTHORED float maxInterval = 0;

        /// No pause.
        static const MinMaxFloat NotPlayInterval;
        /// Both bounds the lowest float: the act waits for the hit's routine instead of a time.
        static const MinMaxFloat WaitEventInterval;

        /// Both bounds equal the given values exactly.
        bool IsEqualTo(float min, float max) const;
        /// A uniformly random value between the bounds, both included.
        float GenInterval() const;
    };

    struct UltraCutin {
        AUTHORED std::string blueprintPath;
        /// Seconds the act waits for the cut-in.
        AUTHORED float playTime = 0;
    };

    AUTHORED E_EffectType effectType = E_EffectType::NORMAL;
    AUTHORED E_COMMONBOOL playHitEfx = E_COMMONBOOL::YES;
    AUTHORED bool waitForHitEvent = false;
    AUTHORED MinMaxFloat hitWaitInterval;
    /// A global sequence the effect entity also plays on its targets; `INVALID` for none.
    AUTHORED E_SEQTAG GlobalPlayOnVictim = E_SEQTAG::INVALID;
    AUTHORED bool waitIfSummonEfx = false;
    AUTHORED std::map<E_UltraCutinType, UltraCutin> ultraCutin;
    /// The tag the caster plays to cast in place of `CAST`; `INVALID` for none.
    AUTHORED E_SEQTAG hugeCastSeqTag = E_SEQTAG::INVALID;
    AUTHORED bool disappearDeploy = false;
    AUTHORED bool skipCastSeq = false;
};

}  // namespace QVClient
