// The builders of board objects: slot tiles, face-down cards, the spell-target marker, environment sounds, and the UI
// effect of a hand card being played.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/scene/builders/action_seq_builder.h"

namespace QVClient {

class MiscBuilder : public ActionSeqBuilder {};

/// The slot tile.
class FanBuilder : public MiscBuilder {};

class EnvAudioBuilder : public MiscBuilder {
public:
    /// The template of an environment sound source, copied for each entity.
    AUTHORED Ref<SceneObject> audioBlueprint;
};

/// The face-down card model, in a common and a cut-in (hero card) form.
class KouPaiBuilder : public MiscBuilder {
public:
    enum class KouPaiUseType : int32_t {
        common = 1,
        cutin = 2,
    };

    struct KouPaiInfo {
        AUTHORED std::string modelPath;
        AUTHORED KouPaiUseType useType = KouPaiUseType::common;
    };

    /// The model path of the first entry of that use type; "" when there is none.
    std::string GetKouPaiPath(int32_t useType);

    AUTHORED std::vector<KouPaiInfo> KouPaiInfoList;
};

/// The marker shown while a spell's target is chosen; no settings of its own.
class SpellSelectionBuilder : public MiscBuilder {};

/// The UI effect of a hand card being played; its sequences hold the element effects under the `MagicCardEffect_` tags.
class UIEffectBuilder : public ActionSeqBuilder {
public:
    /// The sequence under `MagicCardEffect_None` + `effectIndex`; logs and gives none when there is none.
    Ref<Battle::ActionSequence> GetMagicCardShowSequence(int32_t effectIndex);
};

}  // namespace QVClient
