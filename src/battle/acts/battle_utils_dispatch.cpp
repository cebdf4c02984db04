// The action walk: each action of a list plays as the act of its kind, and the next waits until that act has ended.

#include <array>

#include "battle/acts/battle_co_act_base.h"
#include "battle/acts/main/battle_main_appear_acts.h"
#include "battle/acts/main/battle_main_attack_acts.h"
#include "battle/acts/main/battle_main_born.h"
#include "battle/acts/main/battle_main_change_card.h"
#include "battle/acts/main/battle_main_change_hero.h"
#include "battle/acts/main/battle_main_dead.h"
#include "battle/acts/main/battle_main_discard.h"
#include "battle/acts/main/battle_main_passive_skill.h"
#include "battle/acts/main/battle_main_pull_card.h"
#include "battle/acts/main/battle_main_round_acts.h"
#include "battle/acts/main/battle_main_status_acts.h"
#include "battle/acts/main/battle_main_talk.h"
#include "battle/acts/main/battle_main_twinkle.h"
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
    return BattleAPI::PlayFiber<T>(action, list, false);
}

/// A skill merged into another is played by that one, and one merged into a skill of its own unit shows only its
/// ability.
Ref<BattleCoActBase> PlaySkill(const Ref<ClientAction>& action, const Ref<QVActionList>& list) {
    if (action->IfActionNeedPlay()) {
        if (action->IsPassive) return Play<BattleMainPassiveSkill>(action, list);
        return Play<BattleMainSkillCast>(action, list);
    }
    if (action->IfNeedProcessAbilityExtra()) return Play<BattleMainProcessSkillAbility>(action, list);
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
    Play<BattleMainBorn>,
    Play<BattleMainAttack>,
    Play<BattleMainCollide>,
    Play<BattleMainAttackFace>,
    PlaySkill,
    Play<BattleMainDead>,
    Play<BattleMainDeal>,
    Play<BattleMainDisappear>,
    Play<BattleMainAppear>,
    Play<BattleMainChangeStatus>,
    Play<BattleMainDeal>,  // draws and gets play alike
    Play<BattleMainTwinkle>,
    Play<BattleMainChangeHandCost>,
    nullptr,  // DealStep only marks a stage.
    Play<BattleMainRoundBegin>,
    Play<BattleMainRoundFightStep>,
    Play<BattleMainRoundEnd>,
    nullptr,  // BattleResult is shown by the result phase.
    Play<BattleMainDiscardToGrave>,
    Play<BattleMainChangeHero>,
    PlayTalk,
    Play<BattleMainChangeStatusAddBuff>,
    Play<BattleMainChangeMana>,
    Play<BattleMainExplanChange>,
    Play<BattleMainFlyAttack>,
    Play<BattleMainDiscardDisappear>,
    Play<BattleMainChangeCard>,
    Play<BattleMainGetCardFromGrave>,
    Play<BattleMainGetCardAppear>,
    Play<BattleMainDisappearByHuge>,
    Play<BattleMainAppearByHuge>,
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

namespace {

/// The act that the walk of a list waits for. A walk that is stopped (a reconnect lays out the server's board in its
/// place) stops the act too: left alone, its hits would land on the values that the server has just told.
struct PlayingAct {
    RoutineHandle handle;
    PlayingAct() = default;
    PlayingAct(const PlayingAct&) = delete;
    PlayingAct& operator=(const PlayingAct&) = delete;
    ~PlayingAct() {
        if (handle.IsRunning()) TimingMgr::StopBattleFiber(handle);
    }
};

}  // namespace

Routine BattleUtils::ExecuteCacheAction(Ref<QVActionList> actionlist) {
    if (!actionlist) co_return;
    PlayingAct playing;
    while (true) {
        actionlist->GotoNextAction();
        const Ref<ClientAction> action = actionlist->GetCurrentAction();
        if (!action) break;
        playing.handle = LaunchAct(action, actionlist);
        if (playing.handle.IsRunning()) co_yield TimingMgr::WaitUntilDone(playing.handle);
    }
    actionlist->DoClearAllSpellCard();
    QVLuaManager::BattleHistoryShowNextLog(true, false);
}

}  // namespace QVClient::Battle
