// The act of units being born: at one or two positions the slot tile lights, the face-down card goes, the unit plays
// its call and its HUD and buffs appear; a magic or hero-skill card then takes effect and is shown.

#pragma once

#include <vector>

#include "battle/acts/battle_co_act_base.h"

namespace QVClient::Battle {

class BattleActionAbilities;

class BattleMainBorn : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

    /// The ability block of the first hit on the position's side, and the index it shows the unit at: that hit's
    /// field index, or the position's own index without such a hit.
    Ref<BattleActionAbilities> GetAbilities(BattlePosPointer pointer, const std::vector<Ref<BattleActionHit>>& hitList,
                                            int32_t& showIndex);
    /// Presents the birth at a position and answers the entity born, or none.
    Ref<Entity> tryPlayBornCombo(BattlePosPointer pointer, Ref<BattleFullField> board,
                                 Ref<BattleActionAbilities> abilities, int32_t showIndex);
    void tryShowSpellCard(Ref<Entity> entity, BattlePosPointer pointer);
    /// A spell or ultra card takes effect, with the global tile sequence when there is one.
    Routine startGlobalSpellCard(BattlePosPointer pointer, Ref<Entity> entity);

private:
    Routine Born(BattlePosPointer attack, BattlePosPointer victim, Ref<BattleFullField> board,
                 std::vector<Ref<BattleActionHit>> hitList);
};

}  // namespace QVClient::Battle
