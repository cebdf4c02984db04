// The sub-procedure that presents one hit of a special summon: the card is put on its position (or, summoned into the
// hand from elsewhere, thrown to the hand), its hand card plays the skill's UI effect, the skill's effect entity plays
// on the new unit, and the unit shows itself with its call sequence before it idles.
//
//   co_yield TimingMgr::WaitUntilDone(BattleAPI::StartSubSummonCo(actionIndex, hitIndex, skillId, efx, hit));

#pragma once

#include <optional>

#include "battle/acts/battle_co_sub_base.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/board/battle_pos_pointer.h"

namespace Table {
class BuffersDefine;
}  // namespace Table

namespace QVClient::Battle {

class Entity;

class BattleSubSummon : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string sName, int32_t skillId, Ref<Entity> efx, Ref<BattleActionHit> hit);

        /// The skill's effect entity; may be none.
        Ref<Entity> efxEntity;
        /// The skill, and the key of its buff row.
        int32_t SkillId = 0;
        Ref<BattleActionHit> hitInfo;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
    /// Puts the summoned card on the position, taking off whatever stands there; invalid when nothing is put.
    RoutineHandle SpecialSummon(int32_t SkillId, BattlePosPointer summoneePtr, std::optional<BattleActionCard> card);

    /// Where this run summons to.
    BattlePosPointer summoneePointer;

protected:
    void OnReturnToPool() override;

private:
    /// Plays the buff row's UI effect from the summoned card's hand card, or from one made for it.
    Routine PlayHandCardEffect(Ref<Table::BuffersDefine> buff, Ref<BattleActionHit> hit);
};

}  // namespace QVClient::Battle
