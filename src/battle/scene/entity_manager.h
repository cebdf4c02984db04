// The one registry of the battle's live entities by id, and the factory through which every entity is made and given
// back. An id that is not registered simply yields nothing.
//
//   Ref<Entity> tile = EntityManager::Ins()->CreateFanBanEntity(fanBuilder, pointer, false);
//   ...
//   EntityManager::Ins()->RemoveEntity(tile->EntityId(), false);   // the tile's object stays on the board

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/model/board/battle_pos_pointer.h"
#include "battle/scene/effects/hang_types.h"
#include "core/runtime/battle_lifecycle.h"
#include "core/runtime/singleton.h"
#include "engine/math/vec.h"

namespace QVClient {
class ActionSeqBuilder;
class FanBuilder;
class KouPaiBuilder;
class UIEffectBuilder;
}  // namespace QVClient

namespace ZR {
class HandCard;
}

namespace QVClient::Battle {

class BattleHUDUITip;
class Entity;

class EntityManager : public QVSingleton<EntityManager>, public IBattleInitFunc {
public:
    void Init() override;
    void UnInit() override;
    void InitOnBattleStart() override;
    /// Returns every registered entity to its pool, destroying or caching its scene object, and empties the registry.
    void UnInitOnBattleEnd() override;

    /// Host and root host `INVALID_ID`: the entity is its own host. None without a builder.
    Ref<Entity> CreateEntity(Ref<ActionSeqBuilder> builderCfg, Ref<SceneObject> modelIns);
    /// Without a model the entity makes its own scene object for the builder's kind.
    Ref<Entity> CreateEntity(Ref<ActionSeqBuilder> builderCfg, uint32_t hostId, uint32_t RootHostId,
                             Ref<SceneObject> modelIns);
    /// The slot tile of a board position, on the cached tile object (boss set when `bossFanban`).
    Ref<Entity> CreateFanBanEntity(Ref<FanBuilder> builderCfg, BattlePosPointer pointer, bool bossFanban);
    /// The face-down card of a unit position; none for another position or without a model path.
    Ref<Entity> CreateKoupaiEntity(Ref<KouPaiBuilder> builderCfg, BattlePosPointer& pointer, bool isForceHeroCard);
    /// An entity on a hand card's own scene object, with the pointer's side and index.
    Ref<Entity> CreateUIInteractionEntity(Ref<UIEffectBuilder> uiEfxBuilder, Ref<ZR::HandCard> handCardCom,
                                          BattlePosPointer pointer);

    /// Returns it to its pool and gives its scene object up, destroying or caching it only when `destroy` is set.
    /// False when the id is not registered.
    bool RemoveEntity(uint32_t entityId, bool destroy);

    Ref<Entity> GetEntity(uint32_t entityId);
    /// Zero when not registered.
    Vec3 GetEntityPos(uint32_t entityId);
    /// `BATTLE_PTR_INVALID` when not registered.
    int32_t GetBattleSide(uint32_t entityId);
    /// "Entity Is Null" when not registered, "Entity Go Is Null" without a scene object.
    std::string GetEntityGoName(uint32_t entityId);
    Ref<Entity> GetTargetEntity(uint32_t entityId);
    uint32_t GetCurTargetIdOfEntity(uint32_t entityId);
    /// None when the entity never had area targets.
    std::optional<std::vector<uint32_t>> GetAOETargetIdList(uint32_t entityId);
    /// The entity itself when nothing else spawned it.
    Ref<Entity> GetHostEntity(uint32_t entityId);
    uint32_t GetHostIdOfEntity(uint32_t entityId);
    Vec3 GetEntityHUDPos(uint32_t entityId);
    Vec3 GetEntityHUDTipPos(uint32_t entityId);
    bool RegisterHUDTipCtl(uint32_t entityId, Ref<BattleHUDUITip> hudCtl);
    /// 0 when either is missing.
    float GetDistanceBetweenSelfAndTarget(uint32_t casterEntityId);
    /// The main entity on the hero node of the entity's side.
    Ref<Entity> GetHeroEntity(uint32_t entityId);
    /// The main entity on the hero node of a side.
    Ref<Entity> GetHeroEntity(int32_t side);
    /// An area target on the other side, else the single target when it is on the other side, else the last area
    /// target looked at.
    Ref<Entity> GetTargetEntityPreferHostile(uint32_t entityId);
    Ref<Entity> GetEntityByPosType(uint32_t entityId, E_HANGPOSTYPE type);
    uint32_t GetEntityIdByPosType(uint32_t rawEntityId, E_HANGPOSTYPE type);
    std::optional<Vec3> GetAllTargetPositionOfEntity(uint32_t entityId);
    std::optional<Vec3> GetHangPointPositionByName(uint32_t entityId, const std::string& hangName, bool defaultRetPos);
    std::string GetEntityLogStr(uint32_t EntityId);

private:
    std::map<uint32_t, Ref<Entity>> mEntityRecord;
};

}  // namespace QVClient::Battle
