/*
 * Keeps the battle's entities by id and answers questions about them for code that holds only an
 * id. The creating methods choose a scene model and hand over to one CreateEntity, which takes an
 * object from the pool, initialises it and records it. Lookups go through GetEntity and give a
 * neutral value such as null, kNoId or a default vector when the id is unknown, so callers may ask
 * about entities that have already gone. RemoveEntity returns a single entity to the pool, and the
 * end of the battle does so for those still recorded.
 */
#include "battle/scene/entity_manager.h"

#include <set>
#include <type_traits>

#include "battle/hud/hand/hand_card.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/scene/battle_scene_manager.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "core/log/qv_log.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {

namespace {

constexpr uint32_t kNoId = GlobalDataDefine::INVALID_ID;

}  // namespace

// The registry needs no set-up: it is made with the singleton and emptied at each battle's end.
void EntityManager::Init() {}
void EntityManager::UnInit() {}
void EntityManager::InitOnBattleStart() {}

void EntityManager::UnInitOnBattleEnd() {
    // A return may remove or create entities in turn (a stopped sequence's hooks run): walk the ids as they were,
    // skip those already gone, and walk again over those made meanwhile, so that none leaves the registry unreturned.
    constexpr int kMaxRounds = 16;
    // Entities stay in the record while they are being returned, so that others can still look
    // them up. This set, not the record, tells which ones are done, and it keeps an id from being
    // returned twice.
    std::set<uint32_t> returned;
    // With three entities of which one creates a fourth on its return, round 0 handles three,
    // round 1 the fourth, and round 2 finds nothing and stops. The cap ends the loop if each round
    // keeps making new ones.
    for (int round = 0; round < kMaxRounds; ++round) {
        std::vector<uint32_t> ids;
        for (const auto& [id, entity] : mEntityRecord)
            if (!returned.contains(id)) ids.push_back(id);
        if (ids.empty()) break;
        for (uint32_t id : ids) {
            auto found = mEntityRecord.find(id);
            if (found == mEntityRecord.end()) continue;
            // The local reference keeps the object alive and avoids using the iterator again:
            // ReturnToPool may erase this very entry and so invalidate it.
            const Ref<Entity> entity = found->second;
            returned.insert(id);
            entity->ReturnToPool();
            entity->ClearSceneNode(true);
        }
    }
    // Reached with unhandled ids only when the rounds ran out. They are logged and then dropped
    // from the record without being returned to the pool.
    for (const auto& [id, entity] : mEntityRecord)
        if (!returned.contains(id)) QVLog::Error("Entity {0} kept being made while the battle ended", id);
    mEntityRecord.clear();
}

Ref<Entity> EntityManager::CreateEntity(Ref<ActionSeqBuilder> builderCfg, Ref<SceneObject> modelIns) {
    return CreateEntity(std::move(builderCfg), kNoId, kNoId, std::move(modelIns));
}

Ref<Entity> EntityManager::CreateEntity(Ref<ActionSeqBuilder> builderCfg, uint32_t hostId, uint32_t RootHostId,
                                        Ref<SceneObject> modelIns) {
    // Checked before the pool is touched, so a failed call takes no object and leaves no entry
    // behind.
    if (!builderCfg) {
        QVLog::Error("CreateEntity Failed! ModelIns Name : {0}",
                     modelIns ? modelIns->Name() : std::string("No Model Ins SceneNode"));
        return nullptr;
    }
    Ref<Entity> entity = MemObjPool<Entity>::GetObj();
    entity->InitWithCfg(std::move(builderCfg), hostId, RootHostId, std::move(modelIns));
    // The id is read only after InitWithCfg has run. An entry already under that id would be
    // replaced.
    mEntityRecord[entity->EntityId()] = entity;
    return entity;
}

Ref<Entity> EntityManager::CreateFanBanEntity(Ref<FanBuilder> builderCfg, BattlePosPointer pointer, bool bossFanban) {
    Ref<Transform> tile = BattleSceneManager::Ins()->GetFanbanSceneNode(pointer, bossFanban);
    // A missing tile does not stop creation; the entity is then made without a model.
    return CreateEntity(std::move(builderCfg), tile ? tile->GetSceneObject() : nullptr);
}

// Returns null for an index outside the normal units, a missing builder or an empty picture path,
// each with an error in the log. The builder is checked here as well as in CreateEntity because
// its path is needed first.
Ref<Entity> EntityManager::CreateKoupaiEntity(Ref<KouPaiBuilder> builderCfg, BattlePosPointer& pointer,
                                              bool isForceHeroCard) {
    if (!BattleDataManager::IsNormalUnitIndex(pointer.Index())) {
        QVLog::Error("CreateKoupai Failed! Index Invalid : {0} is null", pointer.Index());
        return nullptr;
    }
    if (!builderCfg) {
        QVLog::Error("CreateEntity Failed! ModelIns Name : {0}", "No Model Ins SceneNode");
        return nullptr;
    }
    // The force flag is tested first, so the formation is asked only when the flag is not set.
    const bool heroCard = isForceHeroCard || BattleDataManager::Ins()->IsHeroCardWithFormation(pointer);
    // A hero card never falls back to the common picture.
    const auto useType = heroCard ? KouPaiBuilder::KouPaiUseType::cutin : KouPaiBuilder::KouPaiUseType::common;
    const std::string path = builderCfg->GetKouPaiPath(static_cast<int32_t>(useType));
    if (path.empty()) {
        QVLog::Error("CreateKoupai Failed! Blueprint is null!  " + std::to_string(pointer.Index()));
        return nullptr;
    }
    Ref<SceneObject> model = BattleUtils::InstantiateGo(path, nullptr);
    // Missing art shows nothing, but the card still takes its place.
    if (!model) QVLog::Error("The face-down card model {0} is missing", path);
    return CreateEntity(builderCfg, model);
}

Ref<Entity> EntityManager::CreateUIInteractionEntity(Ref<UIEffectBuilder> uiEfxBuilder, Ref<ZR::HandCard> handCardCom,
                                                     BattlePosPointer pointer) {
    Ref<Entity> entity = CreateEntity(std::move(uiEfxBuilder), handCardCom ? handCardCom->GetSceneObject() : nullptr);
    if (!entity) return nullptr;
    // The position on the board is set before InitPosition, which gets no explicit values here and
    // so has only the entity's own state to work from.
    entity->SetBattlePos(pointer.ClientSide(), pointer.Index());
    entity->InitPosition(std::nullopt, std::nullopt);
    return entity;
}

bool EntityManager::RemoveEntity(uint32_t entityId, bool destroy) {
    auto found = mEntityRecord.find(entityId);
    if (found == mEntityRecord.end()) return false;
    const Ref<Entity> entity = found->second;
    // Erased before ReturnToPool, so anything that runs during the return no longer finds this id,
    // and a nested removal of it just gives false. The local reference holds the object until
    // ClearSceneNode is done.
    mEntityRecord.erase(found);
    entity->ReturnToPool();
    entity->ClearSceneNode(destroy);
    return true;
}

Ref<Entity> EntityManager::GetEntity(uint32_t entityId) {
    auto found = mEntityRecord.find(entityId);
    return found == mEntityRecord.end() ? nullptr : found->second;
}

Vec3 EntityManager::GetEntityPos(uint32_t entityId) {
    Ref<Entity> entity = GetEntity(entityId);
    // The default vector for an unknown id cannot be told from a real position of the same value;
    // callers that care must check GetEntity first.
    return entity ? entity->Position() : Vec3();
}

int32_t EntityManager::GetBattleSide(uint32_t entityId) {
    Ref<Entity> entity = GetEntity(entityId);
    return entity ? entity->BattleSide() : GlobalDataDefine::BATTLE_PTR_INVALID;
}

std::string EntityManager::GetEntityGoName(uint32_t entityId) {
    Ref<Entity> entity = GetEntity(entityId);
    if (!entity) return "Entity Is Null";
    Ref<SceneObject> go = entity->EntityGo();
    return go ? go->Name() : "Entity Go Is Null";
}

Ref<Entity> EntityManager::GetTargetEntity(uint32_t entityId) {
    Ref<Entity> entity = GetEntity(entityId);
    return entity ? GetEntity(entity->TargetId()) : nullptr;
}

// Resolves the target through the registry instead of passing on the stored id. If an entity still
// names 12 as its target but 12 has been removed, the result is kNoId.
uint32_t EntityManager::GetCurTargetIdOfEntity(uint32_t entityId) {
    Ref<Entity> target = GetTargetEntity(entityId);
    return target ? target->EntityId() : kNoId;
}

std::optional<std::vector<uint32_t>> EntityManager::GetAOETargetIdList(uint32_t entityId) {
    Ref<Entity> entity = GetEntity(entityId);
    // An empty optional can mean either an unknown entity or one that has no area list.
    return entity ? entity->AOETargetIdList() : std::nullopt;
}

Ref<Entity> EntityManager::GetHostEntity(uint32_t entityId) {
    Ref<Entity> entity = GetEntity(entityId);
    return entity ? GetEntity(entity->HostEntityId()) : nullptr;
}

uint32_t EntityManager::GetHostIdOfEntity(uint32_t entityId) {
    Ref<Entity> host = GetHostEntity(entityId);
    return host ? host->EntityId() : kNoId;
}

Vec3 EntityManager::GetEntityHUDPos(uint32_t entityId) {
    Ref<Entity> entity = GetEntity(entityId);
    return entity ? entity->GetEntityHUDHeight() : Vec3();
}

Vec3 EntityManager::GetEntityHUDTipPos(uint32_t entityId) {
    Ref<Entity> entity = GetEntity(entityId);
    return entity ? entity->GetEntityTipHeight() : Vec3();
}

bool EntityManager::RegisterHUDTipCtl(uint32_t entityId, Ref<BattleHUDUITip> hudCtl) {
    Ref<Entity> entity = GetEntity(entityId);
    if (!entity) return false;
    entity->RegisterHUDTip(std::move(hudCtl));
    return true;
}

float EntityManager::GetDistanceBetweenSelfAndTarget(uint32_t casterEntityId) {
    Ref<Entity> caster = GetEntity(casterEntityId);
    Ref<Entity> target = caster ? GetEntity(caster->TargetId()) : nullptr;
    // Zero also stands for a missing caster or target, not only for two entities in the same
    // place.
    if (!target) return 0;
    return (caster->Position() - target->Position()).Length();
}

namespace {

// Takes the hero from the board's slot for that side, not from this registry's record.
Ref<Entity> HeroOfSide(int32_t side) {
    Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    if (!field) return nullptr;
    BattlePosPointer hero(side, BattleDataManager::Ins()->HERO_NODE_INDEX);
    return field->GetEntity(hero);
}

bool HasBoard() {
    if (BattleDataManager::Ins()->BattleFullField()) return true;
    QVLog::Error("Get Hero Entity Failed! BattleField is null");
    return false;
}

}  // namespace

Ref<Entity> EntityManager::GetHeroEntity(uint32_t entityId) {
    // The board is checked before the id, so a missing board is logged even for an unknown entity,
    // while an unknown entity alone gives null silently.
    if (!HasBoard()) return nullptr;
    Ref<Entity> entity = GetEntity(entityId);
    return entity ? HeroOfSide(entity->BattleSide()) : nullptr;
}

Ref<Entity> EntityManager::GetHeroEntity(int32_t side) {
    return HasBoard() ? HeroOfSide(side) : nullptr;
}

// Looks for an opponent first in the area list, then in the single target. Say the caster is on
// side 0 with area targets 4 and 9, both on side 0: a single target 12 on side 1 is returned, but
// if 12 is on side 0 too, the result is 9, the last one looked at. Without area targets a friendly
// single target gives null.
Ref<Entity> EntityManager::GetTargetEntityPreferHostile(uint32_t entityId) {
    Ref<Entity> entity = GetEntity(entityId);
    if (!entity) return nullptr;
    const std::optional<std::vector<uint32_t>>& areaTargets = entity->AOETargetIdList();
    Ref<Entity> lastLooked;
    const bool hasAreaTargets = areaTargets && !areaTargets->empty();
    if (hasAreaTargets) {
        for (uint32_t id : *areaTargets) {
            lastLooked = GetEntity(id);
            if (lastLooked && lastLooked->BattleSide() != entity->BattleSide()) return lastLooked;
        }
    }
    Ref<Entity> single = GetEntity(entity->TargetId());
    if (single && single->BattleSide() != entity->BattleSide()) return single;
    // lastLooked may itself be null when the last id in the list is no longer registered, even if
    // an earlier one was found.
    return hasAreaTargets ? lastLooked : nullptr;
}

Ref<Entity> EntityManager::GetEntityByPosType(uint32_t entityId, E_HANGPOSTYPE type) {
    switch (type) {
        case E_HANGPOSTYPE::CASTER: return GetEntity(entityId);
        case E_HANGPOSTYPE::HERO: return GetHeroEntity(entityId);
        case E_HANGPOSTYPE::TARGET: return GetTargetEntity(entityId);
        case E_HANGPOSTYPE::HOST: return GetHostEntity(entityId);
    }
    return nullptr;
}

uint32_t EntityManager::GetEntityIdByPosType(uint32_t rawEntityId, E_HANGPOSTYPE type) {
    Ref<Entity> entity = GetEntityByPosType(rawEntityId, type);
    return entity ? entity->EntityId() : kNoId;
}

std::optional<Vec3> EntityManager::GetAllTargetPositionOfEntity(uint32_t entityId) {
    Ref<Entity> entity = GetEntity(entityId);
    // An unknown entity gives an empty optional, so it is not mistaken for a position.
    if (!entity) return std::nullopt;
    return entity->GetAllTargetPosition();
}

std::optional<Vec3> EntityManager::GetHangPointPositionByName(uint32_t entityId, const std::string& hangName,
                                                              bool defaultRetPos) {
    Ref<Entity> entity = GetEntity(entityId);
    if (!entity) return std::nullopt;
    return entity->GetHangPointPositionByName(hangName, defaultRetPos);
}

// Names each missing part separately, so it can be used in log lines for entities that are gone or
// have no model or builder.
std::string EntityManager::GetEntityLogStr(uint32_t EntityId) {
    Ref<Entity> entity = GetEntity(EntityId);
    if (!entity) return engine::Format("Entity Id : {0} Not Exists", EntityId);
    Ref<SceneObject> go = entity->EntityGo();
    Ref<ActionSeqBuilder> builder = entity->BuilderCfg();
    return engine::Format("Entity Id : {0} GoName : {1} BuilderName: {2}", EntityId,
                          go ? go->Name() : std::string("No EntityGo"),
                          builder ? builder->Name() : std::string("No BuilderCfg"));
}

}  // namespace QVClient::Battle
