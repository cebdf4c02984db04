// The posts about the board, its units, tips, arrows, cameras and sounds.

#include <limits>

#include "battle/flow/battle_flow_events.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_camp_events.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/camera_events.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/hero_voice_manager.h"
#include "battle/scene/hud_tip_events.h"
#include "battle/scene/render_events.h"
#include "battle/scene/sound_events.h"
#include "core/log/qv_log.h"
#include "engine/scene/transform.h"
#include "events/game_event_service.h"
#include "tables/rows/cards.h"

namespace QVClient::Battle {
namespace {

// The main entity standing at the position on the running battle's board, or none.
Ref<Entity> EntityAt(BattlePosPointer pointer) {
    // The board is looked up on each call instead of being kept, because it belongs to the running
    // battle and may not exist.
    Ref<BattleFullField> board = BattleDataManager::Ins()->BattleFullField();
    // A missing board and an empty position both come back as null, so a caller that logs the
    // failure cannot tell which of the two it met.
    return board ? board->GetEntity(pointer) : nullptr;
}

}  // namespace

// The full form: each value reaches the event exactly as given, with no check for a null builder,
// node or model. The shorter overload below ends up here, so a new field of the event needs a
// value from both.
void BattleAPI::FireEventCreateEntity(BattlePosPointer pointer, Ref<ActionSeqBuilder> builder, Ref<SceneObject> go,
                                      Ref<BattleUnitDataModel> dataModel, bool loadedVisible, bool replaceModel,
                                      bool isEmptyModel) {
    EventBattleCreateMainEntity evt;
    evt.posPointer = pointer;
    evt.entityBuidler = std::move(builder);
    evt.sceneNode = std::move(go);
    evt.legacyDataModel = std::move(dataModel);
    evt.LoadedVisible = loadedVisible;
    evt.ReplaceModel = replaceModel;
    evt.IsEmptyModel = isEmptyModel;
    Scope::GameEventService::Fire(evt);
}

// The short form for callers with a plain side and index. It works out the loaded visibility from
// the data model: a model that is already born asks for a visible entity, while an unborn or null
// model gives false. The empty-model flag is fixed to false here, so a caller that needs it must
// use the full form.
void BattleAPI::FireEventCreateEntity(int32_t side, int32_t index, Ref<ActionSeqBuilder> builder, Ref<SceneObject> go,
                                      Ref<BattleUnitDataModel> dataModel, bool replaceModel) {
    // The data model is copied here while the builder and node are moved. The visibility argument
    // reads the same reference, and C++ does not fix the order in which arguments are evaluated: a
    // move done first could leave null behind and turn a born unit's true into false.
    FireEventCreateEntity(BattlePosPointer(side, index), std::move(builder), std::move(go), dataModel,
                          dataModel && dataModel->IsBorned(), replaceModel, false);
}

// Names the entity by id and gives both its old and its new position. The two pointers have the
// same type, so swapping them would compile and reverse the change.
void BattleAPI::FireEventSetEntity(uint32_t entityId, BattlePosPointer oriPosPtr, BattlePosPointer tarPosPtr) {
    EventBattleSetMainEntity evt;
    evt.oriPointer = oriPosPtr;
    evt.tarPointer = tarPosPtr;
    evt.EntityId = entityId;
    Scope::GameEventService::Fire(evt);
}

// The event goes out before the entity is taken out of the manager, so a listener that runs while
// the event is being fired can still look the id up. With bRemoveEntity false only the event is
// sent, and the entity stays registered as far as this method is concerned.
void BattleAPI::DoEntityDead(uint32_t entityId, bool bRemoveEntity) {
    EventBattleRemoveMainEntity evt;
    evt.EntityId = entityId;
    Scope::GameEventService::Fire(evt);
    if (bRemoveEntity) {
        EntityManager::Ins()->RemoveEntity(entityId, true);
    }
}

// The target comes first and the source second, the reverse of FireEventSlotMoveEnd. Both are of
// one type, so the compiler will not catch a swap; StartChangeFormation, for one, passes its
// target and then its original position.
void BattleAPI::FireEventCampPushSlot(BattlePosPointer targetPointer, BattlePosPointer sourcePointer,
                                      EventCampPushSlot::E_PUSHTYPE pushType) {
    EventCampPushSlot evt;
    evt.sourcePointer = sourcePointer;
    evt.targetPointer = targetPointer;
    evt.pushType = pushType;
    Scope::GameEventService::Fire(evt);
}

// Takes the start first and the target second, unlike FireEventCampPushSlot, though both carry the
// same push type.
void BattleAPI::FireEventSlotMoveEnd(BattlePosPointer startPointer, BattlePosPointer targetPointer,
                                     EventCampPushSlot::E_PUSHTYPE pushType) {
    EventSlotMoveEnd evt;
    evt.startPointer = startPointer;
    evt.targetPointer = targetPointer;
    evt.pushType = pushType;
    Scope::GameEventService::Fire(evt);
}

// Sends the side and index as plain numbers, not as a BattlePosPointer like the two push events
// above, so nothing here tests whether they form a valid position.
void BattleAPI::FireEventPushCard(int32_t side, int32_t index, int32_t targetNodeIndex,
                                  EventCampPushSlot::E_PUSHTYPE pushType) {
    BattleEventPushCard evt;
    evt.side = side;
    evt.index = index;
    evt.targetNodeIndex = targetNodeIndex;
    evt.pushType = pushType;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventSpellCardEffective(BattlePosPointer attack, SpellBuilder::E_SPELLEFFECTTYPE type) {
    EventSpellCardEffective evt;
    evt.posPointer = attack;
    evt.type = type;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventChangeLayer(BattlePosPointer pointer, int32_t layer) {
    EventCardChangeFlyLayer evt;
    evt.posPointer = pointer;
    evt.Layer = layer;
    Scope::GameEventService::Fire(evt);
}

// Shares hpChange with FireEventSubHP; the two calls differ only in the change type.
void BattleAPI::FireEventAddHP(BattlePosPointer pointer, BattlePosPointer attackerPointer, float value) {
    hpChange(pointer, attackerPointer, value, EventBattleHPChange::E_TYPE::ADD);
}

// The amount is not negated: a loss of 30 is sent as 30 with the type SUB. A caller that passes
// -30 sends -30, so the direction belongs in the choice of method and not in the sign.
void BattleAPI::FireEventSubHP(BattlePosPointer pointer, BattlePosPointer attackerPointer, float value) {
    hpChange(pointer, attackerPointer, value, EventBattleHPChange::E_TYPE::SUB);
}

// Adding, removing and refreshing all post one event type through _fireChangeBuffer, so a listener
// has to look at changeType before it acts.
void BattleAPI::FireEventAddBuffer(BattlePosPointer pointer, Ref<BattleActionAbilities> abilities) {
    _fireChangeBuffer(pointer, std::move(abilities), EventBattleChangeBuff::E_TYPE::ADD);
}

void BattleAPI::FireEventRemoveBuffer(BattlePosPointer pointer, Ref<BattleActionAbilities> abilities) {
    _fireChangeBuffer(pointer, std::move(abilities), EventBattleChangeBuff::E_TYPE::REMOVE);
}

// Despite its name this posts the buff change event, with the type REFRESH, so whoever listens for
// added and removed buffs receives it as well.
void BattleAPI::FireRefreshSlotState(BattlePosPointer pointer, Ref<BattleActionAbilities> abilities) {
    _fireChangeBuffer(pointer, std::move(abilities), EventBattleChangeBuff::E_TYPE::REFRESH);
}

void BattleAPI::FireEventCreateFanban(Ref<FanBuilder> fan) {
    EventBattleCreateFanBan evt;
    evt.builder = std::move(fan);
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventFanbanLight(BattlePosPointer pointer) {
    EventBattleFanbanLight evt;
    evt.posPointer = pointer;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventFanbanSpellSelection(BattlePosPointer pointer, bool isShow) {
    EventBattleFanbanSpellSelection evt;
    evt.posPointer = pointer;
    evt.isShow = isShow;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventFanbanReady(BattlePosPointer pointer) {
    EventBattleFanbanReady evt;
    evt.posPointer = pointer;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventFanbanShowRecommend(BattlePosPointer pointer, bool isShow, int32_t showType) {
    EventBattleFanbanShowRecommend evt;
    evt.posPointer = pointer;
    evt.isShow = isShow;
    evt.showType = showType;
    Scope::GameEventService::Fire(evt);
}

// Enabled is set by hand because the same event type also takes the trail away; see
// FireEventFanbanDestroyModelTrail, which leaves it alone.
void BattleAPI::FireEventFanbanShowModelTrail(BattlePosPointer srcPtr, BattlePosPointer targetPtr, int32_t type) {
    EventBattleFanbanShowModelTrail evt;
    evt.Enabled = true;
    evt.posPointer = srcPtr;
    evt.targetPtr = targetPtr;
    evt.ShowType = type;
    Scope::GameEventService::Fire(evt);
}

// Posts the event that shows a trail, but with no field filled in. Removal is therefore told from
// showing by the default that the event's declaration gives to Enabled, and changing that default
// would change what this call means.
void BattleAPI::FireEventFanbanDestroyModelTrail() {
    EventBattleFanbanShowModelTrail evt;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventRecordSelRecommend(BattlePosPointer pointer, int32_t showType) {
    EventRecordSelRecommend evt;
    evt.posPointer = pointer;
    evt.showType = showType;
    Scope::GameEventService::Fire(evt);
}

// The event carries no position or type, so a caller cannot pick out one recorded recommendation
// through it.
void BattleAPI::FireEventClearRecordSelRecommend() {
    EventClearRecordSelRecommend evt;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireIsShowSelRecommend(bool isShow) {
    IsShowSelRecommend evt;
    evt.isShow = isShow;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventCreateKouPai(Ref<KouPaiBuilder> kou, int32_t battleSide) {
    EventBattleCreateKouPai evt;
    evt.battleSide = battleSide;
    evt.builder = std::move(kou);
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventRemoveKouPai(BattlePosPointer pointer) {
    EventBattleRemoveKouPai evt;
    evt.posPointer = pointer;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventKoupaiRemainTip(BattlePosPointer pointer, bool isShow) {
    EventBattleKouPaiRemainTip evt;
    evt.posPointer = pointer;
    evt.isShow = isShow;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventKoupaiPut(BattlePosPointer pointer, bool isHeroCard) {
    EventBattleKoupaiPut evt;
    evt.posPointer = pointer;
    evt.isHeroCard = isHeroCard;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventKoupaiBorn(BattlePosPointer pointer) {
    EventBattleKoupaiBorn evt;
    evt.posPointer = pointer;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventKoupaiAppear(BattlePosPointer pointer) {
    EventBattleKoupaiAppear evt;
    evt.posPointer = pointer;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventKoupaiDisappear(BattlePosPointer pointer, bool needRemoveAPDP) {
    EventBattleKoupaiDisappear evt;
    evt.posPointer = pointer;
    evt.needRemoveAPDP = needRemoveAPDP;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventKoupaiDie(BattlePosPointer pointer) {
    EventBattleKoupaiDie evt;
    evt.posPointer = pointer;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventKoupaiPush(BattlePosPointer pointer, BattlePosPointer targetPointer,
                                    EventCampPushSlot::E_PUSHTYPE pushType) {
    EventBattleKoupaiPush evt;
    evt.posPointer = pointer;
    evt.targetPointer = targetPointer;
    evt.pushType = pushType;
    Scope::GameEventService::Fire(evt);
}

// The ids are copied into the event's own list, so later changes to the caller's list do not reach
// the event.
void BattleAPI::FireEventBattleCreateKoupaiGilding(BattlePosPointer pointer, Ref<List<int32_t>> gildingList) {
    EventCreateGildingEffect evt;
    evt.pointer = pointer;
    // A null list is accepted: the id list keeps its default and the event is still sent.
    if (gildingList) evt.gildIdList.assign(gildingList->begin(), gildingList->end());
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventBattleShowKoupaiGilding(BattlePosPointer pointer, int32_t cardGroupId) {
    EventShowGildingEffect evt;
    evt.pointer = pointer;
    evt.cardGroupId = cardGroupId;
    Scope::GameEventService::Fire(evt);
}

// The cast gives null when the model is not a ZRCard. The event is sent all the same, with a null
// card beside the entity id, whereas FireEventBattleHUDBuffShow sends nothing in that case.
void BattleAPI::FireEventSelChess(Ref<BattleUnitDataModel> data, uint32_t entityID) {
    SelChessEvent evt;
    evt.entityID = entityID;
    evt.card = Cast<ZRCard>(data);
    Scope::GameEventService::Fire(evt);
}

// Selection by position: it finds the entity now standing there and hands its id to the overload
// above. With no board or no entity it logs an error and nothing is selected.
void BattleAPI::FireEventSelChess(BattlePosPointer pointer, Ref<ZRCard> card) {
    Ref<Entity> entity = EntityAt(pointer);
    if (!entity) {
        QVLog::Error("can not find entity");
        return;
    }
    // The card goes up to its base type to fit the overload that takes an id, and that overload
    // casts it back to ZRCard before sending it.
    FireEventSelChess(Ref<BattleUnitDataModel>(std::move(card)), entity->EntityId());
}

// The event holds the id alone, so it can be sent for an entity whose card the caller does not
// have.
void BattleAPI::FireEventSelChessPos(uint32_t entityID) {
    SelChessPosEvent evt;
    evt.entityID = entityID;
    Scope::GameEventService::Fire(evt);
}

// The entity is resolved at the time of the call, so after a move the board must already hold the
// unit at its new position. StartChangeFormation depends on this when it selects the unit it has
// moved.
void BattleAPI::FireEventSelChessPos(BattlePosPointer pointer) {
    Ref<Entity> entity = EntityAt(pointer);
    if (!entity) {
        QVLog::Error("can not find entity,side={0},index={1}", pointer.ClientSide(), pointer.Index());
        return;
    }
    FireEventSelChessPos(entity->EntityId());
}

void BattleAPI::FireEventSelChessAPDP(Ref<ZRCard> card, uint32_t entityID) {
    SelChessAPDPEvent evt;
    evt.entityID = entityID;
    evt.card = std::move(card);
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventShowChessInfo(uint32_t entityID, Ref<ZRCard> card) {
    BattleEventBattleHUDChessInfoShow evt;
    evt.card = std::move(card);
    evt.entityID = entityID;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventRemoveChessInfo(uint32_t entityID) {
    BattleEventBattleHUDChessInfoReturn evt;
    evt.entityID = entityID;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventSwitchChessInfo(bool isOpen) {
    BattleEventBattleHUDChessInfoSwitch evt;
    evt.isOpen = isOpen;
    Scope::GameEventService::Fire(evt);
}

// Unlike FireEventSelChess, a model that is null or not a ZRCard ends the call without an event or
// a log entry, so the event's card is never null here.
void BattleAPI::FireEventBattleHUDBuffShow(Ref<BattleUnitDataModel> dataModel, uint32_t entityID) {
    Ref<ZRCard> card = Cast<ZRCard>(dataModel);
    if (!card) return;
    BattleEventBattleHUDBuffShow evt;
    evt.card = std::move(card);
    evt.entityID = entityID;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventBattleHUDBuffReturn(uint32_t entityID) {
    BattleEventBattleHUDBuffReturn evt;
    evt.entityID = entityID;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventShowChargeNotice(uint32_t entityId) {
    EventBattleShowChargeNotice evt;
    evt.EntityId = entityId;
    Scope::GameEventService::Fire(evt);
}

// Reuses the general HP and mana update event: selHP marks it as a selection, and any other fields
// keep their declared defaults.
void BattleAPI::SelPlayerHP(int32_t battleSide) {
    PlayerHPManaUpdateEvent evt;
    evt.BattleSide = battleSide;
    evt.selHP = true;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventShowPlayerHP(int32_t side) {
    ShowPlayerHP evt;
    evt.side = side;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventHidePlayerHP(int32_t side) {
    HidePlayerHP evt;
    evt.side = side;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventBossVisible(int32_t side, bool isVisible) {
    EventBossVisible evt;
    evt.battleSide = side;
    evt.Visible = isVisible;
    Scope::GameEventService::Fire(evt);
}

// The boss is addressed by a board position here, while FireEventBossVisible and
// FireEventBossUpdateInfo send just the side.
void BattleAPI::FireEventBossTransparent(int32_t side, bool isTransparent) {
    EventBossTransparent evt;
    // The side is paired with the node index that the data manager reserves for the giant, so the
    // caller does not need to know that index.
    evt.posPointer = BattlePosPointer(side, BattleDataManager::Ins()->GIANT_NODE_INDEX);
    evt.isTransparent = isTransparent;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventBossUpdateInfo(int32_t side) {
    EventBossUpdateInfo evt;
    evt.BattleSide = side;
    Scope::GameEventService::Fire(evt);
}

// The number belongs to an entity, given by id. For a number that starts from a free position use
// FireEventShowNum2DHUDTip. The value is passed on as it is, and the change type tells what kind
// of change it was.
void BattleAPI::FireEventShowNumHUDTip(uint32_t EntityId, EventBattleHPChange::E_TYPE changeType, float changeValue) {
    EventHUDTipNumberShow evt;
    evt.EntityId = EntityId;
    evt.hpChangeType = changeType;
    evt.NumberChangeValue = changeValue;
    Scope::GameEventService::Fire(evt);
}

// Looks the card up by entity id first: if the manager has no model for it, or the model is not a
// ZRCard, no tip is sent.
void BattleAPI::FireEventShowBornHUDTip(uint32_t EntityId) {
    Ref<ZRCard> card = Cast<ZRCard>(BattleDataManager::Ins()->QueryCardDataModel(EntityId));
    if (!card) return;
    Ref<Table::CardsDefine> row = card->info();
    EventHUDTipStatusShow evt;
    evt.EntityId = EntityId;
    // BuffId carries a card id in this tip, not a buff id. It comes from the card's table row, or
    // from the card's own CardTypeID when the row is missing, so a lost row does not suppress the
    // tip.
    evt.BuffId = row ? row->ID() : card->CardTypeID;
    evt.Type = EventHUDTipStatusShow::E_TYPE::CARDINFO;
    evt.FollowEntity = false;
    Scope::GameEventService::Fire(evt);
}

// This tip needs no id, since its type says everything.
void BattleAPI::FireEventShowLosingTarget(uint32_t EntityId) {
    EventHUDTipStatusShow evt;
    evt.EntityId = EntityId;
    // The lowest 32-bit value, -2147483648, fills the id field in place of a real id. A receiver
    // must therefore go by Type before it looks anything up by BuffId. FireEventShowOffset and
    // FireEventShowSpellRes fill the field the same way.
    evt.BuffId = std::numeric_limits<int32_t>::min();
    evt.Type = EventHUDTipStatusShow::E_TYPE::LOSINGTARGET;
    evt.FollowEntity = false;
    Scope::GameEventService::Fire(evt);
}

// Sends the tip in battles of type INFI alone; in any other battle the call does nothing, so
// callers need not test the battle type first.
void BattleAPI::FireEventShowInfiTreasureHUDTip(uint32_t EntityId, int32_t skillID) {
    Ref<QVBattleData> battle = BattleDataManager::Ins()->BattleData();
    // The null test has to stand first, since the type is read through the same reference. Having
    // no battle data counts as being in another battle type.
    if (!battle || battle->BattleType() != QVClient::BattleType::INFI) return;
    EventHUDTipStatusShow evt;
    evt.EntityId = EntityId;
    // Here the shared id field carries a skill id, one more reason for receivers to read it
    // according to Type.
    evt.BuffId = skillID;
    evt.Type = EventHUDTipStatusShow::E_TYPE::INFITREASURE;
    evt.FollowEntity = false;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventShowOffset(uint32_t EntityId) {
    EventHUDTipStatusShow evt;
    evt.EntityId = EntityId;
    evt.BuffId = std::numeric_limits<int32_t>::min();
    evt.Type = EventHUDTipStatusShow::E_TYPE::OFFSET;
    evt.FollowEntity = false;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventShowSpellRes(uint32_t EntityId) {
    EventHUDTipStatusShow evt;
    evt.EntityId = EntityId;
    evt.BuffId = std::numeric_limits<int32_t>::min();
    evt.Type = EventHUDTipStatusShow::E_TYPE::SPELLRES;
    evt.FollowEntity = false;
    Scope::GameEventService::Fire(evt);
}

// The tip starts from a given position and names no entity, so it can be shown where no unit
// stands. The prefix travels separately from the number, which stays a float for the receiver to
// format.
void BattleAPI::FireEventShowNum2DHUDTip(Vec3 initPos, EventBattleHPChange::E_TYPE changeType, float changeValue,
                                         std::string prefixStr) {
    EventHUD2DTipNumberShow evt;
    evt.prefixStr = std::move(prefixStr);
    evt.initPos = initPos;
    evt.hpChangeType = changeType;
    evt.NumberChangeValue = changeValue;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventTalkBubble(int32_t talkId, BattlePosPointer pointer) {
    EventShowTalkBubble evt;
    evt.talkId = talkId;
    evt.pointer = pointer;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventShowPushArrow(BattlePosPointer pointer, Vec3 direction, bool canPush) {
    BattleEventShowPushArrow evt;
    evt.pointer = pointer;
    evt.direction = direction;
    evt.canPush = canPush;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventHidePushArrow(BattlePosPointer pointer) {
    BattleEventHidePushArrow evt;
    evt.pointer = pointer;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventShowSlotSelectEffect(BattlePosPointer pointer) {
    BattleEventShowSlotSelectEffect evt;
    evt.pointer = pointer;
    Scope::GameEventService::Fire(evt);
}

// Hides the effect at one position. isHideAll is set to false explicitly because the same event
// type also serves to hide them all.
void BattleAPI::FireEventHideSlotSelectEffect(BattlePosPointer pointer) {
    BattleEventHideSlotSelectEffect evt;
    evt.pointer = pointer;
    evt.isHideAll = false;
    Scope::GameEventService::Fire(evt);
}

// The position is left unset, so a receiver must test isHideAll before it reads the pointer.
void BattleAPI::FireEventHideAllSlotSelectEffect() {
    BattleEventHideSlotSelectEffect evt;
    evt.isHideAll = true;
    Scope::GameEventService::Fire(evt);
}

// The event holds a reference to the caller's own list, not a copy as in
// FireEventBattleCreateKoupaiGilding. A caller that goes on changing the list changes what the
// event's holders see. A null list is passed on as null.
void BattleAPI::FireEventShowRecommendPushArrow(BattlePosPointer pointer, Ref<List<int32_t>> showList) {
    BattleEventShowRecommendPush evt;
    evt.pointer = pointer;
    evt.showList = std::move(showList);
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventBattleShowStart() {
    BattleShowStartEvent evt;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventEmbattleStart() {
    EmbattleStartEvent evt;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventBattleStepStart() {
    EventBattleStepStart evt;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventSkipPVEComplete() {
    SkipPVEComplete evt;
    Scope::GameEventService::Fire(evt);
}

// The three numbers are not clamped or checked here, so zero or negative values reach the camera
// code as given.
void BattleAPI::FireEventBattleShakeCamera(float freq, float amplitude, float shakeTime, bool usingGlobal) {
    BattleEventShakeCamera evt;
    evt.Frequency = freq;
    evt.Amplitude = amplitude;
    evt.ShakeTime = shakeTime;
    evt.GlobalUsing = usingGlobal;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventSwitchEmbattleCamera() {
    BattleEventSwitchEmbattleCamera evt;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventSwitchBattleShowCamera() {
    BattleEventSwitchBattleShowCamera evt;
    Scope::GameEventService::Fire(evt);
}

// Goes from the position to its entity, from there to the model, to the model's effect anchor and
// finally to that anchor's scene object, and sends the camera event only if each link exists. The
// attacker's position must be valid too, although it is not part of the event.
void BattleAPI::FireEventSwitchHeroDeadCamera(BattlePosPointer attackerPointer, BattlePosPointer pointer) {
    if (!pointer.IsValid() || !attackerPointer.IsValid()) return;
    Ref<Entity> hero = EntityAt(pointer);
    if (!hero) {
        QVLog::Error("hero entity is null");
        return;
    }
    const Ref<SceneObject> model = hero->EntityGo();
    // The anchor is cached under the model's instance id, so the model has to be there before the
    // lookup. Without a model the anchor is null, and one test below covers both cases.
    const Ref<Transform> anchor = model ? GoCacheMgr::Ins()->GetEffectTrans(model->InstanceId()) : nullptr;
    if (!anchor) {
        // This message also appears when the entity has no model at all, not just when the model
        // lacks its anchor.
        QVLog::Error("Hero Effect HangPoint is null Hero : {0}",
                     EntityManager::Ins()->GetEntityLogStr(hero->EntityId()));
        return;
    }
    BattleEventSwitchHeroDeadCamera evt;
    // The camera is given the anchor's own scene object and not the root of the model.
    evt.hero = anchor->GetSceneObject();
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventSwitchEmbattleBossCamera() {
    BattleEventSwitchEmbattleBossCamera evt;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventSwitchBattleShowBossCamera(int32_t side) {
    BattleEventSwitchBattleShowBossCamera evt;
    evt.battleSide = side;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventSwitchBlackMask(bool isOn) {
    BattleEventSwitchBlackMask evt;
    evt.isOn = isOn;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventSwitchBattleCamera(bool open) {
    BattleEventSwitchBattleCamera evt;
    evt.open = open;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventSwitchEnterBattleCamera() {
    BattleEventSwitchEnterBattleCamera evt;
    Scope::GameEventService::Fire(evt);
}

// The event id is what FireEventDestoryTempBattleCamera sends to name a camera again, so the
// caller has to keep it for as long as the camera is wanted. The blend and the blueprint are moved
// into the event.
void BattleAPI::FireEventCreateTempBattleCamera(int32_t eventId, uint32_t entityId, bool isResetPos,
                                                CameraPositionEvent::E_CAMERA_POS_TYPE cameraPosType,
                                                engine::CameraBlend blendSetting, Ref<SceneObject> cameraBlueprint) {
    BattleEventCreateTempCamera evt;
    evt.eventId = eventId;
    evt.entityId = entityId;
    evt.isResetPos = isResetPos;
    evt.cameraPosType = cameraPosType;
    evt.blendSetting = std::move(blendSetting);
    evt.cameraBlueprint = std::move(cameraBlueprint);
    Scope::GameEventService::Fire(evt);
}

// Sends nothing but the id, which must be the one given when the camera was created.
void BattleAPI::FireEventDestoryTempBattleCamera(int32_t eventId) {
    BattleEventDestoryTempCamera evt;
    evt.eventId = eventId;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventSwitchBattleCameraAnimation(bool isEnable) {
    BattleEventSwitchBattleCameraAnimation evt;
    evt.isEnable = isEnable;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventEnvSoundPlay() {
    EnvSoundPlay evt;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventSoundVolumeChange(float volume) {
    SoundVolumeChange evt;
    evt.volume = volume;
    Scope::GameEventService::Fire(evt);
}

// Turns isSelf into a camp, asks the voice manager for the clip that fits the type, camp and
// index, and posts the event that this clip builds.
void BattleAPI::FireEventHeroVoice(E_HEROVOICE type, bool isSelf, int32_t idx) {
    const int32_t camp = isSelf ? GlobalDataDefine::BATTLECAMP_ME() : GlobalDataDefine::BATTLECAMP_ENEMY();
    const std::optional<AudioClipSetting> voice =
        HeroVoiceManager::Ins()->GetHeroVoice(static_cast<int32_t>(type), camp, idx);
    // Finding no voice is an ordinary outcome: nothing is played and nothing is logged.
    if (!voice) return;
    HeroVoiceEvent evt = voice->GetEvent();
    // Set after the clip has built its event, so it replaces whatever the clip put there.
    // Conceding and BattleWin_1 give true and the other types false; a new line that should cut
    // off the rest has to be added to this test.
    evt.killAll = type == E_HEROVOICE::Concede || type == E_HEROVOICE::BattleWin_1;
    Scope::GameEventService::Fire(evt);
}

// The common end of FireEventAddHP and FireEventSubHP. It does not look at the sign or size of the
// value, so zero is posted like any other amount.
void BattleAPI::hpChange(BattlePosPointer pointer, BattlePosPointer attackerPointer, float value,
                         EventBattleHPChange::E_TYPE changeType) {
    EventBattleHPChange evt;
    evt.hpChangeValue = value;
    evt.posPointer = pointer;
    evt.attackerPointer = attackerPointer;
    evt.changeType = changeType;
    Scope::GameEventService::Fire(evt);
}

// The common end of the three buff calls above. The abilities may be null as far as this code is
// concerned; they are handed on without being read.
void BattleAPI::_fireChangeBuffer(BattlePosPointer pointer, Ref<BattleActionAbilities> ability,
                                  EventBattleChangeBuff::E_TYPE changeType) {
    EventBattleChangeBuff evt;
    evt.posPointer = pointer;
    evt.changeType = changeType;
    evt.ability = std::move(ability);
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventAddContinuedEfx(uint32_t EntityId, SkillBuff buff, E_ContinuedEfxType type) {
    EventEntityAddContinuedEfx evt;
    evt.EntityId = EntityId;
    evt.SkillBuffData = buff;
    evt.type = type;
    Scope::GameEventService::Fire(evt);
}

// Repeats the id, buff and type used for adding, and also carries the unit's data model, so a
// receiver has the unit's data at hand without looking the entity up.
void BattleAPI::FireEventRemoveContinuedEfx(uint32_t EntityId, SkillBuff buff, E_ContinuedEfxType type,
                                            Ref<BattleUnitDataModel> dataModel) {
    EventEntityRemoveContinuedEfx evt;
    evt.EntityId = EntityId;
    evt.SkillBuffData = buff;
    evt.type = type;
    evt.dataModel = std::move(dataModel);
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventShowBuffHUDTip(uint32_t EntityId, SkillBuff buffData) {
    EventHUDTipStatusShow evt;
    evt.EntityId = EntityId;
    evt.BuffId = buffData.buffId;
    // Active buffs get the active tip and every other buff type falls to the passive one, so a
    // type added later is shown as passive until it gets a case of its own.
    evt.Type = buffData.buffType == ClientBuffType::Active ? EventHUDTipStatusShow::E_TYPE::ACTIVEINFO
                                                           : EventHUDTipStatusShow::E_TYPE::PASSIVEINFO;
    // This is the one status tip posted in this file that follows its entity; the others set the
    // flag to false.
    evt.FollowEntity = true;
    Scope::GameEventService::Fire(evt);
}

}  // namespace QVClient::Battle
