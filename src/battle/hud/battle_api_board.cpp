// The posts about the board, its units, tips, arrows, cameras and sounds.

#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_events.h"
#include "battle/model/unbuilt.h"

namespace QVClient::Battle {

void BattleAPI::FireEventCreateEntity(BattlePosPointer pointer, Ref<ActionSeqBuilder> builder, Ref<SceneObject> go,
                                      Ref<BattleUnitDataModel> dataModel, bool loadedVisible, bool replaceModel,
                                      bool isEmptyModel) {
    BATTLE_UNBUILT();
    (void)pointer, (void)builder, (void)go, (void)dataModel, (void)loadedVisible, (void)replaceModel,
        (void)isEmptyModel;
}

void BattleAPI::FireEventCreateEntity(int32_t side, int32_t index, Ref<ActionSeqBuilder> builder, Ref<SceneObject> go,
                                      Ref<BattleUnitDataModel> dataModel, bool replaceModel) {
    BATTLE_UNBUILT();
    (void)side, (void)index, (void)builder, (void)go, (void)dataModel, (void)replaceModel;
}

void BattleAPI::FireEventSetEntity(uint32_t entityId, BattlePosPointer oriPosPtr, BattlePosPointer tarPosPtr) {
    BATTLE_UNBUILT();
    (void)entityId, (void)oriPosPtr, (void)tarPosPtr;
}

void BattleAPI::DoEntityDead(uint32_t entityId, bool bRemoveEntity) {
    BATTLE_UNBUILT();
    (void)entityId, (void)bRemoveEntity;
}

void BattleAPI::FireEventCampPushSlot(BattlePosPointer targetPointer, BattlePosPointer sourcePointer,
                                      EventCampPushSlot::E_PUSHTYPE pushType) {
    BATTLE_UNBUILT();
    (void)targetPointer, (void)sourcePointer, (void)pushType;
}

void BattleAPI::FireEventSlotMoveEnd(BattlePosPointer startPointer, BattlePosPointer targetPointer,
                                     EventCampPushSlot::E_PUSHTYPE pushType) {
    BATTLE_UNBUILT();
    (void)startPointer, (void)targetPointer, (void)pushType;
}

void BattleAPI::FireEventPushCard(int32_t side, int32_t index, int32_t targetNodeIndex,
                                  EventCampPushSlot::E_PUSHTYPE pushType) {
    BATTLE_UNBUILT();
    (void)side, (void)index, (void)targetNodeIndex, (void)pushType;
}

void BattleAPI::FireEventSpellCardEffective(BattlePosPointer attack, SpellBuilder::E_SPELLEFFECTTYPE type) {
    BATTLE_UNBUILT();
    (void)attack, (void)type;
}

void BattleAPI::FireEventChangeLayer(BattlePosPointer pointer, int32_t layer) {
    BATTLE_UNBUILT();
    (void)pointer, (void)layer;
}

void BattleAPI::FireEventAddHP(BattlePosPointer pointer, BattlePosPointer attackerPointer, float value) {
    BATTLE_UNBUILT();
    (void)pointer, (void)attackerPointer, (void)value;
}

void BattleAPI::FireEventSubHP(BattlePosPointer pointer, BattlePosPointer attackerPointer, float value) {
    BATTLE_UNBUILT();
    (void)pointer, (void)attackerPointer, (void)value;
}

void BattleAPI::FireEventAddBuffer(BattlePosPointer pointer, Ref<BattleActionAbilities> abilities) {
    BATTLE_UNBUILT();
    (void)pointer, (void)abilities;
}

void BattleAPI::FireEventRemoveBuffer(BattlePosPointer pointer, Ref<BattleActionAbilities> abilities) {
    BATTLE_UNBUILT();
    (void)pointer, (void)abilities;
}

void BattleAPI::FireRefreshSlotState(BattlePosPointer pointer, Ref<BattleActionAbilities> abilities) {
    BATTLE_UNBUILT();
    (void)pointer, (void)abilities;
}

void BattleAPI::FireEventCreateFanban(Ref<FanBuilder> fan) {
    BATTLE_UNBUILT();
    (void)fan;
}

void BattleAPI::FireEventFanbanLight(BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)pointer;
}

void BattleAPI::FireEventFanbanSpellSelection(BattlePosPointer pointer, bool isShow) {
    BATTLE_UNBUILT();
    (void)pointer, (void)isShow;
}

void BattleAPI::FireEventFanbanReady(BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)pointer;
}

void BattleAPI::FireEventFanbanShowRecommend(BattlePosPointer pointer, bool isShow, int32_t showType) {
    BATTLE_UNBUILT();
    (void)pointer, (void)isShow, (void)showType;
}

void BattleAPI::FireEventFanbanShowModelTrail(BattlePosPointer srcPtr, BattlePosPointer targetPtr, int32_t type) {
    BATTLE_UNBUILT();
    (void)srcPtr, (void)targetPtr, (void)type;
}

void BattleAPI::FireEventFanbanDestroyModelTrail() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventRecordSelRecommend(BattlePosPointer pointer, int32_t showType) {
    BATTLE_UNBUILT();
    (void)pointer, (void)showType;
}

void BattleAPI::FireEventClearRecordSelRecommend() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireIsShowSelRecommend(bool isShow) {
    BATTLE_UNBUILT();
    (void)isShow;
}

void BattleAPI::FireEventCreateKouPai(Ref<KouPaiBuilder> kou, int32_t battleSide) {
    BATTLE_UNBUILT();
    (void)kou, (void)battleSide;
}

void BattleAPI::FireEventRemoveKouPai(BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)pointer;
}

void BattleAPI::FireEventKoupaiRemainTip(BattlePosPointer pointer, bool isShow) {
    BATTLE_UNBUILT();
    (void)pointer, (void)isShow;
}

void BattleAPI::FireEventKoupaiPut(BattlePosPointer pointer, bool isHeroCard) {
    BATTLE_UNBUILT();
    (void)pointer, (void)isHeroCard;
}

void BattleAPI::FireEventKoupaiBorn(BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)pointer;
}

void BattleAPI::FireEventKoupaiAppear(BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)pointer;
}

void BattleAPI::FireEventKoupaiDisappear(BattlePosPointer pointer, bool needRemoveAPDP) {
    BATTLE_UNBUILT();
    (void)pointer, (void)needRemoveAPDP;
}

void BattleAPI::FireEventKoupaiDie(BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)pointer;
}

void BattleAPI::FireEventKoupaiPush(BattlePosPointer pointer, BattlePosPointer targetPointer,
                                    EventCampPushSlot::E_PUSHTYPE pushType) {
    BATTLE_UNBUILT();
    (void)pointer, (void)targetPointer, (void)pushType;
}

void BattleAPI::FireEventBattleCreateKoupaiGilding(BattlePosPointer pointer, Ref<List<int32_t>> gildingList) {
    BATTLE_UNBUILT();
    (void)pointer, (void)gildingList;
}

void BattleAPI::FireEventBattleShowKoupaiGilding(BattlePosPointer pointer, int32_t cardGroupId) {
    BATTLE_UNBUILT();
    (void)pointer, (void)cardGroupId;
}

void BattleAPI::FireEventSelChess(Ref<BattleUnitDataModel> data, uint32_t entityID) {
    BATTLE_UNBUILT();
    (void)data, (void)entityID;
}

void BattleAPI::FireEventSelChess(BattlePosPointer pointer, Ref<ZRCard> card) {
    BATTLE_UNBUILT();
    (void)pointer, (void)card;
}

void BattleAPI::FireEventSelChessPos(uint32_t entityID) {
    BATTLE_UNBUILT();
    (void)entityID;
}

void BattleAPI::FireEventSelChessPos(BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)pointer;
}

void BattleAPI::FireEventSelChessAPDP(Ref<ZRCard> card, uint32_t entityID) {
    BATTLE_UNBUILT();
    (void)card, (void)entityID;
}

void BattleAPI::FireEventShowChessInfo(uint32_t entityID, Ref<ZRCard> card) {
    BATTLE_UNBUILT();
    (void)entityID, (void)card;
}

void BattleAPI::FireEventRemoveChessInfo(uint32_t entityID) {
    BATTLE_UNBUILT();
    (void)entityID;
}

void BattleAPI::FireEventSwitchChessInfo(bool isOpen) {
    BATTLE_UNBUILT();
    (void)isOpen;
}

void BattleAPI::FireEventBattleHUDBuffShow(Ref<BattleUnitDataModel> dataModel, uint32_t entityID) {
    BATTLE_UNBUILT();
    (void)dataModel, (void)entityID;
}

void BattleAPI::FireEventBattleHUDBuffReturn(uint32_t entityID) {
    BATTLE_UNBUILT();
    (void)entityID;
}

void BattleAPI::FireEventShowChargeNotice(uint32_t entityId) {
    BATTLE_UNBUILT();
    (void)entityId;
}

void BattleAPI::SelPlayerHP(int32_t battleSide) {
    BATTLE_UNBUILT();
    (void)battleSide;
}

void BattleAPI::FireEventShowPlayerHP(int32_t side) {
    BATTLE_UNBUILT();
    (void)side;
}

void BattleAPI::FireEventHidePlayerHP(int32_t side) {
    BATTLE_UNBUILT();
    (void)side;
}

void BattleAPI::FireEventBossVisible(int32_t side, bool isVisible) {
    BATTLE_UNBUILT();
    (void)side, (void)isVisible;
}

void BattleAPI::FireEventBossTransparent(int32_t side, bool isTransparent) {
    BATTLE_UNBUILT();
    (void)side, (void)isTransparent;
}

void BattleAPI::FireEventBossUpdateInfo(int32_t side) {
    BATTLE_UNBUILT();
    (void)side;
}

void BattleAPI::FireEventShowNumHUDTip(uint32_t EntityId, EventBattleHPChange::E_TYPE changeType, float changeValue) {
    BATTLE_UNBUILT();
    (void)EntityId, (void)changeType, (void)changeValue;
}

void BattleAPI::FireEventShowBornHUDTip(uint32_t EntityId) {
    BATTLE_UNBUILT();
    (void)EntityId;
}

void BattleAPI::FireEventShowLosingTarget(uint32_t EntityId) {
    BATTLE_UNBUILT();
    (void)EntityId;
}

void BattleAPI::FireEventShowInfiTreasureHUDTip(uint32_t EntityId, int32_t skillID) {
    BATTLE_UNBUILT();
    (void)EntityId, (void)skillID;
}

void BattleAPI::FireEventShowOffset(uint32_t EntityId) {
    BATTLE_UNBUILT();
    (void)EntityId;
}

void BattleAPI::FireEventShowSpellRes(uint32_t EntityId) {
    BATTLE_UNBUILT();
    (void)EntityId;
}

void BattleAPI::FireEventShowNum2DHUDTip(Vec3 initPos, EventBattleHPChange::E_TYPE changeType, float changeValue,
                                         std::string prefixStr) {
    BATTLE_UNBUILT();
    (void)initPos, (void)changeType, (void)changeValue, (void)prefixStr;
}

void BattleAPI::FireEventTalkBubble(int32_t talkId, BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)talkId, (void)pointer;
}

void BattleAPI::FireEventShowPushArrow(BattlePosPointer pointer, Vec3 direction, bool canPush) {
    BATTLE_UNBUILT();
    (void)pointer, (void)direction, (void)canPush;
}

void BattleAPI::FireEventHidePushArrow(BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)pointer;
}

void BattleAPI::FireEventShowSlotSelectEffect(BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)pointer;
}

void BattleAPI::FireEventHideSlotSelectEffect(BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)pointer;
}

void BattleAPI::FireEventHideAllSlotSelectEffect() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventShowRecommendPushArrow(BattlePosPointer pointer, Ref<List<int32_t>> showList) {
    BATTLE_UNBUILT();
    (void)pointer, (void)showList;
}

void BattleAPI::FireEventBattleShowStart() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventEmbattleStart() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventBattleStepStart() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventSkipPVEComplete() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventBattleShakeCamera(float freq, float amplitude, float shakeTime, bool usingGlobal) {
    BATTLE_UNBUILT();
    (void)freq, (void)amplitude, (void)shakeTime, (void)usingGlobal;
}

void BattleAPI::FireEventSwitchEmbattleCamera() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventSwitchBattleShowCamera() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventSwitchHeroDeadCamera(BattlePosPointer attackerPointer, BattlePosPointer pointer) {
    BATTLE_UNBUILT();
    (void)attackerPointer, (void)pointer;
}

void BattleAPI::FireEventSwitchEmbattleBossCamera() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventSwitchBattleShowBossCamera(int32_t side) {
    BATTLE_UNBUILT();
    (void)side;
}

void BattleAPI::FireEventSwitchBlackMask(bool isOn) {
    BATTLE_UNBUILT();
    (void)isOn;
}

void BattleAPI::FireEventSwitchBattleCamera(bool open) {
    BATTLE_UNBUILT();
    (void)open;
}

void BattleAPI::FireEventSwitchEnterBattleCamera() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventDestoryTempBattleCamera(int32_t eventId) {
    BATTLE_UNBUILT();
    (void)eventId;
}

void BattleAPI::FireEventSwitchBattleCameraAnimation(bool isEnable) {
    BATTLE_UNBUILT();
    (void)isEnable;
}

void BattleAPI::FireEventEnvSoundPlay() {
    BATTLE_UNBUILT();
}

void BattleAPI::FireEventSoundVolumeChange(float volume) {
    BATTLE_UNBUILT();
    (void)volume;
}

void BattleAPI::FireEventHeroVoice(E_HEROVOICE type, bool isSelf, int32_t idx) {
    BATTLE_UNBUILT();
    (void)type, (void)isSelf, (void)idx;
}

void BattleAPI::hpChange(BattlePosPointer pointer, BattlePosPointer attackerPointer, float value,
                         EventBattleHPChange::E_TYPE changeType) {
    BATTLE_UNBUILT();
    (void)pointer, (void)attackerPointer, (void)value, (void)changeType;
}

void BattleAPI::_fireChangeBuffer(BattlePosPointer pointer, Ref<BattleActionAbilities> ability,
                                  EventBattleChangeBuff::E_CHANGETYPE changeType) {
    BATTLE_UNBUILT();
    (void)pointer, (void)ability, (void)changeType;
}
void BattleAPI::FireEventAddContinuedEfx(uint32_t EntityId, SkillBuff buff, E_ContinuedEfxType type) {
    BATTLE_UNBUILT();
    (void)EntityId, (void)buff, (void)type;
}
void BattleAPI::FireEventRemoveContinuedEfx(uint32_t EntityId, SkillBuff buff, E_ContinuedEfxType type,
                                            Ref<BattleUnitDataModel> dataModel) {
    BATTLE_UNBUILT();
    (void)EntityId, (void)buff, (void)type, (void)dataModel;
}
void BattleAPI::FireEventShowBuffHUDTip(uint32_t EntityId, SkillBuff buffData) {
    BATTLE_UNBUILT();
    (void)EntityId, (void)buffData;
}

}  // namespace QVClient::Battle
