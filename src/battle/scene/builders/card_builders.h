// The builders of cards and heroes: what a unit, hero, spell or hero-skill card looks like on the board.

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assets/sound/hero_voice.h"
#include "battle/scene/builders/action_seq_builder.h"

namespace QVClient {

/// The model quality whose path `ModelUnitCardBuilder.QualityModelAssetPath` gives.
enum class E_MODEL_QUALITY_TYPE : int32_t {
    HIGH = 0,
    MID = 1,
    LOW = 2,
};

/// The material class of a unit, by which hit sounds are chosen. `Max` means none.
enum class E_VICTIM_TYPE : int32_t {
    None = 0,
    Body = 1,
    Wood = 2,
    Stone = 3,
    Virtual = 4,
    Metal = 5,
    Max = 6,
};

/// The kinds of line a hero speaks; scripts pass them by number.
enum class E_HEROVOICE : int32_t {
    /// The hero's introduction at the versus show.
    Intro_1 = 0,
    /// The enemy's answer to an introduction by the same hero.
    IntroRespond_Mirror = 1,
    /// Like `BattleWin_1`, it cuts off every line still queued.
    Concede = 2,
    UltraReady = 3,
    UltraUse = 4,
    /// The three lines of a deployment that takes long, each after its clip's wait time.
    Thinking_1 = 5,
    Thinking_2 = 6,
    RunningOutOfTime = 7,
    Error_Generic = 8,
    Error_AlmostOutOfCard = 9,
    Error_OutOfCard = 10,
    Error_HandFull = 11,
    Error_FieldFull = 12,
    Error_NotEnoughMana = 13,
    Error_CantPush = 15,
    Error_NotAvalidTarget = 16,
    BattleWin_1 = 25,
    /// The enemy's answer naming the own hero, chosen by the versus-talk row of the pair.
    IntroRespond_HeroName = 26,
};

class SpellBuilder;

class CardBuilder : public ActionSeqBuilder {
public:
    /// The hero's cast tag per spell effect type, indexed by `SpellBuilder::E_SPELLEFFECTTYPE`.
    AUTHORED std::vector<E_SEQTAG> castActionList;
    AUTHORED float HUDHeight = 0;
    AUTHORED float HUDTipHeight = 0;
};

class ModelUnitCardBuilder : public CardBuilder {
public:
    /// The model template used when no path is given for the current quality.
    AUTHORED std::string ModelAssetPath;
    AUTHORED std::map<E_MODEL_QUALITY_TYPE, std::string> QualityModelAssetPath;
    AUTHORED E_VICTIM_TYPE VictimType = E_VICTIM_TYPE::None;
};

class CreatureBuilder : public ModelUnitCardBuilder {};

class HeroBuilder : public ModelUnitCardBuilder {
public:
    AUTHORED std::map<E_HEROVOICE, std::vector<AudioClipSetting>> heroVoice;
};

/// A spell (magic) card. An entity built from exactly this type is a magic card.
class SpellBuilder : public CardBuilder {
public:
    enum class E_SPELLEFFECTTYPE : int32_t {
        TYPE_1 = 0,
        TYPE_2 = 1,
        MAX = 2,
    };

    AUTHORED E_SPELLEFFECTTYPE spellCardEffectType = E_SPELLEFFECTTYPE::TYPE_1;
};

/// A hero-skill (ultimate) card; it has no settings of its own.
class UltraBuilder : public CardBuilder {};

}  // namespace QVClient
