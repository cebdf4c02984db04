/*
 * Runs two battle phases as routines. The swap shows the dealt cards, gets the hand confirmed,
 * waits for the start round to become valid first locally and then from the server, plays its
 * actions and hands over to the deal. The deal plays the round's cached actions and goes on to
 * deployment or to the result. Both read the shared battle record and the message cache, and side
 * routines are kept in handles so that listeners or the phase's exit can stop them. The subclasses
 * vary the count-down, the tip's delay and the test for a finished battle.
 */
#include "battle/flow/qv_battle_state_change_deal.h"

#include "battle/acts/battle_co_sub_base.h"
#include "battle/flow/battle_flow_events.h"
#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/os/screen.h"
#include "engine/scene/transform.h"
#include "events/qv_scope.h"
#include "lua/facades/battle_data_interface.h"
#include "lua/qv_lua_manager.h"
#include "net/routing/reconnect_events.h"
#include "protocol/records/battle_reconnection.h"

namespace QVClient::Battle {

namespace {

using Phase = QVBattleStateMachineBase::E_STATEENUM;
using StepType = Protocol::BattleReconnectionResponse::StepType;

constexpr int32_t MSG_DEAL_STEP = 25010;
// The Deal phase does not end before this message of the local round has been processed or a
// result is known.
constexpr int32_t MSG_DEPLOYMENT_START = 25005;
constexpr const char* CHANGE_CARD_PANEL = "UIPanelBattleChangeCard";
constexpr const char* VERSUS_PANEL = "UIPanelBattleStartVs";
constexpr const char* SPEED_PANEL = "UIPanelBattleSpeed";
/// The waiting tip of a live battle opens this long after the player has confirmed.
constexpr float SYNC_WAIT_PANEL_DELAY = 0.5f;
// A negative delay makes `DelayOpenWaitPanel` end before its wait; 0 would still open the tip.
constexpr float NO_WAIT_PANEL = -1.0f;
// Shared by all repins, which run as a singleton with the overwrite rule, so a later resize
// replaces a repin still pending.
constexpr const char* kRepinTag = "SwapCardsRepin";

// Needs a battle record. The listener registration and `ChangeCardConfirm` both ask this, so a
// battle without an exchange gets neither the listener nor the count-down.
bool NeedsMulligan() {
    const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData();
    return BattleUtils::IfNeedMulligan(record->BattleType());
}

}  // namespace

int32_t QVBattleStateChangeCard::StateTypeInt() const {
    return static_cast<int32_t>(Phase::ChangeCard);
}

void QVBattleStateChangeCard::onEnter(Ref<BattleWorkingData> wData) {
    QVBattleStateBase::onEnter(wData);
    const Ref<QVBattleData> record = wData->owner();
    QVLuaManager::UIBattleUpdateRoundTip();
    QVLuaManager::CloseLuaUI(VERSUS_PANEL, true);
    QVLuaManager::OpenLuaUI(CHANGE_CARD_PANEL);
    const Ref<BattlePlayerData> self = record->GetBattlePlayerDataByCamp(1);
    // With an empty hand, or no player on camp 1, the mask is left as it is.
    if (self && self->GetHandCardCount() >= 1) QVLuaManager::UIBattleChangeCardShowSwitchMask(true);
    BattleAPI::FireEventEnvSoundPlay();
    BattleAPI::FireEventSwitchEmbattleCamera();
    // The sequence is called for one player at a time; the null at its end stops the loop.
    const QVBattleData::PlayerDataSequence players = record->ForEachBattlePlayerData();
    while (const Ref<BattlePlayerData> player = players()) player->InitSwapGameCard();
    engine::Screen::OnResized() += Bind(this, &QVBattleStateChangeCard::KeepTheDealtCardsAtTheirAnchors);
}

void QVBattleStateChangeCard::KeepTheDealtCardsAtTheirAnchors() {
    // Each side's cards are dealt to its hand's anchor, at the screen's foot or top. A window of another shape moves
    // the anchors once the canvases are laid out for it, and the cards that have landed go with them, as they would
    // have been dealt there. A card on its way flies on to where it was sent; one not dealt yet is hidden, and flies
    // to the new place when its turn comes.
    TimingMgr::RunProcedureFiberSingleton(RepinTheDealtCards(), kRepinTag, TagRule::Overwrite);
}

// Waits for the end of the frame because the anchors move only when the canvases are laid out. The
// routine is not linked to the phase, so it touches no member of the state and fetches the record
// anew after the wait, when the battle may be gone.
Routine QVBattleStateChangeCard::RepinTheDealtCards() {
    co_yield engine::Wait::EndOfFrame();
    const Ref<QVBattleData> record = BattleDataManager::Ins()->BattleData();
    if (!record) co_return;
    const QVBattleData::PlayerDataSequence players = record->ForEachBattlePlayerData();
    while (const Ref<BattlePlayerData> player = players()) {
        const Ref<Transform> anchor = GoCacheMgr::Ins()->GetHandCardArea(player->side());
        if (!anchor) continue;
        for (const Ref<ZR::HandCard>& card : player->SwapCardSceneNodeList()) {
            if (ZR::HandCard::Gone(card) || !card || !card->SwapDealtPlace) continue;
            // `SwapDealtPlace` is local to the anchor, so converting it again follows the anchor's
            // move. With an unrotated, unscaled anchor going from x = 10 to x = 12, a place at
            // local x = 3 goes from 13 to 15.
            card->GetTransform()->SetPosition(anchor->LocalToWorldPoint(*card->SwapDealtPlace));
        }
    }
}

// The unbinding must name the same object and method as the binding in `onEnter`. The clearing is
// repeated here because a known result or a reconnect can end the phase before `DoProcedure`
// reaches its own call.
void QVBattleStateChangeCard::onExit(Ref<BattleWorkingData> wData) {
    engine::Screen::OnResized() -= Bind(this, &QVBattleStateChangeCard::KeepTheDealtCardsAtTheirAnchors);
    StopCountDownFiber();
    tryClearSwapPhaseShow();
    QVBattleStateBase::onExit(wData);
}

void QVBattleStateChangeCard::onEnterRegisterEvent(Ref<BattleWorkingData>) {
    if (!NeedsMulligan()) return;
    // Registered in the state scope, so `ClearStateScope` drops it without a separate removal.
    if (const Ref<Scope::QVScope> scope = mStateScope.Lock())
        scope->Listen<EventUIBattleShowChangeCardCountDownEnd>(Bind(this, &QVBattleStateChangeCard::OnCountDownEnd));
}

Routine QVBattleStateChangeCard::DoProcedure(Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    // Both shows are linked to the phase, so that a reconnect which leaves it takes them along.
    co_yield WaitUntilDone(BattleAPI::StartSwapPhaseSendCard());

    // Without an exchange this sends the message at once. Otherwise it only opens the exchange,
    // and the routine stays at the local wait below until the start round is confirmed.
    ChangeCardConfirm();
    // Not waited for: it handles a battle end that arrives during the waits below, and stops with
    // the phase.
    RunBattleFiberLink(record->WaitProcessBattleEndMsg());
    co_yield BattleWaitUntilDone(record->WaitStartRoundActingLocalValid());

    // Started without a link to `CurrentProc`, so `tryClearSwapPhaseShow` has to stop it through
    // this handle.
    waitPanelHandler = TimingMgr::RunBattleFiber(DelayOpenWaitPanel(wData));
    co_yield BattleWaitUntilDone(record->WaitStartRoundActingServerValid());

    // With a result known, the after-swap show and the start actions are skipped;
    // `GetTransitionEvent` then picks the result, and `onExit` does the clearing.
    if (record->HasBattleResult()) co_return;
    tryClearSwapPhaseShow();
    co_yield WaitUntilDone(BattleAPI::StartShowAfterSwapCard());

    record->CurrentDataPhase = QVBattleData::BattleDataPhase::E_STARTROUND_SWAP;
    if (const Ref<QVStartBattleRound> start = record->StartRound())
        co_yield BattleWaitUntilDone(BattleUtils::ExecuteCacheAction(start->ActActionList));

    co_yield BattleWaitUntilDone(BattleNetMsgCacheManager::Ins()->WaitProcessCacheData(
        MSG_DEAL_STEP, BattleNetMsgCacheManager::Ins()->LocalRoundIndex));
    QVLuaManager::CloseLuaUI(CHANGE_CARD_PANEL, true);
}

Routine QVBattleStateChangeCard::DoReLoginProcedure(Ref<BattleWorkingData> wData) {
    return DoProcedure(wData);
}

// A target of Embattle or Acting clears the swap show and the own swap data before the players are
// synced from the reply. A missing reply skips only the sync, not the transition. Any target
// outside the three cases keeps the phase and its running routine.
E_TRANSITIONEVT QVBattleStateChangeCard::OnReconnect(EventBattleWeakReconSuc& evtParam, Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    const Ref<Protocol::BattleReconnectionResponse> reply = evtParam.netRep;
    switch (evtParam.TargetState) {
        case Phase::Embattle:
            doAfterReconnectClear(wData);
            if (reply) {
                record->SyncAllPlayerWhenBattleStart(reply->battlers);
                record->SyncAllPlayerBaseWhenBattleStart(reply->infos);
            }
            return E_TRANSITIONEVT::RECON_CHANGE_2_EMBATTLE;
        case Phase::Result: return E_TRANSITIONEVT::RECON_CHANGE_2_RESULT;
        case Phase::Acting:
            doAfterReconnectClear(wData);
            if (reply) record->SyncAllPlayerWhenFightStart(reply->battlers);
            return E_TRANSITIONEVT::RECON_CHANGE_2_ACTING;
        default:
            // The server still stands before the swap, so the local confirmation is taken back and
            // the hand is confirmed or offered again. `DoProcedure` is not restarted; it stays at
            // the wait it had reached.
            if (evtParam.StepType == StepType::BEFORE_CHANGE_CARD) {
                if (const Ref<QVStartBattleRound> start = record->StartRound()) start->RevertLocalConfirmed();
                ChangeCardConfirm();
            }
            return E_TRANSITIONEVT::RECON_EVT_END;
    }
}

E_TRANSITIONEVT QVBattleStateChangeCard::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    return wData->owner()->HasBattleResult() ? E_TRANSITIONEVT::CHANGE_2_RESULT : E_TRANSITIONEVT::CHANGE_2_DEAL;
}

float QVBattleStateChangeCard::GetWaitPanelOpenDelay(Ref<BattleWorkingData>) {
    return NO_WAIT_PANEL;
}

void QVBattleStateChangeCard::ShowCountDown() {}

void QVBattleStateChangeCard::StopCountDownFiber() {
    if (const Ref<BattleCoSubBase> running = countDownHandle.Lock()) running->StopProcedure();
    countDownHandle = nullptr;
}

// The exchange empties the handle before the stop, so a second call finds nothing to stop. The
// count-down is not ended here; `onExit` does that separately.
void QVBattleStateChangeCard::tryClearSwapPhaseShow() {
    TimingMgr::StopBattleFiber(std::exchange(waitPanelHandler, {}));
    QVLuaManager::UIBattleCloseWaitingPanel(false);
    QVLuaManager::CloseLuaUI(SPEED_PANEL, true);
    QVLuaManager::UIBattleChangeCardShowSwitchMask(false);
    QVLuaManager::UIBattleChangeCardShowSwitchContent(false);
    ClearStateScope();
}

void QVBattleStateChangeCard::doAfterReconnectClear(Ref<BattleWorkingData> wData) {
    tryClearSwapPhaseShow();
    if (const Ref<BattlePlayerData> self = wData->owner()->GetBattlePlayerDataByCamp(1)) self->ClearSwapPhaseData();
}

// Can run twice in one phase, from `DoProcedure` and again after a weak reconnect, so
// `ShowCountDown` has to cope with a count-down already running.
void QVBattleStateChangeCard::ChangeCardConfirm() {
    if (!NeedsMulligan()) {
        LuaInterface::BattleDataInterface::SendChangeCardMsg();
        return;
    }
    QVLuaManager::UIBattleChangeCardShowSwitchContent(true);
    ShowCountDown();
}

// In the live flavour, a server answer 0.3 s after the confirmation stops this routine inside its
// 0.5 s wait, and the tip never opens.
Routine QVBattleStateChangeCard::DelayOpenWaitPanel(Ref<BattleWorkingData> wData) {
    const float delay = GetWaitPanelOpenDelay(wData);
    if (delay < 0) co_return;
    co_yield TimingMgr::BattleWaitTime(delay, true);
    QVLuaManager::UIBattleOpenWaitingPanel(false);
}

void QVBattleStateChangeCard::OnCountDownEnd(EventUIBattleShowChangeCardCountDownEnd&) {
    StopCountDownFiber();
}

float QVSyncBattleStateChangeCard::GetWaitPanelOpenDelay(Ref<BattleWorkingData>) {
    return SYNC_WAIT_PANEL_DELAY;
}

void QVSyncBattleStateChangeCard::ShowCountDown() {
    // Without this stop, a repeated confirmation would overwrite the lease and leave the earlier
    // run out of reach.
    StopCountDownFiber();
    countDownHandle = BattleAPI::StartChangeCardCountDown();
}

int32_t QVBattleStateDeal::StateTypeInt() const {
    return static_cast<int32_t>(Phase::Deal);
}

// Each entry moves the record on to the next round, whose actions `DoProcedure` then plays. The
// phase keeps the base `OnReconnect`, so a weak reconnect does not enter it again and skip a
// round.
void QVBattleStateDeal::onEnter(Ref<BattleWorkingData> wData) {
    QVBattleStateBase::onEnter(wData);
    const Ref<QVBattleData> record = wData->owner();
    record->CurrentDataPhase = QVBattleData::BattleDataPhase::E_NORMALROUND_DEAL;
    record->GotoNextRound();
}

void QVBattleStateDeal::onEnterRegisterEvent(Ref<BattleWorkingData>) {
    const Ref<Scope::QVScope> scope = mStateScope.Lock();
    if (!scope) return;
    // The weak capture lets the event arrive after the state is gone. Playback is stopped only
    // when a death show really started; otherwise the actions run on.
    scope->Listen<EventTryPlayHeroDeadCamera>([self = Weak(this)](EventTryPlayHeroDeadCamera&) {
        if (!self) return;
        self->deadShowHandler = BattleUtils::TryPlayHeroDeadShow();
        if (self->deadShowHandler.IsValid()) TimingMgr::StopBattleFiber(self->currentMainProchandler);
    });
}

Routine QVBattleStateDeal::DoProcedure(Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    // Handles left from an earlier round would make the checks below wait for the wrong routine.
    deadShowHandler = {};
    currentMainProchandler = {};
    co_yield BattleWaitUntilDone(record->WaitNormalRoundDealValid());

    if (const Ref<QVNormalBattleRound> round = record->CurrentNormalRound()) {
        // Kept in its own handle so that the death listener can stop the playback alone and leave
        // the phase running.
        currentMainProchandler = TimingMgr::RunBattleFiber(BattleUtils::ExecuteCacheAction(round->CachedActionList));
        if (currentMainProchandler.IsRunning()) co_yield TimingMgr::WaitUntilDone(currentMainProchandler);
        // Checked after the playback, because the listener sets this handle while the actions run.
        if (deadShowHandler.IsRunning()) co_yield TimingMgr::WaitUntilDone(deadShowHandler);
    }

    record->TryProcessBattleEndMsg();
    co_yield BattleWaitUntilDone(
        WaitCacheDataTryingBattleEnd(record, MSG_DEPLOYMENT_START, BattleNetMsgCacheManager::Ins()->LocalRoundIndex));
    QVLuaManager::BattleHistoryShowNextLog(true, false);
}

E_TRANSITIONEVT QVBattleStateDeal::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    return IsBattleEndShowResult(wData) ? E_TRANSITIONEVT::DEAL_2_RESULT : E_TRANSITIONEVT::DEAL_2_EMBATTLE;
}

bool QVSyncBattleStateDeal::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->HasBattleResult();
}

// Asks `IsBattleEnd`, where the live and replay flavours ask `HasBattleResult`.
bool QVAsyncBattleStateDeal::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->IsBattleEnd();
}

bool QVRecordBattleStateDeal::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->HasBattleResult();
}

}  // namespace QVClient::Battle
