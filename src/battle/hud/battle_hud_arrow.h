// The targeting arrow between a caster and its target on the board. It follows both ends, and fades to the background
// while another arrow is in front.

#pragma once

#include "battle/hud/pooled_mb.h"
#include "core/runtime/prelude.h"

namespace QVClient::Scope {
class QVScope;
}

namespace QVClient::Battle {

class BattleHUDArrow : public BattleHUDUIBase {
public:
    /// Sets both ends, lays the arrow out once and listens in "globe.battle.Arrow.{0}" for slot moves and removed
    /// entities.
    void InitHUDArrow(Ref<Transform> caster, Ref<Transform> target);
    /// The background look: the tint's alpha times `transparency`.
    void SetTransparency();
    void ResetTransparency();

    AUTHORED float transparency = 0.5f;
    Ref<Transform> CasterTrans;
    Ref<Transform> TargetTrans;
    Ref<Scope::QVScope> evtScope;
};

}  // namespace QVClient::Battle
