/*
 * Turns a round's network actions into local ones and marks those that can be shown together.
 * `MergeActions` fills the action list, copies it to `resultList`, runs the passes over that copy
 * in order and clears it again, so the passes do their work inside that call. The skill pass
 * compares each skill with an earlier one; the attack pass pairs a flying unit's attack with one
 * from the same index on the other side. Script hooks, read at battle start and dropped at its
 * end, can adjust the skill rules.
 */
#include "battle/model/actions/battle_action_merge.h"

#include <algorithm>

#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "binding/lua_error.h"
#include "binding/lua_vm.h"
#include "core/log/qv_log.h"
#include "lua/qv_lua_manager.h"
#include "tables/card.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {

namespace {

using AttackType = Protocol::Action::AttackType;

Ref<Table::SkillsDefine> SkillRow(int32_t id) {
    return ZRTable::Instance()->card()->GetSkillsByID(id);
}

Ref<Table::BuffersDefine> BuffRow(int32_t id) {
    return ZRTable::Instance()->card()->GetBuffersByID(id);
}

// A hook at a dotted path of the scripts' globals; empty when the path holds no function.
BattleActionMerge::LuaCheckActionOverride ReadHook(std::string_view path) {
    Ref<binding::LuaVm> vm = QVLuaManager::Ins()->LuaEnv();
    if (!vm) return {};
    try {
        return vm->Get<BattleActionMerge::LuaCheckActionOverride>(path);
    } catch (const binding::LuaError&) {
        // A path without a function is no error: the empty hook leaves its caller with the
        // built-in answer.
        return {};
    }
}

}  // namespace

// A short vector that `summonType` searches from the front, despite the name.
const std::vector<Table::ActiveEffect> BattleActionMerge::serFilterTypeHashSet{
    Table::ActiveEffect::SpecialSummon,   Table::ActiveEffect::SummonHand, Table::ActiveEffect::SummonCopy,
    Table::ActiveEffect::CreateAndSummon, Table::ActiveEffect::Revive,     Table::ActiveEffect::SummonDeck};

// `MergeActions` runs the passes in the order they are added here.
BattleActionMerge::BattleActionMerge() {
    mergeMethodList.push_back(Bind(this, &BattleActionMerge::OnSkillMerge));
    mergeMethodList.push_back(Bind(this, &BattleActionMerge::OnFlyMonsterAttackMerge));
}

void BattleActionMerge::Init() {}

void BattleActionMerge::UnInit() {}

// The hooks are read once, so a function that a script defines later has no effect until this runs
// again.
void BattleActionMerge::InitOnBattleStart() {
    luaCheckSameTypeOverride = ReadHook("BattleActionMerge.LuaCheckSameTypeOverride");
    luaCheckPassiveMerge = ReadHook("BattleActionMerge.LuaCheckPassiveMerge");
    luaCheckSkillCanMergeOverride = ReadHook("BattleActionMerge.LuaCheckSkillCanMergeOverride");
}

// An empty hook counts as absent, so the built-in answers apply again and no script function is
// held past the battle.
void BattleActionMerge::UnInitOnBattleEnd() {
    luaCheckSameTypeOverride = {};
    luaCheckPassiveMerge = {};
    luaCheckSkillCanMergeOverride = {};
}

void BattleActionMerge::MergeActions(const std::vector<Ref<Protocol::Action>>& netActions, int32_t Round,
                                     Ref<QVActionList> actionList) {
    if (!actionList) {
        QVLog::Error("MergeActions: no action list for round {0}", Round);
        return;
    }
    auto target = actionList->Value();
    // The list owned what it held; dropping the references without returning them leaves them to the collector.
    target->clear();
    // Counts the actions kept, not the entries read, so it matches each action's place in
    // `target`: with an empty entry between two actions, they get 0 and 1.
    // `CheckIsSameTargetWithNext` uses `Index` as a position in `resultList` and depends on this.
    int32_t index = 0;
    for (const auto& netAction : netActions) {
        if (!netAction) {
            QVLog::Error("MergeActions: round {0} holds an empty action at {1}", Round, index);
            continue;
        }
        target->push_back(BattleUtils::ChangeLocalAction(*netAction, Round, index));
        ++index;
    }
    resultList.assign(target->begin(), target->end());
    // Copied: a script's hook could change the list of passes while they run.
    const std::vector<OnMerge> passes = mergeMethodList;
    for (const auto& pass : passes) {
        if (pass) pass();
    }
    // A working copy for the passes; clearing it keeps no references to this round's actions.
    resultList.clear();
    actionList->SetServerConfirmed();
}

// `None` also stands for "no effect seen yet", so order matters: `None` then `Move` gives true
// with `Move`, but `Move` then `None` gives false. An empty list gives true with `None`. On false,
// `type` holds the effect found before the mismatch.
bool BattleActionMerge::CheckSameBuffType(const std::vector<int32_t>& buffs, Table::ActiveEffect& type) {
    Table::ActiveEffect running = Table::ActiveEffect::None;
    for (int32_t id : buffs) {
        auto row = BuffRow(id);
        // A buff without a row has no known effect, so the skill's buffs cannot be shown to agree.
        if (!row) {
            type = running;
            return false;
        }
        const Table::ActiveEffect effect = row->ActiveEffect();
        if (running == Table::ActiveEffect::None) {
            running = effect;
        } else if (effect != running) {
            type = running;
            return false;
        }
    }
    type = running;
    return true;
}

// The buffs must agree within each skill and then between the two. Two skills without buffs agree
// on `None`, so the builder effect decides; 0 there matches nothing, not even another 0.
bool BattleActionMerge::CheckSameSkillType(Ref<Table::SkillsDefine> skill1, Ref<Table::SkillsDefine> skill2) {
    if (!skill1 || !skill2) return false;
    Table::ActiveEffect type1 = Table::ActiveEffect::None;
    Table::ActiveEffect type2 = Table::ActiveEffect::None;
    if (!CheckSameBuffType(*skill1->Buffers(), type1)) return false;
    if (!CheckSameBuffType(*skill2->Buffers(), type2)) return false;
    return type1 == type2 && skill1->SkillBuilderEffect() != 0 &&
           skill1->SkillBuilderEffect() == skill2->SkillBuilderEffect();
}

bool BattleActionMerge::CheckIsFixedSkillGroup(Ref<ClientAction> act) {
    if (!act) return false;
    auto skill = SkillRow(act->SkillId);
    return skill && BattleDataManager::Ins()->CheckIsFixedSkillGroup(skill->SkillBuilderEffect());
}

bool BattleActionMerge::CheckSameSkillTrigger(Ref<Table::SkillsDefine> skill1, Ref<Table::SkillsDefine> skill2) {
    return skill1 && skill2 && skill1->Trigger() == skill2->Trigger();
}

// False when the earlier action changes the slot that the later one attacks from, so that the two
// have to be shown in turn. Hits that are empty or have no buff row are passed over.
bool BattleActionMerge::CheckActionSerialized(Ref<ClientAction> prevAction, Ref<ClientAction> nextAction) {
    if (!prevAction || !nextAction) return false;
    const BattlePosPointer prevAttacker = prevAction->AttackerPointer();
    const BattlePosPointer nextAttacker = nextAction->AttackerPointer();
    // Describes the last hit that has a buff row: a move followed by a summon or another effect
    // counts as not moved.
    bool moved = false;
    const auto hits = prevAction->HitInfos();
    for (size_t i = 0; i < hits->size(); ++i) {
        const Ref<BattleActionHit> hit = hits->at(i);
        if (!hit) continue;
        auto buff = BuffRow(hit->bufferId);
        if (!buff) continue;
        const Table::ActiveEffect effect = buff->ActiveEffect();
        if (summonType(effect)) {
            // Something summoned onto the next attacker's slot may be that attacker itself, which
            // must appear before it acts. The previous attacker's own slot is exempt.
            if (!hit->fieldPointer.IsEqualTo(prevAttacker) && hit->fieldPointer.IsEqualTo(nextAttacker)) return false;
            moved = false;
        } else if (slotMoveType(effect)) {
            if (hit->fieldPointer.IsEqualTo(nextAttacker)) return false;
            moved = true;
        } else {
            moved = false;
        }
    }
    // The earlier action's own moves have already been found not to touch the next attacker's
    // slot, so this can find one only in the actions after it, up to and including the next.
    if (moved && CheckIsSameTargetWithNext(prevAction, nextAction)) return false;
    return true;
}

// Looser than `CheckSkillCanMerge`: a passive on either side or equal skill ids are enough, with
// no look at buffs or triggers. `OnSkillMerge` uses it to mark an action without linking it.
bool BattleActionMerge::CheckGroupId(Ref<ClientAction> a1, Ref<ClientAction> a2) {
    if (!a1 || !a2) return false;
    if (a1->IsPassive || a2->IsPassive || a1->SkillId == a2->SkillId) return true;
    auto skill1 = SkillRow(a1->SkillId);
    auto skill2 = SkillRow(a2->SkillId);
    if (!skill1 || !skill2) return false;
    return skill1->SkillBuilderEffect() != 0 && skill1->SkillBuilderEffect() == skill2->SkillBuilderEffect();
}

// `FlyAttack` is not accepted, so an attack that has been paired is not found again. Null gives
// false, which lets the attack pass step over empty entries.
bool BattleActionMerge::CheckIfAttackType(Ref<ClientAction> action) {
    if (!action) return false;
    return action->actionType == AttackType::Attack || action->actionType == AttackType::DualAttack ||
           action->actionType == AttackType::AttackFace;
}

// Neither action may be null, as both are used unchecked. Hero skills do not merge, nor does a
// passive with an active skill. Two passives need the same effect type and the script's consent,
// and skip the slot check that ends the active case.
bool BattleActionMerge::CheckSkillCanMerge(Ref<ClientAction> a1, Ref<ClientAction> a2) {
    if (BattleDataManager::IsHeroSkillIndex(a1->AttackerPointer().Index()) ||
        BattleDataManager::IsHeroSkillIndex(a2->AttackerPointer().Index())) {
        return false;
    }
    auto table = ZRTable::Instance()->card();
    if (a1->IsPassive) {
        if (!a2->IsPassive) return false;
        auto passive1 = table->GetPassiveSkillsByID(a1->SkillId);
        auto passive2 = table->GetPassiveSkillsByID(a2->SkillId);
        return passive1 && passive2 && passive1->PassiveEffectType() == passive2->PassiveEffectType() &&
               CheckPassiveMerge(a1, a2);
    }
    if (a2->IsPassive) return false;
    // Equal ids need no comparison of rows, so nothing is looked up for them.
    if (a1->SkillId != a2->SkillId) {
        auto skill1 = SkillRow(a1->SkillId);
        if (!skill1) {
            QVLog::Error(" CheckSkillMerge Failed! {0}", a1->SkillId);
            return false;
        }
        auto skill2 = SkillRow(a2->SkillId);
        if (!skill2) {
            QVLog::Error(" CheckSkillMerge Failed! {0}", a2->SkillId);
            return false;
        }
        if (!CheckSameSkillTrigger(skill1, skill2) || !CheckSameSkillType(skill1, skill2)) return false;
    }
    return CheckActionSerialized(a1, a2);
}

bool BattleActionMerge::CheckIsSameTargetWithNext(Ref<ClientAction> prevAction, Ref<ClientAction> nextAction) {
    const BattlePosPointer nextAttacker = nextAction->AttackerPointer();
    const int32_t last = static_cast<int32_t>(resultList.size()) - 1;
    // Walks back from the later action to the earlier one, both included: indices 2 and 5 examine
    // 5, 4, 3 and 2. The start is held to the last position; an empty `resultList` makes it -1 and
    // the loop does not run.
    for (int32_t i = std::min(nextAction->Index, last); i >= 0 && i >= prevAction->Index; --i) {
        const Ref<ClientAction> action = resultList[i];
        if (!action) continue;
        const auto hits = action->HitInfos();
        for (size_t h = 0; h < hits->size(); ++h) {
            const Ref<BattleActionHit> hit = hits->at(h);
            if (!hit) continue;
            auto buff = BuffRow(hit->bufferId);
            if (buff && slotMoveType(buff->ActiveEffect()) && hit->fieldPointer.IsEqualTo(nextAttacker)) return true;
        }
    }
    return false;
}

bool BattleActionMerge::summonType(Table::ActiveEffect type) {
    return std::ranges::find(serFilterTypeHashSet, type) != serFilterTypeHashSet.end();
}

bool BattleActionMerge::slotMoveType(Table::ActiveEffect type) {
    return type == Table::ActiveEffect::Control || type == Table::ActiveEffect::Move;
}

// Defaults to true because the hook can only take away: false keeps a mergeable pair from being
// linked.
bool BattleActionMerge::CheckSameTypeOverride(Ref<ClientAction> a1, Ref<ClientAction> a2) {
    return luaCheckSameTypeOverride ? luaCheckSameTypeOverride(a1, a2) : true;
}

bool BattleActionMerge::CheckPassiveMerge(Ref<ClientAction> a1, Ref<ClientAction> a2) {
    return luaCheckPassiveMerge ? luaCheckPassiveMerge(a1, a2) : true;
}

// Defaults to false because the hook can only add: it is asked after the built-in check has
// refused.
bool BattleActionMerge::CheckSkillCanMergeOverride(Ref<ClientAction> a1, Ref<ClientAction> a2) {
    return luaCheckSkillCanMergeOverride ? luaCheckSkillCanMergeOverride(a1, a2) : false;
}

// Walks the round once. `previous` is the skill that the next one is compared with, and
// `fixedGroup` tells whether a skill of a fixed group has been met since the last `FieldWarn`.
void BattleActionMerge::OnSkillMerge() {
    Ref<ClientAction> previous;
    bool fixedGroup = false;
    for (size_t i = 0; i < resultList.size(); ++i) {
        const Ref<ClientAction> action = resultList[i];
        if (!action) continue;
        if (action->actionType != AttackType::Skill) {
            // Any other action ends the run of skills, but only `FieldWarn` ends the fixed group.
            // A fixed-group skill after an attack can therefore still skip its cut-in.
            previous = nullptr;
            if (action->actionType == AttackType::FieldWarn) fixedGroup = false;
            continue;
        }
        const bool inFixedGroup = CheckIsFixedSkillGroup(action);
        // The first skill of a fixed group keeps its cut-in and sets the flag; later ones skip
        // theirs. A skill outside the group leaves the flag set.
        if (inFixedGroup && fixedGroup) {
            action->IsSkipCutin = true;
        } else {
            fixedGroup = fixedGroup || inFixedGroup;
        }
        bool mergeable = previous && CheckSkillCanMerge(previous, action);
        // The hook is asked even when there is no previous skill, so it can receive null as its
        // first argument. A true answer then has no effect, as the next test starts a new run.
        if (!mergeable && CheckSkillCanMergeOverride(previous, action)) mergeable = true;
        if (!mergeable || !previous) {
            previous = action;
            continue;
        }
        if (previous->AttackerPointer().IsEqualTo(action->AttackerPointer()) ||
            !CheckSameTypeOverride(previous, action)) {
            // `previous` stays as it is, so the following skill is compared with the same one
            // again.
            if (CheckGroupId(previous, action)) action->MarkAsSameUnitMerge();
        } else {
            action->MarkAsSameTypeMerge();
            // Makes a chain: when three skills of different attackers merge, the first takes the
            // second and the second takes the third.
            previous->MergeSameTypeAction(action);
            previous = action;
        }
    }
}

void BattleActionMerge::OnFlyMonsterAttackMerge() {
    auto manager = BattleDataManager::Ins();
    Ref<Battle::BattleFullField> field = manager->BattleFullField();
    if (!field) return;
    const int32_t n = static_cast<int32_t>(resultList.size());
    for (int32_t i = 0; i < n;) {
        const Ref<ClientAction> action = resultList[i];
        if (!CheckIfAttackType(action)) {
            ++i;
            continue;
        }
        BattlePosPointer attacker = action->AttackerPointer();
        Ref<Entity> entity = field->GetEntity(attacker);
        Ref<BattleUnitDataModel> model = entity ? manager->QueryCardDataModel(entity->EntityId()) : nullptr;
        Ref<ZRCard> card = Cast<ZRCard>(model);
        // Only this action has to come from a flying unit; the partner is chosen by slot and
        // attack type.
        if (!card || !card->IsFlyMonster()) {
            ++i;
            continue;
        }
        const int32_t side = manager->GetOpponentSide(attacker.ClientSide());
        // Later actions are tried first. With i = 2 and n = 6 this examines 3, 4 and 5; for the
        // last action the count is 0 and the search gives null at once.
        Ref<ClientAction> partner =
            GetSameIndexNormalAttack(side, attacker.Index(), FlyMergeTranverseConfig{i + 1, n - i - 1, false});
        if (!partner)
            partner = GetSameIndexNormalAttack(side, attacker.Index(), FlyMergeTranverseConfig{i, i + 1, true});
        if (!partner) {
            ++i;
            continue;
        }
        partner->actionType = AttackType::FlyAttack;
        action->actionType = AttackType::FlyAttack;
        i += 2;
    }
}

Ref<ClientAction> BattleActionMerge::GetSameIndexNormalAttack(int32_t BattleSide, int32_t BattleIndex,
                                                              FlyMergeTranverseConfig config) {
    if (config.Count == 0 || config.StartIndex < 0) return nullptr;
    const BattlePosPointer wanted(BattleSide, BattleIndex);
    const int32_t step = config.Reverse ? -1 : 1;
    const int32_t size = static_cast<int32_t>(resultList.size());
    int32_t position = config.StartIndex;
    // Empty entries use up the count too. The bounds on `position` end the search when the count
    // reaches past either end of the list.
    for (int32_t examined = 0; examined < config.Count && position >= 0 && position < size;
         ++examined, position += step) {
        const Ref<ClientAction> action = resultList[position];
        if (!action) continue;
        // A `FieldWarn` is a border in both directions: attacks on different sides of it are not
        // paired.
        if (action->actionType == AttackType::FieldWarn) return nullptr;
        if (action->AttackerPointer().IsEqualTo(wanted) && CheckIfAttackType(action)) return action;
    }
    return nullptr;
}

}  // namespace QVClient::Battle
