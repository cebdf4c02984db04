// The sub-procedures that show special cards outside the draw: a spell card being played, and a side's hero-skill
// card kept in step with its hero's skill after a hero change, with the banner of a skill that has just become ready.
//
//   co_yield TimingMgr::WaitUntilDone(BattleAPI::StarShowMagicCardAction(card, pointer));

#pragma once

#include <cstdint>

#include "battle/acts/battle_co_sub_base.h"
#include "battle/model/board/battle_pos_pointer.h"

namespace Table {
class HeroeUniqueSkillsDefine;
}

namespace QVClient::Battle {

class BattlePlayerData;
class ZRCard;

/// A face-up card plays its side's spell show with its element effect, then goes back to its pool.
class BattleSubShowMagicCard : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string sName, Ref<ZRCard> card, BattlePosPointer posPointer);

        Ref<ZRCard> card;
        BattlePosPointer posPointer;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
};

class BattleSubShowHeroSkillCard : public BattleCoSubBase {
public:
    struct Param : ISubCoParam {
        Param(std::string sName, int32_t battleSide);

        int32_t battleSide = 0;
    };

    std::string CoTag() const override;
    NO_SCRIPT Routine DoExcecute(Boxed<ISubCoParam> param) override;
    /// Removes a hero-skill card that belongs to another skill and makes the right one, unless a use-type skill is
    /// still cooling down.
    static Routine TryReplaceSkillCard(int32_t battleSide, Ref<BattlePlayerData> playerData,
                                       Ref<Table::HeroeUniqueSkillsDefine> skill);
    /// The skill-ready banner; it outlives the show that starts it.
    static Routine ShowSkillCardRead(int32_t battleSide);
};

}  // namespace QVClient::Battle
