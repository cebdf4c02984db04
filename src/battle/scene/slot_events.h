// The bus events that board slots, face-down cards and the board exchange: pushes, main entities arriving, moving and
// leaving, HP and buff changes, selection and recommendation highlights. Fields a poster does not fill stay zero.
//
//   EventBattleSetMainEntity evt;
//   evt.oriPointer = from;
//   evt.tarPointer = to;
//   evt.EntityId = entity->EntityId();
//   GameEventService::Fire(evt);

#pragma once

#include <cstdint>

#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/builders/misc_builders.h"
#include "core/runtime/prelude.h"
#include "events/game_event.h"

namespace QVClient::Battle {

class BattleActionAbilities;
class BattlePlayerData;
class BattleUnitDataModel;
class ZRCard;

using Scope::E_GameEvent;
using Scope::GameEvent;

/// The board pushes the unit at `sourcePointer` to `targetPointer`.
struct EventCampPushSlot : GameEvent<E_GameEvent::Battle_Camp_LogicMoveSlot> {
    enum class E_PUSHTYPE : int32_t {
        FORWARD = 0,
        REVERT = 1,
    };

    BattlePosPointer sourcePointer;
    BattlePosPointer targetPointer;
    E_PUSHTYPE pushType = E_PUSHTYPE::FORWARD;
};

struct EventBattleRemoveKouPai : GameEvent<E_GameEvent::Battle_Slot_RemoveKouPai> {
    BattlePosPointer posPointer;
};

struct EventBattleKouPaiRemainTip : GameEvent<E_GameEvent::Battle_Slot_KouPaiRemainTip> {
    BattlePosPointer posPointer;
    bool isShow = false;
};

/// The tile builder for every unit slot.
struct EventBattleCreateFanBan : GameEvent<E_GameEvent::Battle_Slot_CreateFanban> {
    Ref<FanBuilder> builder;
};

/// The face-down card builder of a side.
struct EventBattleCreateKouPai : GameEvent<E_GameEvent::Battle_Slot_CreateKouPai> {
    int32_t battleSide = 0;
    Ref<KouPaiBuilder> builder;
};

/// A main entity is made on the slot at `posPointer`, or its model replaced when `ReplaceModel` is set.
struct EventBattleCreateMainEntity : GameEvent<E_GameEvent::Battle_Slot_CreateMainEntity> {
    Ref<ActionSeqBuilder> entityBuidler;
    /// A model already made, or none.
    Ref<SceneObject> sceneNode;
    BattlePosPointer posPointer;
    /// The unit's data model, registered for the new entity; none registers nothing.
    Ref<BattleUnitDataModel> legacyDataModel;
    bool LoadedVisible = false;
    bool ReplaceModel = false;
    bool IsEmptyModel = false;
};

/// A main entity moves between slots: the origin forgets it, the target adopts it.
struct EventBattleSetMainEntity : GameEvent<E_GameEvent::Battle_Slot_SetMainEntity> {
    BattlePosPointer oriPointer;
    BattlePosPointer tarPointer;
    uint32_t EntityId = 0;
};

/// The slot whose main entity has this id lets it go.
struct EventBattleRemoveMainEntity : GameEvent<E_GameEvent::Battle_Slot_RemoveMainEntity> {
    uint32_t EntityId = 0;
};

struct EventSpellCardEffective : GameEvent<E_GameEvent::Battle_Slot_SpellCardEffective> {
    BattlePosPointer posPointer;
    SpellBuilder::E_SPELLEFFECTTYPE type = SpellBuilder::E_SPELLEFFECTTYPE::TYPE_1;
};

struct EventBattleChangeBuff : GameEvent<E_GameEvent::Battle_DataModel_ChangeBuff> {
    enum class E_TYPE : int32_t {
        ADD = 0,
        REMOVE = 1,
        REFRESH = 2,
    };

    BattlePosPointer posPointer;
    E_TYPE changeType = E_TYPE::ADD;
    Ref<BattleActionAbilities> ability;
};

/// The HUD shows `hpChangeValue` unchanged; the data model receives it truncated toward zero.
struct EventBattleHPChange : GameEvent<E_GameEvent::Battle_DataModel_ChangeHP> {
    enum class E_TYPE : int32_t {
        ADD = 0,
        SUB = 1,
    };

    float hpChangeValue = 0;
    BattlePosPointer posPointer;
    BattlePosPointer attackerPointer;
    E_TYPE changeType = E_TYPE::ADD;
};

struct EventCardChangeFlyLayer : GameEvent<E_GameEvent::Battle_DataModel_ChangeFlyLayer> {
    BattlePosPointer posPointer;
    int32_t Layer = 0;
};

struct PlayerHPManaUpdateEvent : GameEvent<E_GameEvent::PlayerHPManaUpdate> {
    /// The player data of `BattleSide`, or none.
    Ref<BattlePlayerData> player() const;

    int32_t BattleSide = 0;
    bool selHP = false;
    bool selMana = false;
};

struct ShowPlayerHP : GameEvent<E_GameEvent::PlayerHPShow> {
    int32_t side = 0;
};

struct HidePlayerHP : GameEvent<E_GameEvent::PlayerHPHide> {
    int32_t side = 0;
};

/// The tile at the pointer lights up.
struct EventBattleFanbanLight : GameEvent<E_GameEvent::FanbanLight> {
    BattlePosPointer posPointer;
};

struct EventBattleFanbanSpellSelection : GameEvent<E_GameEvent::FanbanSpellSelection> {
    BattlePosPointer posPointer;
    bool isShow = false;
    bool isUsingSkill = false;
};

struct EventBattleFanbanReady : GameEvent<E_GameEvent::FanbanReady> {
    BattlePosPointer posPointer;
};

struct EventBattleFanbanShowRecommend : GameEvent<E_GameEvent::FanbanShowRecommend> {
    BattlePosPointer posPointer;
    bool isShow = false;
    int32_t showType = 0;
};

struct EventBattleFanbanShowModelTrail : GameEvent<E_GameEvent::FanbanShowModelTrail> {
    bool Enabled = false;
    BattlePosPointer posPointer;
    BattlePosPointer targetPtr;
    int32_t ShowType = 0;
};

struct EventRecordSelRecommend : GameEvent<E_GameEvent::FanbanRecordSelRecommend> {
    BattlePosPointer posPointer;
    int32_t showType = 0;
};

/// Always posted with the pointer (0, 0): every slot clears.
struct EventClearRecordSelRecommend : GameEvent<E_GameEvent::FanbanClearRecordSelRecommend> {
    BattlePosPointer posPointer;
};

struct IsShowSelRecommend : GameEvent<E_GameEvent::FanbanIsShowSelRecommend> {
    bool isShow = false;
};

struct EventBattleKoupaiPut : GameEvent<E_GameEvent::KoupaiPut> {
    BattlePosPointer posPointer;
    bool isHeroCard = false;
};

struct EventBattleKoupaiBorn : GameEvent<E_GameEvent::KoupaiBorn> {
    BattlePosPointer posPointer;
};

struct EventBattleKoupaiAppear : GameEvent<E_GameEvent::KoupaiAppear> {
    BattlePosPointer posPointer;
};

struct EventBattleKoupaiDisappear : GameEvent<E_GameEvent::KoupaiDisappear> {
    BattlePosPointer posPointer;
    bool needRemoveAPDP = false;
};

struct EventBattleKoupaiDie : GameEvent<E_GameEvent::KoupaiDie> {
    BattlePosPointer posPointer;
};

struct EventBattleKoupaiPush : GameEvent<E_GameEvent::KoupaiPush> {
    BattlePosPointer posPointer;
    BattlePosPointer targetPointer;
    EventCampPushSlot::E_PUSHTYPE pushType = EventCampPushSlot::E_PUSHTYPE::FORWARD;
};

/// A unit on the board is selected.
struct SelChessEvent : GameEvent<E_GameEvent::SelChess> {
    uint32_t entityID = 0;
    Ref<ZRCard> card;
};

struct SelChessPosEvent : GameEvent<E_GameEvent::SelChessPos> {
    uint32_t entityID = 0;
};

/// Nothing hears it.
struct SelChessAPDPEvent : GameEvent<E_GameEvent::SelChessAPDP> {
    uint32_t entityID = 0;
    Ref<ZRCard> card;
};

/// The face-down cards of a push have finished moving.
struct EventSlotMoveEnd : GameEvent<E_GameEvent::SlotMoveEnd> {
    BattlePosPointer startPointer;
    BattlePosPointer targetPointer;
    EventCampPushSlot::E_PUSHTYPE pushType = EventCampPushSlot::E_PUSHTYPE::FORWARD;
};

}  // namespace QVClient::Battle
