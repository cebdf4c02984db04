/*
 * Plays passive skills by starting the spell effects of merged actions together, and applies the
 * abilities given by a skill merged into an earlier one. DoPassive starts a parallel action,
 * gathers the actions of the same group, then runs one sub-routine for each builder and action it
 * can pair; ProcessAbility chooses damage or healing for a single hit. mListSubCo and
 * mParellelHanders hold the running routines, and both are waited for before the effect entities
 * are cleared. The second act needs no such wait: it looks at the first hit and fires one event.
 */
#include "battle/acts/main/battle_main_passive_skill.h"

#include "battle/flow/client_action.h"
#include "battle/hud/battle_api.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "core/log/qv_log.h"
#include "tables/rows/skills.h"

namespace QVClient::Battle {

std::string BattleMainPassiveSkill::CoTag() const {
    return "BattleMainPassiveSkill";
}

RoutineHandle BattleMainPassiveSkill::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    // Read into a local first, because the std::move(action) in the call below could empty the
    // action before another argument reads it.
    const BattlePosPointer attack = action->AttackerPointer();
    return TimingMgr::RunBattleFiber(DoPassive(attack, std::move(action), std::move(bf)));
}

void BattleMainPassiveSkill::OnReturnToPool() {
    BattleMainSkillCast::OnReturnToPool();
    passiveBuilder = nullptr;
}

Routine BattleMainPassiveSkill::DoPassive(BattlePosPointer attack, Ref<ClientAction> action, Ref<BattleFullField> bf) {
    // A sub-act, such as the parallel one started below, lets the current frame end before it does
    // anything.
    if (!_mbIfMainAction()) co_yield TimingMgr::WaitEndOfFrame();
    if (action->parllelPlayedAction) {
        const Ref<BattleMainPassiveSkill> parallel =
            BattleAPI::PlayFiber<BattleMainPassiveSkill>(action->parllelPlayedAction, mActionList(), true);
        // Kept apart from mListSubCo, so the parallel act runs beside this act's effects and is
        // waited for only after them.
        mParellelHanders.push_back(parallel->CurrentHandler());
    }
    mSameGroupAction.push_back(action);
    GetNextSameGroupActionList(action);
    co_yield WaitForSubCo();

    // Without a caster no effect plays, but the parallel act is still waited for and clearEntity
    // still runs.
    if (const Ref<Entity> caster = bf ? bf->GetEntity(attack) : nullptr) {
        // Every spell effect starts in this same step.
        for (size_t p = 1;; ++p) {
            Ref<ClientAction> effectAction;
            Ref<SpellEffectBuilder> builder;
            if (selectBuilderAndActionByIndex(static_cast<int32_t>(p), effectAction, builder)) {
                mListSubCo.push_back(
                    TimingMgr::RunBattleFiber(playBuilderWithAction(effectAction, builder, caster, bf)));
            }
            // Positions count from 1 and the test follows the body, so position 1 is tried even
            // with an empty list. With 3 builders and 2 actions, p = 1 and p = 2 are tried; then p
            // + 1 = 3 exceeds 2 and the loop ends.
            if (p + 1 > mListEffectBuilder.size() || p + 1 > mSameGroupAction.size()) break;
        }
    }
    if (!mListSubCo.empty()) co_yield WaitForSubCo();
    if (!mParellelHanders.empty()) co_yield waitForSubCoList(mParellelHanders);
    // The effect entities would otherwise stay registered until the battle's entities are cleared.
    clearEntity(nullptr, attack, true);
}

RoutineHandle BattleMainPassiveSkill::ProcessAbility(Ref<Entity> attackEntity, Ref<Entity> efxEntity,
                                                     Ref<BattleFullField> bf, Ref<ClientAction> action,
                                                     int32_t HitIndex, bool bIfPlayHitInfo, bool&) {
    const Ref<BattleActionHit> hit = action->HitInfos()->at(HitIndex);
    // A null hit, or a bufferId without a passive row, starts nothing: the caller gets an empty
    // handle.
    if (!hit || !BattleUtils::GetPassiveSkillsDefine(hit->bufferId)) return {};
    if (BattleUtils::GetPassiveEffectTypeById(hit->bufferId) == Table::PassiveEffectType::Burnt) {
        return TimingMgr::RunBattleFiber(
            processDamage(attackEntity, efxEntity, bf, action, hit, bIfPlayHitInfo, HitIndex));
    }
    return TimingMgr::RunBattleFiber(processRestoreHP(hit));
}

std::string BattleMainProcessSkillAbility::CoTag() const {
    return "BattleMainProcessSkillAbility";
}

RoutineHandle BattleMainProcessSkillAbility::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField> bf) {
    const BattlePosPointer attack = action->AttackerPointer();
    return ProcessAbility(attack, std::move(bf), std::move(action));
}

void BattleMainProcessSkillAbility::OnReturnToPool() {
    BattleCoActBase::OnReturnToPool();
}

RoutineHandle BattleMainProcessSkillAbility::ProcessAbility(BattlePosPointer attack, Ref<BattleFullField> bf,
                                                            Ref<ClientAction> action) {
    const auto hits = action->HitInfos();
    if (hits->empty()) return {};
    // A missing attacker does not stop the act, since the event is built from the hit alone.
    const Ref<Entity> attacker = bf && attack.IsValid() ? bf->GetEntity(attack) : nullptr;
    const Ref<BattleActionHit> first = hits->front();
    const Ref<Table::BuffersDefine> row = first ? BattleUtils::GetBuffersDefine(first->bufferId) : nullptr;
    // Later hits of the action are not looked at, even when the first one gives no abilities.
    if (!row || row->ActiveEffect() != Table::ActiveEffect::GiveAbilities) return {};
    return TimingMgr::RunBattleFiber(processGiveAbility(attacker, bf, action, first));
}

Routine BattleMainProcessSkillAbility::processGiveAbility(Ref<Entity>, Ref<BattleFullField>, Ref<ClientAction>,
                                                          Ref<BattleActionHit> hitInfo) {
    BattleAPI::FireEventAddBuffer(hitInfo->fieldPointer, hitInfo->abilitie);
    co_return;
}

}  // namespace QVClient::Battle
