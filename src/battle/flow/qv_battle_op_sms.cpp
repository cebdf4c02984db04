/*
 * Wires the states and transition edges of the two input machines, and brings each one back
 * towards `Normal` when input is taken from it. An edge maps a pending transition to a state, and
 * a state's own routine hands that transition over when its visit ends, so this code steers by
 * posting transitions and not by setting a state. The deploying machine also answers the start and
 * return buttons. On a timed-out start, the actions of an unfinished put leave the player's list
 * before the round start is sent and return to it afterwards.
 */
#include "battle/flow/qv_battle_op_sms.h"

#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_op_states.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/model/actions/battle_deployment_action.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/units/zr_card.h"
#include "core/log/qv_log.h"
#include "events/lua_game_event.h"
#include "events/qv_scope.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"
#include "ui/widgets/components/event_touch_blank.h"

namespace QVClient::Battle {

namespace {

using E_STATEENUM = QVBattleOpSMBase::E_STATEENUM;
using E_TRANSITIONEVT = QVBattleOpSMBase::E_TRANSITIONEVT;

constexpr int32_t Id(E_STATEENUM state) {
    return static_cast<int32_t>(state);
}
constexpr int32_t Id(E_TRANSITIONEVT evt) {
    return static_cast<int32_t>(evt);
}

using ActionType = Protocol::DeployActionSimple::ActionType;

}  // namespace

// --- Browsing ---

QVBattleOpSMBase::E_MACHINETYPE QVBattleOpSM_Browsing::MachineType() const {
    return E_MACHINETYPE::BROWSING;
}

// `BuildMachine` has to come first, because `CreateState` hangs each state's scope under the
// machine scope made there. Neither `CardPutDone` nor `SpellSelecting` is registered, so this
// machine has no way to a put.
void QVBattleOpSM_Browsing::InitStateMachine(Ref<QVOperationData> owner) {
    BuildMachine(owner, "globe.battle.stateMachine.Operate.Browsing");
    RegisterState(
        CreateState<QVBattleOpStateNormal_Browsing>()
            ->AddTransition(Id(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH), Id(E_STATEENUM::CardSelecting))
            ->AddTransition(Id(E_TRANSITIONEVT::NORMAL_2_CARDSEL_OPPONENT), Id(E_STATEENUM::CardSelecting_Opponent)));
    RegisterState(CreateState<QVBattleOpStateCardSelecting_Browsing>()
                      ->AddTransition(Id(E_TRANSITIONEVT::CARDSEL_2_NORMAL_TOUCH), Id(E_STATEENUM::Normal))
                      ->AddTransition(Id(E_TRANSITIONEVT::CARDSEL_2_NORMAL_FINISHBROWSING), Id(E_STATEENUM::Normal)));
    RegisterState(CreateState<QVBattleOpStateCardSelecting_Opponent>()->AddTransition(
        Id(E_TRANSITIONEVT::CARDSEL_2_NORMAL_OPPONENT), Id(E_STATEENUM::Normal)));
}

// Posts the way out and ends without waiting; a selecting state's routine picks the event up at
// its next step.
Routine QVBattleOpSM_Browsing::onSwitchSMExit(Ref<OpWorkingData> wData) {
    const int32_t current = wData->CurStateId();
    switch (static_cast<E_STATEENUM>(current)) {
        case E_STATEENUM::Normal:
            // `Normal` is already the goal, so there is no event to post. Its routine would go on
            // polling for a transition, and is stopped instead.
            if (const Ref<QVBattleOpStateBase> state = GetCurrentState()) state->StopCurrentProc();
            break;
        case E_STATEENUM::CardSelecting_Opponent:
            PostTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_OPPONENT);
            break;
        case E_STATEENUM::CardSelecting: PostTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_TOUCH); break;
        default: QVLog::Error("Exit Browsing SM Exception! Invalid State: {0}", current); break;
    }
    co_return;
}

// --- Operationable ---

QVBattleOpSMBase::E_MACHINETYPE QVBattleOpSM_Operationable::MachineType() const {
    return E_MACHINETYPE::OPERATIONABLE;
}

// A put runs from `Normal` through `CardSelecting` to `CardPutDone`, then straight back or by way
// of `SpellSelecting` when the card needs a target.
void QVBattleOpSM_Operationable::InitStateMachine(Ref<QVOperationData> owner) {
    BuildMachine(owner, "globe.battle.stateMachine.Operate.Operationable");
    RegisterState(
        CreateState<QVBattleOpStateNormal_Operationable>()
            ->AddTransition(Id(E_TRANSITIONEVT::NORMAL_2_CARDSEL_TOUCH), Id(E_STATEENUM::CardSelecting))
            ->AddTransition(Id(E_TRANSITIONEVT::NORMAL_2_CARDSEL_OPPONENT), Id(E_STATEENUM::CardSelecting_Opponent)));
    RegisterState(CreateState<QVBattleOpStateCardSelecting_Operationable>()
                      ->AddTransition(Id(E_TRANSITIONEVT::CARDSEL_2_Done_TOUCH), Id(E_STATEENUM::CardPutDone))
                      ->AddTransition(Id(E_TRANSITIONEVT::CARDSEL_2_Done_DROP), Id(E_STATEENUM::CardPutDone))
                      ->AddTransition(Id(E_TRANSITIONEVT::CARDSEL_2_NORMAL_TOUCH), Id(E_STATEENUM::Normal))
                      ->AddTransition(Id(E_TRANSITIONEVT::CARDSEL_2_NORMAL_DROP), Id(E_STATEENUM::Normal))
                      ->AddTransition(Id(E_TRANSITIONEVT::CARDSEL_2_NORMAL_FINISHBROWSING), Id(E_STATEENUM::Normal))
                      ->AddTransition(Id(E_TRANSITIONEVT::CARDSEL_2_NORMAL_INVALID_CARD), Id(E_STATEENUM::Normal)));
    // Both edges end in `Normal`, but the event still matters: the exit procedure takes the card
    // back only on a cancel, and `Normal` reports the two outcomes differently.
    RegisterState(CreateState<QVBattleOpStateSpellSelecting>()
                      ->AddTransition(Id(E_TRANSITIONEVT::SPELLSEL_2_NORMAL_SUCCESS), Id(E_STATEENUM::Normal))
                      ->AddTransition(Id(E_TRANSITIONEVT::SPELLSEL_2_NORMAL_CANCEL), Id(E_STATEENUM::Normal)));
    RegisterState(CreateState<QVBattleOpStateDone>()
                      ->AddTransition(Id(E_TRANSITIONEVT::DONE_2_NORMAL), Id(E_STATEENUM::Normal))
                      ->AddTransition(Id(E_TRANSITIONEVT::DONE_2_SPELLSEL), Id(E_STATEENUM::SpellSelecting)));
    RegisterState(CreateState<QVBattleOpStateCardSelecting_Opponent>()->AddTransition(
        Id(E_TRANSITIONEVT::CARDSEL_2_NORMAL_OPPONENT), Id(E_STATEENUM::Normal)));
}

// The button listeners sit in the machine's scope and not in a state's, so they outlast state
// changes. Leaving the machine clears them, which is why each entry registers them again.
Routine QVBattleOpSM_Operationable::onSwitchSMEnter(Ref<OpWorkingData>) {
    const Ref<QVBattleOpSM_Operationable> self = this;
    if (const Ref<Scope::QVScope> scope = MachineScope().Lock()) {
        LuaEventExtesion::ListenLua(scope, "BattleStartBtnClicked",
                                    Bind(self, &QVBattleOpSM_Operationable::OnBattleStartBtnClicked));
        LuaEventExtesion::ListenLua(scope, "BattleReturnBtnClicked",
                                    Bind(self, &QVBattleOpSM_Operationable::OnBattleReturnBtnClicked));
    }
    co_return;
}

Routine QVBattleOpSM_Operationable::onSwitchSMExit(Ref<OpWorkingData>) {
    const Ref<QVBattleOpSM_Operationable> self = this;
    // The buttons are silenced before the wait below, so that no start click lands in the middle
    // of the reset. The child scopes are kept: the states hold leases on them and register their
    // next visit's listeners there.
    ClearMachineScope(true);
    co_yield TimingMgr::BattleWaitUntilDone(CoResetSMState(true));
}

// Picks the way out from the state found at the call. Posting an event does not change the state
// at once, so a caller that needs `Normal` to be reached must still wait for it.
Routine QVBattleOpSM_Operationable::CoResetSMState(bool isSMExit) {
    const Ref<QVBattleOpSM_Operationable> self = this;
    const Ref<OpWorkingData> data = mWorkingData();
    if (!data) co_return;
    const int32_t current = data->CurStateId();
    switch (static_cast<E_STATEENUM>(current)) {
        case E_STATEENUM::Normal:
            // While the machine stays in use, the routine of `Normal` must keep running to react
            // to input.
            if (!isSMExit) break;
            if (const Ref<QVBattleOpStateBase> state = GetCurrentState()) state->StopCurrentProc();
            break;
        case E_STATEENUM::CardSelecting: {
            const Ref<QVOperationData> owner = data->owner();
            PostTransitionEvent(owner && owner->IsDragCardFollowing() ? E_TRANSITIONEVT::CARDSEL_2_NORMAL_DROP
                                                                      : E_TRANSITIONEVT::CARDSEL_2_NORMAL_TOUCH);
            break;
        }
        case E_STATEENUM::SpellSelecting: PostTransitionEvent(E_TRANSITIONEVT::SPELLSEL_2_NORMAL_CANCEL); break;
        // A running put does not look at the pending event and sets its own at the end, so posting
        // one here would have no effect. It is waited for instead.
        case E_STATEENUM::CardPutDone: co_yield TimingMgr::BattleWaitUntilDone(waitForPutDoneState(data)); break;
        case E_STATEENUM::CardSelecting_Opponent:
            PostTransitionEvent(E_TRANSITIONEVT::CARDSEL_2_NORMAL_OPPONENT);
            break;
        default: QVLog::Error("Exit Operationable SM Exception! Invalid State: {0}", current); break;
    }
}

// The order is fixed: withhold the unfinished actions, send, mark the list confirmed, then
// restore. On an ordinary click nothing was withheld, and the restoring step returns at once.
void QVBattleOpSM_Operationable::OnBattleStartBtnClicked(LuaGameEvent& evt) {
    const bool isTimeout = evt.luaParam && evt.luaParam.Get<bool>(1);
    const Ref<BattleDataManager> battle = BattleDataManager::Ins();
    if (isTimeout) {
        DoRemoveUnfinishActionData();
        battle->StartBattleStartTimeOut();
    }
    if (const Ref<BattleProtoSyncBase> agent = battle->SyncAgent()) agent->SendRoundStart(isTimeout);
    const Ref<QVNormalBattleRound> round = battle->BattleData()->CurrentNormalRound();
    if (round && round->ActActionList) round->ActActionList->SetLocalConfirmed();
    DoRevertUnfinishActionData();
}

// The effect depends on the listening state: `Normal` undoes the last action, `CardSelecting`
// drops the selection, and `SpellSelecting` cancels the aiming. `CardPutDone` does not listen.
void QVBattleOpSM_Operationable::OnBattleReturnBtnClicked(LuaGameEvent&) {
    Scope::GameEventService::Fire(ZR::EventTouchBlank{});
}

// Moves the tail of the player's list that belongs to a put still waiting for its target into
// `tmpActionList`. In states other than `SpellSelecting` and `CardPutDone` the count stays 0 and
// the list is untouched.
void QVBattleOpSM_Operationable::DoRemoveUnfinishActionData() {
    const Ref<List<Ref<BattleDeploymentAction>>> actions = BattleDataManager::Ins()->BattleData()->GetPlayerActions();
    tmpActionList.clear();
    const Ref<OpWorkingData> data = mWorkingData();
    const Ref<QVOperationData> owner = data ? data->owner() : nullptr;
    if (!actions || !owner) return;

    size_t count = 0;
    const auto current = static_cast<E_STATEENUM>(data->CurStateId());
    // `fromEnd` counts from 1: `isPush(1)` asks about the last action, `isPush(2)` about the one
    // before it. A list that is too short answers false.
    const auto isPush = [&](size_t fromEnd) {
        return actions->size() >= fromEnd && actions->at(actions->size() - fromEnd)->actionType == ActionType::PUSH;
    };
    // A push directly before the put goes with it. For put A, push, put B the count is 2 and put A
    // stays; for put A, put B it is 1.
    const auto withholdPut = [&] { return isPush(2) ? 2u : 1u; };
    if (current == E_STATEENUM::SpellSelecting) {
        count = withholdPut();
    } else if (current == E_STATEENUM::CardPutDone) {
        const Ref<ZRCard> card = owner->CurrentSelectCardDataModel();
        // Without a pointing skill the put needs no target, so nothing of it is held back.
        if (!card || !card->GetPointingSkillFirst()) return;
        // The put is recorded only once its model stands on the board. Until then the last actions are an earlier,
        // finished put, which the server must get, and at most the push made for this card.
        const Ref<BattleDeploymentAction> last = actions->empty() ? nullptr : actions->back();
        // If B is being placed and the list ends with put A and B's push, the last action is a
        // push. `putRecorded` is then false and only that push is withheld.
        const bool putRecorded = last && last->actionType != ActionType::PUSH && last->zrCardData == card;
        if (putRecorded) {
            count = withholdPut();
        } else if (owner->mDragCardPushInfo && isPush(1)) {
            count = 1;
        }
    }
    // `withholdPut` answers 1 even for an empty list; the size check keeps the iterators below
    // from going in front of the beginning.
    if (count == 0 || actions->size() < count) return;
    tmpActionList.assign(actions->end() - static_cast<std::ptrdiff_t>(count), actions->end());
    actions->erase(actions->end() - static_cast<std::ptrdiff_t>(count), actions->end());
}

// Appending restores the old order as long as nothing was added since the removal. The handler
// runs both steps in one call, without suspending.
void QVBattleOpSM_Operationable::DoRevertUnfinishActionData() {
    if (tmpActionList.empty()) return;
    const Ref<List<Ref<BattleDeploymentAction>>> actions = BattleDataManager::Ins()->BattleData()->GetPlayerActions();
    if (actions) actions->insert(actions->end(), tmpActionList.begin(), tmpActionList.end());
    tmpActionList.clear();
}

Routine QVBattleOpSM_Operationable::waitForPutDoneState(Ref<OpWorkingData> wData) {
    const Ref<QVBattleOpSM_Operationable> self = this;
    co_yield TimingMgr::BattleWaitUntilDone(WaitTransitionEventGen(wData));
    const E_TRANSITIONEVT chosen = QueryTransitionEvent();
    switch (chosen) {
        case E_TRANSITIONEVT::DONE_2_NORMAL: break;
        case E_TRANSITIONEVT::DONE_2_SPELLSEL: co_yield TimingMgr::BattleWaitUntilDone(waitForSpellState(wData)); break;
        default: QVLog::Error("waitForPutDoneState Invalid Transition : {0}", chosen); break;
    }
    // The finished put had switched the return button on.
    QVLuaManager::UIBattleSetReturnBtnState(false);
}

Routine QVBattleOpSM_Operationable::waitForSpellState(Ref<OpWorkingData> wData) {
    const Ref<QVBattleOpSM_Operationable> self = this;
    co_yield TimingMgr::BattleWaitUntilDone(WaitStateSpellSelecting(wData));
    // The cancel has to wait until `SpellSelecting` is entered. Entering a state resets the
    // pending transition to `NONE`, so a cancel posted earlier would be lost and the state would
    // go on waiting for a target.
    PostTransitionEvent(E_TRANSITIONEVT::SPELLSEL_2_NORMAL_CANCEL);
}

}  // namespace QVClient::Battle
