// The launchers of the battle's sub-procedures. Each takes its sub-procedure from the class's pool, names its scope and
// starts it with its parameters, in the battle timing segment (`Segment::Manual`) unless it says real time. A class
// whose every run has the same scope name gives each run a numbered scope of its own below it (`OwnScopeName`), so
// that runs that overlap never clear each other's subscriptions.

#include "battle/acts/battle_co_sub_base.h"
#include "battle/acts/main/battle_main_change_hero.h"
#include "battle/acts/main/battle_main_dead.h"
#include "battle/acts/sub/battle_co_sub_play_hit_efx.h"
#include "battle/acts/sub/battle_sub_auto_fight.h"
#include "battle/acts/sub/battle_sub_count_downs.h"
#include "battle/acts/sub/battle_sub_deploy.h"
#include "battle/acts/sub/battle_sub_hand.h"
#include "battle/acts/sub/battle_sub_play_coutined_efx.h"
#include "battle/acts/sub/battle_sub_play_hit_sound.h"
#include "battle/acts/sub/battle_sub_put_card.h"
#include "battle/acts/sub/battle_sub_put_card_move_card.h"
#include "battle/acts/sub/battle_sub_show_cards.h"
#include "battle/acts/sub/battle_sub_summon.h"
#include "battle/acts/sub/battle_sub_swap_card.h"
#include "battle/acts/sub/battle_sub_tween_do_move.h"
#include "battle/acts/sub/battle_sub_ui_interaction.h"
#include "battle/hud/battle_api.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {
namespace {

/// The time in which a unit crosses to another slot.
constexpr float kChangeFormationMoveTime = 0.2f;

}  // namespace

// The caller gets a handle it can wait on. The scope name is built from the indices passed in, so
// hits that may overlap need different pairs of action and hit index, or a different area index.
RoutineHandle BattleAPI::StartPlayHitEfxSubCo(int32_t actionidx, int32_t hitIndex, uint32_t attackEntityId,
                                              BattlePosPointer attackerPointer, Ref<Entity> victim,
                                              Ref<BattleActionHit> hitInfo, float timeOut, int32_t aoeIndex) {
    const Ref<BattleCoSubPlayHitEfx> efx = MemObjPool<BattleCoSubPlayHitEfx>::GetObj();
    // Action 3 with hit 1 gives a name ending in "3_1"; if an area index of 2 is passed as well,
    // the line below makes it "3_1.2". An index equal to INVALID_INT means no area target and
    // leaves the name short.
    std::string scope = Format("globe.battle.BattleSubPlayHitEfx.{0}_{1}", actionidx, hitIndex);
    // Each area target of one hit has a scope of its own.
    if (aoeIndex != GlobalDataDefine::INVALID_INT) scope = Format("{0}.{1}", scope, aoeIndex);
    return efx->Excecute(BattleCoSubPlayHitEfx::Param(std::move(scope), attackEntityId, attackerPointer, timeOut,
                                                      std::move(victim), std::move(hitInfo)),
                         Segment::Manual);
}

// Returns nothing, so a caller cannot wait for the sound or stop it through this call. The scope
// follows the action and hit index, as for the hit effect, but under a name of its own.
void BattleAPI::StartPlayHitSoundCo(int32_t actionidx, int32_t hitIndex, uint32_t attackEntityId, Ref<Entity> victim,
                                    float timeOut) {
    const Ref<BattleSubPlayHitSound> sound = MemObjPool<BattleSubPlayHitSound>::GetObj();
    sound->Excecute(
        BattleSubPlayHitSound::Param(Format("globe.battle.BattleSubPlayHitSound.{0}_{1}", actionidx, hitIndex),
                                     attackEntityId, timeOut, std::move(victim)),
        Segment::Manual);
}

// Hands back the sub-procedure itself and not its routine handle, so the caller keeps hold of the
// running object.
Ref<BattleCoSubBase> BattleAPI::StartEmbattleWait(E_HEROVOICE type) {
    const Ref<BattleSubWaitEmbattle> wait = MemObjPool<BattleSubWaitEmbattle>::GetObj();
    // Where a Param is filled with braces, as here, the inner braces put the scope name into its
    // base and the remaining values bind in the order of its fields. Reordering those fields would
    // change what these calls pass.
    wait->Excecute(BattleSubWaitEmbattle::Param{{{Format("globe.battle.BattleSubWaitEmbattle.{0}", type)}}, type},
                   Segment::Manual);
    return wait;
}

// Moves of one scene object share a tag, so the caller's rule decides what happens when a second
// move starts before the first has ended. Moves of different objects do not meet, because their
// tags differ.
RoutineHandle BattleAPI::StartDoMoveSubCo(Ref<SceneObject> go, Vec3 startPos, Vec3 targetPos, float flyTotalTime,
                                          Delegate<void()> callBack, engine::Ease easyType, engine::TagRule rule) {
    const Ref<BattleSubTweenDoMove> move = MemObjPool<BattleSubTweenDoMove>::GetObj();
    // Given before the start, so that the move cannot finish without knowing its callback.
    move->SetCallBack(std::move(callBack));
    // Built before the object is moved into the parameters, since its id is read here. An object
    // with id 42 gives "TweenDoMove42"; calls without an object all share "TweenDoMove0".
    const std::string tag = Format("TweenDoMove{0}", go ? go->InstanceId() : 0);
    return move->ExcecuteSingleton(
        BattleSubTweenDoMove::Param(move->OwnScopeName("globe.battle.BattleSubTweenDoMove"), std::move(go), startPos,
                                    targetPos, flyTotalTime, easyType),
        tag, rule);
}

// The path is needed twice, by the object itself and by its parameters, so it is copied and not
// moved.
Ref<BattleCoSubBase> BattleAPI::StartPlayContinuedFx(std::string builderPath, uint32_t EntityId, SkillBuff buffData) {
    const Ref<BattleSubPlayCoutinedEfx> efx = MemObjPool<BattleSubPlayCoutinedEfx>::GetObj();
    // Known from the start: the owner reads it when it stops the effect, whether or not the builder has loaded.
    efx->SetBuilderPath(builderPath);
    // A stop from now on is remembered, even one that comes before the builder has loaded.
    efx->DestroyFlag = false;
    // The start comes last: if the flag were cleared after it, a stop asked for while the routine
    // was starting would be wiped out.
    efx->Excecute(
        BattleSubPlayCoutinedEfx::Param(Format("globe.battle.BattleSubContinuedEfx.{0}_{1}", EntityId, buffData.buffId),
                                        builderPath, EntityId, buffData),
        Segment::Manual);
    // The owner needs the object and not a handle, since it stops the effect and reads the builder
    // path through it.
    return efx;
}

// The scope is told apart by side alone, for example "globe.battle.HeroCastAction.Side1" for side
// 1. Nothing is returned, so callers do not wait for the cast.
void BattleAPI::StartHeroCastAction(Ref<Entity> hero, ActionSeqBuilder::E_SEQTAG tag, int32_t Side) {
    const Ref<BattleSubHeroCastAction> cast = MemObjPool<BattleSubHeroCastAction>::GetObj();
    cast->Excecute(
        BattleSubHeroCastAction::Param{{{Format("globe.battle.HeroCastAction.Side{0}", Side)}}, std::move(hero), tag},
        Segment::Manual);
}

// Several summons of one action are told apart by summonIndex: action 4 with summons 0 and 1 gives
// "SubSummon4_0" and "SubSummon4_1".
RoutineHandle BattleAPI::StartSubSummonCo(int32_t actionIndex, int32_t summonIndex, int32_t SkillId,
                                          Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo) {
    const Ref<BattleSubSummon> summon = MemObjPool<BattleSubSummon>::GetObj();
    return summon->Excecute(BattleSubSummon::Param(Format("globe.battle.SubSummon{0}_{1}", actionIndex, summonIndex),
                                                   SkillId, std::move(efxEntity), std::move(hitInfo)),
                            Segment::Manual);
}

// The sub-procedure is taken from the pool before its parameters are built, because the numbered
// scope name comes from the object itself. The other launchers that use OwnScopeName need the same
// order.
RoutineHandle BattleAPI::StarShowMagicCardAction(Ref<ZRCard> card, BattlePosPointer posPointer) {
    const Ref<BattleSubShowMagicCard> show = MemObjPool<BattleSubShowMagicCard>::GetObj();
    return show->Excecute(
        BattleSubShowMagicCard::Param(show->OwnScopeName("globe.battle.ShowMagicCard"), std::move(card), posPointer),
        Segment::Manual);
}

// Runs in the real-time segment, so waitTime is not counted by the battle's own timing.
RoutineHandle BattleAPI::StartSlowMotion(float waitTime) {
    const Ref<BattleSubSlowMotion> slow = MemObjPool<BattleSubSlowMotion>::GetObj();
    return slow->Excecute(BattleSubSlowMotion::Param{{{slow->OwnScopeName("globe.battle.SlowMotion")}}, waitTime},
                          Segment::RealTime);
}

RoutineHandle BattleAPI::StartHeroDead(BattlePosPointer pointer) {
    const Ref<BattleSubHeroDead> dead = MemObjPool<BattleSubHeroDead>::GetObj();
    return dead->Excecute(BattleSubHeroDead::Param{{{dead->OwnScopeName("globe.battle.HeroDead")}}, pointer},
                          Segment::Manual);
}

// One scope for each side lets the heroes of both sides be created at the same time without
// touching each other's subscriptions.
RoutineHandle BattleAPI::StartCreateHero(int32_t battleSide, bool ifReplace) {
    const Ref<BattleSubCreateHero> create = MemObjPool<BattleSubCreateHero>::GetObj();
    return create->Excecute(
        BattleSubCreateHero::Param{{{Format("globe.battle.CreateHero_{0}", battleSide)}}, battleSide, ifReplace},
        Segment::Manual);
}

// The parameters are filled in another order than this method's arguments: isReturnAll goes before
// Side. Keep that in mind when adding a value to either.
RoutineHandle BattleAPI::StartReturnAction(bool needReturnSp, int32_t Side, bool isReturnAll) {
    const Ref<BattleSubReturnPlayerAction> undo = MemObjPool<BattleSubReturnPlayerAction>::GetObj();
    // One undo at a time: while one runs, its routine is the answer. A refused start goes straight back to its pool,
    // clearing its scope, so even here each start has a scope of its own, or it would clear the running undo's.
    return undo->ExcecuteSingleton(
        BattleSubReturnPlayerAction::Param{
            {{undo->OwnScopeName("globe.battle.ReturnAction")}}, needReturnSp, isReturnAll, Side},
        "globe.battle.ReturnAction", TagRule::Abort);
}

RoutineHandle BattleAPI::StartInitFormation(int32_t battleSide) {
    const Ref<BattleSubInitFormation> sync = MemObjPool<BattleSubInitFormation>::GetObj();
    return sync->Excecute(
        BattleSubInitFormation::Param(Format("globe.battle.SubInitFormation_{0}", battleSide), battleSide),
        Segment::Manual);
}

// The death index keeps apart units that die in the same action: in action 5, deaths 0 and 1 run
// under "5_0" and "5_1".
RoutineHandle BattleAPI::StartEntityDead(int32_t actionIdx, int32_t deadIndex, uint32_t EntityId, bool isHideEffect) {
    const Ref<BattleSubEntityDead> dead = MemObjPool<BattleSubEntityDead>::GetObj();
    return dead->Excecute(
        BattleSubEntityDead::Param{
            {{Format("globe.battle.SubEntityDead.{0}_{1}", actionIdx, deadIndex)}}, EntityId, isHideEffect},
        Segment::Manual);
}

RoutineHandle BattleAPI::StartBattleStartVS(float passTime) {
    const Ref<BattleSubBattleStartVS> show = MemObjPool<BattleSubBattleStartVS>::GetObj();
    return show->Excecute(
        BattleSubBattleStartVS::Param{{{show->OwnScopeName("globe.battle.SubBattleStartVS")}}, passTime},
        Segment::Manual);
}

// Shows a card that the caller has already prepared; nothing is written to the player's data here.
// StartShowCardCo is the way in that also stores the card.
RoutineHandle BattleAPI::StartPutCardAfterIns(BattlePosPointer pointer, Ref<ZRCard> card, Ref<BattleActionHit> hit,
                                              bool isByHuge) {
    const Ref<BattleSubPutCard_Appear> put = MemObjPool<BattleSubPutCard_Appear>::GetObj();
    return put->Excecute(BattleSubPutCard_Appear::Param(put->OwnScopeName("globe.battle.SubPutCard.Appear"), pointer,
                                                        std::move(card), std::move(hit), isByHuge),
                         Segment::Manual);
}

// The scope is called "PutCard.Normal", without the "SubPutCard" that the other put-card launchers
// use, which matters when searching for it by name.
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

// isBorned and isInitKouPaiFirst are adjacent bools, so a swapped pair would still compile; both
// are passed on in the order given here.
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
    const Ref<BattleSubPullCardFatigue> fatigue = MemObjPool<BattleSubPullCardFatigue>::GetObj();
    return fatigue->Excecute(BattleSubPullCardFatigue::Param(fatigue->OwnScopeName("globe.battle.SubPullCardFatigue"),
                                                             playerCamp, hurtValue, ifMainAction, IfEditorSim),
                             Segment::Manual);
}

// Shows one hand card's interaction and returns a handle to wait on. The path is tested before it
// is moved into the parameters; after the move it could no longer be read reliably.
RoutineHandle BattleAPI::StartSubUIInteraction(Ref<ZR::HandCard> handCard, std::string builderPath,
                                               BattlePosPointer pointer, bool showElementEffect, int32_t curIndex,
                                               int32_t maxCount, bool needAddHandCardList, bool ifAddFree) {
    // The interaction is shown all the same, only without its effect.
    if (builderPath.empty()) QVLog::Error("UIInteraction BuilderPath is Empty");
    const Ref<BattleSubUIInteraction> shown = MemObjPool<BattleSubUIInteraction>::GetObj();
    return shown->Excecute(BattleSubUIInteraction::Param{{{shown->OwnScopeName("globe.battle.SubUIInteraction")}},
                                                         std::move(handCard),
                                                         std::move(builderPath),
                                                         pointer,
                                                         showElementEffect,
                                                         curIndex,
                                                         maxCount,
                                                         needAddHandCardList,
                                                         ifAddFree},
                           Segment::Manual);
}

// The countdown runs in real time, so it is not tied to the battle's timing segment. The object is
// returned so that the caller can keep hold of it. Its parameters are those of the shared
// countdown base and hold just the scope name.
Ref<BattleCoSubBase> BattleAPI::StartPVPEmbattleCountDown() {
    const Ref<BattleSubPVPEmbattleCountDown> countDown = MemObjPool<BattleSubPVPEmbattleCountDown>::GetObj();
    countDown->Excecute(BattleSubCountDownBase::Param{{{countDown->OwnScopeName("globe.battle.PVPEmbattleCountDown")}}},
                        Segment::RealTime);
    return countDown;
}

Ref<BattleCoSubBase> BattleAPI::StartChangeCardCountDown() {
    const Ref<BattleSubChangeCardCountDown> countDown = MemObjPool<BattleSubChangeCardCountDown>::GetObj();
    countDown->Excecute(BattleSubCountDownBase::Param{{{countDown->OwnScopeName("globe.battle.ChangeCardCountDown")}}},
                        Segment::RealTime);
    return countDown;
}

// Runs in real time, unlike StarShowMagicCardAction, which runs in the battle segment, and returns
// the object instead of a handle.
Ref<BattleCoSubBase> BattleAPI::StartShowHeroSkillCard(int32_t battleSide) {
    const Ref<BattleSubShowHeroSkillCard> show = MemObjPool<BattleSubShowHeroSkillCard>::GetObj();
    show->Excecute(BattleSubShowHeroSkillCard::Param(show->OwnScopeName("globe.battle.ShowHeroSkillCard"), battleSide),
                   Segment::RealTime);
    return show;
}

// Runs in the battle segment, unlike the countdowns, and returns the object so that the caller
// keeps hold of the running auto fight.
Ref<BattleCoSubBase> BattleAPI::StartBattleAutoFight() {
    const Ref<BattleSubAutoFight> autoFight = MemObjPool<BattleSubAutoFight>::GetObj();
    autoFight->Excecute(BattleSubAutoFight::Param{{{autoFight->OwnScopeName("globe.battle.SubBattleAutoFight")}}},
                        Segment::Manual);
    return autoFight;
}

// The counterpart of StartSubAppearDeploy. The two have separate scopes, so neither start clears
// the other's subscriptions, and putting them in order is left to the caller, who can wait on the
// handles.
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
    const Ref<BattleSubHandThrow> toss = MemObjPool<BattleSubHandThrow>::GetObj();
    return toss->Excecute(
        BattleSubHandThrow::Param(toss->OwnScopeName("globe.battle.SubHandThrow"), std::move(hitInfo)),
        Segment::Manual);
}

RoutineHandle BattleAPI::StartSubBackHand(Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo) {
    const Ref<BattleSubBackHand> back = MemObjPool<BattleSubBackHand>::GetObj();
    return back->Excecute(BattleSubBackHand::Param(back->OwnScopeName("globe.battle.BattleSubBackHand"),
                                                   std::move(efxEntity), std::move(hitInfo)),
                          Segment::Manual);
}

// Builds a unit from the card in the action's record, puts it into the player's formation and then
// starts showing it.
RoutineHandle BattleAPI::StartShowCardCo(BattlePosPointer pointer, Ref<BattleActionHit> hit, bool isByHuge) {
    // Without a hit or a card in it nothing is stored or started, and the caller gets an empty
    // handle.
    if (!hit || !hit->card) return {};
    const Ref<ZRCard> card = ZRCard::CreateByBattleActionCard(*hit->card);
    // Done before the card is stored or shown, so both the formation and the sub-procedure begin
    // with the cleared card.
    card->ClearBuff();
    // The data is written before the show starts, so the sub-procedure finds the card already in
    // the formation. If the camp has no player data the card is still shown, just not stored.
    if (const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(pointer.ClientSide()))
        player->SetCardWithFormationIndex(pointer.Index(), card);
    // The formation and the sub-procedure share this one card object. The hit can be moved now
    // because its card has been read above.
    return StartPutCardAfterIns(pointer, card, std::move(hit), isByHuge);
}

// Moves a unit to another slot, and if a unit stands there, sends it back the other way. The
// positions are taken by value, so the coroutine still has its own copies after it has waited. Any
// return before the push event leaves the board untouched.
Routine BattleAPI::StartChangeFormation(BattlePosPointer orginalPtr, BattlePosPointer targetPtr) {
    if (!orginalPtr.IsValid() || !targetPtr.IsValid()) co_return;
    const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    const Ref<BaseUnitSlot> source = field ? field->GetSlot(orginalPtr) : nullptr;
    const Ref<BaseUnitSlot> target = field ? field->GetSlot(targetPtr) : nullptr;
    if (!source || !target) co_return;
    // The source slot must hold a unit; an empty one ends the change without an event.
    const Ref<Entity> moving = source->MainEntity();
    if (!moving) co_return;
    // The id is kept apart from the object because the object may serve another entity after the
    // wait. Asking it for its id then would give the new one, and the check below would wrongly
    // pass.
    const uint32_t movingId = moving->EntityId();
    const Ref<engine::Transform> sourceAnchor = source->EntityInitTrans();
    const Ref<engine::Transform> targetAnchor = target->EntityInitTrans();
    // Without the slots' anchors there is nowhere to glide to, but the board must still take the change.
    const bool anchored = sourceAnchor && targetAnchor;
    // Read before the push event goes out, since handling that event may change which entity the
    // target slot holds. Null just means the slot is free and there is no one to send back.
    const Ref<Entity> standing = target->MainEntity();
    if (standing && anchored) {
        // With anchors at x = 1 and x = 3, the moving unit glides from 1 to 3 and this one from 3
        // to 1, both in 0.2. As the times are equal, waiting for the moving unit's glide is enough
        // and this handle is dropped.
        standing->GlideMove(targetAnchor->Position(), sourceAnchor->Position(), kChangeFormationMoveTime);
        // This unit turns as its glide starts, while the moving unit turns only after it has
        // arrived.
        standing->SetRotation(sourceAnchor->Rotation());
    }
    const RoutineHandle move =
        anchored ? moving->GlideMove(sourceAnchor->Position(), targetAnchor->Position(), kChangeFormationMoveTime)
                 : RoutineHandle();
    // Sent once the glides have begun but before the wait, so the board need not wait for the
    // animation. From here on the slots may hold other entities, which is why the code below uses
    // the kept reference and not the source slot.
    FireEventCampPushSlot(targetPtr, orginalPtr, EventCampPushSlot::E_PUSHTYPE::FORWARD);
    // Without anchors the handle is empty, as no glide was started.
    co_yield TimingMgr::WaitUntilDone(move);
    // The unit may have left the board meanwhile, and its object have gone to another entity: then there is nobody
    // to turn or to select.
    if (EntityManager::Ins()->GetEntity(movingId) != moving) co_return;
    // Tests the target's anchor alone: if just the source anchor is missing there is no glide, yet
    // the unit still takes the rotation of its new slot.
    if (targetAnchor) moving->SetRotation(targetAnchor->Rotation());
    // Looks the unit up by its new position, so it relies on the push event having been applied to
    // the board by now. If nobody stands there, an error is logged and nothing is selected.
    FireEventSelChessPos(targetPtr);
}

}  // namespace QVClient::Battle
