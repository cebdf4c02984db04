// The launchers of the battle's sub-procedures. Each takes its sub-procedure from the class's pool, names its scope and
// starts it with its parameters, in the battle timing segment (`Segment::Manual`) unless it says real time. A class
// whose every run has the same scope name gives each run a numbered scope of its own below it (`OwnScopeName`), so
// that runs that overlap never clear each other's subscriptions.

#include "battle/acts/battle_co_sub_base.h"
#include "battle/acts/battle_sub_deploy.h"
#include "battle/acts/battle_sub_play_coutined_efx.h"
#include "battle/acts/battle_sub_put_card.h"
#include "battle/acts/battle_sub_put_card_move_card.h"
#include "battle/acts/battle_sub_summon.h"
#include "battle/acts/battle_sub_swap_card.h"
#include "battle/hud/battle_api.h"
#include "battle/model/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_full_field.h"
#include "battle/model/battle_player_data.h"
#include "battle/model/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/entity.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {
namespace {

/// The time in which a unit crosses to another slot.
constexpr float kChangeFormationMoveTime = 0.2f;

}  // namespace

RoutineHandle BattleAPI::StartPlayHitEfxSubCo(int32_t actionidx, int32_t hitIndex, uint32_t attackEntityId,
                                              BattlePosPointer attackerPointer, Ref<Entity> victim,
                                              Ref<BattleActionHit> hitInfo, float timeOut, int32_t aoeIndex) {
    // TODO(wire): BattleCoSubPlayHitEfx, "globe.battle.BattleSubPlayHitEfx.{0}_{1}" + ".{aoeIndex}" unless INVALID_INT
    (void)actionidx, (void)hitIndex, (void)attackEntityId, (void)attackerPointer, (void)victim, (void)hitInfo,
        (void)timeOut, (void)aoeIndex;
    return {};
}

void BattleAPI::StartPlayHitSoundCo(int32_t actionidx, int32_t hitIndex, uint32_t attackEntityId, Ref<Entity> victim,
                                    float timeOut) {
    // TODO(wire): BattleSubPlayHitSound, Excecute in "globe.battle.BattleSubPlayHitSound.{0}_{1}", answer nothing
    (void)actionidx, (void)hitIndex, (void)attackEntityId, (void)victim, (void)timeOut;
}

Ref<BattleCoSubBase> BattleAPI::StartEmbattleWait(E_HEROVOICE type) {
    // TODO(wire): BattleSubWaitEmbattle, Excecute(Param{"globe.battle.BattleSubWaitEmbattle.{type by name}", type})
    (void)type;
    return nullptr;
}

RoutineHandle BattleAPI::StartDoMoveSubCo(Ref<SceneObject> go, Vec3 startPos, Vec3 targetPos, float flyTotalTime,
                                          Delegate<void()> callBack, engine::Ease easyType, engine::TagRule rule) {
    // TODO(wire): BattleSubTweenDoMove, set callBack, ExcecuteSingleton(.., "TweenDoMove{go's instance id}", rule)
    (void)go, (void)startPos, (void)targetPos, (void)flyTotalTime, (void)callBack, (void)easyType, (void)rule;
    return {};
}

Ref<BattleCoSubBase> BattleAPI::StartPlayContinuedFx(std::string builderPath, uint32_t EntityId, SkillBuff buffData) {
    const Ref<BattleSubPlayCoutinedEfx> efx = MemObjPool<BattleSubPlayCoutinedEfx>::GetObj();
    // Known from the start: the owner reads it when it stops the effect, whether or not the builder has loaded.
    efx->SetBuilderPath(builderPath);
    efx->Excecute(
        BattleSubPlayCoutinedEfx::Param(Format("globe.battle.BattleSubContinuedEfx.{0}_{1}", EntityId, buffData.buffId),
                                        builderPath, EntityId, buffData),
        Segment::Manual);
    return efx;
}

void BattleAPI::StartHeroCastAction(Ref<Entity> hero, ActionSeqBuilder::E_SEQTAG tag, int32_t Side) {
    // TODO(wire): BattleSubHeroCastAction, Excecute(Param{"globe.battle.HeroCastAction.Side{Side}", hero, tag})
    (void)hero, (void)tag, (void)Side;
}

RoutineHandle BattleAPI::StartSubSummonCo(int32_t actionIndex, int32_t summonIndex, int32_t SkillId,
                                          Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo) {
    const Ref<BattleSubSummon> summon = MemObjPool<BattleSubSummon>::GetObj();
    return summon->Excecute(BattleSubSummon::Param(Format("globe.battle.SubSummon{0}_{1}", actionIndex, summonIndex),
                                                   SkillId, std::move(efxEntity), std::move(hitInfo)),
                            Segment::Manual);
}

RoutineHandle BattleAPI::StarShowMagicCardAction(Ref<ZRCard> card, BattlePosPointer posPointer) {
    // TODO(wire): BattleSubShowMagicCard, Excecute(Param{OwnScopeName("globe.battle.ShowMagicCard"), card, posPointer})
    (void)card, (void)posPointer;
    return {};
}

RoutineHandle BattleAPI::StartSlowMotion(float waitTime) {
    // TODO(wire): BattleSubSlowMotion, Excecute(Param{OwnScopeName("globe.battle.SlowMotion"), waitTime}, RealTime)
    (void)waitTime;
    return {};
}

RoutineHandle BattleAPI::StartHeroDead(BattlePosPointer pointer) {
    // TODO(wire): BattleSubHeroDead, Excecute(Param{OwnScopeName("globe.battle.HeroDead"), pointer})
    (void)pointer;
    return {};
}

RoutineHandle BattleAPI::StartCreateHero(int32_t battleSide, bool ifReplace) {
    // TODO(wire): BattleSubCreateHero, Excecute(Param{"globe.battle.CreateHero_{battleSide}", battleSide, ifReplace})
    (void)battleSide, (void)ifReplace;
    return {};
}

RoutineHandle BattleAPI::StartReturnAction(bool needReturnSp, int32_t Side, bool isReturnAll) {
    // TODO(wire): BattleSubReturnPlayerAction, answer ExcecuteSingleton(.., "globe.battle.ReturnAction", Abort)
    (void)needReturnSp, (void)Side, (void)isReturnAll;
    return {};
}

RoutineHandle BattleAPI::StartInitFormation(int32_t battleSide) {
    const Ref<BattleSubInitFormation> sync = MemObjPool<BattleSubInitFormation>::GetObj();
    return sync->Excecute(
        BattleSubInitFormation::Param(Format("globe.battle.SubInitFormation_{0}", battleSide), battleSide),
        Segment::Manual);
}

RoutineHandle BattleAPI::StartEntityDead(int32_t actionIdx, int32_t deadIndex, uint32_t EntityId, bool isHideEffect) {
    // TODO(wire): BattleSubEntityDead, Excecute(Param{"globe.battle.SubEntityDead.{0}_{1}", EntityId, isHideEffect})
    (void)actionIdx, (void)deadIndex, (void)EntityId, (void)isHideEffect;
    return {};
}

RoutineHandle BattleAPI::StartBattleStartVS(float passTime) {
    // TODO(wire): BattleSubBattleStartVS, Excecute(Param{OwnScopeName("globe.battle.SubBattleStartVS"), passTime})
    (void)passTime;
    return {};
}

RoutineHandle BattleAPI::StartPutCardAfterIns(BattlePosPointer pointer, Ref<ZRCard> card, Ref<BattleActionHit> hit,
                                              bool isByHuge) {
    const Ref<BattleSubPutCard_Appear> put = MemObjPool<BattleSubPutCard_Appear>::GetObj();
    return put->Excecute(BattleSubPutCard_Appear::Param(put->OwnScopeName("globe.battle.SubPutCard.Appear"), pointer,
                                                        std::move(card), std::move(hit), isByHuge),
                         Segment::Manual);
}

RoutineHandle BattleAPI::StartPutCardChangeCard(BattlePosPointer pointer, Ref<ZRCard> zrCard, bool replaceModel) {
    const Ref<BattleSubPutCard_ChangeCard> put = MemObjPool<BattleSubPutCard_ChangeCard>::GetObj();
    return put->Excecute(BattleSubPutCard_ChangeCard::Param(put->OwnScopeName("globe.battle.PutCard.Normal"), pointer,
                                                            std::move(zrCard), replaceModel),
                         Segment::Manual);
}

RoutineHandle BattleAPI::StartPutCardMoveCard(BattlePosPointer pointer, Ref<ZRCard> card) {
    const Ref<BattleSubPutCard_MoveCard> put = MemObjPool<BattleSubPutCard_MoveCard>::GetObj();
    return put->Excecute(BattleSubPutCard_MoveCard::Param(put->OwnScopeName("globe.battle.SubPutCard.MoveCard"),
                                                          pointer, std::move(card)),
                         Segment::Manual);
}

RoutineHandle BattleAPI::StartPutCardSpecialSummon(BattlePosPointer pointer, Ref<ZRCard> card) {
    const Ref<BattleSubPutCard_Summon> put = MemObjPool<BattleSubPutCard_Summon>::GetObj();
    return put->Excecute(
        BattleSubPutCard_Summon::Param(put->OwnScopeName("globe.battle.SubPutCard.Summon"), pointer, std::move(card)),
        Segment::Manual);
}

RoutineHandle BattleAPI::StartPutCardToFormation(BattlePosPointer pointer, Ref<ZRCard> card, bool isBorned,
                                                 bool isInitKouPaiFirst) {
    const Ref<BattleSubPutCard_ToFormation> put = MemObjPool<BattleSubPutCard_ToFormation>::GetObj();
    return put->Excecute(BattleSubPutCard_ToFormation::Param(put->OwnScopeName("globe.battle.SubPutCard.FormationIns"),
                                                             pointer, std::move(card), isBorned, isInitKouPaiFirst),
                         Segment::Manual);
}

RoutineHandle BattleAPI::StartSwapPhaseSendCard() {
    const Ref<BattleSubSendCard> send = MemObjPool<BattleSubSendCard>::GetObj();
    return send->Excecute(BattleSubSendCard::Param(send->OwnScopeName("globe.battle.SubSendCard")), Segment::Manual);
}

RoutineHandle BattleAPI::StartShowAfterSwapCard() {
    const Ref<BattleSubAfterSwapCard> show = MemObjPool<BattleSubAfterSwapCard>::GetObj();
    return show->Excecute(BattleSubAfterSwapCard::Param(show->OwnScopeName("globe.battle.SubAfterSwapCard")),
                          Segment::Manual);
}

RoutineHandle BattleAPI::StartSubPullCardFatigue(int32_t playerCamp, int32_t hurtValue, bool ifMainAction,
                                                 bool IfEditorSim) {
    // TODO(wire): BattleSubPullCardFatigue, Excecute in OwnScopeName("globe.battle.SubPullCardFatigue"), answer it
    (void)playerCamp, (void)hurtValue, (void)ifMainAction, (void)IfEditorSim;
    return {};
}

RoutineHandle BattleAPI::StartSubUIInteraction(Ref<ZR::HandCard> handCard, std::string builderPath,
                                               BattlePosPointer pointer, bool showElementEffect, int32_t curIndex,
                                               int32_t maxCount, bool needAddHandCardList, bool ifAddFree) {
    // The interaction is shown all the same, only without its effect.
    if (builderPath.empty()) QVLog::Error("UIInteraction BuilderPath is Empty");
    // TODO(wire): BattleSubUIInteraction, Excecute in OwnScopeName("globe.battle.SubUIInteraction"), answer handle
    (void)handCard, (void)pointer, (void)showElementEffect, (void)curIndex, (void)maxCount, (void)needAddHandCardList,
        (void)ifAddFree;
    return {};
}

Ref<BattleCoSubBase> BattleAPI::StartPVPEmbattleCountDown() {
    // TODO(wire): BattleSubPVPEmbattleCountDown, in real time, OwnScopeName("globe.battle.PVPEmbattleCountDown")
    return nullptr;
}

Ref<BattleCoSubBase> BattleAPI::StartChangeCardCountDown() {
    // TODO(wire): BattleSubChangeCardCountDown, in real time, OwnScopeName("globe.battle.ChangeCardCountDown")
    return nullptr;
}

Ref<BattleCoSubBase> BattleAPI::StartShowHeroSkillCard(int32_t battleSide) {
    // TODO(wire): BattleSubShowHeroSkillCard, in real time, OwnScopeName("globe.battle.ShowHeroSkillCard")
    (void)battleSide;
    return nullptr;
}

Ref<BattleCoSubBase> BattleAPI::StartBattleAutoFight() {
    // TODO(wire): BattleSubAutoFight, Excecute(Param{OwnScopeName("globe.battle.SubBattleAutoFight")}), answer object
    return nullptr;
}

RoutineHandle BattleAPI::StartSubDisappearDeploy(int32_t side) {
    const Ref<BattleSubDisappearDeploy> hide = MemObjPool<BattleSubDisappearDeploy>::GetObj();
    return hide->Excecute(BattleSubDisappearDeploy::Param(hide->OwnScopeName("globe.battle.SubDisappearDeploy"), side),
                          Segment::Manual);
}

RoutineHandle BattleAPI::StartSubAppearDeploy(int32_t side) {
    const Ref<BattleSubAppearDeploy> show = MemObjPool<BattleSubAppearDeploy>::GetObj();
    return show->Excecute(BattleSubAppearDeploy::Param(show->OwnScopeName("globe.battle.SubAppearDeploy"), side),
                          Segment::Manual);
}

RoutineHandle BattleAPI::StartSubHandThrow(Ref<BattleActionHit> hitInfo) {
    // TODO(wire): BattleSubHandThrow, Excecute(Param{OwnScopeName("globe.battle.SubHandThrow"), hitInfo})
    (void)hitInfo;
    return {};
}

RoutineHandle BattleAPI::StartSubBackHand(Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo) {
    // TODO(wire): BattleSubBackHand, Excecute in OwnScopeName("globe.battle.BattleSubBackHand"), answer handle
    (void)efxEntity, (void)hitInfo;
    return {};
}

RoutineHandle BattleAPI::StartShowCardCo(BattlePosPointer pointer, Ref<BattleActionHit> hit, bool isByHuge) {
    if (!hit || !hit->card) return {};
    const Ref<ZRCard> card = ZRCard::CreateByBattleActionCard(*hit->card);
    card->ClearBuff();
    if (const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(pointer.ClientSide()))
        player->SetCardWithFormationIndex(pointer.Index(), card);
    return StartPutCardAfterIns(pointer, card, std::move(hit), isByHuge);
}

Routine BattleAPI::StartChangeFormation(BattlePosPointer orginalPtr, BattlePosPointer targetPtr) {
    if (!orginalPtr.IsValid() || !targetPtr.IsValid()) co_return;
    const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    const Ref<BaseUnitSlot> source = field ? field->GetSlot(orginalPtr) : nullptr;
    const Ref<BaseUnitSlot> target = field ? field->GetSlot(targetPtr) : nullptr;
    if (!source || !target) co_return;
    const Ref<Entity> moving = source->MainEntity();
    if (!moving) co_return;
    const Ref<engine::Transform> sourceAnchor = source->EntityInitTrans();
    const Ref<engine::Transform> targetAnchor = target->EntityInitTrans();
    // Without the slots' anchors there is nowhere to glide to, but the board must still take the change.
    const bool anchored = sourceAnchor && targetAnchor;
    const Ref<Entity> standing = target->MainEntity();
    if (standing && anchored) {
        standing->GlideMove(targetAnchor->Position(), sourceAnchor->Position(), kChangeFormationMoveTime);
        standing->SetRotation(sourceAnchor->Rotation());
    }
    const RoutineHandle move =
        anchored ? moving->GlideMove(sourceAnchor->Position(), targetAnchor->Position(), kChangeFormationMoveTime)
                 : RoutineHandle();
    FireEventCampPushSlot(targetPtr, orginalPtr, EventCampPushSlot::E_PUSHTYPE::FORWARD);
    co_yield TimingMgr::WaitUntilDone(move);
    // The unit may have left the board meanwhile.
    if (moving && targetAnchor) moving->SetRotation(targetAnchor->Rotation());
    FireEventSelChessPos(targetPtr);
}

}  // namespace QVClient::Battle
