// The launchers of the battle's sub-procedures.

#include "battle/acts/battle_co_sub_base.h"
#include "battle/hud/battle_api.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

RoutineHandle BattleAPI::StartPlayHitEfxSubCo(int32_t actionidx, int32_t hitIndex, uint32_t attackEntityId,
                                              BattlePosPointer attackerPointer, Ref<Entity> victim,
                                              Ref<BattleActionHit> hitInfo, float timeOut, int32_t aoeIndex) {
    BATTLE_UNBUILT();
    (void)actionidx, (void)hitIndex, (void)attackEntityId, (void)attackerPointer, (void)victim, (void)hitInfo,
        (void)timeOut, (void)aoeIndex;
    return {};
}

void BattleAPI::StartPlayHitSoundCo(int32_t actionidx, int32_t hitIndex, uint32_t attackEntityId, Ref<Entity> victim,
                                    float timeOut) {
    BATTLE_UNBUILT();
    (void)actionidx, (void)hitIndex, (void)attackEntityId, (void)victim, (void)timeOut;
}

Ref<BattleCoSubBase> BattleAPI::StartEmbattleWait(E_HEROVOICE type) {
    BATTLE_UNBUILT();
    (void)type;
    return nullptr;
}

RoutineHandle BattleAPI::StartDoMoveSubCo(Ref<SceneObject> go, Vec3 startPos, Vec3 targetPos, float flyTotalTime,
                                          Delegate<void()> callBack, engine::Ease easyType, engine::TagRule rule) {
    BATTLE_UNBUILT();
    (void)go, (void)startPos, (void)targetPos, (void)flyTotalTime, (void)callBack, (void)easyType, (void)rule;
    return {};
}

void BattleAPI::StartHeroCastAction(Ref<Entity> hero, ActionSeqBuilder::E_SEQTAG tag, int32_t Side) {
    BATTLE_UNBUILT();
    (void)hero, (void)tag, (void)Side;
}

RoutineHandle BattleAPI::StartSubSummonCo(int32_t actionIndex, int32_t summonIndex, int32_t SkillId,
                                          Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo) {
    BATTLE_UNBUILT();
    (void)actionIndex, (void)summonIndex, (void)SkillId, (void)efxEntity, (void)hitInfo;
    return {};
}

RoutineHandle BattleAPI::StarShowMagicCardAction(Ref<ZRCard> card, BattlePosPointer posPointer) {
    BATTLE_UNBUILT();
    (void)card, (void)posPointer;
    return {};
}

RoutineHandle BattleAPI::StartSlowMotion(float waitTime) {
    BATTLE_UNBUILT();
    (void)waitTime;
    return {};
}

RoutineHandle BattleAPI::StartHeroDead(BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)pointer;
    return {};
}

RoutineHandle BattleAPI::StartCreateHero(int32_t battleSide, bool ifReplace) {
    BATTLE_UNBUILT();
    (void)battleSide, (void)ifReplace;
    return {};
}

RoutineHandle BattleAPI::StartReturnAction(bool needReturnSp, int32_t Side, bool isReturnAll) {
    BATTLE_UNBUILT();
    (void)needReturnSp, (void)Side, (void)isReturnAll;
    return {};
}

RoutineHandle BattleAPI::StartInitFormation(int32_t battleSide) {
    BATTLE_UNBUILT();
    (void)battleSide;
    return {};
}

RoutineHandle BattleAPI::StartEntityDead(int32_t actionIdx, int32_t deadIndex, uint32_t EntityId, bool isHideEffect) {
    BATTLE_UNBUILT();
    (void)actionIdx, (void)deadIndex, (void)EntityId, (void)isHideEffect;
    return {};
}

RoutineHandle BattleAPI::StartBattleStartVS(float passTime) {
    BATTLE_UNBUILT();
    (void)passTime;
    return {};
}

RoutineHandle BattleAPI::StartPutCardAfterIns(BattlePosPointer pointer, Ref<ZRCard> card, Ref<BattleActionHit> hit,
                                              bool isByHuge) {
    BATTLE_UNBUILT();
    (void)pointer, (void)card, (void)hit, (void)isByHuge;
    return {};
}

RoutineHandle BattleAPI::StartPutCardChangeCard(BattlePosPointer pointer, Ref<ZRCard> zrCard, bool replaceModel) {
    BATTLE_UNBUILT();
    (void)pointer, (void)zrCard, (void)replaceModel;
    return {};
}

RoutineHandle BattleAPI::StartPutCardMoveCard(BattlePosPointer pointer, Ref<ZRCard> card) {
    BATTLE_UNBUILT();
    (void)pointer, (void)card;
    return {};
}

RoutineHandle BattleAPI::StartPutCardSpecialSummon(BattlePosPointer pointer, Ref<ZRCard> card) {
    BATTLE_UNBUILT();
    (void)pointer, (void)card;
    return {};
}

RoutineHandle BattleAPI::StartPutCardToFormation(BattlePosPointer pointer, Ref<ZRCard> card, bool isBorned,
                                                 bool isInitKouPaiFirst) {
    BATTLE_UNBUILT();
    (void)pointer, (void)card, (void)isBorned, (void)isInitKouPaiFirst;
    return {};
}

RoutineHandle BattleAPI::StartSwapPhaseSendCard() {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle BattleAPI::StartShowAfterSwapCard() {
    BATTLE_UNBUILT();
    return {};
}

RoutineHandle BattleAPI::StartSubPullCardFatigue(int32_t playerCamp, int32_t hurtValue, bool ifMainAction,
                                                 bool IfEditorSim) {
    BATTLE_UNBUILT();
    (void)playerCamp, (void)hurtValue, (void)ifMainAction, (void)IfEditorSim;
    return {};
}

RoutineHandle BattleAPI::StartSubUIInteraction(Ref<ZR::HandCard> handCard, std::string builderPath,
                                               BattlePosPointer pointer, bool showElementEffect, int32_t curIndex,
                                               int32_t maxCount, bool needAddHandCardList, bool ifAddFree) {
    BATTLE_UNBUILT();
    (void)handCard, (void)builderPath, (void)pointer, (void)showElementEffect, (void)curIndex, (void)maxCount,
        (void)needAddHandCardList, (void)ifAddFree;
    return {};
}

Ref<BattleCoSubBase> BattleAPI::StartPVPEmbattleCountDown() {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<BattleCoSubBase> BattleAPI::StartChangeCardCountDown() {
    BATTLE_UNBUILT();
    return nullptr;
}

Ref<BattleCoSubBase> BattleAPI::StartShowHeroSkillCard(int32_t battleSide) {
    BATTLE_UNBUILT();
    (void)battleSide;
    return nullptr;
}

Ref<BattleCoSubBase> BattleAPI::StartBattleAutoFight() {
    BATTLE_UNBUILT();
    return nullptr;
}

RoutineHandle BattleAPI::StartSubDisappearDeploy(int32_t side) {
    BATTLE_UNBUILT();
    (void)side;
    return {};
}

RoutineHandle BattleAPI::StartSubAppearDeploy(int32_t side) {
    BATTLE_UNBUILT();
    (void)side;
    return {};
}

RoutineHandle BattleAPI::StartSubHandThrow(Ref<BattleActionHit> hitInfo) {
    BATTLE_UNBUILT();
    (void)hitInfo;
    return {};
}

RoutineHandle BattleAPI::StartSubBackHand(Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo) {
    BATTLE_UNBUILT();
    (void)efxEntity, (void)hitInfo;
    return {};
}

RoutineHandle BattleAPI::StartShowCardCo(BattlePosPointer pointer, Ref<BattleActionHit> hit, bool isByHuge) {
    BATTLE_UNBUILT();
    (void)pointer, (void)hit, (void)isByHuge;
    return {};
}

Routine BattleAPI::StartChangeFormation(BattlePosPointer orginalPtr, BattlePosPointer targetPtr) {
    BATTLE_UNBUILT();
    (void)orginalPtr, (void)targetPtr;
    co_return;
}
Ref<BattleCoSubBase> BattleAPI::StartPlayContinuedFx(std::string builderPath, uint32_t EntityId, SkillBuff buffData) {
    BATTLE_UNBUILT();
    (void)builderPath, (void)EntityId, (void)buffData;
    return nullptr;
}

}  // namespace QVClient::Battle
