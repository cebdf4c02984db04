// The root of the board tree: the two camps, the lookups by board pointer, the put, spell and push operations of
// deployment, and the tutorial's filter hooks.
//
//   Ref<Entity> unit = BattleDataManager::Ins()->BattleFullField()->GetEntity(pointer);

#pragma once

#include <vector>

#include "battle/model/board/battle_pos_base.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/slot_events.h"
#include "binding/lua_handle.h"
#include "engine/math/vec.h"

namespace QVClient {
class ActionSeqBuilder;
struct LuaGameEvent;
}  // namespace QVClient

namespace QVClient::Battle {

class BaseUnitSlot;
class BattleCamp;
class Entity;
class ZRCard;

class BattleFullField : public BattlePosBase {
public:
    /// Builds both camps under the scope "globe.battle.battleFieldPos"; the arguments are ignored.
    void Init(Ref<BattlePosBase> parent, int32_t index) override;

    /// None when the side has no camp.
    Ref<BattleCamp> GetBattleCamp(int32_t side);
    Ref<BaseUnitSlot> GetSlot(BattlePosPointer& pointer);
    /// The main entity on the slot, or none.
    Ref<Entity> GetEntity(BattlePosPointer& pointer);
    /// Only unit nodes 0 to 5 have a tile.
    Ref<Entity> GetFanbanEntity(BattlePosPointer& pointer);
    Ref<Entity> GetSelectionEntity(BattlePosPointer& pointer);
    /// The slot's entity anchor; zero when there is no slot.
    Vec3 GetRefPosition(BattlePosPointer& pointer);
    /// Camp 1's slots, then camp 2's, in a new list.
    std::vector<Ref<BaseUnitSlot>> GetSlots();
    /// A new list; empty when the board has fewer camps than `campIndex`.
    std::vector<Ref<BaseUnitSlot>> GeetSlotsByCamp(int32_t campIndex);
    bool CreateMainEntity(int32_t side, int32_t index, ActionSeqBuilder& builder);
    /// Each camp's anchor of that node, camp 1 first.
    void GetBackPositoinList(int32_t index, std::vector<Vec3>& ret);
    /// Where two units that collide head on meet, one point per camp.
    void GetConfilctPositionList(int32_t index, std::vector<Vec3>& ret);
    /// Where the attacker stops, then the victim's anchor.
    void GetAttackPositionList(BattlePosPointer& attack, BattlePosPointer& victim, std::vector<Vec3>& ret);
    bool IsBattleFieldFull(int32_t BattleSide);
    bool IsMyFieldFull();

    void ShowAvailablePutArea(int32_t BattleSide);
    void HideAvailablePutArea(int32_t BattleSide);
    /// Empties the list, then fills it with the targets the spell may choose (each once), lighting them up.
    void ShowAvailableSpellSelecting(BattlePosPointer spellCardPtr, Ref<ZRCard> spellCardData,
                                     Ref<List<BattlePosPointer>> spellCardSelectingCheckResult);
    void HideAvailableSpellSelecting(Ref<List<BattlePosPointer>> spellCardSelectingCheckResult);
    /// False with `INVALID_INDEX` when the side has no camp.
    bool CanPush(int32_t BattleSide, int32_t index, Vec3 direction, int32_t& targetNodeIndex);
    int32_t DoPushCardByDirection(BattlePosPointer& pointer, Vec3 direction);
    /// True when the tutorial's put filter is absent or answers 0.
    bool CheckCanPutCard(int32_t side, int32_t index);
    /// True when the tutorial's push filter is absent or answers 0.
    bool CheckCanPush(int32_t push2index);
    /// True when the tutorial's hand-card hook is absent.
    bool CheckCardCanSelect(int32_t cardIndex, bool isFree);

    binding::LuaFunction filterFunc;
    binding::LuaFunction pointerShowFilterFunc;
    binding::LuaFunction pushFilterFunc;
    binding::LuaFunction showPushArrowFunc;
    binding::LuaFunction banHandcardExcludeFirstFunc;

protected:
    /// Also disposes the tutorial hooks.
    void OnReturnToPool() override;

private:
    void onMoveToAnotherSlot(EventCampPushSlot& evt);
    void doMoveToAnotherSlot(EventCampPushSlot& evt);
    void onSetHitFilterFunc(LuaGameEvent& evt);
    void onSetShowPointerFilterFunc(LuaGameEvent& evt);
    void onSetPushFilterFunc(LuaGameEvent& evt);
    void onShowPushArrowFunc(LuaGameEvent& evt);
    void onBanHandcardExcludeFirst(LuaGameEvent& evt);
};

}  // namespace QVClient::Battle
