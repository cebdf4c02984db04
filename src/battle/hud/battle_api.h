// The battle's static facade. The game root drives a battle through it (start-up, battle start and end, the logic
// tick, the render frame and the physics step); the battle's data, flow, acts and scene tell the presentation what
// happened through it, each operation posting one bus event that the listeners hear before it returns; and the action
// walk, the acts and the phase states start acts and sub-procedures through its launchers.
//
//   BattleAPI::FireEventSubHP(victim, attacker, 3);          // the victim's slot, tips and HUD hear event 12
//   RoutineHandle dead = BattleAPI::StartHeroDead(victim);

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/units/battle_unit_data_model.h"
#include "battle/scene/builders/action_seq_builder.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/builders/effect_builders.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/camera_events.h"
#include "battle/scene/continued_efx_events.h"
#include "battle/scene/slot_events.h"
#include "core/runtime/prelude.h"
#include "engine/math/easing.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_handle.h"
#include "story/story_events.h"

namespace engine {
class PointerEvent;
}

namespace Table {
class Unit2DDefine;
}

namespace ZR {
class HandCard;
}

namespace QVClient::Battle {

class BattleActionAbilities;
class BattleActionHit;
class BattleCoSubBase;
class ClientAction;
class QVActionList;
class BattlePlayerData;
class BattleUnitDataModel;
class Entity;
class ZRCard;

using engine::RoutineHandle;

class BattleAPI {
public:
    // The battle services, in the fixed order that each of these calls them.
    static void InitAllSingleton();
    static void InitOnBattleStart();
    /// Ends with clearing the scope "globe.battle".
    static void UnInitOnBattleEnd();
    static void UnInitSingleton();
    /// The logic tick's summed unscaled time: the battle data, then the Lua tick.
    static void LogicUpdate(float dt);
    /// The unscaled frame time; effects advance by it times the battle speed.
    static void RenderUpdate(float dt);
    /// The unscaled physics step: the action sequences advance first, then the battle scheduler.
    static void FixedUpdate(float dt);
    /// Stops the battle where it stands, as a client whose account has been taken elsewhere shows it behind its box:
    /// the battle's states, show, effects and scheduler take no more steps, so that no cached message is applied and
    /// no round begins. The next battle starts unheld.
    static void Hold();
    static bool Held();

    // Entities, slots and unit data.
    static void FireEventCreateEntity(BattlePosPointer pointer, Ref<ActionSeqBuilder> builder, Ref<SceneObject> go,
                                      Ref<BattleUnitDataModel> dataModel, bool loadedVisible, bool replaceModel,
                                      bool isEmptyModel);
    /// The position (side, index), visible once the unit is born, and never an empty model.
    static void FireEventCreateEntity(int32_t side, int32_t index, Ref<ActionSeqBuilder> builder, Ref<SceneObject> go,
                                      Ref<BattleUnitDataModel> dataModel, bool replaceModel);
    static void FireEventSetEntity(uint32_t entityId, BattlePosPointer oriPosPtr, BattlePosPointer tarPosPtr);
    /// With `bRemoveEntity` the entity leaves the registry, and its node is destroyed, once every listener has run.
    static void DoEntityDead(uint32_t entityId, bool bRemoveEntity);
    static void FireEventCampPushSlot(BattlePosPointer targetPointer, BattlePosPointer sourcePointer,
                                      EventCampPushSlot::E_PUSHTYPE pushType);
    static void FireEventSlotMoveEnd(BattlePosPointer startPointer, BattlePosPointer targetPointer,
                                     EventCampPushSlot::E_PUSHTYPE pushType);
    static void FireEventPushCard(int32_t side, int32_t index, int32_t targetNodeIndex,
                                  EventCampPushSlot::E_PUSHTYPE pushType);
    static void FireEventSpellCardEffective(BattlePosPointer attack, SpellBuilder::E_SPELLEFFECTTYPE type);
    static void FireEventChangeLayer(BattlePosPointer pointer, int32_t layer);
    static void FireEventAddHP(BattlePosPointer pointer, BattlePosPointer attackerPointer, float value);
    static void FireEventSubHP(BattlePosPointer pointer, BattlePosPointer attackerPointer, float value);
    static void FireEventAddBuffer(BattlePosPointer pointer, Ref<BattleActionAbilities> abilities);
    static void FireEventRemoveBuffer(BattlePosPointer pointer, Ref<BattleActionAbilities> abilities);
    static void FireRefreshSlotState(BattlePosPointer pointer, Ref<BattleActionAbilities> abilities);
    static void FireEventAddContinuedEfx(uint32_t EntityId, SkillBuff buff, E_ContinuedEfxType type);
    static void FireEventRemoveContinuedEfx(uint32_t EntityId, SkillBuff buff, E_ContinuedEfxType type,
                                            Ref<BattleUnitDataModel> dataModel);

    // Slot tiles.
    static void FireEventCreateFanban(Ref<FanBuilder> fan);
    static void FireEventFanbanLight(BattlePosPointer pointer);
    static void FireEventFanbanSpellSelection(BattlePosPointer pointer, bool isShow);
    static void FireEventFanbanReady(BattlePosPointer pointer);
    static void FireEventFanbanShowRecommend(BattlePosPointer pointer, bool isShow, int32_t showType);
    static void FireEventFanbanShowModelTrail(BattlePosPointer srcPtr, BattlePosPointer targetPtr, int32_t type);
    /// Event 43 switched off, with zero positions.
    static void FireEventFanbanDestroyModelTrail();
    static void FireEventRecordSelRecommend(BattlePosPointer pointer, int32_t showType);
    static void FireEventClearRecordSelRecommend();
    static void FireIsShowSelRecommend(bool isShow);

    // Face-down cards and card finishes.
    static void FireEventCreateKouPai(Ref<KouPaiBuilder> kou, int32_t battleSide);
    static void FireEventRemoveKouPai(BattlePosPointer pointer);
    static void FireEventKoupaiRemainTip(BattlePosPointer pointer, bool isShow);
    static void FireEventKoupaiPut(BattlePosPointer pointer, bool isHeroCard);
    static void FireEventKoupaiBorn(BattlePosPointer pointer);
    static void FireEventKoupaiAppear(BattlePosPointer pointer);
    static void FireEventKoupaiDisappear(BattlePosPointer pointer, bool needRemoveAPDP);
    static void FireEventKoupaiDie(BattlePosPointer pointer);
    static void FireEventKoupaiPush(BattlePosPointer pointer, BattlePosPointer targetPointer,
                                    EventCampPushSlot::E_PUSHTYPE pushType);
    static void FireEventBattleCreateKoupaiGilding(BattlePosPointer pointer, Ref<List<int32_t>> gildingList);
    static void FireEventBattleShowKoupaiGilding(BattlePosPointer pointer, int32_t cardGroupId);

    // Unit selection and unit information.
    /// `card` is the model when it is a `ZRCard`, else none.
    static void FireEventSelChess(Ref<BattleUnitDataModel> data, uint32_t entityID);
    /// For the entity standing at `pointer`; logs and posts nothing when there is none.
    static void FireEventSelChess(BattlePosPointer pointer, Ref<ZRCard> card);
    static void FireEventSelChessPos(uint32_t entityID);
    /// For the entity standing at `pointer`; logs and posts nothing when there is none.
    static void FireEventSelChessPos(BattlePosPointer pointer);
    static void FireEventSelChessAPDP(Ref<ZRCard> card, uint32_t entityID);
    static void FireEventShowChessInfo(uint32_t entityID, Ref<ZRCard> card);
    static void FireEventRemoveChessInfo(uint32_t entityID);
    static void FireEventSwitchChessInfo(bool isOpen);
    /// Posts only for a `ZRCard` model.
    static void FireEventBattleHUDBuffShow(Ref<BattleUnitDataModel> dataModel, uint32_t entityID);
    static void FireEventBattleHUDBuffReturn(uint32_t entityID);
    static void FireEventShowChargeNotice(uint32_t entityId);

    // Hero HP and boss.
    static void SelPlayerHP(int32_t battleSide);
    static void FireEventShowPlayerHP(int32_t side);
    static void FireEventHidePlayerHP(int32_t side);
    static void FireEventBossVisible(int32_t side, bool isVisible);
    /// For the side's giant node.
    static void FireEventBossTransparent(int32_t side, bool isTransparent);
    static void FireEventBossUpdateInfo(int32_t side);

    // HUD tips and talk.
    static void FireEventShowNumHUDTip(uint32_t EntityId, EventBattleHPChange::E_TYPE changeType, float changeValue);
    /// Only for an entity whose unit model is a `ZRCard`.
    static void FireEventShowBornHUDTip(uint32_t EntityId);
    /// Follows the entity; an active buff shows as `ACTIVEINFO`, any other as `PASSIVEINFO`.
    static void FireEventShowBuffHUDTip(uint32_t EntityId, SkillBuff buffData);
    static void FireEventShowLosingTarget(uint32_t EntityId);
    /// Only in an infinite-tower battle.
    static void FireEventShowInfiTreasureHUDTip(uint32_t EntityId, int32_t skillID);
    static void FireEventShowOffset(uint32_t EntityId);
    static void FireEventShowSpellRes(uint32_t EntityId);
    static void FireEventShowNum2DHUDTip(Vec3 initPos, EventBattleHPChange::E_TYPE changeType, float changeValue,
                                         std::string prefixStr);
    static void FireEventTalkBubble(int32_t talkId, BattlePosPointer pointer);

    // Arrows and slot markers.
    static void FireEventShowPushArrow(BattlePosPointer pointer, Vec3 direction, bool canPush);
    static void FireEventHidePushArrow(BattlePosPointer pointer);
    static void FireEventShowSlotSelectEffect(BattlePosPointer pointer);
    static void FireEventHideSlotSelectEffect(BattlePosPointer pointer);
    static void FireEventHideAllSlotSelectEffect();
    static void FireEventShowRecommendPushArrow(BattlePosPointer pointer, Ref<List<int32_t>> showList);

    // Phase notices.
    static void FireEventBattleShowStart();
    static void FireEventEmbattleStart();
    static void FireEventBattleStepStart();
    static void FireEventSkipPVEComplete();

    // Cameras.
    static void FireEventBattleShakeCamera(float freq, float amplitude, float shakeTime, bool usingGlobal);
    static void FireEventSwitchEmbattleCamera();
    static void FireEventSwitchBattleShowCamera();
    /// Nothing unless both positions are valid; logs when the hero or its effect anchor is missing.
    static void FireEventSwitchHeroDeadCamera(BattlePosPointer attackerPointer, BattlePosPointer pointer);
    static void FireEventSwitchEmbattleBossCamera();
    static void FireEventSwitchBattleShowBossCamera(int32_t side);
    static void FireEventSwitchBlackMask(bool isOn);
    static void FireEventSwitchBattleCamera(bool open);
    static void FireEventSwitchEnterBattleCamera();
    /// Event 90: a temporary camera for a sequence event, let go by event 91 with the same event id.
    static void FireEventCreateTempBattleCamera(int32_t eventId, uint32_t entityId, bool isResetPos,
                                                CameraPositionEvent::E_CAMERA_POS_TYPE cameraPosType,
                                                engine::CameraBlend blendSetting, Ref<SceneObject> cameraBlueprint);
    static void FireEventDestoryTempBattleCamera(int32_t eventId);
    static void FireEventSwitchBattleCameraAnimation(bool isEnable);

    // Sound and voice.
    static void FireEventEnvSoundPlay();
    static void FireEventSoundVolumeChange(float volume);
    /// Posts the camp's hero voice of that type, when its hero has one.
    static void FireEventHeroVoice(E_HEROVOICE type, bool isSelf, int32_t idx);

    // Hand cards.
    /// `card` must be present; `side` is not carried into the event.
    static void FireEventHandCardAddBuffer(std::optional<BattleActionCard> card, Ref<BattleActionAbilities> abilities,
                                           int32_t side);
    static void FireEventHandCardDrag(Ref<engine::PointerEvent> eventData, UIHandCardList::HandCardIndex handCardIndex);
    static void FireEventAddHandCard(int32_t side, Ref<ZR::HandCard> handCard, Ref<ZRCard> card,
                                     Ref<BattlePlayerData> player, bool isFreeChild);
    static void FireEventRemoveHandCard(int32_t side, Ref<Transform> trans);
    static void FireEventRemoveLastHandCard(int32_t side);
    static void FireEventHandCardRefreshGoList(int32_t side, bool virtualAdd);
    static void FireEventHandCardListRefreshByData(int32_t side, bool isRefreshHeroSkill);
    static void FireEventRaplaceHandCard(int32_t oldUid, Ref<ZRCard> newCard, Ref<BattlePlayerData> playerData);
    static void FireEventHandCardHeroCardClear();
    static void FireEventHandCardClear();

    // The battle screen.
    static void FireEventMagicCardDead(BattlePosPointer pointer, Ref<ZRCard> card);
    static void FireEventReturnActionFinish();
    static void FireEventUIBattleSubSP(Ref<BattlePlayerData> player, int32_t cost);
    static void FireEventUIBattleSwitchTouchForward(bool switchVal);
    static void FireEventUIBattleSwitchTouchForwardSibling(bool isFirst);
    static void FireEventUIBattleSwitchAVGBlackScreenObj(bool open);
    static void FireEventUIBattleSel();
    static void FireEventUIBattleShowBattleResult();
    static void FireEventUIBattleSelStartBtnShine(int32_t count);
    static void FireEventUIBattleSelPlayerInfo(Ref<BattlePlayerData> player);
    static void FireEventUISkillCardUsed(int32_t side);
    static void EventUIBattleChangeCardCountDownEnd();
    static void FireEventUIBattleSwitchBackstage();
    static void FireEventPlayUltraCutin(int32_t battleSide, SpellEffectBuilder::UltraCutin config);

    // Notices to Lua.
    /// "PlayerDeckUpdateEvent" with (side, deck, graveyard, 0).
    static void FireEventSelCardNum(int32_t playerSide, bool updateDeck, bool updateGrave);
    /// "SelPlayerSP", then "Battle_UpdateManaShow" with the camp's mana.
    static void FireEventUIBattleSelPlayerSP(int32_t battleSide);
    /// Player warnings are not shown.
    static void FireEventPlayerWarning(BattlePosPointer pointer, std::string content);

    // Dialogue buttons.
    static void FireEventShowMovPlayerBtn();
    static void FireEventShowOptionBtn();
    static void FireEventShowCGOptionBtn();
    static void FireEventHideOptionBtn();

    // Story roles over the battle.
    static void FireEventStoryShow2DRole(int32_t insID, Ref<Table::Unit2DDefine> info, int32_t expressIndex,
                                         ZR::Framework::TimeLineStep::RolePosition position);
    static void FireEventStoryHide2DRole(ZR::Framework::TimeLineStep::RolePosition position);
    static void FireEventStoryFade2DRole(ZR::Framework::TimeLineStep::RolePosition position, bool isFadeIn,
                                         float duration);
    static void FireEventStoryMove2DRole(ZR::Framework::TimeLineStep::RolePosition position, Vec3 tarPos,
                                         float duration, int32_t angle, float rotateTime, bool isMove);
    static void FireEventStoryExpress2DRole(ZR::Framework::TimeLineStep::RolePosition position, int32_t roleID,
                                            int32_t expressIndex);
    static void FireEventStoryGray2DRole(ZR::Framework::TimeLineStep::RolePosition position, bool isGrayIn,
                                         float duration);

    // Act launchers, defined beside the act base (`battle/acts/battle_co_act_base.h`), which every act's header
    // brings in.
    /// Takes a `T` from its pool, binds it to the action's round and index and to the list, and starts it as a main
    /// act, or as a sub-act when `asSubCo`. Its `CurrentHandler` is valid from the return on.
    template <class T>
    static Ref<T> PlayFiber(Ref<ClientAction> action, Ref<QVActionList> actionList, bool asSubCo);
    /// Takes a `T` from its pool and starts it as a sub-act under that scope, with no round and no list.
    template <class T>
    static Ref<T> PlayActFiberAsSubCo(Ref<ClientAction> action, std::string scopeName);

    // Sub-procedure launchers: each takes a pooled sub-procedure, starts it and answers its routine or itself.
    static RoutineHandle StartPlayHitEfxSubCo(int32_t actionidx, int32_t hitIndex, uint32_t attackEntityId,
                                              BattlePosPointer attackerPointer, Ref<Entity> victim,
                                              Ref<BattleActionHit> hitInfo, float timeOut, int32_t aoeIndex);
    static void StartPlayHitSoundCo(int32_t actionidx, int32_t hitIndex, uint32_t attackEntityId, Ref<Entity> victim,
                                    float timeOut);
    static Ref<BattleCoSubBase> StartEmbattleWait(E_HEROVOICE type);
    static Ref<BattleCoSubBase> StartPlayContinuedFx(std::string builderPath, uint32_t EntityId, SkillBuff buffData);
    /// One move at a time for each scene node; `callBack` runs when it arrives.
    static RoutineHandle StartDoMoveSubCo(Ref<SceneObject> go, Vec3 startPos, Vec3 targetPos, float flyTotalTime,
                                          Delegate<void()> callBack, engine::Ease easyType, engine::TagRule rule);
    static void StartHeroCastAction(Ref<Entity> hero, ActionSeqBuilder::E_SEQTAG tag, int32_t Side);
    static RoutineHandle StartSubSummonCo(int32_t actionIndex, int32_t summonIndex, int32_t SkillId,
                                          Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo);
    static RoutineHandle StarShowMagicCardAction(Ref<ZRCard> card, BattlePosPointer posPointer);
    static RoutineHandle StartSlowMotion(float waitTime);
    static RoutineHandle StartHeroDead(BattlePosPointer pointer);
    static RoutineHandle StartCreateHero(int32_t battleSide, bool ifReplace);
    /// A single instance: while one runs, a second start answers the running one's handle.
    static RoutineHandle StartReturnAction(bool needReturnSp, int32_t Side, bool isReturnAll);
    static RoutineHandle StartInitFormation(int32_t battleSide);
    static RoutineHandle StartEntityDead(int32_t actionIdx, int32_t deadIndex, uint32_t EntityId, bool isHideEffect);
    static RoutineHandle StartBattleStartVS(float passTime);
    static RoutineHandle StartPutCardAfterIns(BattlePosPointer pointer, Ref<ZRCard> card, Ref<BattleActionHit> hit,
                                              bool isByHuge);
    static RoutineHandle StartPutCardChangeCard(BattlePosPointer pointer, Ref<ZRCard> zrCard, bool replaceModel);
    static RoutineHandle StartPutCardMoveCard(BattlePosPointer pointer, Ref<ZRCard> card);
    static RoutineHandle StartPutCardSpecialSummon(BattlePosPointer pointer, Ref<ZRCard> card);
    static RoutineHandle StartPutCardToFormation(BattlePosPointer pointer, Ref<ZRCard> card, bool isBorned,
                                                 bool isInitKouPaiFirst);
    static RoutineHandle StartSwapPhaseSendCard();
    static RoutineHandle StartShowAfterSwapCard();
    static RoutineHandle StartSubPullCardFatigue(int32_t playerCamp, int32_t hurtValue, bool ifMainAction,
                                                 bool IfEditorSim);
    static RoutineHandle StartSubUIInteraction(Ref<ZR::HandCard> handCard, std::string builderPath,
                                               BattlePosPointer pointer, bool showElementEffect, int32_t curIndex,
                                               int32_t maxCount, bool needAddHandCardList, bool ifAddFree);
    static Ref<BattleCoSubBase> StartPVPEmbattleCountDown();
    static Ref<BattleCoSubBase> StartChangeCardCountDown();
    static Ref<BattleCoSubBase> StartShowHeroSkillCard(int32_t battleSide);
    static Ref<BattleCoSubBase> StartBattleAutoFight();
    static RoutineHandle StartSubDisappearDeploy(int32_t side);
    static RoutineHandle StartSubAppearDeploy(int32_t side);
    static RoutineHandle StartSubHandThrow(Ref<BattleActionHit> hitInfo);
    static RoutineHandle StartSubBackHand(Ref<Entity> efxEntity, Ref<BattleActionHit> hitInfo);
    /// The invalid handle when the hit carries no card.
    static RoutineHandle StartShowCardCo(BattlePosPointer pointer, Ref<BattleActionHit> hit, bool isByHuge);
    /// Moves the unit at `orginalPtr` to `targetPtr`, swapping it with one standing there; run by the caller on the
    /// battle scheduler.
    static Routine StartChangeFormation(BattlePosPointer orginalPtr, BattlePosPointer targetPtr);

private:
    static void hpChange(BattlePosPointer pointer, BattlePosPointer attackerPointer, float value,
                         EventBattleHPChange::E_TYPE changeType);
    static void _fireChangeBuffer(BattlePosPointer pointer, Ref<BattleActionAbilities> ability,
                                  EventBattleChangeBuff::E_TYPE changeType);
    static void _fireHandCardChangeBuffer(BattleActionCard card, Ref<BattleActionAbilities> ability,
                                          EventBattleChangeBuff::E_TYPE changeType);
};

}  // namespace QVClient::Battle
