#include "battle/flow/qv_battle_state_acting_result.h"

#include <string>

#include "assets/sound/qv_audio_mgr.h"
#include "battle/flow/battle_flow_events.h"
#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/flow/qv_battle_state_init_pre.h"
#include "battle/flow/qv_battle_state_machines.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/panel/ui_battle.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/battle_scene_manager.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/hud_tip_events.h"
#include "core/log/qv_log.h"
#include "engine/time/clock.h"
#include "events/qv_scope.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"
#include "net/routing/reconnect_events.h"
#include "protocol/message_identifiers.h"
#include "protocol/records/battle_reconnection.h"

namespace QVClient::Battle {

namespace {

using Phase = QVBattleStateMachineBase::E_STATEENUM;
using AttackType = Protocol::Action::AttackType;

constexpr int32_t MSG_DEAL_STEP = 25010;
constexpr int32_t MSG_BATTLE_END = 25008;
/// How much longer than the connect wait a deal step may be late before a reconnect is asked for.
constexpr float DEAL_MSG_EXTRA_WAIT = 60.0f;
/// How long a battle taken up again after its end waits for the message that tells how it ended: the frames that the
/// client has run, and the seconds that the server, which lives in real time, has had to send it, both, so that
/// neither a slow machine nor quickly stepped frames give up on the server before it has had its time.
constexpr int32_t END_MSG_WAIT_FRAMES = 90;
constexpr float END_MSG_WAIT_SECONDS = 1.5f;
constexpr int32_t OWN_CAMP = 1;
constexpr int32_t ENEMY_CAMP = 2;

void ResyncPlayers(const Ref<QVBattleData>& record, const EventBattleWeakReconSuc& evt) {
    if (!evt.netRep) return;
    record->SyncAllPlayerWhenBattleStart(evt.netRep->battlers);
    record->SyncAllPlayerBaseWhenBattleStart(evt.netRep->infos);
}

/// The hero's fall that the result waits for: a side that gave up or left the battle outside a fight, where no fall
/// was shown, falls now, the player's own as the opponent's, and the opponent's with the tip that says why. A result
/// with no fall to wait for opens in the same step.
RoutineHandle FallBeforeTheResult(const Ref<QVBattleData>& record) {
    if (!record->HeroDeadShow.IsValid()) {
        for (const int32_t camp : {OWN_CAMP, ENEMY_CAMP}) {
            const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(camp);
            if (player && player->IsSurrender()) {
                BattleUtils::TryPlayHeroDeadShow();
                break;
            }
        }
    }
    return record->HeroDeadShow;
}

/// The battle's messages that have come and wait in the cache, by name, or "none".
std::string HeardMessages(const Ref<BattleNetMsgCacheManager>& cache) {
    std::string heard;
    for (const auto& [id, info] : cache->mMsgCacheDict) {
        if (!info || info->cacheDataDict.empty()) continue;
        if (!heard.empty()) heard += ", ";
        heard += engine::Format("{0} x{1}", static_cast<MessageIdentifiers::ID>(static_cast<uint16_t>(id)),
                                info->cacheDataDict.size());
    }
    return heard.empty() ? "none" : heard;
}

/// The unit nodes of a side, 0 to 5.
constexpr int32_t UNIT_NODES = 6;
/// The action number under which the deaths that a cut fight left unplayed are started.
constexpr int32_t CUT_FIGHT_DEATHS = -1;

/// A fight cut short by a hero's fall leaves its later deaths unplayed: a unit that the fight took to no life would
/// stand on under the result. Each such unit dies now, as its own death would have shown it.
void FellTheUnitsWithNoLife() {
    const Ref<BattleDataManager> manager = BattleDataManager::Ins();
    const Ref<BattleFullField> field = manager->BattleFullField();
    if (!field) return;
    int32_t dying = 0;
    for (const int32_t camp : {OWN_CAMP, ENEMY_CAMP}) {
        for (int32_t index = 0; index < UNIT_NODES; ++index) {
            BattlePosPointer place(camp, index);
            const Ref<Entity> unit = field->GetEntity(place);
            const Ref<ZRCard> card = unit ? manager->GetZRCard(unit->EntityId()) : nullptr;
            if (card && card->HP() < 1) BattleAPI::StartEntityDead(CUT_FIGHT_DEATHS, dying++, unit->EntityId(), false);
        }
    }
}

}  // namespace

int32_t QVBattleStateActing::StateTypeInt() const {
    return static_cast<int32_t>(Phase::Acting);
}

void QVBattleStateActing::onEnter(Ref<BattleWorkingData> wData) {
    QVBattleStateBase::onEnter(wData);
    wData->owner()->CurrentDataPhase = QVBattleData::BattleDataPhase::E_NORMALROUND_ACT;
    // A reconnect from Acting to Acting leaves the screen as it is.
    if (wData->LastStateId() != static_cast<int32_t>(Phase::Acting)) {
        BattleAPI::FireEventUIBattleSel();
        QVLuaManager::UIBattleSetRoundTipState(false);
        QVLuaManager::UIBattleEmbattleCountDownEnd();
        SwitchBattleShowCamera();
        QVAudioMgr::RevertBGMTakeDown();
        BattleAPI::FireEventBattleShowStart();
    }
    BattleAPI::FireEventUIBattleSelPlayerSP(OWN_CAMP);
    BattleAPI::FireEventHandCardListRefreshByData(OWN_CAMP, true);
    BattleAPI::FireEventHandCardListRefreshByData(ENEMY_CAMP, true);
}

void QVBattleStateActing::onExit(Ref<BattleWorkingData> wData) {
    ClearStateScope();
    BattleDataManager::Ins()->ReleaseAllCutinInfo();
    QVBattleStateBase::onExit(wData);
}

void QVBattleStateActing::onEnterRegisterEvent(Ref<BattleWorkingData>) {
    const Ref<Scope::QVScope> scope = mStateScope.Lock();
    if (!scope) return;
    scope->Listen<EventTryPlayHeroDeadCamera>(Bind(this, &QVBattleStateActing::onEventTryPlayHeroDeadCamera));
    scope->Listen<EventBossVisible>(Bind(this, &QVBattleStateActing::OnBossVisible));
}

Routine QVBattleStateActing::DoProcedure(Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    deadShowHandler = {};
    currentMainProchandler = {};
    co_yield BattleWaitUntilDone(record->WaitNormalRoundActingServerValid());

    const Ref<QVNormalBattleRound> round = record->CurrentNormalRound();
    if (round) co_yield BattleWaitUntilDone(PreloadCutinBlueprint(round->ActActionList));
    co_yield BattleWaitUntilDone(DoRefreshProcedureShow());
    if (round) {
        currentMainProchandler = RunBattleFiberLink(BattleUtils::ExecuteCacheAction(round->ActActionList));
        if (currentMainProchandler.IsRunning()) co_yield TimingMgr::WaitUntilDone(currentMainProchandler);
        if (deadShowHandler.IsRunning()) co_yield TimingMgr::WaitUntilDone(deadShowHandler);
    }
    record->TryProcessBattleEndMsg();
    co_yield BattleWaitUntilDone(DoWaitAfterActionPlayingFinished(wData));
}

E_TRANSITIONEVT QVBattleStateActing::OnReconnect(EventBattleWeakReconSuc& evtParam, Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    switch (evtParam.TargetState) {
        case Phase::Embattle: ResyncPlayers(record, evtParam); return E_TRANSITIONEVT::RECON_ACTING_2_EMBATTLE;
        case Phase::Acting:
            if (evtParam.LocalRound >= record->CurrentNormalRoundNum()) return E_TRANSITIONEVT::RECON_EVT_END;
            ResyncPlayers(record, evtParam);
            return E_TRANSITIONEVT::RECON_ACTING_2_ACTING;
        case Phase::Result: return E_TRANSITIONEVT::RECON_ACTING_2_RESULT;
        default: return E_TRANSITIONEVT::RECON_EVT_END;
    }
}

E_TRANSITIONEVT QVBattleStateActing::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    return IsBattleEndShowResult(wData) ? E_TRANSITIONEVT::ACTING_2_RESULT : E_TRANSITIONEVT::ACTING_2_DEAL;
}

Routine QVBattleStateActing::DoRefreshProcedureShow() {
    for (int32_t camp : {1, 2}) co_yield WaitUntilDone(BattleAPI::StartInitFormation(camp));
    BattleUtils::RefreshHandCardCountUI();
    BattleSceneManager::Ins()->ClearArrowPointers();
    BattleUtils::SelHandCardsStatus(false);
    co_return;
}

Routine QVBattleStateActing::PreloadCutinBlueprint(Ref<QVActionList> actionList) {
    const Ref<BattleDataManager> manager = BattleDataManager::Ins();
    // The acts may add to the list meanwhile, so its length is read anew on every pass.
    for (int32_t i = 0; actionList && i < static_cast<int32_t>(actionList->Value()->size()); ++i) {
        const Ref<ClientAction> action = actionList->GetActionByIndex(i);
        if (!action || action->actionType != AttackType::Skill || action->IsPassive || !action->IfActionNeedPlay() ||
            !manager->IsHeroSkilId(action->SkillId))
            continue;
        const std::string path = BattleUtils::GetSkillGroupBuilderBySkillId(action->SkillId);
        if (path.empty() || manager->IfContaisCutinBuilder(path)) continue;
        const Ref<engine::AsyncOperation> builderLoad = BattleUtils::LoadAsync(path);
        if (!builderLoad) continue;
        co_yield TimingMgr::WaitUntilDone(builderLoad);
        const Ref<SpellEffectBuilder> builder = BattleUtils::CastObjectAsBuilder<SpellEffectBuilder>(builderLoad, path);
        manager->CacheCutinBuilder(path, builder);
        if (!builder) continue;
        // A copy: the loads below wait, and the builder's table must not change under the walk.
        const auto cutins = builder->ultraCutin;
        for (const auto& [kind, cutin] : cutins) {
            if (cutin.blueprintPath.empty() || manager->IfContaisCutinSceneNode(cutin.blueprintPath)) continue;
            const Ref<engine::AsyncOperation> nodeLoad = BattleUtils::LoadAsync(cutin.blueprintPath);
            if (!nodeLoad) continue;
            co_yield TimingMgr::WaitUntilDone(nodeLoad);
            manager->CacheCutinSceneNode(cutin.blueprintPath, BattleUtils::CastObject<SceneObject>(nodeLoad));
        }
    }
}

Routine QVBattleStateActing::DoWaitProcessCacheData(Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    const Ref<BattleNetMsgCacheManager> cache = BattleNetMsgCacheManager::Ins();
    cache->TryStartWaitMsgCo("Recon_WaitDealMsg", DEAL_MSG_EXTRA_WAIT);
    co_yield BattleWaitUntilDone(WaitCacheDataTryingBattleEnd(record, MSG_DEAL_STEP, cache->LocalRoundIndex));
    cache->TryStopWaitMsgCo();
    co_yield BattleWaitUntilDone(record->WaitNextNormalRoundValid());
}

void QVBattleStateActing::SwitchBattleShowCamera() {
    const int32_t bossSide = BattleDataManager::Ins()->GetBossSide();
    if (bossSide == -1) {
        BattleAPI::FireEventSwitchBattleShowCamera();
    } else {
        BattleAPI::FireEventSwitchBattleShowBossCamera(bossSide);
    }
}

void QVBattleStateActing::onEventTryPlayHeroDeadCamera(EventTryPlayHeroDeadCamera&) {
    deadShowHandler = BattleUtils::TryPlayHeroDeadShow();
    if (!deadShowHandler.IsValid() || !currentMainProchandler.IsRunning()) return;
    TimingMgr::StopBattleFiber(currentMainProchandler);
    FellTheUnitsWithNoLife();
}

void QVBattleStateActing::OnBossVisible(EventBossVisible&) {
    SwitchBattleShowCamera();
}

bool QVSyncBattleStateActing::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->HasBattleResult();
}

Routine QVSyncBattleStateActing::DoWaitAfterActionPlayingFinished(Ref<BattleWorkingData> wData) {
    if (wData->owner()->HasBattleResult()) co_return;
    if (const Ref<BattleProtoSyncBase> agent = BattleDataManager::Ins()->SyncAgent()) agent->SendShowEnd();
    QVLuaManager::UIBattleOpenWaitingPanel(true);
    co_yield BattleWaitUntilDone(DoWaitProcessCacheData(wData));
}

Routine QVSyncBattleStateActing::DoReLoginProcedure(Ref<BattleWorkingData> wData) {
    QVLuaManager::UIBattleSetStartBtnState(false);
    BattleUtils::SelHandCardsStatus(false);
    QVLuaManager::UIBattleSetRoundTipState(false);
    BattleAPI::FireEventSwitchBattleShowCamera();
    QVLuaManager::UIBattleOpenWaitingPanel(true);
    wData->owner()->TryProcessBattleEndMsg();
    co_yield BattleWaitUntilDone(DoWaitProcessCacheData(wData));
}

Routine QVSyncBattleStateActing::DoReconnect(Ref<BattleWorkingData> wData) {
    BattleNetMsgCacheManager::Ins()->ClearCacheMsg();
    if (wData->LastStateId() == static_cast<int32_t>(Phase::Embattle)) {
        const RoutineHandle browsing =
            BattleDataManager::Ins()->StartOperationSM(QVBattleOpSMBase::E_MACHINETYPE::BROWSING);
        if (browsing.IsValid()) co_yield WaitUntilDone(browsing);
        co_yield BattleWaitUntilDone(DoRefreshProcedureShow());
        BattleAPI::FireEventSwitchBattleShowCamera();
        QVLuaManager::UIBattleSetRoundTipState(false);
        QVLuaManager::UIBattleSetStartBtnState(false);
        QVLuaManager::UIBattleEmbattleCountDownEnd();
    } else {
        for (int32_t camp : {1, 2}) co_yield WaitUntilDone(BattleAPI::StartInitFormation(camp));
        BattleUtils::RefreshHeroInfoUI();
        BattleUtils::RefreshBossInfoUI();
    }
    QVLuaManager::UIBattleOpenWaitingPanel(true);
    wData->owner()->TryProcessBattleEndMsg();
    co_yield BattleWaitUntilDone(DoWaitProcessCacheData(wData));
}

void QVSyncBattleStateActing::onExit(Ref<BattleWorkingData> wData) {
    QVBattleStateActing::onExit(wData);
    QVLuaManager::UIBattleCloseWaitingPanel(true);
}

bool QVAsyncBattleStateActing::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->IsBattleEnd();
}

Routine QVAsyncBattleStateActing::DoWaitAfterActionPlayingFinished(Ref<BattleWorkingData> wData) {
    co_yield TimingMgr::WaitUntilDone(TimingMgr::RunBattleFiber(DoWaitProcessCacheData(wData)));
}

Routine QVAsyncBattleStateActing::DoReLoginProcedure(Ref<BattleWorkingData> wData) {
    BattleAPI::FireEventUIBattleSel();
    wData->owner()->TryProcessBattleEndMsg();
    co_yield BattleWaitUntilDone(DoWaitProcessCacheData(wData));
}

Routine QVAsyncBattleStateActing::DoReconnect(Ref<BattleWorkingData> wData) {
    if (wData->LastStateId() == static_cast<int32_t>(Phase::Embattle)) {
        const Ref<BattleNetMsgCacheManager> cache = BattleNetMsgCacheManager::Ins();
        co_yield BattleWaitUntilDone(cache->WaitProcessCacheData(25007, cache->LocalRoundIndex));
        co_yield BattleWaitUntilDone(cache->WaitProcessCacheData(25011, cache->LocalRoundIndex));
        const RoutineHandle browsing =
            BattleDataManager::Ins()->StartOperationSM(QVBattleOpSMBase::E_MACHINETYPE::BROWSING);
        if (browsing.IsValid()) co_yield WaitUntilDone(browsing);
        co_yield BattleWaitUntilDone(DoRefreshProcedureShow());
        QVLuaManager::UIBattleSetStartBtnState(false);
        co_yield BattleWaitUntilDone(DoProcedure(wData));
    } else {
        for (int32_t camp : {1, 2}) co_yield WaitUntilDone(BattleAPI::StartInitFormation(camp));
        BattleUtils::RefreshHeroInfoUI();
        BattleUtils::RefreshBossInfoUI();
        co_yield BattleWaitUntilDone(DoReLoginProcedure(wData));
    }
}

bool QVRecordBattleStateActing::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->IsBattleEnd();
}

Routine QVRecordBattleStateActing::DoWaitAfterActionPlayingFinished(Ref<BattleWorkingData> wData) {
    co_yield TimingMgr::WaitUntilDone(TimingMgr::RunBattleFiber(DoWaitProcessCacheData(wData)));
}

int32_t QVBattleStateResult::StateTypeInt() const {
    return static_cast<int32_t>(Phase::Result);
}

void QVBattleStateResult::onEnter(Ref<BattleWorkingData> wData) {
    QVBattleStateBase::onEnter(wData);
}

void QVBattleStateResult::onExit(Ref<BattleWorkingData> wData) {
    QVBattleStateBase::onExit(wData);
}

void QVBattleStateResult::onEnterRegisterEvent(Ref<BattleWorkingData>) {
    const Ref<Scope::QVScope> scope = mStateScope.Lock();
    if (!scope) return;
    LuaEventExtesion::ListenLua(scope, "Game_OnReconnected", [self = Weak(this)](LuaGameEvent&) {
        if (!self) return;
        QVLog::Info("[battle state resule] reconnect ！");
        if (self->receiveSkipPVE) return;
        QVLog::Info("[battle state resule] if need to send skipPVE , send skipPVE !");
        if (const Ref<BattleProtoSyncBase> agent = BattleDataManager::Ins()->SyncAgent()) agent->LocalFinished();
    });
}

Routine QVBattleStateResult::DoProcedure(Ref<BattleWorkingData> wData) {
    const Ref<BattleDataManager> manager = BattleDataManager::Ins();
    manager->SetGameSpeed(GlobalDataDefine::BATTLE_DEFAULT_SPEED);
    const Ref<BattleProtoSyncBase> agent = manager->SyncAgent();
    if (agent && agent->LocalFinished()) {
        receiveSkipPVE = false;
        co_yield WaitEvent<SkipPVEComplete>(0);
    }
    receiveSkipPVE = true;
    // Only a result that cuts the opening waits on the screens; any other goes on in this same run.
    if (const QVBattleData::OpeningScreens& opening = wData->owner()->Opening;
        opening.begun && (opening.versusUp || !ZR::UIBattle::GetCurrentOpenPanelController()))
        co_yield BattleWaitUntilDone(ShowTheBoardForTheResult(wData->owner()));
    if (const RoutineHandle fall = FallBeforeTheResult(wData->owner()); fall.IsRunning())
        co_yield TimingMgr::WaitUntilDone(fall);
    BattleAPI::FireEventUIBattleShowBattleResult();
    QVLuaManager::CloseLuaUI("UIPanelGuideUIBubble", true);
    if (!manager->IfRecordProtoType()) {
        const Ref<QVBattleData> record = wData->owner();
        QVLuaManager::RefreshFailCount(record->BattleType(), record->BattleResult());
    }
}

Routine QVBattleStateResult::ShowTheBoardForTheResult(Ref<QVBattleData> record) {
    // A battle that ends in its opening (a replay left there, or one taken up at a login already over) comes here
    // with the opening's versus show still over the board, and perhaps before the battle screen, which shows the
    // result, has opened: the show would cover the result and its way on. A result whose battle had no opening
    // (a phase run on its own) has nothing here to clear or to open.
    QVBattleData::OpeningScreens& opening = record->Opening;
    if (!opening.begun) co_return;
    if (opening.versusUp || !opening.battleScreenAsked) {
        if (opening.versusUp) QVLuaManager::CloseLuaUI(QVBattleStatePre::CONST_BATTLEVSPANEL_NAME, true);
        opening.versusUp = false;
        QVLuaManager::FireEventToLua("CloseLoadingWindow");
    }
    if (ZR::UIBattle::GetCurrentOpenPanelController()) co_return;
    if (!opening.battleScreenAsked) {
        opening.battleScreenAsked = true;
        QVLuaManager::OpenLuaUI(QVBattleStatePre::CONST_BATTLEPANEL_NAME);
    }
    // The screen was asked for, by the opening or just now, and opens on a later frame.
    co_yield Wait::Until([] { return static_cast<bool>(ZR::UIBattle::GetCurrentOpenPanelController()); });
}

Routine QVBattleStateResult::DoReLoginProcedure(Ref<BattleWorkingData> wData) {
    co_yield BattleWaitUntilDone(WaitForTheEndMessage());
    co_yield BattleWaitUntilDone(DoProcedure(wData));
}

Routine QVBattleStateResult::DoReconnect(Ref<BattleWorkingData> wData) {
    co_yield BattleWaitUntilDone(WaitForTheEndMessage());
    co_yield BattleWaitUntilDone(DoProcedure(wData));
}

Routine QVBattleStateResult::WaitForTheEndMessage() {
    // The reply that takes a battle up again after its end gives only who won; the message that follows it tells who
    // gave up or left, whose hero falls before the result, which says why. The server tells an end only once, so a
    // battle whose end was told before opens its result when the wait is over. A replay left in its opening comes
    // here too, and its end is in its record: it waits for nothing.
    if (Cast<QVRecordBattleSM>(BattleDataManager::Ins()->BattleProcStateMachine())) co_return;
    const Ref<BattleNetMsgCacheManager> cache = BattleNetMsgCacheManager::Ins();
    const auto heard = [&cache] {
        const auto found = cache->mMsgCacheDict.find(MSG_BATTLE_END);
        return found != cache->mMsgCacheDict.end() && found->second && !found->second->cacheDataDict.empty();
    };
    const double since = engine::Clock::PeerSeconds();
    int32_t frames = 0;
    while (!heard() && (frames < END_MSG_WAIT_FRAMES || engine::Clock::PeerSeconds() - since < END_MSG_WAIT_SECONDS)) {
        co_yield Wait::NextFrame();
        ++frames;
    }
    if (heard()) co_return;
    QVLog::Info(
        "[battle state result] no end message came in {0} frames and {1:F1} s after the battle was taken up "
        "again; heard meanwhile: {2}",
        frames, engine::Clock::PeerSeconds() - since, HeardMessages(cache));
}

E_TRANSITIONEVT QVBattleStateResult::GetTransitionEvent(Ref<BattleWorkingData>&) {
    return E_TRANSITIONEVT::NORMAL_TRANSITION_END;
}

}  // namespace QVClient::Battle
