/*
 * Runs a round's deployment, from the hero skill card show to the fight confirmed by the server.
 * The enter procedure opens the operations and the UI. Each flavour's main procedure then notes
 * the round index of the awaited messages, gets the local confirmation, and waits for the fight
 * start, the fight step and the server's confirmation. `CacheMsgRoundIndex` has to run before
 * `DoWaitProcessCacheData`, which uses the index it stored. After a reconnect the live and AI
 * flavours rebuild the board's show and then join the same main procedure. Count-downs, voices and
 * auto-fight are held by lease and stopped when the phase exits.
 */
#include "battle/flow/qv_battle_state_embattle.h"

#include "assets/sound/qv_audio_mgr.h"
#include "battle/acts/battle_co_sub_base.h"
#include "battle/flow/battle_net_msg_cache_manager.h"
#include "battle/flow/battle_proto_sync.h"
#include "battle/flow/battle_record_manager.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/flow/qv_battle_round.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_formation.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/battle_sound_manager.h"
#include "battle/scene/entity.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/app/qv_timer_mgr.h"
#include "engine/scene/transform.h"
#include "events/lua_game_event.h"
#include "events/qv_scope.h"
#include "lua/facades/ui_interface.h"
#include "lua/lua_event_extesion.h"
#include "lua/qv_lua_manager.h"
#include "net/routing/reconnect_events.h"
#include "protocol/records/battle_reconnection.h"
#include "tables/rows/skills.h"

namespace QVClient::Battle {

namespace {

using Phase = QVBattleStateMachineBase::E_STATEENUM;
using MachineType = QVBattleOpSMBase::E_MACHINETYPE;

constexpr int32_t OWN_CAMP = 1;
constexpr int32_t ENEMY_CAMP = 2;
// Awaited before the fight step, both under the same `cacheRoundIndex`.
constexpr int32_t MSG_FIGHT_START = 25007;
constexpr int32_t MSG_FIGHT_STEP = 25011;
/// The share of its volume that the music keeps while the player deploys.
constexpr float EMBATTLE_BGM_VOLUME = 0.4f;
constexpr float SKILL_READY_DELAY = 0.3f;
constexpr float SKILL_READY_SHOWN = 3.0f;
/// The enemy-waiting tip opens this long after the player has confirmed.
constexpr float ENEMY_WAITING_DELAY = 0.5f;

Ref<QVBattleData> Record() {
    return BattleDataManager::Ins()->BattleData();
}

// A missing round or action list counts as not confirmed. Local and server confirmation are
// separate: between the player's confirmation and the server's answer this is true while
// `RoundServerConfirmed` is still false.
bool RoundLocallyConfirmed(const Ref<QVBattleData>& record) {
    const Ref<QVNormalBattleRound> round = record->CurrentNormalRound();
    return round && round->ActActionList && round->ActActionList->IsLocalValid();
}

bool RoundServerConfirmed(const Ref<QVBattleData>& record) {
    const Ref<QVNormalBattleRound> round = record->CurrentNormalRound();
    return round && round->ActActionList && round->ActActionList->IsServerValid();
}

// Without a reply the players keep their local values, and the caller's transition still takes
// place.
void ResyncPlayers(const Ref<QVBattleData>& record, const EventBattleWeakReconSuc& evt) {
    if (!evt.netRep) return;
    record->SyncAllPlayerWhenBattleStart(evt.netRep->battlers);
    record->SyncAllPlayerBaseWhenBattleStart(evt.netRep->infos);
}

}  // namespace

int32_t QVBattleStateEmbattle::StateTypeInt() const {
    return static_cast<int32_t>(Phase::Embattle);
}

void QVBattleStateEmbattle::onEnter(Ref<BattleWorkingData> wData) {
    // Checked before the base call starts the phase's routine. A player below 1 HP at the start of
    // a deployment means that the battle went on past a death; the record is saved and uploaded
    // under that tag, and the phase continues as usual.
    if (IfUpdateData()) BattleRecordManager::SaveAndUploadRecord("battle_playerDeadButNotEnd");
    QVBattleStateBase::onEnter(wData);
    const Ref<QVBattleData> record = wData->owner();
    record->CurrentDataPhase = QVBattleData::BattleDataPhase::E_NORMALROUND_EMBATTLE;
    BattleSoundManager::Ins()->PlayInteractionSound(E_BATTLEAUDIO::EMBATTLE);
    QVLuaManager::GuideEmbattleBegin(record->CurrentNormalRoundNum());
    BattleUtils::RefreshHandCardCountUI();
    BattleAPI::FireEventHandCardListRefreshByData(OWN_CAMP, false);
    BattleAPI::FireEventHandCardListRefreshByData(ENEMY_CAMP, false);
    BattleAPI::FireEventUIBattleSel();
}

// Even a reconnect that targets Embattle is a transition, so the phase is left and entered again,
// and `DoReconnect` runs in place of `DoProcedure`. The Result target syncs nothing, and other
// targets leave the phase running.
E_TRANSITIONEVT QVBattleStateEmbattle::OnReconnect(EventBattleWeakReconSuc& evtParam, Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    switch (evtParam.TargetState) {
        case Phase::Embattle:
            ResyncPlayers(record, evtParam);
            // A fight start taken before the cut belongs to a fight that the server has ended since (its fight step
            // was lost with the link): the deployment waits for the fight messages of its own round, not that one's.
            BattleNetMsgCacheManager::Ins()->SetIsProcessingFightMsg(false);
            // The reply's deployment is taken over only when the current round is the reconnect's
            // local round and the player had already confirmed it. In any other case the local
            // deployment stays as it is.
            if (record->CurrentNormalRoundNum() == record->ReconnectLocalRoundNum() && RoundLocallyConfirmed(record) &&
                evtParam.netRep)
                record->SyncPlayerAction(evtParam.netRep->deployAction);
            return E_TRANSITIONEVT::RECON_EMBATTLE_2_EMBATTLE;
        case Phase::Acting:
            ResyncPlayers(record, evtParam);
            // Cleared for this target too, so that the mark of a fight begun before the cut does
            // not carry over into Acting.
            BattleNetMsgCacheManager::Ins()->SetIsProcessingFightMsg(false);
            return E_TRANSITIONEVT::RECON_EMBATTLE_2_ACTING;
        case Phase::Result: return E_TRANSITIONEVT::RECON_EMBATTLE_2_RESULT;
        default: return E_TRANSITIONEVT::RECON_EVT_END;
    }
}

// A fight confirmed by the server is always played, even when the battle has already ended, so
// that the result does not cut it off. Confirmed and ended gives Acting, unconfirmed and ended
// gives the result, unconfirmed and not ended gives Acting.
E_TRANSITIONEVT QVBattleStateEmbattle::GetTransitionEvent(Ref<BattleWorkingData>& wData) {
    if (RoundServerConfirmed(wData->owner()) || !IsBattleEndShowResult(wData))
        return E_TRANSITIONEVT::EMBATTLE_2_ACTING;
    return E_TRANSITIONEVT::EMBATTLE_2_RESULT;
}

// The two skill card shows run one after the other, and operations open only when both are done,
// so the player cannot deploy during them.
Routine QVBattleStateEmbattle::DoEnterProcedure(Ref<BattleWorkingData>) {
    co_yield BattleWaitUntilDone(TryPlayHeroSkillCardShow(OWN_CAMP));
    co_yield BattleWaitUntilDone(TryPlayHeroSkillCardShow(ENEMY_CAMP));
    const RoutineHandle open = BattleDataManager::Ins()->StartOperationSM(MachineType::OPERATIONABLE);
    // The start may give no routine to wait for, hence the check.
    if (open.IsValid()) co_yield WaitUntilDone(open);
    QVLuaManager::FireEventToLua("RefreshBattleUIWhenEmbattleStart");
    SwitchEmbattleCamera();
    QVAudioMgr::TakeDownBGMVolume(EMBATTLE_BGM_VOLUME);
    BattleUtils::SelHandCardsStatus(true);
    BattleAPI::FireEventUIBattleSelPlayerSP(OWN_CAMP);
    BattleAPI::FireEventUIBattleSelPlayerSP(ENEMY_CAMP);
    RemoveIdleStaute();
    BattleAPI::FireEventEmbattleStart();
}

// Only reads, in spite of its name: true as soon as one player has less than 1 HP. It gets the
// record from the manager because it runs before the base `onEnter`; with no record the answer is
// false.
bool QVBattleStateEmbattle::IfUpdateData() const {
    const Ref<QVBattleData> record = Record();
    if (!record) return false;
    const QVBattleData::PlayerDataSequence players = record->ForEachBattlePlayerData();
    while (const Ref<BattlePlayerData> player = players()) {
        if (player->HP() < 1) return true;
    }
    return false;
}

// Shows the hero's skill card when the skill is ready and takes it away when it is cooling down. A
// side without a hero, without a skill or with a skill that is not of type `Use` ends at once.
Routine QVBattleStateEmbattle::TryPlayHeroSkillCardShow(int32_t battleSide) {
    if (!BattleDataManager::Ins()->CheckHasHero(battleSide)) co_return;
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(battleSide);
    if (!player || static_cast<float>(player->HeroSkillID()) == GlobalDataDefine::NO_HEROSKILL_ID) co_return;
    const Ref<Table::HeroeUniqueSkillsDefine> row = player->GetUniqueHeroSkill();
    if (!row || row->SkillType() != Table::SkillType::Use) co_return;

    const Ref<UIHandCardList> list = GoCacheMgr::Ins()->GetHandCardList(battleSide);
    // Ready means a cool-down of 0 now and a last-round value that is not negative: 0 now after 1
    // last round is ready, 0 now after -1 is not. A hand list that already has a free child gets
    // no further card.
    const bool skillReady = player->HeroSkillColdDown == 0 && player->LastRoundHeroSkillCD() >= 0;
    if (list && list->FreeChildCnt() < 1 && skillReady) {
        LuaInterface::UIInterface::OpenBattleSkillReady();
        // The announcement runs beside the card's creation and is not waited for, so its 3.3
        // seconds do not hold up the phase.
        TimingMgr::RunBattleFiber(ShowSkillCardRead(battleSide));
        QVLuaManager::FireEventToLuaInt("SetHeroSkillCardVisible", battleSide, 0);
        // The tag carries the side, create_card1 or create_card2, so that one side's creation does
        // not count as a duplicate of the other's.
        const RoutineHandle create = TimingMgr::RunBattleFiberSingleton(
            BattleUtils::CreateHeroSkillCard(battleSide, ZRCard::CreateCardByTypeId(row->CardID()), false, true),
            Format("create_card{0}", battleSide), TagRule::Abort);
        co_yield WaitUntilDone(create);
    }

    if (player->HeroSkillColdDown <= 0) co_return;
    QVLuaManager::FireEventToLuaInt("SetHeroSkillCardVisible", battleSide, 1);
    // For example, a cool-down of 3 now and 0 last round: the skill has just begun to cool down,
    // so the card still under the root is removed. With 2 last round the removal was due in an
    // earlier round and is not repeated.
    if (player->LastRoundHeroSkillCD() == 0) {
        const Ref<Transform> root = GoCacheMgr::Ins()->GetHeroSkillHandCardRootTrans(battleSide);
        if (root && root->ChildCount() > 0) BattleAPI::FireEventRemoveHandCard(battleSide, root->Child(0));
    }
}

Routine QVBattleStateEmbattle::ShowSkillCardRead(int32_t battleSide) {
    co_yield TimingMgr::BattleWaitTime(SKILL_READY_DELAY, false);
    QVLuaManager::ShowBattleSkillReady(battleSide);
    BattleAPI::FireEventHeroVoice(E_HEROVOICE::UltraReady, battleSide == OWN_CAMP, 0);
    co_yield TimingMgr::BattleWaitTime(SKILL_READY_SHOWN, false);
    QVLuaManager::HideBattleSkillReady(battleSide);
}

// Fixes the round whose fight messages this deployment waits for. With `LocalRoundIndex` 4 it is
// 5, the coming fight, unless a fight message is already being processed; then that fight is the
// awaited one and the index stays 4. It is taken before the long waits, during which the cache can
// move on.
void QVBattleStateEmbattle::CacheMsgRoundIndex(Ref<BattleWorkingData>) {
    const Ref<BattleNetMsgCacheManager> cache = BattleNetMsgCacheManager::Ins();
    cacheRoundIndex = cache->IsProcessingFightMsg() ? cache->LocalRoundIndex : cache->LocalRoundIndex + 1;
}

Routine QVBattleStateEmbattle::DoWaitProcessCacheData() {
    const Ref<QVBattleData> record = Record();
    const Ref<BattleNetMsgCacheManager> cache = BattleNetMsgCacheManager::Ins();
    float extraTime = 0;
    // The time allowed is what is left until the round's time-out plus the penalty seconds. With
    // `TimeOut` 100, a clock at 88 and a penalty of 5 that is 17 seconds. The value turns negative
    // once the time-out and penalty have passed, and is 0 when there is no round.
    if (const Ref<QVNormalBattleRound> round = record->CurrentNormalRound()) {
        extraTime = static_cast<float>(round->TimeOut) - QVTimerMgr::Ins()->RealTimeStamp() +
                    static_cast<float>(round->PenalySecs);
    }
    // The watch starts before the first wait and stops after the second, so it covers both
    // messages.
    cache->TryStartWaitMsgCo("Recon_WaitActingMsg", extraTime);
    co_yield BattleWaitUntilDone(cache->WaitProcessCacheData(MSG_FIGHT_START, cacheRoundIndex));
    co_yield BattleWaitUntilDone(cache->WaitProcessCacheData(MSG_FIGHT_STEP, cacheRoundIndex));
    cache->TryStopWaitMsgCo();
}

// Linked but not waited for: a battle end is handled while the main procedure stands in its own
// waits, and the routine stops with the phase.
void QVBattleStateEmbattle::StartWaitEndMsgCo(Ref<BattleWorkingData> wData) {
    RunBattleFiberLink(wData->owner()->WaitProcessBattleEndMsg());
}

// Takes the player from deploying to browsing and clears the recommendation hints, which would
// otherwise stay on the board. The zero positions and the null go with hiding them. It does not
// wait itself; the caller waits for the returned routine.
RoutineHandle QVBattleStateEmbattle::WaitSMOperationChange(Ref<BattleWorkingData>) {
    const RoutineHandle browsing = BattleDataManager::Ins()->StartOperationSM(MachineType::BROWSING);
    BattleAPI::FireEventFanbanShowRecommend(BattlePosPointer(0, 0), false, 0);
    BattleAPI::FireEventFanbanDestroyModelTrail();
    BattleAPI::FireEventShowRecommendPushArrow(BattlePosPointer(0, 0), nullptr);
    BattleAPI::FireEventClearRecordSelRecommend();
    return browsing;
}

// With a boss on side 1 or 2, only a hero on that side keeps the normal camera. With `bossSide` 0,
// a hero on either side is enough. Any other value leaves `hero` true. So a boss on side 2 without
// a hero there gets the boss camera even if side 1 has one.
void QVBattleStateEmbattle::SwitchEmbattleCamera() {
    const Ref<BattleDataManager> manager = BattleDataManager::Ins();
    const int32_t bossSide = manager->GetBossSide();
    bool hero = true;
    if (bossSide == 1 || bossSide == 2) {
        hero = manager->CheckHasHero(bossSide);
    } else if (bossSide == 0) {
        hero = manager->CheckHasHero(OWN_CAMP) || manager->CheckHasHero(ENEMY_CAMP);
    }
    if (hero) {
        BattleAPI::FireEventSwitchEmbattleCamera();
    } else {
        BattleAPI::FireEventSwitchEmbattleBossCamera();
    }
}

// Walks every node of both sides and takes the idle buff off each unit found; empty nodes and
// entities without a unit are passed over.
void QVBattleStateEmbattle::RemoveIdleStaute() {
    const Ref<Battle::BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    if (!field) return;
    for (int32_t side : {OWN_CAMP, ENEMY_CAMP}) {
        for (int32_t node = 0; node < BattleDataManager::BATTLE_MAXUNITNODE(); ++node) {
            BattlePosPointer pointer(side, node);
            const Ref<Entity> entity = field->GetEntity(pointer);
            if (!entity) continue;
            if (const Ref<BattleUnitDataModel> unit = entity->GetUnitZRCard())
                unit->RemoveBuff(entity->EntityId(), GlobalDataDefine::IDLE_SKILLBUFF_ID);
        }
    }
}

// Marks the player's own formation entries that hold a card but are not yet `isBorned`. A side
// with a boss gets no such tips. The position comes from the entry's own index, not from the
// loop's.
void QVBattleStateEmbattle::TrySetKouPaiRemainTip() {
    if (BattleDataManager::Ins()->CheckHasBoss(OWN_CAMP)) return;
    const Ref<BattlePlayerData> self = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(OWN_CAMP);
    if (!self) return;
    for (int32_t index = 0; index < BattleDataManager::BATTLE_MAXUNITNODE(); ++index) {
        const Ref<BattleFormation> entry = self->GetFormation(index);
        if (!entry || !entry->hasCard || entry->isBorned) continue;
        BattleAPI::FireEventKoupaiRemainTip(BattlePosPointer(OWN_CAMP, entry->index), true);
    }
}

// The live flavour.

void QVSyncBattleStateEmbattle::onEnterRegisterEvent(Ref<BattleWorkingData> wData) {
    QVBattleStateEmbattle::onEnterRegisterEvent(wData);
}

void QVSyncBattleStateEmbattle::onEnter(Ref<BattleWorkingData> wData) {
    QVBattleStateEmbattle::onEnter(wData);
    const Ref<QVNormalBattleRound> round = wData->owner()->CurrentNormalRound();
    // The count-down is left out only when the round is already confirmed locally and has at least
    // one penalty, which can be the case on entering again after a reconnect. Confirmed with
    // `PenalyTimes` 0 still starts it.
    if (!RoundLocallyConfirmed(wData->owner()) || !round || round->PenalyTimes < 1) {
        pvpEmbattleCountDownHandle = BattleAPI::StartPVPEmbattleCountDown();
    }
    for (E_HEROVOICE voice : {E_HEROVOICE::Thinking_1, E_HEROVOICE::Thinking_2, E_HEROVOICE::RunningOutOfTime})
        waitVoiceTask.emplace_back(BattleAPI::StartEmbattleWait(voice));
}

// The waiting panel is closed last, after the routine that opens it with a delay has been stopped;
// in the other order that routine could open it again after the phase.
void QVSyncBattleStateEmbattle::onExit(Ref<BattleWorkingData> wData) {
    ClearWaitVoice();
    if (const Ref<BattleCoSubBase> countDown = std::exchange(pvpEmbattleCountDownHandle, nullptr).Lock())
        countDown->StopProcedure();
    QVBattleStateEmbattle::onExit(wData);
    TimingMgr::StopBattleFiber(std::exchange(openUIProc, {}));
    QVLuaManager::UIBattleCloseWaitingPanel(false);
}

Routine QVSyncBattleStateEmbattle::DoProcedure(Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    TrySetKouPaiRemainTip();
    StartWaitEndMsgCo(wData);
    CacheMsgRoundIndex(wData);
    // Everything below depends on the player's confirmation. The voices that urge the player on
    // stop right after it, without waiting for the exit.
    co_yield BattleWaitUntilDone(record->WaitNormalRoundActingLocalValid());
    ClearWaitVoice();
    openUIProc = RunBattleFiberLink(DelayOpenEnmyWaiting());
    // Operations close before the wait for the server's messages, so that the deployment cannot be
    // changed once it is confirmed.
    co_yield WaitUntilDone(WaitSMOperationChange(wData));
    co_yield BattleWaitUntilDone(DoWaitProcessCacheData());
    co_yield BattleWaitUntilDone(record->WaitNormalRoundActingServerValid());
}

Routine QVSyncBattleStateEmbattle::DoReLoginProcedure(Ref<BattleWorkingData> wData) {
    // The start button is on only while the round still lacks the local confirmation, so a player
    // who confirmed before logging in again is not asked twice.
    QVLuaManager::UIBattleSetStartBtnState(!RoundLocallyConfirmed(wData->owner()));
    co_yield BattleWaitUntilDone(DoProcedure(wData));
}

// Repairs the board's show before the main procedure starts again. The operation show is reset
// only when the local round is still the current one, since older operations do not belong to a
// newer round.
Routine QVSyncBattleStateEmbattle::DoReconnect(Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    const bool sameRound = record->CurrentNormalRoundNum() == record->ReconnectLocalRoundNum();
    if (sameRound) {
        if (const Ref<QVOperationData> opData = BattleDataManager::Ins()->OperationData())
            co_yield BattleWaitUntilDone(opData->ResetOperationShow());
    }
    QVLuaManager::GuideShowMask(false);
    // When the phase follows itself in the same round and the player has confirmed, the own
    // formation already stands as deployed and only camp 2 is built again. In any other case both
    // camps are rebuilt.
    if (sameRound && wData->LastStateId() == static_cast<int32_t>(Phase::Embattle) && RoundLocallyConfirmed(record)) {
        co_yield WaitUntilDone(BattleAPI::StartInitFormation(2));
    } else {
        for (int32_t camp : {1, 2}) co_yield WaitUntilDone(BattleAPI::StartInitFormation(camp));
    }
    QVLuaManager::UIBattleCloseWaitingPanel(false);
    BattleUtils::RefreshHeroInfoUI();
    BattleUtils::RefreshBossInfoUI();
    co_yield BattleWaitUntilDone(DoReLoginProcedure(wData));
}

bool QVSyncBattleStateEmbattle::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->IsBattleEnd();
}

void QVSyncBattleStateEmbattle::ClearWaitVoice() {
    // The list is swapped out before the stops, so a second call, from `onExit` after the
    // confirmation, finds it empty. A voice wait that has already ended locks to null and is
    // skipped.
    for (const Lease<BattleCoSubBase>& task : std::exchange(waitVoiceTask, {})) {
        if (const Ref<BattleCoSubBase> waiting = task.Lock()) waiting->StopProcedure();
    }
}

Routine QVSyncBattleStateEmbattle::DelayOpenEnmyWaiting() {
    co_yield TimingMgr::BattleWaitTime(ENEMY_WAITING_DELAY, true);
    QVLuaManager::UIBattleOpenWaitingPanel(false);
}

// The AI flavour.

void QVAsyncBattleStateEmbattle::onEnter(Ref<BattleWorkingData> wData) {
    // The base call has to come first: the tip update below links the auto-fight to `CurrentProc`,
    // the routine that the base starts.
    QVBattleStateEmbattle::onEnter(wData);
    if (const Ref<Scope::QVScope> scope = mStateScope.Lock())
        LuaEventExtesion::ListenLua(scope, "Battle_UpdateAutoFightState",
                                    Bind(this, &QVAsyncBattleStateEmbattle::OnUpdateAutoFightState));
    // The event reports later changes of the setting, so its present value is applied once by
    // hand.
    UpdateAutoFightTip(wData->owner()->IsAutoFight());
}

void QVAsyncBattleStateEmbattle::onExit(Ref<BattleWorkingData> wData) {
    if (isRunAutoCor) StopAutoFight();
    QVBattleStateEmbattle::onExit(wData);
}

Routine QVAsyncBattleStateEmbattle::DoProcedure(Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    TrySetKouPaiRemainTip();
    StartWaitEndMsgCo(wData);
    CacheMsgRoundIndex(wData);
    co_yield BattleWaitUntilDone(record->WaitNormalRoundActingLocalValid());
    // Unlike the live flavour, this one waits for the fight messages first and switches to
    // browsing after them.
    co_yield BattleWaitUntilDone(DoWaitProcessCacheData());
    co_yield WaitUntilDone(WaitSMOperationChange(wData));
    co_yield BattleWaitUntilDone(record->WaitNormalRoundActingServerValid());
}

Routine QVAsyncBattleStateEmbattle::DoReLoginProcedure(Ref<BattleWorkingData> wData) {
    return DoProcedure(wData);
}

Routine QVAsyncBattleStateEmbattle::DoReconnect(Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    if (record->CurrentNormalRoundNum() == record->ReconnectLocalRoundNum()) {
        if (const Ref<QVOperationData> opData = BattleDataManager::Ins()->OperationData())
            co_yield BattleWaitUntilDone(opData->ResetOperationShow());
    }
    QVLuaManager::GuideShowMask(false);
    // Both camps are always rebuilt here, without the live flavour's shortcut for a deployment
    // already confirmed.
    for (int32_t camp : {1, 2}) co_yield WaitUntilDone(BattleAPI::StartInitFormation(camp));
    BattleUtils::RefreshHeroInfoUI();
    BattleUtils::RefreshBossInfoUI();
    QVLuaManager::UIBattleSetStartBtnState(!RoundLocallyConfirmed(record));
    co_yield BattleWaitUntilDone(DoProcedure(wData));
}

bool QVAsyncBattleStateEmbattle::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->IsBattleEnd();
}

void QVAsyncBattleStateEmbattle::UpdateAutoFightTip(bool isAuto) {
    // `isRunAutoCor` keeps a repeated "on" from starting a second run. It is set only after a run
    // really started, so a failed start can be tried again by the next event.
    if (isAuto && !isRunAutoCor) {
        const Ref<BattleCoSubBase> autoFight = BattleAPI::StartBattleAutoFight();
        if (!autoFight) return;
        // Linked to the phase's routine, so that stopping the phase ends the auto-fight as well.
        TimingMgr::LinkFibers(CurrentProc, autoFight->curHandler());
        autoFightCo = autoFight;
        isRunAutoCor = true;
        return;
    }
    // Once the round is confirmed locally, switching auto-fight off no longer stops the run; it
    // stays until `onExit`.
    if (!isAuto && isRunAutoCor && !RoundLocallyConfirmed(Record())) StopAutoFight();
}

void QVAsyncBattleStateEmbattle::StopAutoFight() {
    // The run may have ended by itself, in which case the lease locks to null; the flag is cleared
    // either way, so that a new run can start.
    if (const Ref<BattleCoSubBase> running = std::exchange(autoFightCo, nullptr).Lock()) running->StopProcedure();
    isRunAutoCor = false;
}

void QVAsyncBattleStateEmbattle::OnUpdateAutoFightState(LuaGameEvent& evt) {
    // An event without a parameter counts as "off".
    UpdateAutoFightTip(evt.luaParam && evt.luaParam.Get<bool>(1));
}

// The replay flavour.

Routine QVRecordBattleStateEmbattle::DoProcedure(Ref<BattleWorkingData> wData) {
    const Ref<QVBattleData> record = wData->owner();
    TrySetKouPaiRemainTip();
    StartWaitEndMsgCo(wData);
    // Taken before the round start is sent, since the agent's answer may change the cache's state.
    CacheMsgRoundIndex(wData);
    if (const Ref<BattleProtoSyncBase> agent = BattleDataManager::Ins()->SyncAgent()) agent->SendRoundStart(false);
    // No player confirms in a replay, so the round is marked as confirmed locally here.
    if (const Ref<QVNormalBattleRound> round = record->CurrentNormalRound(); round && round->ActActionList)
        round->ActActionList->SetLocalConfirmed();
    co_yield TimingMgr::WaitEndOfFrame();
    co_yield BattleWaitUntilDone(DoWaitProcessCacheData());
    co_yield BattleWaitUntilDone(record->WaitNormalRoundActingServerValid());
}

Routine QVRecordBattleStateEmbattle::DoEnterProcedure(Ref<BattleWorkingData> wData) {
    co_yield BattleWaitUntilDone(TryPlayHeroSkillCardShow(OWN_CAMP));
    co_yield BattleWaitUntilDone(TryPlayHeroSkillCardShow(ENEMY_CAMP));
    // A replay goes straight to browsing: operations are never opened, the hand cards are not made
    // selectable and the camera is not switched.
    co_yield WaitUntilDone(WaitSMOperationChange(wData));
    QVLuaManager::FireEventToLua("RefreshBattleUIWhenEmbattleStart");
    QVAudioMgr::TakeDownBGMVolume(EMBATTLE_BGM_VOLUME);
    BattleAPI::FireEventUIBattleSelPlayerSP(OWN_CAMP);
    BattleAPI::FireEventUIBattleSelPlayerSP(ENEMY_CAMP);
    RemoveIdleStaute();
    BattleAPI::FireEventEmbattleStart();
}

bool QVRecordBattleStateEmbattle::IsBattleEndShowResult(Ref<BattleWorkingData> wData) {
    return wData->owner()->IsBattleEnd();
}

}  // namespace QVClient::Battle
