// One side of the board: its six unit slots, its hero and boss slots, the push rule, and the put and spell areas it
// lights up during deployment.
//
//   int32_t target;
//   if (camp->CanPush(1, Vec3(-1, 0, 0), target)) camp->DoPushCardByDirection(1, Vec3(-1, 0, 0));

#pragma once

#include <vector>

#include "battle/model/board/battle_camp_events.h"
#include "battle/model/board/battle_pos_base.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/slot_events.h"
#include "binding/lua_handle.h"
#include "engine/math/vec.h"

namespace QVClient {
class ActionSeqBuilder;
}  // namespace QVClient

namespace QVClient::Battle {

class BaseUnitSlot;
class BossSlot;
class Entity;
class HeroSlot;
class ZRCard;

class BattleCamp : public BattlePosBase {
public:
    void Init(Ref<BattlePosBase> parent, int32_t index) override;

    /// The camp's side.
    int32_t BattleSide() const;
    /// Unit slots by child position; the hero slot for the hero and hero-skill indexes; the boss slot for the giant.
    Ref<BaseUnitSlot> GetSlot(int32_t index);
    Ref<Entity> GetMainEntityByIndex(int32_t index);
    Ref<Entity> GetSelectionEntityByIndex(int32_t index);
    /// Only unit nodes 0 to 5 have a tile.
    Ref<Entity> GetFanbanEntityByIndex(int32_t index);
    /// Zero when there is no slot.
    Vec3 GetMainEntityInitPosition(int32_t index);
    Vec3 GetEnityBoundingOffset(int32_t index);
    Vec3 GetEntityVictimCollidePos(int32_t index);
    /// Unit slots 0 to 5, then the hero slot, then the boss slot: the same list on every call.
    std::vector<Ref<BaseUnitSlot>>& GetSlots();
    bool CreateEntity(int32_t index, ActionSeqBuilder& builderCfg);
    /// Every unit node has a main entity.
    bool IsFieldFull();

    /// `INVALID_INDEX` in `targetNodeIndex` when the rule refuses.
    bool CanPush(int32_t index, Vec3 direction, int32_t& targetNodeIndex);
    /// The node pushed into, or `INVALID_INDEX`.
    int32_t DoPushCardByDirection(int32_t curIndex, Vec3 direction);
    /// Moves without consulting the rule; nothing when the source node has no unit.
    void DoPush(int32_t curNodeIndex, int32_t targetNodeIndex, EventCampPushSlot::E_PUSHTYPE pushType);
    /// A free node, or one whose unit can be pushed away.
    bool IfCanShowHighlight(int32_t Index);
    void SetActiveHandCardHighlight(int32_t Index, bool isShow);
    void ShowArrow(int32_t Index, int32_t appointedDirection);
    /// Either function may be none.
    void ShowAvailablePutArea(binding::LuaFunction filterFunc, binding::LuaFunction showPushArrowFunc);
    void HideAvailablePutArea();
    void ShowAvailableSpellSelectingArea(BattlePosPointer spellCardPtr, Ref<ZRCard> spellCardData,
                                         binding::LuaFunction pointerShowFilterFunc,
                                         Ref<List<BattlePosPointer>> spellCardSelectingCheckResult);
    void validSpellCardSelectingArea(BattlePosPointer spellCardPtr, Ref<ZRCard> spellCardData,
                                     binding::LuaFunction pointerShowFilterFunc, Ref<BaseUnitSlot> slot,
                                     Ref<List<BattlePosPointer>> spellCardSelectingCheckResult);

    Ref<HeroSlot> heroPos;
    Ref<BossSlot> bossPos;
    std::vector<Ref<BaseUnitSlot>> allPos;

protected:
    void OnReturnToPool() override;

private:
    /// The node index the slot stands for in this camp; `INVALID_INDEX` for a slot of another camp.
    int32_t NodeIndexOf(const Ref<BaseUnitSlot>& slot) const;
    void onFanbanReady(EventBattleFanbanReady& evt);
    void onSwitchOperationCollider(BattleEventSwitchOpCollider& evt);
    void onPushCard(BattleEventPushCard& evt);
};

}  // namespace QVClient::Battle
