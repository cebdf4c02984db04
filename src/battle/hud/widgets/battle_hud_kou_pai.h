// The face-down cards of the board: one widget for each unit slot of a side, holding the entity that draws that
// player's card back, and the pool that turns the battle's notices (put, born, appear, disappear, die, push, remain
// tip) into entity changes and action sequences.
//
//   BattleAPI::FireEventCreateKouPai(builder, side);   // six hidden cards for the side
//   BattleAPI::FireEventKoupaiPut(pointer, false);     // one of them shows and plays its put sequence

#pragma once

#include <cstdint>
#include <string>

#include "battle/hud/battle_hud_pool_base.h"
#include "battle/hud/pooled_mb.h"
#include "battle/hud/widgets/battle_hud_records.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/slot_events.h"
#include "core/runtime/prelude.h"
#include "engine/math/easing.h"
#include "engine/routine/routine_handle.h"

namespace QVClient::Battle {

class Entity;
struct EventBattleCreateKouPai;
struct EventBattleRemoveKouPai;
struct EventBattleKouPaiRemainTip;
struct EventBattleKoupaiPut;
struct EventBattleKoupaiBorn;
struct EventBattleKoupaiAppear;
struct EventBattleKoupaiDisappear;
struct EventBattleKoupaiDie;
struct EventBattleKoupaiPush;
struct ActionSeqPlayEvent;

class BattleHUDKouPai : public BattleHUDUIBase {
public:
    using KouPaiUseType = KouPaiBuilder::KouPaiUseType;

    /// Keeps the side's card back and lays the card on the slot at `pointer`.
    void InitKouPai(BattlePosPointer pointer, Ref<KouPaiBuilder> builder);
    /// Lays the card on the unit slot at `pointer`, in the hero form where the formation's hero card stands or when
    /// `isForceHeroCard`; nothing for a position without a unit slot.
    void InitEntity(BattlePosPointer pointer, bool isForceHeroCard);
    /// Makes sure an entity of form `type` exists, replacing the one there when the form differs or when forced.
    void CreateKoupaiEntity(KouPaiUseType type, BattlePosPointer pointer, bool isForceReplace);
    /// Starts the move as the widget's single battle routine; a new start replaces a running one.
    engine::RoutineHandle StartMoveEntityCo(BattlePosPointer startPointer, BattlePosPointer targetPointer,
                                            float visibleTime, float invisibleTime, KouPaiUseType targetType,
                                            Delegate<void()> callback, engine::Ease easyType);
    /// Moves the entity from the start slot's anchor to the target's, in `visibleTime` when it stands visible on the
    /// start anchor and `invisibleTime` otherwise; across sides it takes the target side's card back afterwards.
    Routine MoveEntityCo(BattlePosPointer startPointer, BattlePosPointer targetPointer, float visibleTime,
                         float invisibleTime, KouPaiUseType targetType, Delegate<void()> callback,
                         engine::Ease easyType);

    Ref<Entity> kouPaiEntity;
    KouPaiUseType useType = KouPaiUseType::common;
    Ref<KouPaiBuilder> builder;
    /// The board position the card belongs to now.
    BattlePosPointer battlePointer;
    /// The card's own remain sequence, or `INVALID_ID`.
    uint32_t remainSeqId = GlobalDataDefine::INVALID_ID;
};

class BattleHUDKouPaiPool : public BattleHUDPoolBase<BattleHUDKouPai> {
public:
    using PushType = EventCampPushSlot::E_PUSHTYPE;

    void Init(Ref<Scope::QVScope> parentScope) override;
    /// "Card/KouPai_001/KouPai".
    std::string GetPreLoadPath() override;
    std::string poolTag() override { return "BattleHUDKouPaiPool"; }
    int32_t preLoadCnt() override { return 6; }

    /// The card recorded at `pos`; false when none.
    bool TryGetKouPai(BattlePosPointer pos, Ref<BattleHUDKouPai>& card);
    /// The entity of the card recorded at `pos`, or none.
    Ref<Entity> GetKouPaiEntity(BattlePosPointer pos);
    /// Posts that a push's cards have finished moving, with that push's own positions and kind.
    void OnSlotMoveEnd(BattlePosPointer start, BattlePosPointer target, PushType type);

    void onCreateKoupai(EventBattleCreateKouPai& evt);
    void onRemoveKoupai(EventBattleRemoveKouPai& evt);
    void onKoupaiPut(EventBattleKoupaiPut& evt);
    void onKoupaiPush(EventBattleKoupaiPush& evt);
    void onKoupaiBorn(EventBattleKoupaiBorn& evt);
    void onKoupaiAppear(EventBattleKoupaiAppear& evt);
    void onKoupaiDisappear(EventBattleKoupaiDisappear& evt);
    void onKoupaiDie(EventBattleKoupaiDie& evt);
    void onKoupaiRemainTip(EventBattleKouPaiRemainTip& evt);
    void onDiePlayEnd(ActionSeqPlayEvent& evt);

    Ref<Scope::QVScope> thisScope;
    /// The last started die sequence and its entity.
    uint32_t koupaiDieID = 0;
    Ref<Entity> dieEntity;
    /// The last push.
    BattlePosPointer startPointer;
    BattlePosPointer targetPointer;
    PushType pushType = PushType::FORWARD;
    NO_SCRIPT HUDRecords<BattlePosPointer, BattleHUDKouPai> mDicKouPaiCache{16};
    /// The last started remain sequence, or `INVALID_ID`.
    uint32_t remianSeqId = GlobalDataDefine::INVALID_ID;

protected:
    void OnReturnToPool() override;
};

}  // namespace QVClient::Battle
