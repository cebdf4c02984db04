// The action walk: each action of a list plays as the act of its kind, and the next waits until that act has ended.

#include <array>

#include "battle/acts/battle_co_act_base.h"
#include "battle/acts/battle_main_change_card.h"
#include "battle/acts/battle_main_discard.h"
#include "battle/acts/battle_main_pull_card.h"
#include "battle/acts/battle_main_round_acts.h"
#include "battle/acts/battle_main_talk.h"
#include "battle/acts/battle_main_twinkle.h"
#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/model/battle_utils.h"
#include "core/log/qv_log.h"
#include "engine/object/log.h"
#include "lua/qv_lua_manager.h"

namespace QVClient::Battle {
namespace {

using AttackType = Protocol::Action::AttackType;
using ActionState = ClientAction::E_CLIENTACTIONSTATE;

/// Starts the act of one action as a main act, or answers none when the action has nothing to show.
using ActLaunch = Ref<BattleCoActBase> (*)(const Ref<ClientAction>& action, const Ref<QVActionList>& list);

template <class T>
Ref<BattleCoActBase> Play(const Ref<ClientAction>& action, const Ref<QVActionList>& list) {
    return BattleCoActBase::PlayFiber<T>(action, list, false);
}

/// A skill merged into another is played by that one, and one merged into a skill of its own unit shows only its
/// ability.
Ref<BattleCoActBase> PlaySkill(const Ref<ClientAction>& action, const Ref<QVActionList>&) {
    if (action->IfActionNeedPlay()) {
        if (action->IsPassive) {
            // TODO(wire): BattleMainPassiveSkill, return Play<BattleMainPassiveSkill>(action, list)
        } else {
            // TODO(wire): BattleMainSkillCast, return Play<BattleMainSkillCast>(action, list)
        }
        return nullptr;
    }
    if (action->IfNeedProcessAbilityExtra()) {
        // TODO(wire): BattleMainProcessSkillAbility, return Play<BattleMainProcessSkillAbility>(action, list)
        return nullptr;
    }
    return nullptr;
}

Ref<BattleCoActBase> PlayTalk(const Ref<ClientAction>& action, const Ref<QVActionList>& list) {
    if (!action->talk) {
        QVLog::Error("action.talk is null,skill id={0}", action->SkillId);
        return nullptr;
    }
    return Play<BattleMainTalk>(action, list);
}

/// One entry for each kind, in the order of `AttackType`; none where the kind shows nothing.
constexpr std::array<ActLaunch, 32> kActs = {
    nullptr,  // TODO(wire): BattleMainBorn, Play<BattleMainBorn>
    nullptr,  // TODO(wire): BattleMainAttack, Play<BattleMainAttack>
    nullptr,  // TODO(wire): BattleMainCollide, Play<BattleMainCollide>
    nullptr,  // TODO(wire): BattleMainAttackFace, Play<BattleMainAttackFace>
    PlaySkill,
    nullptr,  // TODO(wire): BattleMainDead, Play<BattleMainDead>
    Play<BattleMainDeal>,
    nullptr,               // TODO(wire): BattleMainDisappear, Play<BattleMainDisappear>
    nullptr,               // TODO(wire): BattleMainAppear, Play<BattleMainAppear>
    nullptr,               // TODO(wire): BattleMainChangeStatus, Play<BattleMainChangeStatus>
    Play<BattleMainDeal>,  // draws and gets play alike
    Play<BattleMainTwinkle>,
    nullptr,  // TODO(wire): BattleMainChangeHandCost, Play<BattleMainChangeHandCost>
    nullptr,  // DealStep only marks a stage.
    Play<BattleMainRoundBegin>,
    Play<BattleMainRoundFightStep>,
    Play<BattleMainRoundEnd>,
    nullptr,  // BattleResult is shown by the result phase.
    Play<BattleMainDiscardToGrave>,
    nullptr,  // TODO(wire): BattleMainChangeHero, Play<BattleMainChangeHero>
    PlayTalk,
    nullptr,  // TODO(wire): BattleMainChangeStatusAddBuff, Play<BattleMainChangeStatusAddBuff>
    nullptr,  // TODO(wire): BattleMainChangeMana, Play<BattleMainChangeMana>
    nullptr,  // TODO(wire): BattleMainExplanChange, Play<BattleMainExplanChange>
    nullptr,  // TODO(wire): BattleMainFlyAttack, Play<BattleMainFlyAttack>
    Play<BattleMainDiscardDisappear>,
    Play<BattleMainChangeCard>,
    Play<BattleMainGetCardFromGrave>,
    Play<BattleMainGetCardAppear>,
    nullptr,  // TODO(wire): BattleMainDisappearByHuge, Play<BattleMainDisappearByHuge>
    nullptr,  // TODO(wire): BattleMainAppearByHuge, Play<BattleMainAppearByHuge>
    Play<BattleMainChangeLocation>,
};

/// The main routine of the act started for the action; invalid when its kind shows nothing or its start failed. The
/// act itself is not kept: it goes back to its pool on its own.
RoutineHandle LaunchAct(const Ref<ClientAction>& action, const Ref<QVActionList>& list) {
    const auto kind = static_cast<size_t>(action->actionType);
    if (kind >= kActs.size() || !kActs[kind]) return {};
    RoutineHandle playing;
    // One action that cannot be shown must not keep the rest of the list from playing.
    engine::Guarded([&] {
        if (const Ref<BattleCoActBase> act = kActs[kind](action, list)) playing = act->CurrentHandler();
    });
    return playing;
}

}  // namespace

Routine BattleUtils::ExecuteCacheAction(Ref<QVActionList> actionlist) {
    if (!actionlist) co_return;
    while (true) {
        actionlist->GotoNextAction();
        const Ref<ClientAction> action = actionlist->GetCurrentAction();
        if (!action) break;
        const RoutineHandle playing = LaunchAct(action, actionlist);
        if (playing.IsRunning()) co_yield TimingMgr::WaitUntilDone(playing);
    }
    actionlist->DoClearAllSpellCard();
    QVLuaManager::BattleHistoryShowNextLog(true, false);
}

}  // namespace QVClient::Battle
