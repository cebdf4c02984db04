// The intake of a round's server actions: it turns each wire action into a client action and runs the merge passes
// that mark which skills play together and which attacks of flying units play as a pair. Scripts may refine the
// merge through three optional hooks read at battle start.
//
//   BattleActionMerge::Ins()->MergeActions(message.actions, roundNum, round->ActActionList());

#pragma once

#include <vector>

#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
#include "tables/rows/skills.h"

namespace Protocol {
class Action;
}  // namespace Protocol

namespace Table {
class SkillsDefine;
}  // namespace Table

namespace QVClient::Battle {

class ClientAction;
class QVActionList;

class BattleActionMerge : public QVSingleton<BattleActionMerge>, public IBattleInitFunc {
public:
    /// One merge pass over `resultList`.
    using OnMerge = Delegate<void()>;
    /// A script's answer for two actions.
    using LuaCheckActionOverride = Delegate<bool(Ref<ClientAction>, Ref<ClientAction>)>;

    /// Where to look for a flying unit's partner attack.
    struct FlyMergeTranverseConfig {
        int32_t StartIndex = 0;
        /// The most positions examined.
        int32_t Count = 0;
        /// True walks toward the start of the list.
        bool Reverse = false;
    };

    /// The summoning buff effects, which keep the next skill's attacker apart.
    static const std::vector<Table::ActiveEffect> serFilterTypeHashSet;

    /// Adds the skill pass, then the flying-unit pass.
    BattleActionMerge();

    /// Does nothing.
    void Init() override;
    /// Does nothing.
    void UnInit() override;
    /// Reads the three hooks from the Lua globals.
    void InitOnBattleStart() override;
    /// Drops the hooks.
    void UnInitOnBattleEnd() override;

    /// Empties `actionList`, fills it with the round's converted actions, merges them and marks the list confirmed by
    /// the server.
    void MergeActions(const std::vector<Ref<Protocol::Action>>& netActions, int32_t Round,
                      Ref<QVActionList> actionList);
    bool CheckSameBuffType(const std::vector<int32_t>& buffs, Table::ActiveEffect& type);
    bool CheckSameSkillType(Ref<Table::SkillsDefine> skill1, Ref<Table::SkillsDefine> skill2);
    bool CheckIsFixedSkillGroup(Ref<ClientAction> act);
    bool CheckSameSkillTrigger(Ref<Table::SkillsDefine> skill1, Ref<Table::SkillsDefine> skill2);
    /// False when the next action's attacker depends on what the previous one does to the board.
    bool CheckActionSerialized(Ref<ClientAction> prevAction, Ref<ClientAction> nextAction);
    bool CheckGroupId(Ref<ClientAction> a1, Ref<ClientAction> a2);
    /// `Attack`, `DualAttack` or `AttackFace`.
    bool CheckIfAttackType(Ref<ClientAction> action);

    std::vector<OnMerge> mergeMethodList;

private:
    bool CheckSkillCanMerge(Ref<ClientAction> a1, Ref<ClientAction> a2);
    bool CheckIsSameTargetWithNext(Ref<ClientAction> prevAction, Ref<ClientAction> nextAction);
    bool summonType(Table::ActiveEffect type);
    bool slotMoveType(Table::ActiveEffect type);
    /// True without a hook.
    bool CheckSameTypeOverride(Ref<ClientAction> a1, Ref<ClientAction> a2);
    /// True without a hook.
    bool CheckPassiveMerge(Ref<ClientAction> a1, Ref<ClientAction> a2);
    /// False without a hook; a true answer allows the merge.
    bool CheckSkillCanMergeOverride(Ref<ClientAction> a1, Ref<ClientAction> a2);
    void OnSkillMerge();
    void OnFlyMonsterAttackMerge();
    Ref<ClientAction> GetSameIndexNormalAttack(int32_t BattleSide, int32_t BattleIndex, FlyMergeTranverseConfig config);

    LuaCheckActionOverride luaCheckSameTypeOverride;
    LuaCheckActionOverride luaCheckPassiveMerge;
    LuaCheckActionOverride luaCheckSkillCanMergeOverride;
    std::vector<Ref<ClientAction>> resultList;
};

}  // namespace QVClient::Battle
