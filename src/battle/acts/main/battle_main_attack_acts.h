// The acts of one unit striking others: a rush at a unit, a collision of two units between the camps, a strike at the
// enemy hero, and a run of flying strikes played at once. The server has decided every outcome; the acts start the
// entities' procedures and the hit effects and sounds, which meet at the striker's hit point.

#pragma once

#include <vector>

#include "battle/acts/battle_co_act_base.h"

namespace QVClient::Battle {

/// A unit rushes at a unit and strikes it; the struck units take the blow, the main target may strike back.
class BattleMainAttack : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

private:
    Routine Attack(Ref<ClientAction> action, Ref<BattleFullField> board);
};

/// The units at the two positions rush at each other, meet between the camps and strike each other.
class BattleMainCollide : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;
    /// Starts one strike of the collision and answers its time-out.
    float ArrangeCollideProc(Ref<Entity> attackEntity, Ref<Entity> targetEntity, BattlePosPointer attackPtr,
                             BattlePosPointer victimPtr, Ref<ClientAction> action, int32_t hitIndex);

private:
    Routine CollideSimutaneously(Ref<ClientAction> action, Ref<BattleFullField> board);
    /// Units of two different places, such as a front unit and the back unit of its lane whose front place is empty,
    /// meet halfway between their own places, and each goes back to its own: the board's lists by one index would
    /// leave one of them standing on the place of the other's index.
    void MeetBetween(BattleFullField& board, BattlePosPointer posA, BattlePosPointer posB);
};

/// A unit readies and strikes the enemy hero.
class BattleMainAttackFace : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

private:
    Routine AttackFace(Ref<ClientAction> action, Ref<BattleFullField> board);
};

/// A run of consecutive flying strikes, each played as an attack, all at once.
class BattleMainFlyAttack : public BattleCoActBase {
public:
    std::string CoTag() const override;
    RoutineHandle DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) override;

protected:
    void OnReturnToPool() override;

private:
    Routine FlyAttack(Ref<ClientAction> action, Ref<BattleFullField> board);

    Ref<List<Ref<ClientAction>>> flyAttackList = MakeList<Ref<ClientAction>>();
};

}  // namespace QVClient::Battle
