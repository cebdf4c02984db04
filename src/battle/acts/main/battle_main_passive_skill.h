// The acts of the skill actions that are not cast: a passive skill that fired, whose merged spell effects all play at
// once with no cast, tip or cut-in; and a skill merged into the one before it of the same unit, of which only a
// give-abilities hit is left to apply.

#pragma once

#include "battle/acts/main/battle_main_skill_cast.h"

namespace QVClient::Battle {

class BattleMainPassiveSkill : public BattleMainSkillCast {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;
    /// A burn hurts; every other passive hit heals. `playCombo` is left as it is.
    RoutineHandle ProcessAbility(Ref<Entity> attackEntity, Ref<Entity> efxEntity, Ref<BattleFullField> bf,
                                 Ref<ClientAction> action, int32_t HitIndex, bool bIfPlayHitInfo,
                                 bool& playCombo) override;

    Routine DoPassive(BattlePosPointer attack, Ref<ClientAction> action, Ref<BattleFullField> bf);

protected:
    void OnReturnToPool() override;

    Ref<SpellEffectBuilder> passiveBuilder;
};

class BattleMainProcessSkillAbility : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;
    /// The routine that applies the first hit when it gives abilities; an invalid handle otherwise.
    RoutineHandle ProcessAbility(BattlePosPointer attack, Ref<BattleFullField> bf, Ref<ClientAction> action);

protected:
    void OnReturnToPool() override;

private:
    static Routine processGiveAbility(Ref<Entity> attackEntity, Ref<BattleFullField> bf, Ref<ClientAction> action,
                                      Ref<BattleActionHit> hitInfo);
};

}  // namespace QVClient::Battle
