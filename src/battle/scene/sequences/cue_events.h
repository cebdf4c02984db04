// The sequence events that tell others something happened: a hit point reached, and a legacy cue (camera, cut-in,
// timeline, UI interaction, sound, transparency) passed to whoever listens.

#pragma once

#include <cstdint>
#include <string>

#include "battle/scene/builders/global_builder.h"
#include "battle/scene/sequences/action_sequence.h"
#include "battle/scene/sequences/sequence_events.h"

namespace QVClient::Battle {

/// On enter, fires event 17 with the caster, its target, its host and its area targets.
class HitEvent : public ActionSeqEvent {
public:
    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;
    /// Does nothing.
    void OnReverseEnter(ActionWorkingData& wd, int32_t evtId) override;

    AUTHORED int32_t HitIndex = 0;
    /// The hit effects of this hit.
    AUTHORED Ref<HitEffectInfo> hitEfxInfo;
    AUTHORED E_ATTACK_TYPE attackType = E_ATTACK_TYPE::None;
};

/// On enter, fires event 19 with its values and the caster.
class LegacyEvent : public ActionSeqEvent {
public:
    void OnEnter(ActionWorkingData& wd, int32_t evtId) override;

    AUTHORED E_LEGACYEVENTTYPE legacyType = E_LEGACYEVENTTYPE::CAMERA;
    AUTHORED float PlayTime = 0;
    AUTHORED std::string Value;
    AUTHORED std::string Dummy;
};

}  // namespace QVClient::Battle
