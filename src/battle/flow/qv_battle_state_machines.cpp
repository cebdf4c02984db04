/*
 * Wires the phases of a battle into one machine each for live, AI and replay battles.
 * InitStateMachine runs the base setup and then RegisterPhases, which creates a state per phase
 * and gives it its ways out from the edge tables. Live and AI battles get the recovery edges as
 * well; a replay gets the normal ones plus one way from the opening to the result. EndShowNow
 * relies on these edges, since it leaves a phase by handing its state an event.
 */
#include "battle/flow/qv_battle_state_machines.h"

#include <map>

#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_state_acting_result.h"
#include "battle/flow/qv_battle_state_change_deal.h"
#include "battle/flow/qv_battle_state_embattle.h"
#include "battle/flow/qv_battle_state_init_pre.h"
#include "core/log/qv_log.h"
#include "net/routing/reconnect_events.h"

namespace QVClient::Battle {

namespace {

using Phase = QVBattleStateMachineBase::E_STATEENUM;
using Evt = QVBattleStateMachineBase::E_TRANSITIONEVT;

// One way out of a phase. The phase it leads from is not stored here: it is the row in which the
// edge stands in the tables below.
struct Edge {
    Evt event;
    Phase target;
};

/// The normal course, which every flavour knows.
const std::vector<std::vector<Edge>> NORMAL_EDGES = {
    {{Evt::INIT_2_PRE, Phase::Pre}},
    {{Evt::PRE_2_CHANGE, Phase::ChangeCard}},
    {{Evt::CHANGE_2_DEAL, Phase::Deal}, {Evt::CHANGE_2_RESULT, Phase::Result}},
    {{Evt::DEAL_2_EMBATTLE, Phase::Embattle}, {Evt::DEAL_2_RESULT, Phase::Result}},
    {{Evt::EMBATTLE_2_ACTING, Phase::Acting}, {Evt::EMBATTLE_2_RESULT, Phase::Result}},
    {{Evt::ACTING_2_DEAL, Phase::Deal}, {Evt::ACTING_2_RESULT, Phase::Result}},
    {},
};

/// What a re-login or a weak reconnect adds for a live or AI battle.
const std::vector<std::vector<Edge>> RECOVERY_EDGES = {
    {{Evt::RELOGIN_INIT_2_PRE, Phase::Pre}},
    {{Evt::RELOGIN_PRE_2_CHANGE, Phase::ChangeCard},
     {Evt::RELOGIN_PRE_2_EMBATTLE, Phase::Embattle},
     {Evt::RELOGIN_PRE_2_ACTING, Phase::Acting},
     {Evt::RELOGIN_PRE_2_RESULT, Phase::Result}},
    {{Evt::RECON_CHANGE_2_EMBATTLE, Phase::Embattle},
     {Evt::RECON_CHANGE_2_ACTING, Phase::Acting},
     {Evt::RECON_CHANGE_2_RESULT, Phase::Result}},
    {},
    {{Evt::RECON_EMBATTLE_2_EMBATTLE, Phase::Embattle},
     {Evt::RECON_EMBATTLE_2_ACTING, Phase::Acting},
     {Evt::RECON_EMBATTLE_2_RESULT, Phase::Result}},
    {{Evt::RECON_ACTING_2_EMBATTLE, Phase::Embattle},
     {Evt::RECON_ACTING_2_ACTING, Phase::Acting},
     {Evt::RECON_ACTING_2_RESULT, Phase::Result}},
    {},
};

/// How each phase of a replay goes straight on to its result when the replay is left. The opening knows no such
/// transition in the normal course: a replay's takes the one by which a re-login into a finished battle leaves it.
const std::map<Phase, Evt> REPLAY_LEFT_EDGES = {
    {Phase::Pre, Evt::RELOGIN_PRE_2_RESULT}, {Phase::ChangeCard, Evt::CHANGE_2_RESULT},
    {Phase::Deal, Evt::DEAL_2_RESULT},       {Phase::Embattle, Evt::EMBATTLE_2_RESULT},
    {Phase::Acting, Evt::ACTING_2_RESULT},
};

/// The state classes of one flavour, Init to Result.
template <class Init, class Pre, class Change, class Deal, class Embattle, class Acting>
void RegisterPhases(QVBattleStateMachineBase& machine, bool withRecovery) {
    // The order is the key to both edge tables: the state at position n takes row n. Change stands
    // third, so it takes row 2 with CHANGE_2_DEAL and CHANGE_2_RESULT. A phase added or moved here
    // needs the same change in both tables, or later states get another phase's edges.
    const std::vector<Ref<QVBattleStateBase>> states = {
        machine.CreateState<Init>(),
        machine.CreateState<Pre>(),
        machine.CreateState<Change>(),
        machine.CreateState<Deal>(),
        machine.CreateState<Embattle>(),
        machine.CreateState<Acting>(),
        machine.CreateState<QVBattleStateResult>(),
    };
    for (size_t phase = 0; phase < states.size(); ++phase) {
        const Ref<QVBattleStateBase>& state = states[phase];
        for (const Edge& edge : NORMAL_EDGES[phase])
            state->AddTransition(static_cast<int32_t>(edge.event), static_cast<int32_t>(edge.target));
        if (withRecovery) {
            // These come on top of the normal edges. Pre, for example, ends up with five ways out,
            // one normal and four for a re-login, while Deal and Result have empty rows and gain
            // none.
            for (const Edge& edge : RECOVERY_EDGES[phase])
                state->AddTransition(static_cast<int32_t>(edge.event), static_cast<int32_t>(edge.target));
        }
        machine.RegisterState(state);
    }
}

// Fills the battle type into the tag. Without working data or a record it writes BattleType::None
// instead of failing.
std::string Tag(std::string_view format, const Ref<FSMWorkingData<QVBattleData>>& data) {
    const Ref<QVBattleData> record = data ? data->owner() : nullptr;
    return Format(format, record ? record->BattleType() : QVClient::BattleType::None);
}

}  // namespace

void QVSyncBattleSM::InitStateMachine(Ref<QVBattleData> owner) {
    QVBattleStateMachineBase::InitStateMachine(owner);
    RegisterPhases<QVSyncBattleStateInit, QVBattleStatePre, QVSyncBattleStateChangeCard, QVSyncBattleStateDeal,
                   QVSyncBattleStateEmbattle, QVSyncBattleStateActing>(*this, true);
}

void QVSyncBattleSM::InitOnBattleStart() {}

void QVSyncBattleSM::UnInitOnBattleEnd() {
    QVBattleStateMachineBase::UnInitOnBattleEnd();
}

std::string QVSyncBattleSM::StateMachineTag() const {
    return Tag("Sync SM, BattleType : {0} ", mWorkingData());
}

void QVAsyncBattleSM::InitStateMachine(Ref<QVBattleData> owner) {
    QVBattleStateMachineBase::InitStateMachine(owner);
    RegisterPhases<QVAsyncBattleStateInit, QVBattleStatePre, QVBattleStateChangeCard, QVAsyncBattleStateDeal,
                   QVAsyncBattleStateEmbattle, QVAsyncBattleStateActing>(*this, true);
}

void QVAsyncBattleSM::InitOnBattleStart() {}

void QVAsyncBattleSM::UnInitOnBattleEnd() {
    QVBattleStateMachineBase::UnInitOnBattleEnd();
}

std::string QVAsyncBattleSM::StateMachineTag() const {
    return Tag("Async SM, BattleType : {0} ", mWorkingData());
}

void QVRecordBattleSM::InitStateMachine(Ref<QVBattleData> owner) {
    QVBattleStateMachineBase::InitStateMachine(owner);
    RegisterPhases<QVBattleStateInit, QVRecordBattleStatePre, QVBattleStateChangeCard, QVRecordBattleStateDeal,
                   QVRecordBattleStateEmbattle, QVRecordBattleStateActing>(*this, false);
    // The normal row of Pre leads to ChangeCard alone, so the event that REPLAY_LEFT_EDGES gives
    // for Pre is added by hand. Without it EndShowNow would hand the opening an event that has no
    // target.
    if (const Ref<StateBase> pre = FindState(static_cast<int32_t>(Phase::Pre))) {
        Cast<QVBattleStateBase>(pre)->AddTransition(static_cast<int32_t>(Evt::RELOGIN_PRE_2_RESULT),
                                                    static_cast<int32_t>(Phase::Result));
    }
}

void QVRecordBattleSM::InitOnBattleStart() {}

void QVRecordBattleSM::UnInitOnBattleEnd() {
    QVBattleStateMachineBase::UnInitOnBattleEnd();
}

std::string QVRecordBattleSM::StateMachineTag() const {
    return Tag("Record SM, BattleType : {0} ", mWorkingData());
}

// The states of a replay are registered without RECON edges, so a reconnect has no transition to
// ask for.
void QVRecordBattleSM::onBattleWeakReconnectSuccess(EventBattleWeakReconSuc&) {}

void QVRecordBattleSM::EndShowNow() {
    const Ref<QVBattleStateBase> state = GetCurrentState();
    if (!state) return;
    const auto edge = REPLAY_LEFT_EDGES.find(static_cast<Phase>(state->StateTypeInt()));
    // Init and Result have no entry in the map, which is how a call before the opening or at the
    // result comes to nothing.
    if (edge == REPLAY_LEFT_EDGES.end()) return;
    QVLog::Info("The replay is left in its phase {0}", edge->first);
    // The event must be one the state was registered with: Embattle is handed EMBATTLE_2_RESULT,
    // whose target in the normal table is Result.
    state->CutShort(edge->second, mWorkingData());
}

}  // namespace QVClient::Battle
