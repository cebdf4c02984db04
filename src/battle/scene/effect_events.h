// The sequence events that create effects: the base of the world and UI effect events.

#pragma once

#include <cstdint>
#include <string>

#include "battle/scene/action_sequence.h"
#include "battle/scene/hang_types.h"

namespace QVClient::Battle {

/// On enter, creates a common effect for the caster; one controlled by logic is stopped with its sequence instance.
class EffectEventBase : public ActionSeqEvent {
public:
    /// Which parent the effect's object gets.
    enum class E_EFXPARENT : int32_t {
        UI = 0,
        WORLD = 1,
    };

    virtual E_EFXPARENT GetEfxParent() = 0;

    AUTHORED std::string blueprintPath;
    AUTHORED Ref<IHangType> HangType;
    AUTHORED bool controlByLogic = false;
    AUTHORED bool waitParticlesDie = false;
    AUTHORED bool chainEffet = false;
    AUTHORED bool UpdateScaleOnlyStart = false;
};

}  // namespace QVClient::Battle
